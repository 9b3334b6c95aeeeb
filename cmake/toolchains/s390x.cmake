# SPDX-License-Identifier: MIT
# Debian's s390x, big-endian, built with its cross compiler
# (g++-s390x-linux-gnu, which needs no foreign dpkg architecture) and run
# under qemu-user, without a binfmt handler.
#   cmake --preset dev -B build/cross-s390x --toolchain cmake/toolchains/s390x.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for s390x (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(crossTriplet s390x-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/${crossTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
