// SPDX-License-Identifier: MIT
// The floor for a whole run of the program: a static program that writes the
// same line with one system call and does nothing else. The line is the
// known answer's products, KNOWN_ANSWER from main.cpp (bench/CMakeLists.txt),
// each followed by a comma and a blank as the program prints them.
#include "knownAnswer.h"

#include <unistd.h>

#include <string_view>

int main()
{
    constexpr std::string_view line = KNOWN_ANSWER ", \n";
    return write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1;
}
