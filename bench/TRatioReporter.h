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
// to third quartile) as its spread, and beside them the medians of the two times it divides. A
// target is judged only when that spread lies wholly on one side of it. A ratio whose spread
// still holds its target after the rounds asked for (near the target, or on a loaded machine)
// gets more rounds of its own two benchmarks, up to kNachRundenFaktor times as many in all,
// until its spread lies on one side.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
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
    // A ratio left undecided by the rounds asked for runs in up to this many times as many.
    static constexpr int kNachRundenFaktor = 4;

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
        for (const TRatio &r : reporter.FRatios)
            for (int runde = 0; runde < runden; ++runde)
                reporter.FRundenVon[r.What].insert(runde);
        // More rounds for the ratios not yet judged, only their own two benchmarks.
        for (; reporter.FRunde < runden * kNachRundenFaktor; ++reporter.FRunde) {
            const std::string offen = reporter.Unentschieden();
            if (offen.empty())
                break;
            std::printf("-- round %d, of the ratios not yet judged\n", reporter.FRunde + 1);
            std::fflush(stdout);
            benchmark::RunSpecifiedBenchmarks(&reporter, offen);
        }
        reporter.Verhaeltnisse();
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

    // One pair's values over its rounds in which both ran: the ratios and the two times, each
    // sorted. Its rounds are those asked for and those run for it alone (a benchmark it shares
    // with an undecided ratio may have run in more).
    struct TRunden {
        std::vector<double> Verhaeltnisse, Gemessen, Basis;
    };
    TRunden RundenVon(const TRatio &r) const {
        TRunden werte;
        const auto gemessen = FZeiten.find(r.Measured), basis = FZeiten.find(r.Baseline);
        if (gemessen == FZeiten.end() || basis == FZeiten.end())
            return werte;
        const std::set<int> &seine = RundenDes(r);
        for (const auto &[runde, zeit] : gemessen->second) {
            const auto b = basis->second.find(runde);
            if (b == basis->second.end() || b->second <= 0 || !seine.count(runde))
                continue;
            werte.Verhaeltnisse.push_back(zeit / b->second);
            werte.Gemessen.push_back(zeit);
            werte.Basis.push_back(b->second);
        }
        for (std::vector<double> *v : {&werte.Verhaeltnisse, &werte.Gemessen, &werte.Basis})
            std::sort(v->begin(), v->end());
        return werte;
    }

    // The verdict on a target from the middle half of the sorted ratios; empty without a
    // target.
    static const char *Urteil(const std::vector<double> &sortiert, double target) {
        if (target <= 0)
            return "";
        if (Quantil(sortiert, 0.75) <= target)
            return "met";
        if (Quantil(sortiert, 0.25) > target)
            return "missed";
        return "spread too wide to judge";
    }

    // The filter that runs the benchmarks of the ratios whose spread still holds their target
    // (empty: none); the round about to run is one of theirs.
    std::string Unentschieden() {
        std::string namen;
        for (const TRatio &r : FRatios) {
            const TRunden werte = RundenVon(r);
            if (werte.Verhaeltnisse.empty() ||
                std::strcmp(Urteil(werte.Verhaeltnisse, r.Target), "spread too wide to judge"))
                continue;
            FRundenVon[r.What].insert(FRunde);
            namen += (namen.empty() ? "" : "|") + r.Measured + "|" + r.Baseline;
        }
        return namen.empty() ? namen : "^(" + namen + ")(/.*)?$";
    }

    const std::set<int> &RundenDes(const TRatio &r) const {
        static const std::set<int> keine;
        const auto it = FRundenVon.find(r.What);
        return it == FRundenVon.end() ? keine : it->second;
    }

    // A time in seconds with its unit, three digits: "10.7us".
    static std::string Zeit(double sekunden) {
        static const struct {
            double Faktor;
            const char *Einheit;
        } kEinheiten[] = {{1e9, "ns"}, {1e6, "us"}, {1e3, "ms"}, {1, "s"}};
        for (const auto &e : kEinheiten)
            if (sekunden * e.Faktor < 1000 || e.Faktor == 1) {
                char text[32];
                std::snprintf(text, sizeof text, "%.3g%s", sekunden * e.Faktor, e.Einheit);
                return text;
            }
        return {};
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
    //   ratio <what>: <median>x [<q1>-<q3>] <measured> / <baseline> <n> of <r> rounds (<target>)
    //   ratio <what>: not measured (<target>)      a benchmark of it ran in no round
    // <measured> and <baseline> are the medians of the two times per iteration ("10.7us"), <n>
    // the rounds in which both ran of the ratio's <r> rounds. <target> is "target within <t>x:
    // <verdict>" or "no target"; the verdict is "met" when the whole middle half is within the
    // target, "missed" when it is wholly beyond it, else "spread too wide to judge".
    void Verhaeltnisse() const {
        for (const TRatio &r : FRatios) {
            char ziel[64];
            if (r.Target > 0)
                std::snprintf(ziel, sizeof ziel, "target within %.1fx", r.Target);
            else
                std::snprintf(ziel, sizeof ziel, "no target");
            const TRunden werte = RundenVon(r);
            if (werte.Verhaeltnisse.empty()) {
                std::printf("ratio %s: not measured (%s)\n", r.What, ziel);
                continue;
            }
            const std::vector<double> &v = werte.Verhaeltnisse;
            const char *urteil = Urteil(v, r.Target);
            std::printf("ratio %s: %.3gx [%.3g-%.3g] %s / %s %zu of %d rounds (%s%s%s)\n", r.What,
                        Quantil(v, 0.5), Quantil(v, 0.25), Quantil(v, 0.75),
                        Zeit(Quantil(werte.Gemessen, 0.5)).c_str(),
                        Zeit(Quantil(werte.Basis, 0.5)).c_str(), v.size(),
                        static_cast<int>(RundenDes(r).size()), ziel, *urteil ? ": " : "", urteil);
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
    // Per ratio (its name) its rounds: those asked for, and those run for it alone.
    std::map<std::string, std::set<int>> FRundenVon;
    // Per benchmark (function name) its time per round.
    std::map<std::string, std::map<int, double>> FZeiten;
};
