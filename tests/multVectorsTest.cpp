// SPDX-License-Identifier: MIT
// In-process tests of multVectors, linked against the program's own source.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

void multVectors(std::vector<double> &result, std::vector<double> va, std::vector<double> vb);

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double tiny = std::numeric_limits<double>::denorm_min();
constexpr double huge = std::numeric_limits<double>::max();

const std::string mismatchMessage = "ERROR in multVectors(): a and b are not the same size!. Abort";

// The bit pattern a double is compared and digested by. Every NaN counts as
// one, the same fixed pattern everywhere: IEEE leaves the sign and payload
// of a NaN product open, they differ between processors and with the order
// the compiler gives the operands, and even quiet_NaN is the platform's own
// (MIPS's legacy encoding gives 0x7ff7ffffffffffff).
constexpr std::uint64_t anyNanBits = 0x7ff8000000000000;

std::uint64_t comparedBits(double value)
{
    return std::isnan(value) ? anyNanBits : std::bit_cast<std::uint64_t>(value);
}

// A double as a number, in hexadecimal and as its bit pattern, so that a
// product one ulp off shows in the last digit.
std::string describe(double value)
{
    std::ostringstream os;
    os << std::setprecision(std::numeric_limits<double>::max_digits10) << value << " = " << std::hexfloat
       << value << " [" << std::hex << std::setw(16) << std::setfill('0')
       << std::bit_cast<std::uint64_t>(value) << ']';
    return os.str();
}

// A double compared by its bit pattern, so that -0 differs from 0 and a NaN
// matches a NaN, and printed in full when a test fails.
class Exactly {
public:
    explicit Exactly(double value) : value_(value) {}

    bool operator==(const Exactly &other) const { return comparedBits(value_) == comparedBits(other.value_); }

    friend void PrintTo(const Exactly &e, std::ostream *os) { *os << describe(e.value_); }

private:
    double value_;
};

std::vector<Exactly> exactly(const std::vector<double> &v) { return {v.begin(), v.end()}; }

// The binary64 product of a and b, rounded to nearest, ties to even, from
// integer arithmetic on the significands alone: an oracle that does not
// depend on the multiplication of the platform under test, which may round
// twice (x87) or flush subnormals to zero.
class Binary64Product {
public:
    static double of(double a, double b)
    {
        const auto aBits = std::bit_cast<std::uint64_t>(a);
        const auto bBits = std::bit_cast<std::uint64_t>(b);
        const std::uint64_t sign = (aBits ^ bBits) & signBit;
        const std::uint64_t aMagnitude = aBits & ~signBit;
        const std::uint64_t bMagnitude = bBits & ~signBit;
        if (aMagnitude > infinityBits || bMagnitude > infinityBits) {
            return nan;
        }
        if (aMagnitude == infinityBits || bMagnitude == infinityBits) {
            return aMagnitude == 0 || bMagnitude == 0 ? nan : std::bit_cast<double>(sign | infinityBits);
        }
        if (aMagnitude == 0 || bMagnitude == 0) {
            return std::bit_cast<double>(sign);
        }
        return std::bit_cast<double>(sign | rounded(aMagnitude, bMagnitude));
    }

private:
    static constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t infinityBits = std::uint64_t{0x7ff} << 52;
    static constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;
    static constexpr int leastExponent = -1074; // of the last bit of a subnormal

    // 128 bits as two halves: the exact product of two 53-bit significands,
    // also on 32-bit targets, which have no __int128.
    class Wide {
    public:
        Wide(std::uint64_t a, std::uint64_t b)
        {
            const std::uint64_t half = 0xffffffff;
            const std::uint64_t lowLow = (a & half) * (b & half);
            const std::uint64_t highLow = (a >> 32) * (b & half);
            const std::uint64_t lowHigh = (a & half) * (b >> 32);
            const std::uint64_t middle = (lowLow >> 32) + (highLow & half) + (lowHigh & half);
            high_ = ((a >> 32) * (b >> 32)) + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
            low_ = (middle << 32) | (lowLow & half);
        }

        [[nodiscard]] int bitLength() const
        {
            // countl_zero gives an int everywhere; bit_width's type changed.
            return high_ != 0 ? 128 - std::countl_zero(high_) : 64 - std::countl_zero(low_);
        }
        [[nodiscard]] bool bit(int n) const { return ((n >= 64 ? high_ >> (n - 64) : low_ >> n) & 1U) != 0; }
        // Shifted down by n bits, or up by -n; the caller knows the result
        // fits in 64.
        [[nodiscard]] std::uint64_t shiftedDown(int n) const
        {
            if (n >= 64) {
                return high_ >> (n - 64);
            }
            if (n <= 0) {
                return low_ << -n;
            }
            return (low_ >> n) | (high_ << (64 - n));
        }
        [[nodiscard]] bool anyBelow(int n) const
        {
            if (n >= 64) {
                return low_ != 0 || (high_ & ((std::uint64_t{1} << (n - 64)) - 1)) != 0;
            }
            return (low_ & ((std::uint64_t{1} << n) - 1)) != 0;
        }

    private:
        std::uint64_t high_;
        std::uint64_t low_;
    };

    // A finite nonzero magnitude as significand * 2^exponent.
    static std::uint64_t significand(std::uint64_t magnitude)
    {
        const std::uint64_t fraction = magnitude & (hiddenBit - 1);
        return (magnitude >> 52) == 0 ? fraction : fraction | hiddenBit;
    }
    static int exponent(std::uint64_t magnitude)
    {
        const int biased = static_cast<int>(magnitude >> 52);
        return biased == 0 ? leastExponent : biased - 1075;
    }

    // The magnitude of the rounded product of two finite nonzero magnitudes.
    static std::uint64_t rounded(std::uint64_t aMagnitude, std::uint64_t bMagnitude)
    {
        const Wide exact(significand(aMagnitude), significand(bMagnitude));
        const int exactExponent = exponent(aMagnitude) + exponent(bMagnitude);
        // Bits dropped: all but 53, or more where the result is subnormal, so
        // that its last bit is worth 2^-1074. Past 107 every bit goes (the
        // exact significand has at most 106), and the result is zero.
        const int dropped = std::min(std::max(exact.bitLength() - 53, leastExponent - exactExponent), 110);
        std::uint64_t kept = exact.shiftedDown(dropped);
        if (dropped > 0 && exact.bit(dropped - 1) && (exact.anyBelow(dropped - 1) || (kept & 1U) != 0)) {
            ++kept;
        }
        int lastBitExponent = exactExponent + dropped;
        if (kept == hiddenBit << 1) { // rounded up to the next power of two
            kept >>= 1;
            ++lastBitExponent;
        }
        if (kept < hiddenBit) { // subnormal or zero: the exponent field is 0
            return kept;
        }
        const int biased = lastBitExponent + 1075;
        return biased >= 0x7ff ? infinityBits
                               : (static_cast<std::uint64_t>(biased) << 52) | (kept - hiddenBit);
    }
};

// Products checked against the oracle one by one: how many, how many were
// wrong and the first few of those, and a digest of them all, FNV-1a over
// their compared bit patterns, taken byte by byte from the least significant
// so that it does not depend on the platform's byte order.
class ProductTally {
public:
    void add(double a, double b, double product)
    {
        const double want = Binary64Product::of(a, b);
        if (!(Exactly(product) == Exactly(want)) && wrong_++ < 5) {
            firstWrong_ += describe(a) + " * " + describe(b) + "\n  gave " + describe(product) + "\n  not  " +
                           describe(want) + '\n';
        }
        std::uint64_t bits = comparedBits(product);
        for (int byte = 0; byte < 8; ++byte, bits >>= 8) {
            digest_ = (digest_ ^ (bits & 0xff)) * 0x100000001b3;
        }
        ++count_;
    }

    [[nodiscard]] long count() const { return count_; }
    [[nodiscard]] long wrong() const { return wrong_; }
    [[nodiscard]] const std::string &firstWrong() const { return firstWrong_; }
    [[nodiscard]] std::string digest() const
    {
        std::ostringstream os;
        os << std::hex << std::setw(16) << std::setfill('0') << digest_;
        return os.str();
    }

private:
    long count_ = 0;
    long wrong_ = 0;
    std::string firstWrong_;
    std::uint64_t digest_ = 0xcbf29ce484222325;
};

// Takes over std::cout for one scope and records what was written and
// whether anything flushed it.
class CoutCapture {
public:
    CoutCapture() : saved_(std::cout.rdbuf(&buffer_)) {}
    ~CoutCapture() { std::cout.rdbuf(saved_); }
    CoutCapture(const CoutCapture &) = delete;
    CoutCapture &operator=(const CoutCapture &) = delete;

    [[nodiscard]] std::string text() const { return buffer_.str(); }
    [[nodiscard]] int flushes() const { return buffer_.syncs(); }

private:
    class CountingBuffer : public std::stringbuf {
    public:
        [[nodiscard]] int syncs() const { return syncs_; }

    protected:
        int sync() override
        {
            ++syncs_;
            return std::stringbuf::sync();
        }

    private:
        int syncs_ = 0;
    };
    CountingBuffer buffer_;
    std::streambuf *saved_;
};

struct Call {
    std::string name;
    std::vector<double> before;
    std::vector<double> va;
    std::vector<double> vb;
    std::vector<double> after;
    std::string printed;
};

std::ostream &operator<<(std::ostream &os, const Call &c) { return os << c.name; }

class MultVectorsCall : public testing::TestWithParam<Call> {};

TEST_P(MultVectorsCall, AppendsProductsOrReportsMismatch)
{
    const Call &c = GetParam();
    std::vector<double> result = c.before;
    const std::vector<double> va = c.va;
    const std::vector<double> vb = c.vb;

    const CoutCapture cout;
    multVectors(result, va, vb);

    EXPECT_EQ(exactly(result), exactly(c.after));
    EXPECT_EQ(cout.text(), c.printed);
    EXPECT_EQ(cout.flushes(), 0) << "the message must not flush";
    EXPECT_EQ(exactly(va), exactly(c.va)) << "caller's va changed";
    EXPECT_EQ(exactly(vb), exactly(c.vb)) << "caller's vb changed";
}

const std::vector<Call> calls = {
    {"fixture", {}, {2, 1, 4, 0.5}, {2, 4, 1, 8}, {4, 4, 4, 4}, ""},
    {"appendsAfterExisting", {7, -1}, {2, 1, 4, 0.5}, {2, 4, 1, 8}, {7, -1, 4, 4, 4, 4}, ""},
    {"emptyInputs", {}, {}, {}, {}, ""},
    {"emptyInputsKeepResult", {3}, {}, {}, {3}, ""},
    {"single", {}, {-3}, {0.25}, {-0.75}, ""},
    {"vaShorter", {1, 2}, {2, 1, 4}, {2, 4, 1, 8}, {1, 2}, mismatchMessage},
    {"vbShorter", {}, {2, 1, 4, 0.5}, {2, 4, 1}, {}, mismatchMessage},
    {"vaEmpty", {5}, {}, {1}, {5}, mismatchMessage},
    {"vbEmpty", {}, {1}, {}, {}, mismatchMessage},
    {"zeroTimesInfinityIsNan", {}, {0, inf}, {inf, 0}, {nan, nan}, ""},
    {"nanPropagates", {}, {nan, 1}, {1, nan}, {nan, nan}, ""},
    {"signedZero", {}, {-0.0, 0.0, -0.0, -5}, {5, -5, -0.0, 0}, {-0.0, -0.0, 0.0, -0.0}, ""},
    {"overflowAndUnderflow", {}, {huge, tiny, -huge}, {2, 0.5, 2}, {inf, 0, -inf}, ""},
    // Exact products below the smallest normal: flush-to-zero would give 0.
    {"subnormalProduct",
     {},
     {0x1p-1022, -0x1p-1022, 0x1.8p-1070},
     {0.5, 0.5, 0x1p-4},
     {0x1p-1023, -0x1p-1023, 0x1.8p-1074},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, MultVectorsCall, testing::ValuesIn(calls),
                         [](const auto &p) { return p.param.name; });

// Products whose binary64 value follows from exact arithmetic. With
// a = 1 + x 2^-52 and b = 1 + y 2^-52 the exact product is
// 1 + (x + y) 2^-52 + xy 2^-104, and so on. Those near a midpoint but off it
// by less than 2^-64 of the value are where rounding first to the x87's 64
// bits and then to 53 goes wrong: the first rounding lands on the midpoint,
// and the tie then goes to even, the wrong way.
struct KnownProduct {
    std::string name;
    double a;
    double b;
    double product;
};

std::ostream &operator<<(std::ostream &os, const KnownProduct &k) { return os << k.name; }

class BinaryProduct : public testing::TestWithParam<KnownProduct> {};

TEST_P(BinaryProduct, IsRoundedOnceToNearestEven)
{
    const KnownProduct &k = GetParam();
    std::vector<double> result;
    multVectors(result, {k.a, k.b}, {k.b, k.a});
    EXPECT_EQ(exactly(result), exactly({k.product, k.product})) << describe(k.a) << " * " << describe(k.b);
    // The oracle of the random test must know these too.
    EXPECT_EQ(Exactly(Binary64Product::of(k.a, k.b)), Exactly(k.product));
}

const std::vector<KnownProduct> knownProducts = {
    // Significands 0x131cf0d9dc5eae * 0x1cc1c609425f64 = 0x225a1f27b9b0bd001a668138df8,
    // 106 bits: the leading 53 are 0x112d0f93dcd85e and the other 53 are
    // 0.5002 of its last bit, so it rounds up; to 64 bits it is the midpoint.
    {"randomAboveMidpoint", std::bit_cast<double>(std::uint64_t{0x02b31cf0d9dc5eae}),
     std::bit_cast<double>(std::uint64_t{0x703cc1c609425f64}),
     std::bit_cast<double>(std::uint64_t{0x33012d0f93dcd85f})},
    // (1 + 2^-52)^2 2^-1024 = (2^50 + 1/2 + 2^-54) 2^-1074: just above the
    // midpoint, so 2^50 + 1 in units of the least subnormal.
    {"subnormalAboveMidpoint", 0x1.0000000000001p-512, 0x1.0000000000001p-512, 0x0.4000000000001p-1022},
    // (1.5 + 2^-52)(1 + 2^-52) = 1.5 + 2.5 2^-52 + 2^-104: above the midpoint
    // of 1.5 + 2 2^-52 (even) and 1.5 + 3 2^-52.
    {"aboveMidpoint", 0x1.8000000000001p+0, 0x1.0000000000001p+0, 0x1.8000000000003p+0},
    // (1 + 2^-51)(1 - 2^-53) = 1 + 1.5 2^-52 - 2^-104: below the midpoint of
    // 1 + 2^-52 and 1 + 2 2^-52 (even).
    {"belowMidpoint", 0x1.0000000000002p+0, 0x1.fffffffffffffp-1, 0x1.0000000000001p+0},
    // (1 + 2^-52)(1 + 4 2^-52) 2^-1023 = (2^51 + 2.5 + 2^-51) 2^-1074: above
    // the midpoint of 2^51 + 2 (even) and 2^51 + 3.
    {"subnormalAboveMidpointOfEven", 0x1.0000000000001p-511, 0x1.0000000000004p-512, 0x0.8000000000003p-1022},
    // (1 + 5 2^-52)(1 - 2^-51) 2^-1023 = (2^51 + 1.5 - 5 2^-51) 2^-1074: below
    // the midpoint of 2^51 + 1 and 2^51 + 2 (even).
    {"subnormalBelowMidpoint", 0x1.0000000000005p-511, 0x1.ffffffffffffcp-513, 0x0.8000000000001p-1022},
    // Exact ties, which go to the even neighbour: 1.5 + 1.5 2^-52 up to
    // 1.5 + 2 2^-52, 1.5 + 4.5 2^-52 down to 1.5 + 4 2^-52.
    {"tieUpToEven", 0x1.0000000000001p+0, 1.5, 0x1.8000000000002p+0},
    {"tieDownToEven", 0x1.0000000000003p+0, 1.5, 0x1.8000000000004p+0},
    // Ties among subnormals: 2^-1075 between 0 (even) and 2^-1074, 1.5 2^-1074
    // between 1 and 2 (even) of those units.
    {"subnormalTieToZero", 0x0.0000000000001p-1022, 0.5, 0.0},
    {"subnormalTieUpToEven", 0x0.0000000000003p-1022, 0.5, 0x0.0000000000002p-1022},
    // (1 + 2^-52)(1 - 2^-52) 2 = 2 - 2^-103: less than half the last bit of
    // the double below 2 short of 2, so it rounds up to the power of two.
    {"roundsUpToPowerOfTwo", 0x1.0000000000001p+1, 0x1.ffffffffffffep-1, 2.0},
    // (1 - 2^-53) 2^-1022 = (2^52 - 1/2) 2^-1074: the tie goes to 2^52, the
    // least normal number.
    {"roundsUpToLeastNormal", 0x1.fffffffffffffp-1, 0x1p-1022, 0x1p-1022},
    // (1 + 2^-52)(2 - 2^-51) 2^1023 = (2 - 2^-103) 2^1023: below 2^1024, but
    // past the largest double by more than half its last bit.
    {"overflowsByRounding", 0x1.0000000000001p+512, 0x1.ffffffffffffep+511, inf},
};

INSTANTIATE_TEST_SUITE_P(Known, BinaryProduct, testing::ValuesIn(knownProducts),
                         [](const auto &p) { return p.param.name; });

TEST(MultVectors, KeepsAppendingAcrossCalls)
{
    std::vector<double> result;
    const CoutCapture cout;
    multVectors(result, {1, 2}, {3, 4});
    multVectors(result, {1}, {2, 3}); // mismatch: must leave the first products alone
    multVectors(result, {5}, {6});
    EXPECT_EQ(result, (std::vector<double>{3, 8, 30}));
    EXPECT_EQ(cout.text(), mismatchMessage);
}

// Appending call after call into one result must stay amortised: the
// storage moves about log(n) times as it grows geometrically. Capacity
// reserved for each call's products would move it on every call, and make
// a long series of appends quadratic.
TEST(MultVectors, RepeatedAppendsMoveTheStorageRarely)
{
    const std::vector<double> va = {2, 1, 4, 0.5};
    const std::vector<double> vb = {2, 4, 1, 8};
    constexpr std::size_t callCount = 1000;
    std::vector<double> result;
    int moves = 0;
    for (std::size_t call = 0; call < callCount; ++call) {
        const std::size_t capacity = result.capacity();
        multVectors(result, va, vb);
        moves += result.capacity() != capacity ? 1 : 0;
    }
    ASSERT_EQ(result.size(), callCount * va.size());
    // Doubling moves it 13 times here, growth by half again 22 times, and a
    // reserve on every call 1000 times.
    EXPECT_LE(moves, 2 * std::bit_width(result.size()))
        << "the storage moved on " << moves << " of " << callCount << " calls";
}

// Doubles from raw bit patterns, and a quarter of them from a pool of
// special values; and sizes. The same on every platform.
class RandomDoubles {
public:
    // Reduced while still 64 bits wide, so that a 32-bit size_t draws the
    // same numbers.
    std::size_t below(std::uint64_t bound) { return static_cast<std::size_t>(rng_() % bound); }
    bool oneIn(std::uint64_t n) { return rng_() % n == 0; }
    std::vector<double> vector(std::size_t n)
    {
        std::vector<double> v(n);
        std::ranges::generate(v, [this] {
            return oneIn(4) ? specials_[below(specials_.size())] : std::bit_cast<double>(rng_());
        });
        return v;
    }

private:
    std::mt19937_64 rng_{20261220};
    std::vector<double> specials_ = {0.0, -0.0, inf, -inf, nan, -nan, tiny, -tiny, huge, 1, -1};
};

// One call on random inputs; a tenth get inputs of different sizes. The
// message, what the result held before and how much it grew are checked
// here, the products by the tally.
void checkRandomCall(RandomDoubles &random, ProductTally &tally)
{
    const std::size_t n = random.below(70);
    const bool mismatch = random.oneIn(10);
    const std::vector<double> va = random.vector(n);
    const std::vector<double> vb = random.vector(mismatch ? n + 1 + random.below(3) : n);
    const std::vector<double> before = random.vector(random.below(5));

    std::vector<double> result = before;
    const CoutCapture cout;
    multVectors(result, va, vb);

    SCOPED_TRACE("size " + std::to_string(n));
    ASSERT_EQ(cout.text(), mismatch ? mismatchMessage : "");
    ASSERT_EQ(result.size(), before.size() + (mismatch ? 0 : n));
    ASSERT_EQ(exactly({result.begin(), result.begin() + static_cast<std::ptrdiff_t>(before.size())}),
              exactly(before));
    for (std::size_t i = 0; i < result.size() - before.size(); ++i) {
        tally.add(va[i], vb[i], result[before.size() + i]);
    }
}

// Random calls, their products checked bit for bit against the integer
// oracle. The products must be the same on every platform: their digest is
// recorded as the property productsDigest, for comparison across
// architectures.
TEST(MultVectors, MatchesBinary64OnRandomInputs)
{
    RandomDoubles random;
    ProductTally tally;
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(checkRandomCall(random, tally));
    }

    RecordProperty("productsDigest", tally.digest());
    RecordProperty("products", std::to_string(tally.count()));
    EXPECT_EQ(tally.wrong(), 0) << "products that are not binary64 products, of " << tally.count()
                                << "; the first:\n"
                                << tally.firstWrong();
}

} // namespace
