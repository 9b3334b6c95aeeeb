# SPDX-License-Identifier: MIT
# Debian's arm64, built with its cross compiler (g++-aarch64-linux-gnu, which
# needs no foreign dpkg architecture) and run under qemu-user, without a
# binfmt handler.
#   cmake --preset dev -B build/cross-arm64 --toolchain cmake/toolchains/arm64.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for arm64 (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/arm64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(crossTriplet aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${crossTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
