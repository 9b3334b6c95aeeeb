# SPDX-License-Identifier: MIT
# Debian's i386, built with its cross compiler (crossbuild-essential-i386)
# against the i386 libraries of multiarch (libgtest-dev:i386). An x86-64
# kernel runs the result directly, so no emulator is named.
#   cmake -S . -B build/i386 --toolchain cmake/toolchains/i386.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
