# SPDX-License-Identifier: MIT
# Fails unless the upstream part of debian/changelog's top version is the
# project's version. Run by the versions gate, .ci/versions:
#   cmake -DVERSION=1.0.0 -DCHANGELOG=debian/changelog -P checkReleaseVersion.cmake
#
# Debian versions are [epoch:]upstream[-revision]. A package with a revision
# carries every rebuild, update and backport in it (1.0.0-1+b1, 1.0.0-1.1,
# 1.0.0-1+deb13u1, 1.0.0-1~bpo13+1). A native one has no revision, so Debian
# appends those to the upstream version instead, and they are stripped here:
# +bN (binNMU), +nmuN, +debNuN or ~debNuN (stable update), ~bpoN+N (backport),
# in any stack, as a binNMU of a backport gives 1.0.0~bpo13+1+b1.
foreach(needed VERSION CHANGELOG)
    if(NOT DEFINED ${needed})
        message(FATAL_ERROR "checkReleaseVersion.cmake needs -D${needed}=...")
    endif()
endforeach()

find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${CHANGELOG} -S Version
    OUTPUT_VARIABLE debianVersion OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

string(REGEX REPLACE "^[0-9]+:" "" upstream "${debianVersion}")
if(upstream MATCHES "^(.*)-[^-]+$")
    set(upstream "${CMAKE_MATCH_1}")
else()
    set(suffix "(\\+b[0-9]+|\\+nmu[0-9]+|[+~]deb[0-9]+u[0-9]+|~bpo[0-9]+\\+[0-9]+)$")
    while(upstream MATCHES "${suffix}")
        string(REGEX REPLACE "${suffix}" "" upstream "${upstream}")
    endwhile()
endif()

if(NOT upstream STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG}: version ${debianVersion} is upstream ${upstream}, "
        "but CMakeLists.txt's project(VERSION) is ${VERSION}")
endif()
message(STATUS "${CHANGELOG}: version ${debianVersion} is upstream ${upstream}, the project's")
