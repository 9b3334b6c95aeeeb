// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

// Appends va[x] * vb[x] to result for every index when the sizes match, and
// otherwise only says so on standard output. The inputs are copies, so the
// caller's vectors are never touched.
void multVectors(std::vector<double> &result, std::vector<double> va, std::vector<double> vb);

int main()
{
    const std::vector<double> a = {2, 1, 4, 0.5};
    const std::vector<double> b = {2, 4, 1, 8};
    const std::vector<double> correctAnswer = {4, 4, 4, 4};
    std::vector<double> myResult;

    multVectors(myResult, a, b);

    for (int i = 0; i < myResult.size(); i++) {
        std::cout << myResult[i] << ", ";
    }
    std::cout << std::endl;

    if (myResult != correctAnswer) {
        std::cout << "Ooops.  The result should be 4, 4, 4, 4" << std::endl;
    }

    // Output lost to a full disk, a closed descriptor or a reader that has gone
    // must not pass for success. One check after all output is enough: a
    // failed stream writes nothing more and nothing else here calls the
    // system, so errno still holds the failed write's reason.
    if (!std::cout) {
        const int reason = errno;
        std::cerr << "vector-product: write error on standard output: " << std::strerror(reason) << '\n';
        return 1;
    }

    return 0;
}

void multVectors(std::vector<double> &result, std::vector<double> va, std::vector<double> vb)
{
    // A mismatch is reported, not thrown: the caller sees only that result did
    // not grow. No line end, so whatever the caller prints next follows it.
    if (va.size() != vb.size()) {
        std::cout << "ERROR in multVectors(): a and b are not the same size!. Abort";
        return;
    }

    // Appended one by one, never cleared: earlier content stays in front.
    for (int x = 0; x < va.size(); x++) {
        result.push_back(va[x] * vb[x]);
    }
}
