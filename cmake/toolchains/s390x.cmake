# SPDX-License-Identifier: MIT
# Debian's s390x, big-endian, built with its cross compiler
# (crossbuild-essential-s390x) against the s390x libraries of multiarch
# (libgtest-dev:s390x), and run under qemu-user, without a binfmt handler.
#   cmake -S . -B build/s390x --toolchain cmake/toolchains/s390x.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
