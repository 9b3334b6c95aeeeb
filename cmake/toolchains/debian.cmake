# SPDX-License-Identifier: MIT
# A build for the Debian architecture that DEB_HOST_ARCH names, with Debian's
# cross compiler for it (g++-TRIPLET), headers, libraries and packages from
# that compiler's sysroot alone, and its programs run under qemu-user with no
# binfmt handler.
#   DEB_HOST_ARCH=arm64 cmake --preset dev -B build/cross-arm64 --toolchain cmake/toolchains/debian.cmake
# The variable is read from the environment, so that try_compile's projects
# see it too. The tests build GoogleTest for the target from Debian's source.
foreach(part GNU_TYPE GNU_CPU)
    execute_process(COMMAND dpkg-architecture -f -a$ENV{DEB_HOST_ARCH} -qDEB_HOST_${part}
        OUTPUT_VARIABLE host${part} OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_VARIABLE error RESULT_VARIABLE failed)
    if(failed OR NOT host${part})
        message(FATAL_ERROR "no Debian architecture in DEB_HOST_ARCH ('$ENV{DEB_HOST_ARCH}'): ${error}")
    endif()
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${hostGNU_CPU})
set(CMAKE_CXX_COMPILER ${hostGNU_TYPE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${hostGNU_TYPE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(hostGNU_CPU MATCHES "^i.86$")
    # An x86-64 kernel runs 32-bit x86 on this processor itself, so the
    # products are the hardware's, not an emulator's. The sysroot's own
    # loader starts it, since the machine need have no i386 loader.
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/${hostGNU_TYPE}/lib/ld-linux.so.2 --library-path /usr/${hostGNU_TYPE}/lib)
else()
    # qemu-user names each processor as GNU does, but calls powerpc ppc.
    string(REPLACE powerpc ppc qemu qemu-${hostGNU_CPU})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L /usr/${hostGNU_TYPE})
endif()
