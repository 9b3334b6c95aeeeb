# SPDX-License-Identifier: MIT
# Debian's i386, built with its cross compiler (g++-i686-linux-gnu, which
# needs no foreign dpkg architecture). An x86-64 kernel runs it on this
# processor itself, so that the products are the hardware's, not an
# emulator's; the cross sysroot's own loader starts it, with the sysroot's
# libraries, since the machine need have no i386 loader of its own.
#   cmake --preset dev -B build/cross-i386 --toolchain cmake/toolchains/i386.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for i386 (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(crossTriplet i686-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/${crossTriplet}/lib/ld-linux.so.2 --library-path /usr/${crossTriplet}/lib)
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
