// The console report of a benchmark program that ends with the ratios of measured runs to
// their baselines of the same run (the times themselves depend on the machine).
//
//   int main(int argc, char **argv) {
//       return TRatioReporter::RunAll(argc, argv, {{"image", "BM_Image", "BM_Baseline", 3.0}});
//   }
//
// One ratio from one run moves with the machine's load, so every benchmark runs in several
// rounds (--rounds=N, default kRunden), each round all benchmarks one after the other. A ratio
// is taken per round, from the measured run and its baseline of that round, which saw the same
// load; the report gives the median of the rounds' ratios and the middle half of them (first
// to third quartile) as its spread. A target is judged only when that spread lies wholly on
// one side of it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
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

    static constexpr int kRunden = 5;

    // Colours only on a terminal: make bench reads the lines through a pipe.
    explicit TRatioReporter(std::vector<TRatio> ratios)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular),
          FRatios(std::move(ratios)) {}

    static int RunAll(int argc, char **argv, std::vector<TRatio> ratios) {
        const int runden = Runden(argc, argv);
        benchmark::Initialize(&argc, argv);
        TRatioReporter reporter(std::move(ratios));
        for (reporter.FRunde = 0; reporter.FRunde < runden; ++reporter.FRunde) {
            std::printf("-- round %d of %d\n", reporter.FRunde + 1, runden);
            std::fflush(stdout);
            benchmark::RunSpecifiedBenchmarks(&reporter);
        }
        reporter.Verhaeltnisse(runden);
        benchmark::Shutdown();
        return 0;
    }

    // The machine's description once, in the first round. The benchmark library of the
    // distribution says of itself that it was built for debugging; it only does the timing
    // (make bench says how the measured code was built), so that line is left out.
    bool ReportContext(const Context &context) override {
        name_field_width_ = context.name_field_width;
        printed_header_ = false;
        prev_counters_.clear();
        if (FRunde > 0)
            return true;
        std::ostringstream text;
        PrintBasicContext(&text, context);
        std::istringstream zeilen(text.str());
        for (std::string zeile; std::getline(zeilen, zeile);)
            if (zeile.find("Library was built as DEBUG") == std::string::npos)
                GetErrorStream() << zeile << "\n";
        return true;
    }

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.aggregate_name.empty() && !run.error_occurred)
                FZeiten[run.run_name.function_name][FRunde] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // The rounds' ratios of one pair; rounds in which either did not run are left out.
    std::vector<double> RundenVerhaeltnisse(const TRatio &r) const {
        std::vector<double> werte;
        const auto gemessen = FZeiten.find(r.Measured), basis = FZeiten.find(r.Baseline);
        if (gemessen == FZeiten.end() || basis == FZeiten.end())
            return werte;
        for (const auto &[runde, zeit] : gemessen->second) {
            const auto b = basis->second.find(runde);
            if (b != basis->second.end() && b->second > 0)
                werte.push_back(zeit / b->second);
        }
        return werte;
    }

    // The value at fraction p of the sorted values, between neighbours linearly.
    static double Quantil(const std::vector<double> &sortiert, double p) {
        const double pos = p * static_cast<double>(sortiert.size() - 1);
        const size_t unten = static_cast<size_t>(std::floor(pos));
        const size_t oben = std::min(unten + 1, sortiert.size() - 1);
        return sortiert[unten] +
               (pos - static_cast<double>(unten)) * (sortiert[oben] - sortiert[unten]);
    }

    // One line per ratio, in this fixed form (make bench collects them into its summary):
    //   ratio <what>: <median>x [<q1>-<q3>] <n> of <r> rounds (target within <t>x: <verdict>)
    //   ratio <what>: <median>x [<q1>-<q3>] <n> of <r> rounds (no target)
    //   ratio <what>: not measured (...)          a benchmark of it ran in no round
    // The verdict is "met" when the whole middle half is within the target, "missed" when it
    // is wholly beyond it, else "spread too wide to judge".
    void Verhaeltnisse(int runden) const {
        for (const TRatio &r : FRatios) {
            char ziel[64];
            if (r.Target > 0)
                std::snprintf(ziel, sizeof ziel, "target within %.1fx", r.Target);
            else
                std::snprintf(ziel, sizeof ziel, "no target");
            std::vector<double> werte = RundenVerhaeltnisse(r);
            if (werte.empty()) {
                std::printf("ratio %s: not measured (%s)\n", r.What, ziel);
                continue;
            }
            std::sort(werte.begin(), werte.end());
            const double median = Quantil(werte, 0.5);
            const double q1 = Quantil(werte, 0.25), q3 = Quantil(werte, 0.75);
            const char *urteil = r.Target <= 0    ? ""
                                 : q3 <= r.Target ? ": met"
                                 : q1 > r.Target  ? ": missed"
                                                  : ": spread too wide to judge";
            std::printf("ratio %s: %.3gx [%.3g-%.3g] %zu of %d rounds (%s%s)\n", r.What, median, q1,
                        q3, werte.size(), runden, ziel, urteil);
        }
        std::fflush(stdout);
    }

private:
    // --rounds=N taken out of the arguments (the benchmark library knows no such flag).
    static int Runden(int &argc, char **argv) {
        int runden = kRunden;
        int j = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], "--rounds=", 9) == 0)
                runden = std::max(1, std::atoi(argv[i] + 9));
            else
                argv[j++] = argv[i];
        }
        argc = j;
        return runden;
    }

    std::vector<TRatio> FRatios;
    int FRunde = 0;
    // Per benchmark (function name) its time per round.
    std::map<std::string, std::map<int, double>> FZeiten;
};
