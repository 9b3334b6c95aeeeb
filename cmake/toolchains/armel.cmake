# SPDX-License-Identifier: MIT
# Debian's armel, ARM EABI with software floating point, built with its
# cross compiler (g++-arm-linux-gnueabi, which needs no foreign dpkg
# architecture) and run under qemu-user, without a binfmt handler.
#   cmake --preset dev -B build/cross-armel --toolchain cmake/toolchains/armel.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for armel (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/armel.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(crossTriplet arm-linux-gnueabi)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${crossTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
