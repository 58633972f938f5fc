// Load and save of a 10,000-record store, beside a baseline that only splits the same text
// into lines and comma-separated fields. Compare the ratios, not the times.
#include "TRatioReporter.h"
#include "foundation/TDatenManager.h"

#include <benchmark/benchmark.h>
#include <string_view>
#include <vector>

namespace {

// Builds the record text once, on first call, by adding 10,000 records to a store made from an
// empty stream and saving it. The loads, the save and the split baseline all read this same text.
const AnsiString &RecordFile() {
    static const AnsiString text = [] {
        TMemoryStream empty;
        TDatenManager<TDatenStruktur> store(&empty);
        for (int i = 0; i < 10000; ++i) {
            TDatenStruktur d;
            d.Handle = i + 1;
            // Records with i divisible by 3 (0, 3, 6, …) get a fixed name holding a comma and a
            // byte above 0x7F. The others get "Melder i".
            d.Name = i % 3 ? "Melder " + std::to_string(i)
                           : "K\xFC"
                             "che, Flur";
            d.Typ = static_cast<int16_t>(6124);
            d.Parent = 7;
            d.System = 1;
            d.Param1 = i;
            d.Param5 = -i;
            d.Bool3 = i % 2;
            d.String1 = "Text " + std::to_string(i);
            store.Add(d);
        }
        TMemoryStream out;
        store.SaveToStream(&out, nullptr, nullptr);
        // The text is copied with the stream's size, so any byte in it is kept as saved.
        return AnsiString(reinterpret_cast<const char *>(out.Memory()),
                          static_cast<size_t>(out.Size()));
    }();
    return text;
}

TMemoryStream StreamOfFile() {
    TMemoryStream s;
    s.WriteBuffer(RecordFile().data(), static_cast<long long>(RecordFile().size()));
    return s;
}

// Baseline: lines at CR/LF, fields at commas, each field copied into a string.
void BM_SplitBaseline(benchmark::State &state) {
    // A view is enough: the static text lives until the program ends.
    const std::string_view text = RecordFile();
    // Kept outside the loop so the vector's capacity is reused and each iteration pays mostly for
    // the string copies.
    std::vector<std::string> fields;
    for (auto _ : state) {
        size_t count = 0;
        size_t p = 0;
        while (p < text.size()) {
            size_t e = text.find_first_of("\r\n", p);
            if (e == std::string_view::npos)
                e = text.size();
            std::string_view line = text.substr(p, e - p);
            fields.clear();
            size_t f = 0;
            while (true) {
                const size_t c = line.find(',', f);
                // Without a further comma, the rest of the line is one field. For example, "a,b"
                // gives "a" and "b", and an empty line gives one empty field.
                fields.emplace_back(line.substr(f, c == std::string_view::npos ? c : c - f));
                if (c == std::string_view::npos)
                    break;
                f = c + 1;
            }
            count += fields.size();
            // Steps over a two-byte CR LF line end to the next line's start.
            p = e + 2;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_SplitBaseline)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State &state) {
    TMemoryStream s = StreamOfFile();
    for (auto _ : state) {
        TDatenManager<TDatenStruktur> store(&s);
        benchmark::DoNotOptimize(store.GetFirst());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state) {
    TMemoryStream s = StreamOfFile();
    // Loaded once outside the loop, so only SaveToStream is timed.
    TDatenManager<TDatenStruktur> store(&s);
    TMemoryStream out;
    for (auto _ : state) {
        store.SaveToStream(&out, nullptr, nullptr);
        benchmark::DoNotOptimize(out.Memory());
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Both rows divide by the same split baseline, with no target.
    return TRatioReporter::RunAll(
        argc, argv,
        {{"record-store load / split", "BM_Load", "BM_SplitBaseline", 0},
         {"record-store save / split", "BM_Save", "BM_SplitBaseline", 0}});
}
