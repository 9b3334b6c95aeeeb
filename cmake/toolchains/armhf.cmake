# SPDX-License-Identifier: MIT
# Debian's armhf, ARM EABI with VFP, built with its cross compiler
# (g++-arm-linux-gnueabihf, which needs no foreign dpkg architecture) and run
# under qemu-user, without a binfmt handler.
#   cmake --preset dev -B build/cross-armhf --toolchain cmake/toolchains/armhf.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for armhf (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/armhf.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
# Libraries, headers and packages from the target's sysroot alone, never the
# build machine's; programs (localedef, prlimit) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
