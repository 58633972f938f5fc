/*
 * Drives one editor session from the host side. Run snapshots the project, starts the editor
 * process and hands the events to RunEvents; any exception ends the editor, restores the snapshot,
 * deletes the files placed for imports and goes on. For each event, Prepare makes the host's own
 * project changes in one committed transaction and builds the wire event, which is encoded and
 * sent, and Await reads one reply line within a TDeadline and checks its kind. TAfter carries what
 * must happen after the answer: undoing a fresh link, putting back an unlinked one, removing a
 * deleted device. RunEvents, Await and Finish all rely on FEditor, which Run creates first.
 */
#include "tools/bustool/TEventRunner.h"

#include "platform/bustool/TSqlDatabase.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace {

// Formats milliseconds as seconds with %g; for example, 60000 gives "60 s" and 1500 gives "1.5 s".
std::string Seconds(std::chrono::milliseconds ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(ms.count()) / 1000.0);
    return text;
}

// The id of the panel's parameter "DeviceId", from its product data.
int32_t DeviceIdParameter() {
    // Searches the parameters in order, and the first one named "DeviceId" wins.
    for (const auto &p : PanelProductData().parameters)
        if (p.name == "DeviceId")
            return p.id;
    throw EHostFailure("the panel's product data has no parameter \"DeviceId\"");
}

} // namespace

// The clock starts when the deadline is made, not when a read begins, so several reads against one
// deadline share its time.
TEventRunner::TDeadline::TDeadline(TEditorProcess::TTimeout length)
    : FLength(length), FStart(std::chrono::steady_clock::now()) {
    LOG_FKT("TEventRunner::TDeadline::TDeadline");
}

// No length means no limit, so nullopt passes through to ReadLine. Otherwise it returns the time
// left, clamped at zero; for example, a length of 60000 ms with 61000 ms gone gives 0.
TEditorProcess::TTimeout TEventRunner::TDeadline::Left() const {
    LOG_FKT("TEventRunner::TDeadline::Left");
    if (!FLength)
        return std::nullopt;
    // duration_cast truncates to whole milliseconds.
    const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - FStart);
    return std::max(*FLength - gone, std::chrono::milliseconds(0));
}

TEditorProcess::TTimeout TEventRunner::TDeadline::Length() const {
    LOG_FKT("TEventRunner::TDeadline::Length");
    return FLength;
}

TEventRunner::TEventRunner(TProjectDatabase &db, TRunOptions options, std::ostream &out)
    : FDb(db), FOptions(std::move(options)), FOut(out) {
    LOG_FKT("TEventRunner::TEventRunner");
}

void TEventRunner::Run(const std::vector<THostEvent> &events) {
    LOG_FKT("TEventRunner::Run");
    // The snapshot is taken before the editor starts, so a failure can put back everything the run
    // changed, including the host's own preparations.
    const auto before = FDb.TakeSnapshot();
    try {
        // FEditor is set here, and every later step talks to the editor through it.
        FEditor =
            std::make_unique<TEditorProcess>(FOptions.editor, FOptions.moduleName, FDb.File());
        FOut << "started " << FOptions.editor.string() << " " << FOptions.moduleName << "\n";
        RunEvents(events);
    } catch (const std::exception &failure) {
        // The editor must not write any more before the project is put back.
        FEditor.reset();
        // If the restore fails, both errors are joined in one EHostFailure, and the placed files
        // are then left in place.
        try {
            FDb.Restore(*before);
        } catch (const std::exception &e) {
            throw EHostFailure(std::string(failure.what()) +
                               "; and the project could not be put back: " + e.what());
        }
        // Removal errors are ignored, because the original failure is what gets reported.
        for (const auto &file : FPlacedFiles) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
        FOut << "the run failed: the project is as it was before the run\n";
        // Rethrows the original exception, so an EUsage stays an EUsage for RunBusTool.
        throw;
    }
}

// Events are numbered from 1 in the output. The loop ends early only at stop; otherwise the
// connection is closed after the last event.
void TEventRunner::RunEvents(const std::vector<THostEvent> &events) {
    LOG_FKT("TEventRunner::RunEvents");
    int n = 0;
    for (const THostEvent &event : events) {
        FOut << "event " << ++n << ": " << event.text << "\n";
        TAfter after;
        // Prepare commits its changes before the event goes out, so the editor sees them when it
        // handles the event.
        const std::string line = EncodeEvent(Prepare(event, after));
        FOut << "  sent: " << line << "\n";
        // stop gets no snapshot and no answer. The host only waits for the editor to end, and
        // returns without closing the connection.
        if (event.kind == THostEventKind::Stop) {
            FEditor->Send(line);
            Finish(FOptions.answerTimeout, "after stop");
            return;
        }
        // The snapshot is taken after Prepare's changes, so ReturnToEts(0) undoes only what
        // happened during the event, and keeps, for example, a device that create has just made.
        const auto snapshot = FDb.TakeSnapshot();
        try {
            FEditor->Send(line);
        } catch (const EHostFailure &) {
            FEditor->WaitForExit(std::chrono::seconds(5));
            throw EHostFailure("the editor has ended before " + line + " (" + FEditor->ExitText() +
                               ")");
        }
        // An event that puts a person in front of the editor is answered only after the
        // opening's questions: its answer belongs to the edit and has the edit's time.
        std::optional<TDeadline> edit;
        // The edit's deadline starts right after the send, and the same deadline also covers its
        // ReturnToEts.
        if (PutsAPersonInFront(event.kind))
            edit.emplace(FOptions.editTimeout);
        // Every other event gets a fresh answer deadline of its own.
        const TEtsReply answer =
            Await(TEtsReply::Answer, line, edit ? *edit : TDeadline(FOptions.answerTimeout));
        FOut << "  answer: done " << answer.done << ", result " << answer.result << "\n";
        if (!answer.text.empty())
            FOut << "  exported file: " << answer.text << "\n";
        if (!answer.done) {
            FOut << "  the editor has control; waiting for ReturnToEts\n";
            // For an event that does not put a person in front, the edit's time starts only now,
            // after its answer.
            if (!edit)
                edit.emplace(FOptions.editTimeout);
            const TEtsReply back =
                Await(TEtsReply::ReturnToEts, "ReturnToEts after " + line, *edit);
            // keep 0 puts the project back to the snapshot but keeps the simulated bus state. Any
            // other value keeps the changes.
            if (back.keep == 0) {
                FDb.RestoreKeepingBus(*snapshot);
                FOut << "  ReturnToEts(0): the project is put back as it was before the event "
                        "(what went over the bus stays)\n";
            } else {
                FOut << "  ReturnToEts(" << back.keep << "): the changes are kept\n";
            }
        }
        // undoLink is set only when Prepare made the link itself, so a link that already existed
        // is never undone.
        if (after.undoLink && answer.result == 0) {
            FDb.Unlink(after.undoLink->first, after.undoLink->second);
            FOut << "  result 0: the link is undone\n";
        }
        // undoUnlink is set only when Prepare actually removed a link.
        if (after.undoUnlink && answer.result == 0) {
            FDb.PutBack(*after.undoUnlink);
            FOut << "  result 0: the link is put back\n";
        }
        // A deleted device is removed from the project whatever the answer's result was.
        if (after.removeDevice) {
            FDb.RemoveDevice(*after.removeDevice);
            FOut << "  the device is removed from the project\n";
        }
    }
    // Closing the connection is the signal for the editor to end, and Finish then waits for it
    // with the answer time-out.
    FEditor->CloseConnection();
    FOut << "end of the events: the connection is closed\n";
    Finish(FOptions.answerTimeout, "after the end of the connection");
}

// Reads exactly one line within the deadline and returns it decoded. The line has to be a reply of
// the expected kind, and anything else fails the run.
TEtsReply TEventRunner::Await(TEtsReply::TKind expected, const std::string &what,
                              const TDeadline &deadline) {
    LOG_FKT("TEventRunner::Await");
    std::string line;
    switch (FEditor->ReadLine(line, deadline.Left())) {
    case TEditorProcess::TRead::Ended:
        // An empty ExitText after the 5 s wait is reported as "still running".
        FEditor->WaitForExit(std::chrono::seconds(5));
        throw EHostFailure(
            "the editor ended without " +
            std::string(expected == TEtsReply::Answer ? "answering " : "") + what + " (" +
            (FEditor->ExitText().empty() ? "still running" : FEditor->ExitText()) + ")");
    case TEditorProcess::TRead::TimedOut:
        // The message gives the deadline's whole length, not the time that was left.
        throw EHostFailure("no " + std::string(expected == TEtsReply::Answer ? "answer to " : "") +
                           what + " within " + Seconds(*deadline.Length()));
    case TEditorProcess::TRead::Line:
        break;
    }
    TEtsReply reply;
    try {
        // A line that does not decode becomes a host failure that names the event.
        reply = DecodeReply(line);
    } catch (const EEtsProtocol &e) {
        throw EHostFailure("the editor answered " + what + " with " + e.Message);
    }
    // An Error reply carries its reason in text.
    if (reply.kind == TEtsReply::Error)
        throw EHostFailure("the editor did not take " + what + ": " + reply.text);
    // A reply of another kind is reported with the raw line as received.
    if (reply.kind != expected)
        throw EHostFailure("the editor sent \"" + line + "\" where " +
                           (expected == TEtsReply::Answer ? "the answer to " : "") + what +
                           " was due");
    return reply;
}

// Waits for the editor to end within the time-out and requires a clean exit. The message reads the
// time-out's value, so callers pass one that is set.
void TEventRunner::Finish(TEditorProcess::TTimeout timeout, const char *how) {
    LOG_FKT("TEventRunner::Finish");
    if (!FEditor->WaitForExit(timeout))
        throw EHostFailure(std::string("the editor has not ended within ") + Seconds(*timeout) +
                           " " + how);
    if (!FEditor->EndedCleanly())
        throw EHostFailure("the editor ended with " + FEditor->ExitText());
    FOut << "the editor has ended\n";
}

// An @id is returned as given, without checking that the device exists. An address is looked up in
// the project. DeviceRef sets either id or address.
int32_t TEventRunner::DeviceId(const TDeviceRef &ref) {
    LOG_FKT("TEventRunner::DeviceId");
    if (ref.id)
        return *ref.id;
    if (const auto id = FDb.DeviceByAddress(*ref.address))
        return *id;
    throw EUsage("no device at " + PhysicalAddressText(*ref.address));
}

// Like DeviceId, but also requires the device to be in the project.
int32_t TEventRunner::ExistingDevice(const TDeviceRef &ref) {
    LOG_FKT("TEventRunner::ExistingDevice");
    const int32_t id = DeviceId(ref);
    if (!FDb.Device(id))
        throw EUsage("no device with the id " + std::to_string(id));
    return id;
}

int32_t TEventRunner::LineOf(uint16_t address) {
    LOG_FKT("TEventRunner::LineOf");
    if (FDb.DeviceByAddress(address))
        throw EUsage(PhysicalAddressText(address) + " is taken by another device");
    return FDb.EnsureLine(address >> 12, (address >> 8) & 0xF);
}

// The error message reads the device's address, so callers pass a device that exists.
int32_t TEventRunner::DeviceObject(int32_t device, int number) {
    LOG_FKT("TEventRunner::DeviceObject");
    if (const auto id = FDb.DeviceObjectId(device, number))
        return *id;
    throw EUsage("device " + PhysicalAddressText(FDb.Device(device)->address) + " has no object " +
                 std::to_string(number));
}

// Looks up a group address given as main/middle/sub, such as 1/0/1.
int32_t TEventRunner::SubGroup(const TGroupNumbers &g) {
    LOG_FKT("TEventRunner::SubGroup");
    if (const auto id = FDb.SubGroupId(g.main, g.middle, g.sub))
        return *id;
    throw EUsage("no group address " + std::to_string(g.main) + "/" + std::to_string(g.middle) +
                 "/" + std::to_string(g.sub) + " in the project");
}

// Copies the import file to "<oldId>.azp" in the bus tool's folder; for example, old id 42 gives
// 42.azp. If the target is already this same file, nothing happens. Any other file already at the
// target is a failure. Each copy is recorded, so a failed run removes it again.
void TEventRunner::PlaceImportFile(const std::filesystem::path &file, int32_t oldId) {
    LOG_FKT("TEventRunner::PlaceImportFile");
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = FDb.BusToolInfo().directory / (std::to_string(oldId) + ".azp");
    if (fs::exists(target, ec) && fs::equivalent(file, target, ec))
        return;
    if (fs::exists(target, ec))
        throw EHostFailure(target.string() + " exists already");
    if (!fs::copy_file(file, target, ec))
        throw EHostFailure("cannot place " + file.string() + " as " + target.string() + ": " +
                           ec.message());
    FPlacedFiles.push_back(target);
    FOut << "  placed " << file.string() << " as " << target.string() << "\n";
}

TEtsEvent TEventRunner::Prepare(const THostEvent &event, TAfter &after) {
    LOG_FKT("TEventRunner::Prepare");
    using K = TEtsEventKind;
    // The host's own changes are one step each and end before the editor gets the event.
    TSqlTransaction tx(FDb.Sql(), TSqlTransaction::Write);
    TEtsEvent wire;
    // Prints each device that Prepare makes, with its address and id.
    const auto made = [this](int32_t id) {
        FOut << "  made device " << PhysicalAddressText(FDb.Device(id)->address) << " (id " << id
             << ")\n";
    };
    switch (event.kind) {
    case THostEventKind::Edit:
        // edit and export pass the id unchecked, so an @id of a device that does not exist still
        // reaches the editor.
        wire = {K::EditParameters, {DeviceId(event.device)}, ""};
        break;
    case THostEventKind::EditObject:
        wire = {
            K::EditObject, {DeviceObject(ExistingDevice(event.device), event.objectNumber)}, ""};
        break;
    case THostEventKind::Create: {
        const std::string name = event.name.empty() ? "Alarmzentrale" : event.name;
        const int32_t id =
            FDb.AddPanelDevice(LineOf(event.newAddress), event.newAddress & 0xFF, name);
        made(id);
        // create sends the mode and the new id, and sends the name used, including the default
        // one.
        wire = {K::CreateDevice, {event.number, id}, name};
        break;
    }
    case THostEventKind::Delete:
        // delete only records the device here. It is removed after the editor's answer.
        after.removeDevice = ExistingDevice(event.device);
        wire = {K::DeleteDevice, {*after.removeDevice}, ""};
        break;
    case THostEventKind::Download:
        // download sends the device in the second place and the flags in the last.
        wire = {K::DoDownload2, {0, DeviceId(event.device), 0, 0, 0, 0, 0, event.number}, ""};
        break;
    case THostEventKind::Stop:
        wire = {K::Stop, {}, ""};
        break;
    case THostEventKind::Link: {
        const int32_t device = ExistingDevice(event.device);
        const int32_t object = DeviceObject(device, event.objectNumber);
        const int32_t sub = SubGroup(event.group);
        // An existing link is left as it is, and no undo is recorded for it.
        if (FDb.LinkId(object, sub)) {
            FOut << "  the link exists already\n";
        } else {
            bool sending = true; // an object's first link is its sending one
            // sending stays true only while no link of the device uses this object number. For
            // example, if object 3 is already linked elsewhere, the new link of object 3 does not
            // send.
            for (const auto &link : FDb.Links(device))
                sending = sending && link.objectNumber != event.objectNumber;
            const int rc = FDb.Link(object, sub, sending);
            if (rc == TProjectDatabase::kLinkFailed)
                throw EUsage("object " + std::to_string(event.objectNumber) + " of " +
                             event.device.text + " is switched off");
            if (rc == TProjectDatabase::kLinkWrongType)
                throw EUsage("the group address holds objects of another type than object " +
                             std::to_string(event.objectNumber));
            // Recorded so that a result of 0 in the answer undoes the link.
            after.undoLink = {object, sub};
            FOut << "  linked" << (sending ? " (sending)" : "") << "\n";
        }
        wire = {K::LinkObjToSubGroup, {device, event.objectNumber, sub}, ""};
        break;
    }
    case THostEventKind::Unlink: {
        // The device is not required to exist. Without it, nothing is removed from the project and
        // the event is still sent.
        const int32_t device = DeviceId(event.device);
        const int32_t sub = SubGroup(event.group);
        if (FDb.Device(device)) {
            after.undoUnlink = FDb.UnlinkKeeping(DeviceObject(device, event.objectNumber), sub);
            FOut << (after.undoUnlink ? "  link removed\n" : "  there was no such link\n");
        }
        wire = {K::UnlinkObjFromSubGroup, {device, event.objectNumber, sub}, ""};
        break;
    }
    case THostEventKind::Export:
        wire = {K::ExportDevice, {DeviceId(event.device)}, ""};
        break;
    case THostEventKind::Import: {
        const std::filesystem::path file = event.file;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            throw EUsage("import file " + file.string() + ": no such file");
        // Without an old id, the file's stem must be a number; for example, "42.azp" gives 42.
        std::optional<int32_t> oldId = event.oldId;
        if (!oldId) {
            try {
                oldId = static_cast<int32_t>(
                    ParseNumber(file.stem().string(), 0, INT32_MAX, "the file's name"));
            } catch (const EUsage &) {
                throw EUsage("import " + file.string() +
                             ": give the old device id (the file is not named after it)");
            }
        }
        // The file is placed before the device is made. If a later step throws, Run removes it
        // again.
        PlaceImportFile(file, *oldId);
        // The exported project carries the device's parameters (and with them its switched
        // objects): a panel of this project under the old id stands for it; without one the
        // new device has the defaults.
        const int32_t line = LineOf(event.newAddress);
        const bool exportiert = FDb.ProductName(*oldId) == PanelProductData().name;
        const int32_t id =
            exportiert ? FDb.CopyDevice(*oldId, line, event.newAddress & 0xFF, "Alarmzentrale")
                       : FDb.AddPanelDevice(line, event.newAddress & 0xFF, "Alarmzentrale");
        if (exportiert)
            FOut << "  parameters as the exported device's (id " << *oldId << ")\n";
        // DeviceId is set to the old id both for a copied device and for a default one.
        FDb.SetParameterValue(id, DeviceIdParameter(), *oldId, nullptr);
        made(id);
        FOut << "  DeviceId = " << *oldId << "\n";
        wire = {K::ImportDevice, {id}, ""};
        break;
    }
    case THostEventKind::Copy: {
        const int32_t source = ExistingDevice(event.source);
        // A copy keeps the source device's name.
        const int32_t id = FDb.CopyDevice(source, LineOf(event.newAddress), event.newAddress & 0xFF,
                                          FDb.Device(source)->name);
        made(id);
        wire = {K::CopyDevice, {id, source, event.number}, ""};
        break;
    }
    case THostEventKind::Reconstruct:
        // reconstruct sends the device, x and the mode, with the file name as its text.
        wire = {K::DoReconstruct, {DeviceId(event.device), event.x, event.number}, event.file};
        break;
    }
    // Commits all of the host's changes for this event in one step, before the event is encoded.
    tx.Commit();
    return wire;
}
