// SPDX-License-Identifier: MIT
// What multVectors costs per element, called as the driver calls it, with
// its inputs moved in, and call after call into one result, against the
// floor of any element-wise product: a transform into an output whose
// capacity is reserved in advance.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

void multVectors(std::vector<double> &result, std::vector<double> va, std::vector<double> vb);

namespace {

// Values in [0.5, 2): products stay normal, so no subnormal slow path skews a way.
std::vector<double> values(std::int64_t n, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(0.5, 2.0);
    std::vector<double> v(static_cast<std::size_t>(n));
    std::ranges::generate(v, [&] { return dist(rng); });
    return v;
}

struct Inputs {
    std::vector<double> a;
    std::vector<double> b;
};

Inputs inputs(std::int64_t n) { return {values(n, 1), values(n, 2)}; }

// Keeps the products, so that the work that made them cannot be optimised away.
void keep(const std::vector<double> &result)
{
    benchmark::DoNotOptimize(result.data());
    benchmark::ClobberMemory();
}

// Per element: time, and the bytes a product moves (two doubles read, one written).
void count(benchmark::State &state, std::int64_t n)
{
    const auto elements = static_cast<double>(n);
    state.counters["time/elem"] = benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    state.SetBytesProcessed(state.iterations() * n * 3 * static_cast<std::int64_t>(sizeof(double)));
}

// Every way runs the same loop: a batch of calls, each on its own pair of
// inputs, made afresh with the clock stopped and freed on the clock right
// after the call (inside the routine, when they are moved in). So every way
// starts each batch from the same heap and the same inputs, makes and frees
// the same blocks, and the ways differ only in the copies. Batches of 8192
// elements keep the pauses from swamping the small sizes.
template <typename Way> void timeBatches(benchmark::State &state, Way way)
{
    const std::int64_t n = state.range(0);
    const Inputs in = inputs(n);
    const auto batch = static_cast<std::size_t>(std::max<std::int64_t>(1, 8192 / n));
    std::vector<std::vector<double>> as;
    std::vector<std::vector<double>> bs;
    as.reserve(batch);
    bs.reserve(batch);
    while (state.KeepRunningBatch(static_cast<benchmark::IterationCount>(batch))) {
        state.PauseTiming();
        as.clear();
        bs.clear();
        for (std::size_t k = 0; k < batch; ++k) {
            as.push_back(in.a);
            bs.push_back(in.b);
        }
        state.ResumeTiming();
        for (std::size_t k = 0; k < batch; ++k) {
            std::vector<double> result;
            way(result, as[k], bs[k]);
            keep(result);
            // Moved-in inputs died inside the routine; the others die here.
            as[k] = std::vector<double>();
            bs[k] = std::vector<double>();
        }
    }
    count(state, n);
}

// As the driver calls it: the routine copies both inputs.
void copiedIn(benchmark::State &state)
{
    timeBatches(state, [](std::vector<double> &result, std::vector<double> &a, std::vector<double> &b) {
        multVectors(result, a, b);
    });
}

// The inputs handed over: no copies, and the routine frees them on return.
void movedIn(benchmark::State &state)
{
    timeBatches(state, [](std::vector<double> &result, std::vector<double> &a, std::vector<double> &b) {
        multVectors(result, std::move(a), std::move(b));
    });
}

// The least any element-wise product of the same inputs costs: one
// allocation of the right size and a transform into it.
void transformFloor(benchmark::State &state)
{
    timeBatches(state, [](std::vector<double> &result, std::vector<double> &a, std::vector<double> &b) {
        result.reserve(a.size());
        std::ranges::transform(a, b, std::back_inserter(result), std::multiplies<>());
    });
}

// A caller gathering products: n elements appended into one result by n / 4
// calls of the program's own 4 elements, copied in as main does. Growth stays
// amortised only while the routine leaves capacity to push_back; capacity
// reserved call by call would make this quadratic.
void appendedInto(benchmark::State &state)
{
    const std::int64_t n = state.range(0);
    const Inputs in = inputs(4);
    for (auto _ : state) {
        std::vector<double> result;
        for (std::int64_t call = 0; call < n / 4; ++call) {
            multVectors(result, in.a, in.b);
        }
        keep(result);
    }
    count(state, n);
}

// From the program's own 4 elements to 2^24, in powers of 4, and from 16
// appended elements to 2^20 for the gathering caller. The ways at one size
// run one after another, so that whatever else the machine is doing at the
// time weighs on all of them alike.
void registerWays()
{
    for (std::int64_t n = 4; n <= std::int64_t{1} << 24; n *= 4) {
        benchmark::RegisterBenchmark("copiedIn", copiedIn)->Arg(n);
        benchmark::RegisterBenchmark("movedIn", movedIn)->Arg(n);
        benchmark::RegisterBenchmark("transformFloor", transformFloor)->Arg(n);
        if (n >= 16 && n <= std::int64_t{1} << 20) {
            benchmark::RegisterBenchmark("appendedInto", appendedInto)->Arg(n);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // glibc raises its mmap and trim thresholds whenever it frees a large
    // mapped block, up to 32 MiB and 64 MiB. Left alone, what an allocation
    // costs here would depend on the largest block any earlier benchmark
    // freed. Pinned at those ceilings, every benchmark sees the heap of a
    // long-running caller, whatever ran before it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    registerWays();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
