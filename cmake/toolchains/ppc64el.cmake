# SPDX-License-Identifier: MIT
# Debian's ppc64el, built with its cross compiler (g++-powerpc64le-linux-gnu,
# which needs no foreign dpkg architecture) and run under qemu-user, without
# a binfmt handler.
#   cmake --preset dev -B build/cross-ppc64el --toolchain cmake/toolchains/ppc64el.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for ppc64el (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/ppc64el.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc64le)
set(CMAKE_CXX_COMPILER powerpc64le-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le -L /usr/powerpc64le-linux-gnu)
# Libraries, headers and packages from the target's sysroot alone, never the
# build machine's; programs (localedef, prlimit) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/powerpc64le-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
