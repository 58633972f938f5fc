// The console report of a benchmark program that ends with the ratios of measured runs to
// their baselines of the same run (the times themselves depend on the machine).
//
//   int main(int argc, char **argv) {
//       return TRatioReporter::RunAll(argc, argv, {{"image", "BM_Image", "BM_Baseline", 3.0}});
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    struct TRatio {
        const char *What;
        std::string Measured;
        std::string Baseline;
        double Target; // 0: the ratio is reported without a target
    };

    // Colours only on a terminal: make bench reads the lines through a pipe.
    explicit TRatioReporter(std::vector<TRatio> ratios)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular),
          FRatios(std::move(ratios)) {}

    static int RunAll(int argc, char **argv, std::vector<TRatio> ratios) {
        benchmark::Initialize(&argc, argv);
        TRatioReporter reporter(std::move(ratios));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median counts; a single run counts as it is.
        for (const Run &run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                FZeit[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    // One line per ratio, in this fixed form (make bench collects them into its summary):
    //   ratio <what>: <ratio>x (target within <target>x)     or ", missed" inside the brackets
    //   ratio <what>: <ratio>x (no target)
    //   ratio <what>: not measured (...)                      a benchmark of it did not run
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const TRatio &r : FRatios) {
            char ziel[64];
            if (r.Target > 0)
                std::snprintf(ziel, sizeof ziel, "target within %.1fx", r.Target);
            else
                std::snprintf(ziel, sizeof ziel, "no target");
            if (!FZeit.count(r.Measured) || !FZeit.count(r.Baseline) || FZeit[r.Baseline] <= 0) {
                std::printf("ratio %s: not measured (%s)\n", r.What, ziel);
                continue;
            }
            const double ratio = FZeit[r.Measured] / FZeit[r.Baseline];
            std::printf("ratio %s: %.3gx (%s%s)\n", r.What, ratio, ziel,
                        r.Target > 0 && ratio > r.Target ? ", missed" : "");
        }
        std::fflush(stdout);
    }

private:
    std::vector<TRatio> FRatios;
    std::map<std::string, double> FZeit;
};
