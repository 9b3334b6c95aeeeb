# SPDX-License-Identifier: MIT
# builtInData(MAIN): sets builtIn_a, builtIn_b and builtIn_correctAnswer to
# the initialisers of main.cpp's vectors, as written there, for what must
# say or write the same data without keeping a copy of its own.
function(builtInData main)
    file(READ "${main}" text)
    foreach(name a b correctAnswer)
        if(NOT text MATCHES "const std::vector<double> ${name} = {([^}]*)};")
            message(FATAL_ERROR "${main}: no initialiser of ${name}")
        endif()
        string(STRIP "${CMAKE_MATCH_1}" value)
        set(builtIn_${name} "${value}" PARENT_SCOPE)
    endforeach()
endfunction()
