# SPDX-License-Identifier: MIT
# Writes INPUT to OUTPUT with the fixture vectors a and b set to the lists A
# and B. Fails when a fixture line is not found, so a reworded driver cannot
# quietly turn the failure-path tests into runs of the ordinary program.
file(READ "${INPUT}" text)

function(replaceFixture from to)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "fixture line '${from}' not found in ${INPUT}")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    set(text "${text}" PARENT_SCOPE)
endfunction()

replaceFixture("a = {2, 1, 4, 0.5};" "a = {${A}};")
replaceFixture("b = {2, 4, 1, 8};" "b = {${B}};")
file(WRITE "${OUTPUT}" "${text}")
