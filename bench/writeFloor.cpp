// SPDX-License-Identifier: MIT
// The floor for a whole run of the program: a static program that writes the
// same line with one system call and does nothing else.
#include <unistd.h>

#include <string_view>

int main()
{
    constexpr std::string_view line = "4, 4, 4, 4, \n";
    return write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1;
}
