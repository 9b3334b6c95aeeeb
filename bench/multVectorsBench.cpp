// What multVectors costs per element, called as the driver calls it and with
// its inputs moved in, against the floor of any element-wise product: a
// transform into an output whose capacity is reserved in advance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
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
    std::generate(v.begin(), v.end(), [&] { return dist(rng); });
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

void copiedIn(benchmark::State &state)
{
    const std::int64_t n = state.range(0);
    const Inputs in = inputs(n);
    for (auto _ : state) {
        std::vector<double> result;
        multVectors(result, in.a, in.b);
        keep(result);
    }
    count(state, n);
}

void movedIn(benchmark::State &state)
{
    const std::int64_t n = state.range(0);
    const Inputs in = inputs(n);
    // The copies are made with the clock stopped, a batch at a time, so that
    // pausing it does not swamp the small sizes.
    const std::int64_t batch = std::max<std::int64_t>(1, 65536 / n);
    std::vector<std::vector<double>> as(static_cast<std::size_t>(batch));
    std::vector<std::vector<double>> bs(static_cast<std::size_t>(batch));
    while (state.KeepRunningBatch(batch)) {
        state.PauseTiming();
        std::fill(as.begin(), as.end(), in.a);
        std::fill(bs.begin(), bs.end(), in.b);
        state.ResumeTiming();
        for (std::size_t k = 0; k < as.size(); ++k) {
            std::vector<double> result;
            multVectors(result, std::move(as[k]), std::move(bs[k]));
            keep(result);
        }
    }
    count(state, n);
}

void transformFloor(benchmark::State &state)
{
    const std::int64_t n = state.range(0);
    const Inputs in = inputs(n);
    for (auto _ : state) {
        std::vector<double> result;
        result.reserve(in.a.size());
        std::transform(in.a.begin(), in.a.end(), in.b.begin(), std::back_inserter(result),
                       std::multiplies<>());
        keep(result);
    }
    count(state, n);
}

// From the program's own 4 elements to 2^24, in powers of 4.
BENCHMARK(copiedIn)->RangeMultiplier(4)->Range(4, 1 << 24);
BENCHMARK(movedIn)->RangeMultiplier(4)->Range(4, 1 << 24);
BENCHMARK(transformFloor)->RangeMultiplier(4)->Range(4, 1 << 24);

// The console report, then each way's time as a multiple of the floor's at
// the same size (the fastest repetition of each).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the report is as often read from a log as from a terminal.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const double t = run.GetAdjustedRealTime();
            auto [it, fresh] =
                fastest_.try_emplace({std::stoll(run.run_name.args), run.run_name.function_name}, t);
            if (!fresh) {
                it->second = std::min(it->second, t);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream &out = GetOutputStream();
        out << "\nTime as a multiple of the floor's\n"
            << std::setw(10) << "elements" << std::setw(10) << "copiedIn" << std::setw(10) << "movedIn"
            << '\n';
        for (const auto &[key, floorTime] : fastest_) {
            if (key.second != "transformFloor") {
                continue;
            }
            out << std::setw(10) << key.first;
            for (const char *way : {"copiedIn", "movedIn"}) {
                const auto it = fastest_.find({key.first, way});
                out << std::setw(10);
                if (it == fastest_.end()) {
                    out << "-";
                } else {
                    out << std::fixed << std::setprecision(2) << it->second / floorTime;
                }
            }
            out << '\n';
        }
    }

private:
    std::map<std::pair<std::int64_t, std::string>, double> fastest_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
