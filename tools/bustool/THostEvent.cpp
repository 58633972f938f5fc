/*
 * Parses the host's event lines. Each line is split into words, the first word picks a TGrammar
 * entry, and the remaining words fill that entry's required and then optional word kinds in order,
 * with Take converting each word into a field of THostEvent. ParseHostEvents applies this to a
 * list of lines: it skips blank lines and lines starting with '#', strips a trailing '\r', refuses
 * events after stop, and prefixes errors with the origin and line number. The same table answers
 * PutsAPersonInFront.
 */
#include "tools/bustool/THostEvent.h"

#include "platform/log/Log.h"

#include <functional>

namespace {

// What a word of an event line is.
enum class TWord {
    Device,
    NewAddress,
    Source,
    Object,
    Group,
    Name,
    Mode,
    Flags,
    Flag,
    File,
    OldId,
    X
};

// person marks the events whose answer comes only after a person has used the editor.
struct TGrammar {
    THostEventKind kind;
    const char *word;
    std::vector<TWord> required;
    std::vector<TWord> optional;
    bool person = false; // opens the editor before a person
};

// The table is built once, on first use, and ParseHostEvent searches it in order.
const std::vector<TGrammar> &Grammar() {
    using W = TWord;
    using K = THostEventKind;
    static const std::vector<TGrammar> grammar = {
        {K::Edit, "edit", {W::Device}, {}, true},
        {K::EditObject, "edit-object", {W::Device, W::Object}, {}, true},
        {K::Create, "create", {W::NewAddress}, {W::Name, W::Mode}},
        {K::Delete, "delete", {W::Device}, {}},
        {K::Download, "download", {W::Device}, {W::Flags}},
        {K::Stop, "stop", {}, {}},
        {K::Link, "link", {W::Device, W::Object, W::Group}, {}},
        {K::Unlink, "unlink", {W::Device, W::Object, W::Group}, {}},
        {K::Export, "export", {W::Device}, {}},
        {K::Import, "import", {W::NewAddress, W::File}, {W::OldId}},
        {K::Copy, "copy", {W::NewAddress, W::Source}, {W::Flag}},
        {K::Reconstruct, "reconstruct", {W::Device, W::Mode, W::File}, {W::X}},
    };
    return grammar;
}

// A word starting with '@' is a device id, which may be any int32 value. Any other word is a
// physical address. For example, "@7" gives id 7.
TDeviceRef DeviceRef(const std::string &text) {
    TDeviceRef ref;
    ref.text = text;
    if (!text.empty() && text[0] == '@')
        ref.id = static_cast<int32_t>(
            ParseNumber(text.substr(1), INT32_MIN, INT32_MAX, "the device id of " + text));
    else
        ref.address = ParsePhysicalAddress(text);
    return ref;
}

void Take(TWord kind, const std::string &word, THostEvent &event) {
    // A value with a line break is refused. Script lines never hold one, but words given as
    // arguments can.
    if (word.find_first_of("\r\n") != std::string::npos)
        throw EUsage("a value holds a line break");
    switch (kind) {
    case TWord::Device:
        event.device = DeviceRef(word);
        break;
    case TWord::NewAddress:
        event.newAddress = ParsePhysicalAddress(word);
        break;
    case TWord::Source:
        event.source = DeviceRef(word);
        break;
    case TWord::Object:
        event.objectNumber = static_cast<int>(ParseNumber(word, 0, 32767, "the object number"));
        break;
    case TWord::Group:
        event.group = ParseGroupAddress(word);
        break;
    case TWord::Name:
        event.name = word;
        break;
    case TWord::Mode:
        // Mode, Flags and Flag all fill event.number, each with its own range. No grammar entry
        // uses more than one of them.
        event.number = ParseNumber(word, INT32_MIN, INT32_MAX, "the mode");
        break;
    case TWord::Flags:
        event.number = ParseNumber(word, 0, 65535, "the flags");
        break;
    case TWord::Flag:
        event.number = ParseNumber(word, 0, 255, "the flag");
        break;
    case TWord::File:
        if (word.empty())
            throw EUsage("the file name is empty");
        event.file = word;
        break;
    case TWord::OldId:
        event.oldId = static_cast<int32_t>(ParseNumber(word, 0, INT32_MAX, "the old device id"));
        break;
    case TWord::X:
        event.x = ParseNumber(word, INT32_MIN, INT32_MAX, "the value x");
        break;
    }
}

} // namespace

// A kind that is not in the table gives false.
bool PutsAPersonInFront(THostEventKind kind) {
    LOG_FKT("PutsAPersonInFront");
    for (const TGrammar &g : Grammar())
        if (g.kind == kind)
            return g.person;
    return false;
}

THostEvent ParseHostEvent(const std::string &line) {
    LOG_FKT("ParseHostEvent");
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty())
        throw EUsage("an empty event");
    for (const TGrammar &g : Grammar()) {
        if (words[0] != g.word)
            continue;
        const size_t given = words.size() - 1;
        // Checks the number of values; for example, create takes 1 to 3, so "create" alone is
        // refused.
        if (given < g.required.size() || given > g.required.size() + g.optional.size())
            throw EUsage("\"" + line + "\": " + g.word + " takes " +
                         std::to_string(g.required.size()) +
                         (g.optional.empty()
                              ? ""
                              : " to " + std::to_string(g.required.size() + g.optional.size())) +
                         " values");
        THostEvent event;
        event.kind = g.kind;
        event.text = line;
        for (size_t i = 0; i < given; ++i) {
            // Words past the required ones map to the optional list. For example, import with 3
            // values gives NewAddress, File and OldId.
            const TWord kind =
                i < g.required.size() ? g.required[i] : g.optional[i - g.required.size()];
            try {
                Take(kind, words[i + 1], event);
            } catch (const EUsage &e) {
                throw EUsage("\"" + line + "\": " + e.Message);
            }
        }
        return event;
    }
    throw EUsage("\"" + line + "\": unknown event \"" + words[0] + "\"");
}

std::vector<THostEvent> ParseHostEvents(const std::vector<std::string> &lines,
                                        const std::string &origin) {
    LOG_FKT("ParseHostEvents");
    std::vector<THostEvent> events;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Strips the '\r' that a CRLF script leaves at a line's end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Leading spaces and tabs are skipped. A line that is only blanks, or that starts with
        // '#', is not an event.
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // Line numbers count from 1 over all lines, including the skipped ones, so they match the
        // script file.
        const std::string where = origin + ", line " + std::to_string(i + 1) + ": ";
        // stop has to be the last event of the list.
        if (!events.empty() && events.back().kind == THostEventKind::Stop)
            throw EUsage(where + "no event can follow stop");
        try {
            events.push_back(ParseHostEvent(line.substr(first)));
        } catch (const EUsage &e) {
            throw EUsage(where + e.Message);
        }
    }
    return events;
}

const char *HostEventUsage() {
    LOG_FKT("HostEventUsage");
    return "  edit DEVICE                        edit-object DEVICE OBJECT\n"
           "  create ADDRESS [NAME [MODE]]       delete DEVICE\n"
           "  download DEVICE [FLAGS]            stop\n"
           "  link DEVICE OBJECT GROUP           unlink DEVICE OBJECT GROUP\n"
           "  export DEVICE                      import ADDRESS FILE [OLD-ID]\n"
           "  copy ADDRESS SOURCE-DEVICE [FLAG]  reconstruct DEVICE MODE FILE [X]\n"
           "DEVICE: physical address (1.1.1) or @id; ADDRESS: a new device's physical address;\n"
           "OBJECT: object number; GROUP: group address (1/0/1).\n";
}
