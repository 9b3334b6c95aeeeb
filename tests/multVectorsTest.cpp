// SPDX-License-Identifier: MIT
// In-process tests of multVectors, linked against the program's own source.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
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

// A double compared by its bit pattern, so that -0 differs from 0 and a NaN
// matches a NaN, and printed as a number when a test fails. Every NaN counts
// as one: IEEE leaves the sign and payload of a NaN product open, and the
// compiler may order the operands either way.
class Exactly {
public:
    explicit Exactly(double value) : value_(value) {}

    bool operator==(const Exactly &other) const { return pattern() == other.pattern(); }

    // Enough digits that two different doubles never print alike.
    friend void PrintTo(const Exactly &e, std::ostream *os)
    {
        *os << std::setprecision(std::numeric_limits<double>::max_digits10) << e.value_;
    }

private:
    [[nodiscard]] std::uint64_t pattern() const
    {
        return std::bit_cast<std::uint64_t>(std::isnan(value_) ? nan : value_);
    }

    double value_;
};

std::vector<Exactly> exactly(const std::vector<double> &v) { return {v.begin(), v.end()}; }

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
    std::vector<double> va = c.va;
    std::vector<double> vb = c.vb;

    CoutCapture cout;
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

TEST(MultVectors, KeepsAppendingAcrossCalls)
{
    std::vector<double> result;
    CoutCapture cout;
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

// Random values drawn from raw bit patterns and a pool of special values,
// checked bit for bit against std::transform; a tenth of the calls get
// inputs of different sizes.
TEST(MultVectors, MatchesTransformOnRandomInputs)
{
    std::mt19937_64 rng(20261220);
    const std::vector<double> specials = {0.0, -0.0, inf, -inf, nan, -nan, tiny, -tiny, huge, 1, -1};
    auto draw = [&] {
        if (rng() % 4 == 0) {
            return specials[rng() % specials.size()];
        }
        return std::bit_cast<double>(rng());
    };
    auto randomVector = [&](std::size_t n) {
        std::vector<double> v(n);
        std::generate(v.begin(), v.end(), draw);
        return v;
    };

    for (int round = 0; round < 2000; ++round) {
        const std::size_t n = rng() % 70;
        const bool mismatch = rng() % 10 == 0;
        const std::vector<double> va = randomVector(n);
        const std::vector<double> vb = randomVector(mismatch ? n + 1 + rng() % 3 : n);
        const std::vector<double> before = randomVector(rng() % 5);

        std::vector<double> expected = before;
        if (!mismatch) {
            std::transform(va.begin(), va.end(), vb.begin(), std::back_inserter(expected),
                           std::multiplies<>());
        }

        std::vector<double> result = before;
        CoutCapture cout;
        multVectors(result, va, vb);

        SCOPED_TRACE("round " + std::to_string(round) + ", size " + std::to_string(n));
        ASSERT_EQ(exactly(result), exactly(expected));
        ASSERT_EQ(cout.text(), mismatch ? mismatchMessage : "");
    }
}

} // namespace
