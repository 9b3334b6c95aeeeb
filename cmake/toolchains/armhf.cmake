# SPDX-License-Identifier: MIT
# Debian's armhf, ARM EABI with VFP, built with its cross compiler
# (g++-arm-linux-gnueabihf, which needs no foreign dpkg architecture) and run
# under qemu-user, without a binfmt handler.
#   cmake --preset dev -B build/cross-armhf --toolchain cmake/toolchains/armhf.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for armhf (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/armhf.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(crossTriplet arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${crossTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
