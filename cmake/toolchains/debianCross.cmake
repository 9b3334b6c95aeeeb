# SPDX-License-Identifier: MIT
# What the toolchain files here share, included by each once it has set
# crossTriplet, the GNU triplet of Debian's cross compiler for its target:
# that compiler, and libraries, headers and packages from the target's
# sysroot alone, never the build machine's; programs (localedef, prlimit)
# are the build machine's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${crossTriplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${crossTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
