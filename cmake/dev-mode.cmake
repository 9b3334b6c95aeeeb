# SPDX-License-Identifier: MIT
# What developers, CI and the Debian package's test run build beside the
# program: the tests, the benchmark, strict warnings, valgrind's options and
# the coverage report. Each is off unless a preset or -D turns it on, so a
# user's build gets the program alone.

# For `ctest -T memcheck`: any valgrind error or definite or indirect leak
# fails the test, and the program's own runs, started by the black-box tests,
# are followed too. Each process logs to a file of its own, named by its pid:
# with the one file ctest names, every child would truncate the test's log.
# A program started through prlimit runs natively: under a file size limit
# valgrind cannot write the files it needs to start.
set(MEMORYCHECK_COMMAND_OPTIONS
    "--error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect --trace-children=yes --trace-children-skip=*/prlimit \"--log-file=${PROJECT_BINARY_DIR}/Testing/Temporary/MemoryChecker.%p.log\""
    CACHE STRING "Options for valgrind under ctest -T memcheck")
# Tests are for developers: a plain build needs no GoogleTest.
option(BUILD_TESTING "Build the tests (needs GoogleTest)" OFF)
include(CTest)
option(VECTOR_PRODUCT_STRICT "Strict compiler warnings, as errors" OFF)
option(VECTOR_PRODUCT_BENCHMARK "Build the benchmark (needs Google Benchmark)" OFF)

# Warnings for developers and CI only: a user's build must not fail because a
# newer compiler found something new to say.
add_library(strictWarnings INTERFACE)
# The program counts with int indices against the unsigned element counts of
# its vectors; callers keep sizes below 2^31, so the two sign warnings only
# fight that convention. They are off for the program's own source alone.
add_library(programWarnings INTERFACE)
if(VECTOR_PRODUCT_STRICT)
    set(strictFlags
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast
        -Wnon-virtual-dtor -Woverloaded-virtual -Wdouble-promotion -Wformat=2
        -Wimplicit-fallthrough -Werror)
    target_compile_options(strictWarnings INTERFACE ${strictFlags})
    target_compile_options(programWarnings INTERFACE ${strictFlags} -Wno-sign-compare -Wno-sign-conversion)
endif()
target_link_libraries(vector-product PRIVATE programWarnings)

if(BUILD_TESTING OR VECTOR_PRODUCT_BENCHMARK)
    # The routine for in-process callers: the program's own source, with its
    # entry point renamed so that the caller's main can stand.
    add_library(multVectorsRoutine OBJECT main.cpp)
    target_compile_definitions(multVectorsRoutine PRIVATE main=vectorProductMain)
    target_link_libraries(multVectorsRoutine PRIVATE programWarnings)
endif()

if(BUILD_TESTING)
    add_subdirectory(tests)
endif()

if(VECTOR_PRODUCT_BENCHMARK)
    add_subdirectory(bench)
endif()

# The Coverage build type (the coverage preset): every build clears the
# counters, the tests add to them, and the coverageReport target prints
# gcovr's summary of main.cpp and writes its pages into html/.
if(CMAKE_BUILD_TYPE STREQUAL "Coverage")
    find_program(GCOVR gcovr REQUIRED)
    add_custom_target(coverageReset ALL
        COMMAND find ${PROJECT_BINARY_DIR} -name "*.gcda" -delete
        COMMENT "Clearing the coverage counters"
        VERBATIM)
    add_custom_target(coverageReport
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/html
        COMMAND ${GCOVR} --root ${PROJECT_SOURCE_DIR} --filter ${PROJECT_SOURCE_DIR}/main.cpp
                --txt - --print-summary --html-details ${PROJECT_BINARY_DIR}/html/index.html
                ${PROJECT_BINARY_DIR}
        COMMENT "Coverage of main.cpp, the pages in ${PROJECT_BINARY_DIR}/html/index.html"
        VERBATIM)
endif()
