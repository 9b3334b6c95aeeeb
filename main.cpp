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
    std::vector<double> a = {2, 1, 4, 0.5};
    std::vector<double> b = {2, 4, 1, 8};
    std::vector<double> correctAnswer = {4, 4, 4, 4};
    std::vector<double> myResult;

    multVectors(myResult, a, b);

    for (int i = 0; i < myResult.size(); i++) {
        std::cout << myResult[i] << ", ";
    }

    // Output lost to a full disk, a closed descriptor or a reader that has gone
    // must not pass for success. Output this short reaches the system only at
    // a line end's flush, so errno is cleared just before it and read just
    // after: the reason kept is the failed write's own. Once std::cout has
    // failed, later writes do nothing and the first reason stands.
    int lostReason = 0;
    errno = 0;
    std::cout << std::endl;
    if (!std::cout) {
        lostReason = errno;
    }

    if (myResult != correctAnswer) {
        errno = 0;
        std::cout << "Ooops.  The result should be 4, 4, 4, 4" << std::endl;
        if (!std::cout && lostReason == 0) {
            lostReason = errno;
        }
    }

    if (!std::cout) {
        std::cerr << "vector-product: write error on standard output";
        if (lostReason != 0) {
            std::cerr << ": " << std::strerror(lostReason);
        }
        std::cerr << '\n';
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
