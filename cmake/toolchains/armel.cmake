# SPDX-License-Identifier: MIT
# Debian's armel, ARM EABI with software floating point, built with its
# cross compiler (g++-arm-linux-gnueabi, which needs no foreign dpkg
# architecture) and run under qemu-user, without a binfmt handler.
#   cmake --preset dev -B build/cross-armel --toolchain cmake/toolchains/armel.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for armel (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/armel.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabi)
# Libraries, headers and packages from the target's sysroot alone, never the
# build machine's; programs (localedef, prlimit) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
