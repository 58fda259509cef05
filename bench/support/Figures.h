#pragma once
// The figures bench/run.sh puts in its table. A benchmark records them as it runs (the last run of
// a benchmark, the measured one, wins) and LATTIX_BENCH_MAIN prints them after the benchmarks as
// lines "figure NAME VALUE".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

inline std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

inline void Figure(const std::string& name, double value) {
    Figures()[name] = value;
}

inline int RunAndPrintFigures(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, value] : Figures())
        std::printf("figure %s %.6g\n", name.c_str(), value);
    return 0;
}

}  // namespace bench

#define LATTIX_BENCH_MAIN()                           \
    int main(int argc, char** argv) {                 \
        return bench::RunAndPrintFigures(argc, argv); \
    }
