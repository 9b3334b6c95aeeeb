// SPDX-License-Identifier: MIT
// Random products rounded as x87 rounds, to 64 bits and then 53, differ from
// binary64's one rounding about once in 4,000, as CMakeLists.txt says to
// explain why 32-bit x86 uses SSE2: within a tenth of that, or this fails.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>

int main()
{
    std::mt19937_64 rng(20261221);
    // Exponents near 1: no product overflows or is subnormal.
    auto operand = [&rng] { return std::bit_cast<double>((rng() >> 12) | 0x3ff0000000000000); };
    const long n = 16'000'000;
    long differ = 0;
    for (long i = 0; i < n; i++) {
        const double a = operand();
        const double b = operand();
        const volatile long double wide = static_cast<long double>(a) * static_cast<long double>(b);
        differ += static_cast<double>(wide) != a * b ? 1 : 0;
    }
    std::printf("%ld of %ld products an ulp off, 1 in %ld\n", differ, n, differ > 0 ? n / differ : 0);
    return differ * 3600 > n || differ * 4400 < n ? 1 : 0;
}
