# SPDX-License-Identifier: MIT
# Debian's ppc64el, built with its cross compiler (g++-powerpc64le-linux-gnu,
# which needs no foreign dpkg architecture) and run under qemu-user, without
# a binfmt handler.
#   cmake --preset dev -B build/cross-ppc64el --toolchain cmake/toolchains/ppc64el.cmake \
#       -DGTest_DIR=PREFIX/lib/cmake/GTest
# GoogleTest for ppc64el (PREFIX) is built from Debian's /usr/src/googletest;
# .ci/cross keeps one in ~/.cache/vector-product/googletest/ppc64el.
set(CMAKE_SYSTEM_PROCESSOR powerpc64le)
set(crossTriplet powerpc64le-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le -L /usr/${crossTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debianCross.cmake)
