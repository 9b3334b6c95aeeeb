// SPDX-License-Identifier: MIT
// Why 32-bit x86 builds use SSE2: x87 rounds a product first to its 64-bit
// significand and then, when it is stored, to the 53 bits of a double. This
// rounds random products so and prints how many of how many differ from
// binary64's one rounding, the figure the pages give.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>

int main()
{
    std::mt19937_64 rng(20261221);
    // Random significands with exponents near 1, so that no product
    // overflows or is subnormal.
    auto operand = [&rng] { return std::bit_cast<double>((rng() >> 12) | 0x3ff0000000000000); };
    const long n = 16'000'000;
    long differ = 0;
    for (long i = 0; i < n; i++) {
        const double a = operand();
        const double b = operand();
        const volatile long double wide = static_cast<long double>(a) * static_cast<long double>(b);
        differ += static_cast<double>(wide) != a * b ? 1 : 0;
    }
    std::printf("%ld %ld\n", differ, n);
}
