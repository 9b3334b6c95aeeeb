# SPDX-License-Identifier: MIT
# Debian's arm64, built with its cross compiler (crossbuild-essential-arm64)
# against the arm64 libraries of multiarch (libgtest-dev:arm64), and run
# under qemu-user, without a binfmt handler.
#   cmake -S . -B build/arm64 --toolchain cmake/toolchains/arm64.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
