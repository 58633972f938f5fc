// The assembler's S-record and Intel-hex writers into a memory stream, beside two baselines in
// the same run. Compare the ratios printed at the end, not the times.
//   hex loop: one block 0x0000-0xFFFE written by each writer, beside a loop that only formats
//             the same bytes as hex digits into one buffer (the limit); wall-clock time.
//   srec_cat: the same amount written by each writer and by srec_cat converting a binary
//             image, in CPU time (srec_cat's as its process's user and system time), on 1 MiB
//             so that the other program's start is a few per cent of its time and the ratio
//             says which writer is faster. Intel hex: one block of 0xFFFFF bytes on both sides.
//             S-records: MakeS19's addresses end at 0xFFFF, so it writes the 64 KiB block 16
//             times; srec_cat converts the 16 blocks as one image (S2 records, two address
//             digits more per line). In the table the Time column of these four is that CPU
//             time (the CPU column is this process's alone, idle while srec_cat runs).
#include "TRatioReporter.h"
#include "assembler/Assembler.h"
#include "platform/vcl/Streams.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr uint32_t kGroesse = 0xFFFF;       // the 64 KiB block (S1 addresses end at 0xFFFF)
constexpr int kS19Mal = 16;                 // 16 x 64 KiB: the S-records' 1 MiB
constexpr uint32_t kGrossGroesse = 0xFFFFF; // Intel hex's 1 MiB (its addresses end at 0xFFFFF)

std::vector<uint8_t> Bytes(uint32_t groesse) {
    std::vector<uint8_t> bytes(groesse);
    for (uint32_t i = 0; i < groesse; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8) + 1);
    return bytes;
}

// One block of the bytes in a class that is written, placed and linked.
std::unique_ptr<TAssembler> Assembler(const std::vector<uint8_t> &bytes) {
    auto assembler = std::make_unique<TAssembler>();
    const auto groesse = static_cast<uint32_t>(bytes.size());
    TAsmKlasse *klasse = assembler->NewKlasse("Abbild", 1, 0, groesse - 1, asmAusgeben);
    TAsmBlock *block = assembler->NewBlock("AbbildBlock", klasse, false);
    block->AddData(bytes.data(), groesse);
    assembler->Linken();
    return assembler;
}

struct TUmgebung {
    std::vector<uint8_t> Klein = Bytes(kGroesse);
    std::vector<uint8_t> Gross = Bytes(kGrossGroesse);
    std::unique_ptr<TAssembler> KleinAsm = Assembler(Klein);
    std::unique_ptr<TAssembler> GrossAsm = Assembler(Gross);
    std::filesystem::path Dir;

    TUmgebung() {
        char pattern[] = "/tmp/asm_bench_XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temporary folder");
        Dir = pattern;
        std::ofstream s19(Dir / "s19.bin", std::ios::binary);
        for (int i = 0; i < kS19Mal; ++i)
            s19.write(reinterpret_cast<const char *>(Klein.data()), kGroesse);
        std::ofstream(Dir / "intel.bin", std::ios::binary)
            .write(reinterpret_cast<const char *>(Gross.data()), kGrossGroesse);
    }
    ~TUmgebung() {
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
};

TUmgebung &Umgebung() {
    static TUmgebung u;
    return u;
}

double ProzessCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_HexLoopBaseline(benchmark::State &state) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::vector<uint8_t> &bytes = Umgebung().Klein;
    std::string out;
    for (auto _ : state) {
        out.resize(2 * bytes.size());
        char *p = out.data();
        for (const uint8_t b : bytes) {
            *p++ = kDigits[b >> 4];
            *p++ = kDigits[b & 0x0F];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HexLoopBaseline)->Unit(benchmark::kMicrosecond);

template <void (TAssembler::*Writer)(TMemoryStream *)> void BM_Writer(benchmark::State &state) {
    TAssembler &assembler = *Umgebung().KleinAsm;
    // Emptied, not made anew: both sides write into memory that is already there.
    TMemoryStream stream;
    for (auto _ : state) {
        stream.Clear();
        (assembler.*Writer)(&stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
}
BENCHMARK_TEMPLATE(BM_Writer, &TAssembler::MakeS19)
    ->Name("BM_MakeS19Stream")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Writer, &TAssembler::MakeIntelHex)
    ->Name("BM_MakeIntelHexStream")
    ->Unit(benchmark::kMicrosecond);

// The writer's 1 MiB (the block written `times` times), timed in this process's CPU time.
template <void (TAssembler::*Writer)(TMemoryStream *)>
void WriterCpu(benchmark::State &state, TAssembler &assembler, int times) {
    TMemoryStream stream;
    for (auto _ : state) {
        const double start = ProzessCpu();
        for (int i = 0; i < times; ++i) {
            stream.Clear();
            (assembler.*Writer)(&stream);
            benchmark::DoNotOptimize(stream.Memory());
        }
        state.SetIterationTime(ProzessCpu() - start);
    }
}
void BM_MakeS19Cpu1MiB(benchmark::State &state) {
    WriterCpu<&TAssembler::MakeS19>(state, *Umgebung().KleinAsm, kS19Mal);
}
BENCHMARK(BM_MakeS19Cpu1MiB)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_MakeIntelHexCpu1MiB(benchmark::State &state) {
    WriterCpu<&TAssembler::MakeIntelHex>(state, *Umgebung().GrossAsm, 1);
}
BENCHMARK(BM_MakeIntelHexCpu1MiB)->UseManualTime()->Unit(benchmark::kMillisecond);

// srec_cat converting the image, started without a shell; its own user and system time.
void BM_SrecCatCpu(benchmark::State &state, const char *image, const char *format) {
    const std::string input = (Umgebung().Dir / image).string();
    std::vector<std::string> args = {"srec_cat",  input,  "-binary", "-o",
                                     "/dev/null", format, "-obs=16"};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t still;
    posix_spawn_file_actions_init(&still);
    posix_spawn_file_actions_addopen(&still, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&still, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawnp(&pid, "srec_cat", &still, nullptr, argv.data(), environ) != 0 ||
            wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("srec_cat failed (is srecord installed?)");
            break;
        }
        auto sekunden = [](const timeval &t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
        };
        state.SetIterationTime(sekunden(usage.ru_utime) + sekunden(usage.ru_stime));
    }
    posix_spawn_file_actions_destroy(&still);
}
BENCHMARK_CAPTURE(BM_SrecCatCpu, motorola, "s19.bin", "-motorola")
    ->Name("BM_SrecCatMotorolaCpu1MiB")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SrecCatCpu, intel, "intel.bin", "-intel")
    ->Name("BM_SrecCatIntelCpu1MiB")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return TRatioReporter::RunAll(
        argc, argv,
        {{"MakeS19 / hex loop", "BM_MakeS19Stream", "BM_HexLoopBaseline", 2.0},
         {"MakeIntelHex / hex loop", "BM_MakeIntelHexStream", "BM_HexLoopBaseline", 2.0},
         {"MakeS19 / srec_cat, CPU time on 1 MiB", "BM_MakeS19Cpu1MiB", "BM_SrecCatMotorolaCpu1MiB",
          1.0},
         {"MakeIntelHex / srec_cat, CPU time on 1 MiB", "BM_MakeIntelHexCpu1MiB",
          "BM_SrecCatIntelCpu1MiB", 1.0}});
}
