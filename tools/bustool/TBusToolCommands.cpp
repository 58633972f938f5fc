/*
 * Implements the bustool command line. RunBusTool finds the command in kCommands by the first
 * argument, builds a TCommandLine from the remaining arguments and that command's option table,
 * and calls the command's function with the output stream. Each command except init opens the
 * project file named by its first positional argument through TProjectDatabase, and wraps its
 * changes in a write transaction committed at the end. Failures come back as exceptions: EUsage
 * gives kExitUsage with a pointer to --help, any other std::exception gives kExitFailure, and
 * output already written is flushed first.
 */
#include "tools/bustool/TBusToolCommands.h"

#include "tools/bustool/TDemoProject.h"
#include "tools/bustool/TEventRunner.h"
#include "tools/bustool/THostArguments.h"
#include "tools/bustool/TProjectReport.h"

#include "platform/bustool/TSqlDatabase.h"
#include "platform/log/Log.h"
#include "platform/win/System.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Reads a whole file as bytes. A path that is not a regular file is a usage error, and a file that
// cannot be opened or read is a host failure. The error_code overload keeps is_regular_file from
// throwing, so a path that cannot be checked also counts as missing.
std::vector<unsigned char> ReadFileBytes(const fs::path &file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw EUsage(file.string() + ": no such file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw EHostFailure(file.string() + ": cannot be read");
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // Only badbit counts as a read error here; reaching the end of the file is the normal way out.
    if (in.bad())
        throw EHostFailure(file.string() + ": cannot be read");
    return bytes;
}

// Does the same checks as ReadFileBytes, but for a script. getline splits on '\n' only, so the
// '\r' of a CRLF line stays at the line's end, and ParseHostEvents strips it. A last line without
// a newline is still taken.
std::vector<std::string> ReadLines(const fs::path &file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw EUsage(file.string() + ": no such script");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw EHostFailure(file.string() + ": cannot be read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // getline sets failbit at the end of the file, so only badbit is treated as a failure.
    if (in.bad())
        throw EHostFailure(file.string() + ": cannot be read");
    return lines;
}

// Turns a physical address text into the id of the device at that address. Text that cannot be
// parsed is rejected by ParsePhysicalAddress, and an address with no device is a usage error.
int32_t DeviceAt(TProjectDatabase &db, const std::string &text) {
    const uint16_t address = ParsePhysicalAddress(text);
    if (const auto id = db.DeviceByAddress(address))
        return *id;
    throw EUsage("no device at " + PhysicalAddressText(address));
}

// init PROJECT [--demo]: creates a new project file in a folder that already exists, and never
// overwrites an existing file.
void Init(const TCommandLine &cl, std::ostream &out) {
    LOG_FKT("Init");
    cl.ExpectPositional(1, 1);
    const fs::path file = cl.Positional()[0];
    const fs::path folder = fs::absolute(file).parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw EHostFailure("the folder " + folder.string() + " does not exist");
    if (fs::exists(file, ec))
        throw EHostFailure(file.string() + " exists already");
    // Records whether the folder's settings file existed before, so a failed init removes it only
    // when it was not there already.
    const fs::path settings = folder / TProjectDatabase::kSettingsFileName;
    const bool hadSettings = fs::exists(settings, ec);
    try {
        const bool demo = cl.Has("--demo");
        TProjectDatabase::Create(file, demo ? "Demoprojekt" : "Projekt");
        // db lives inside the try block, so it is destroyed, and its file closed, before the catch
        // removes the files.
        TProjectDatabase db(file);
        if (demo)
            BuildDemoProject(db, out);
    } catch (...) {
        // On any failure this removes the new file and its side files with the suffixes -wal and
        // -shm, ignoring errors, and then rethrows the original exception.
        for (const char *suffix : {"", "-wal", "-shm"})
            fs::remove(file.string() + suffix, ec);
        if (!hadSettings)
            fs::remove(settings, ec);
        throw;
    }
    out << "created project " << file.string() << "\n";
}

// add PROJECT panel|switch ADDRESS [NAME] [--connected]: adds one device. The name defaults by
// kind when NAME is not given.
void Add(const TCommandLine &cl, std::ostream &out) {
    LOG_FKT("Add");
    cl.ExpectPositional(3, 4);
    const auto &p = cl.Positional();
    const std::string &kind = p[1];
    if (kind != "panel" && kind != "switch")
        throw EUsage("the kind of device is \"panel\" or \"switch\", not \"" + kind + "\"");
    const uint16_t address = ParsePhysicalAddress(p[2]);
    const std::string name = p.size() > 3      ? p[3]
                             : kind == "panel" ? "Alarmzentrale"
                                               : "Schalteinrichtung";
    TProjectDatabase db(p[0]);
    // The check that the address is free and the inserts run in one write transaction, which is
    // committed only after every step has succeeded.
    TSqlTransaction tx(db.Sql(), TSqlTransaction::Write);
    if (db.DeviceByAddress(address))
        throw EUsage(PhysicalAddressText(address) + " is taken by another device");
    const int32_t line = db.EnsureLine(address >> 12, (address >> 8) & 0xF);
    const int32_t id = kind == "panel" ? db.AddPanelDevice(line, address & 0xFF, name)
                                       : db.AddSwitchingDevice(line, address & 0xFF, name);
    // --connected marks the new device as the one the bus is reached through, inside the same
    // transaction.
    if (cl.Has("--connected"))
        db.SetConnectedDevice(id);
    tx.Commit();
    out << "added " << kind << " " << PhysicalAddressText(address) << " \"" << name << "\" (id "
        << id << ")" << (cl.Has("--connected") ? ", directly connected" : "") << "\n";
}

// show PROJECT: only reads the project, so it opens no transaction.
void Show(const TCommandLine &cl, std::ostream &out) {
    LOG_FKT("Show");
    cl.ExpectPositional(1, 1);
    TProjectDatabase db(cl.Positional()[0]);
    ShowProject(db, out);
}

// memory PROJECT load ADDRESS FILE or memory PROJECT dump ADDRESS. The first check allows 3 or 4
// positionals so the action can be read, and each branch then narrows the count and the options it
// accepts.
void Memory(const TCommandLine &cl, std::ostream &out) {
    LOG_FKT("Memory");
    cl.ExpectPositional(3, 4);
    const auto &p = cl.Positional();
    const std::string &action = p[1];
    if (action == "load") {
        cl.ExpectPositional(4, 4);
        if (cl.Has("--from") || cl.Has("--to") || cl.Has("--out"))
            throw EUsage("load takes --at only");
        // --at defaults to memory address 0.
        const uint16_t at = cl.Value("--at") ? ParseMemoryAddress(*cl.Value("--at")) : 0;
        const auto bytes = ReadFileBytes(p[3]);
        // The sum is computed in size_t, so it cannot wrap. A file whose bytes would run past
        // kMemorySize is refused before the project is opened.
        if (at + bytes.size() > TProjectDatabase::kMemorySize)
            throw EUsage(p[3] + ": " + std::to_string(bytes.size()) +
                         " bytes do not fit into the memory from " + std::to_string(at));
        TProjectDatabase db(p[0]);
        TSqlTransaction tx(db.Sql(), TSqlTransaction::Write);
        const int32_t device = DeviceAt(db, p[2]);
        // A device with no image yet starts from a full-size image of zeros. Only the range [at,
        // at + size) is overwritten, and the rest keeps its old content.
        auto image = db.MemoryImage(device).value_or(
            std::vector<unsigned char>(TProjectDatabase::kMemorySize, 0));
        std::copy(bytes.begin(), bytes.end(), image.begin() + at);
        db.SetMemoryImage(device, image);
        tx.Commit();
        char where[16];
        // Prints the start as four hex digits; for example, at 256 gives 0x0100.
        std::snprintf(where, sizeof where, "0x%04X", at);
        out << "loaded " << bytes.size() << " bytes at " << where << " into "
            << PhysicalAddressText(ParsePhysicalAddress(p[2])) << " (on the bus)\n";
        return;
    }
    if (action != "dump")
        throw EUsage("memory takes \"load\" or \"dump\", not \"" + action + "\"");
    cl.ExpectPositional(3, 3);
    if (cl.Has("--at"))
        throw EUsage("dump takes --from, --to and --out");
    // Both bounds are inclusive and default to the whole range, 0 to 0xFFFF.
    const uint16_t from = cl.Value("--from") ? ParseMemoryAddress(*cl.Value("--from")) : 0;
    const uint16_t to = cl.Value("--to") ? ParseMemoryAddress(*cl.Value("--to")) : 0xFFFF;
    if (to < from)
        throw EUsage("--to lies before --from");
    TProjectDatabase db(p[0]);
    // The length is to - from + 1 in unsigned arithmetic, so the full range gives 65536 with no
    // 16-bit overflow. For example, from 0x10 to 0x1F gives 16 bytes.
    const auto bytes = db.ReadMemory(DeviceAt(db, p[2]), from, to - from + 1u);
    // An empty result means the device has no memory image.
    if (!bytes)
        throw EHostFailure("the device at " + p[2] + " is not on the bus (it has no memory)");
    if (const auto file = cl.Value("--out")) {
        std::ofstream dump(*file, std::ios::binary | std::ios::trunc);
        dump.write(reinterpret_cast<const char *>(bytes->data()),
                   static_cast<std::streamsize>(bytes->size()));
        // A failed write shows up through the stream state that flush returns.
        if (!dump.flush())
            throw EHostFailure(*file + ": cannot be written");
        out << "wrote " << bytes->size() << " bytes to " << *file << "\n";
        return;
    }
    // Prints a hex dump of 16 bytes per row, each row led by its memory address. For example, with
    // --from 0x10 the second row starts "0020:". The last row can be shorter. A row needs at most
    // 5 + 16 * 3 characters, which fits in 80.
    for (size_t i = 0; i < bytes->size(); i += 16) {
        char line[80];
        int n = std::snprintf(line, sizeof line, "%04X:", static_cast<unsigned>(from + i));
        for (size_t j = i; j < i + 16 && j < bytes->size(); ++j)
            n +=
                std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %02X", (*bytes)[j]);
        out << line << "\n";
    }
}

// Reads an option as whole seconds from 1 to 86400. An absent option gives nullopt, so the caller
// keeps its default, or no limit at all.
TEditorProcess::TTimeout Timeout(const TCommandLine &cl, const std::string &option) {
    const auto value = cl.Value(option);
    if (!value)
        return std::nullopt;
    return std::chrono::seconds(ParseNumber(*value, 1, 86400, option));
}

// run PROJECT [EVENT...]: the script's events come first, then the events given as arguments, and
// all of them are raised in one editor run.
void Run(const TCommandLine &cl, std::ostream &out) {
    LOG_FKT("Run");
    cl.ExpectPositional(1, SIZE_MAX);
    const auto &p = cl.Positional();
    std::vector<THostEvent> events;
    if (const auto script = cl.Value("--script"))
        events = ParseHostEvents(ReadLines(*script), *script);
    const std::vector<std::string> given(p.begin() + 1, p.end());
    const auto more = ParseHostEvents(given, "argument");
    // ParseHostEvents rejects events after stop within one list. This check covers a script that
    // ends in stop followed by events given as arguments.
    if (!events.empty() && events.back().kind == THostEventKind::Stop && !more.empty())
        throw EUsage("no event can follow stop");
    events.insert(events.end(), more.begin(), more.end());
    if (events.empty())
        throw EUsage("no event to raise");

    TRunOptions options;
    const fs::path self = GetProgramFileName();
    options.editor =
        cl.Value("--editor") ? fs::path(*cl.Value("--editor")) : self.parent_path() / "pultor";
    options.moduleName = cl.Value("--module").value_or(PanelProductData().moduleName);
    // When --timeout is not given, the answer time-out keeps the default from TRunOptions. A
    // missing --edit-timeout leaves the edit without any time limit.
    if (const auto timeout = Timeout(cl, "--timeout"))
        options.answerTimeout = *timeout;
    options.editTimeout = Timeout(cl, "--edit-timeout");
    TProjectDatabase db(p[0]);
    TEventRunner(db, options, out).Run(events);
}

// One command: its name on the command line, its function, and its allowed options, each mapped to
// whether it takes a value.
struct TCommand {
    const char *name;
    void (*run)(const TCommandLine &, std::ostream &);
    std::map<std::string, bool> options;
};

// RunBusTool searches this table in order and runs the first entry whose name matches.
const TCommand kCommands[] = {
    {"init", Init, {{"--demo", false}}},
    {"add", Add, {{"--connected", false}}},
    {"show", Show, {}},
    {"memory", Memory, {{"--at", true}, {"--from", true}, {"--to", true}, {"--out", true}}},
    {"run",
     Run,
     {{"--editor", true},
      {"--module", true},
      {"--timeout", true},
      {"--edit-timeout", true},
      {"--script", true}}},
};

} // namespace

std::string Usage() {
    LOG_FKT("Usage");
    return std::string(
               "usage: bustool COMMAND PROJECT ...\n"
               "  init PROJECT [--demo]              make a project file (with the demo project)\n"
               "  add PROJECT panel|switch ADDRESS [NAME] [--connected]\n"
               "                                     add a device at a physical address\n"
               "  show PROJECT                       print what the project holds\n"
               "  memory PROJECT load ADDRESS FILE [--at MEMORY-ADDRESS]\n"
               "  memory PROJECT dump ADDRESS [--from MEMORY-ADDRESS] [--to MEMORY-ADDRESS] "
               "[--out FILE]\n"
               "                                     load or dump a device's memory image\n"
               "  run PROJECT [--editor PROGRAM] [--module NAME] [--timeout SECONDS]\n"
               "      [--edit-timeout SECONDS] [--script FILE] [EVENT...]\n"
               "                                     start the editor and raise the events;\n"
               "                                     --timeout: each answer (60), but an edit's:\n"
               "                                     --edit-timeout: an edit or edit-object, from\n"
               "                                     its event to ReturnToEts (no end)\n"
               "events (one per argument or script line):\n") +
           HostEventUsage();
}

// With no arguments, the usage text goes to err with kExitUsage. With "help" or "--help", it goes
// to out with kExitSuccess.
int RunBusTool(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    LOG_FKT("RunBusTool");
    if (args.empty() || args[0] == "--help" || args[0] == "help") {
        (args.empty() ? err : out) << Usage();
        return args.empty() ? kExitUsage : kExitSuccess;
    }
    try {
        for (const TCommand &command : kCommands) {
            if (args[0] != command.name)
                continue;
            // The command word is dropped, so the positionals start with PROJECT. Only the options
            // this command lists are accepted.
            const TCommandLine cl(std::vector<std::string>(args.begin() + 1, args.end()),
                                  command.options);
            command.run(cl, out);
            // Flushing here puts the command's output ahead of anything the caller writes next.
            out.flush();
            return kExitSuccess;
        }
        throw EUsage("unknown command \"" + args[0] + "\"");
    } catch (const EUsage &e) {
        out.flush();
        err << "bustool: " << e.Message << "\n(bustool --help lists the commands)\n";
        return kExitUsage;
    } catch (const std::exception &e) {
        out.flush();
        err << "bustool: " << e.what() << "\n";
        return kExitFailure;
    }
}
