# SPDX-License-Identifier: MIT
# The package description and the manual page give the built-in data in
# words for their readers: fails unless they are main.cpp's.
#   cmake -DSOURCE=DIR -P builtInDataInTexts.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/builtInData.cmake)
builtInData(${SOURCE}/main.cpp)

# says(TEXT PHRASE NAME…): TEXT, its lines joined, holds PHRASE with the
# initialisers of main.cpp's vectors NAME… where it says LIST.
function(says text phrase)
    file(READ ${SOURCE}/${text} words)
    string(REGEX REPLACE "[ \t\n]+" " " words "${words}")
    string(REPLACE "LIST" "([-+.0-9e]+(, [-+.0-9e]+)*)" pattern "${phrase}")
    if(NOT words MATCHES "${pattern}")
        list(JOIN ARGN " and " names)
        message(SEND_ERROR "${text} has no '${phrase}' to give main.cpp's ${names}")
        return()
    endif()
    set(group 1)
    foreach(name IN LISTS ARGN)
        if(NOT "${CMAKE_MATCH_${group}}" STREQUAL "${builtIn_${name}}")
            message(SEND_ERROR "${text} gives ${name} as '${CMAKE_MATCH_${group}}', main.cpp as '${builtIn_${name}}'")
        endif()
        math(EXPR group "${group} + 2")
    endforeach()
endfunction()

says(debian/control "vectors LIST and LIST " a b)
says(debian/control "answer, LIST" correctAnswer)
# The lines of output manPageExamples compares with the programs' own.
says(man/vector-product.1.in "vectors LIST and LIST " a b)
