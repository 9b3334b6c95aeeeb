# SPDX-License-Identifier: MIT
# Debian's riscv64, built with its cross compiler (g++-riscv64-linux-gnu,
# which needs no foreign dpkg architecture; Debian 12 has no
# crossbuild-essential-riscv64) and run under qemu-user, without a binfmt
# handler.
#   cmake --preset dev -B build/cross-riscv64 --toolchain cmake/toolchains/riscv64.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for riscv64 (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(crossTriplet riscv64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 -L /usr/${crossTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
