# SPDX-License-Identifier: MIT
# Debian 12's mips64el, with MIPS's legacy NaN encoding, built with its cross
# compiler (g++-mips64el-linux-gnuabi64, which needs no foreign dpkg
# architecture) and run under qemu-user, without a binfmt handler.
#   cmake --preset dev -B build/cross-mips64el --toolchain cmake/toolchains/mips64el.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for mips64el (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(crossTriplet mips64el-linux-gnuabi64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mips64el -L /usr/${crossTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
