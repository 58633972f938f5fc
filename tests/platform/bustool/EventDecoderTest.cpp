// The editor's side of the event connection: every event line raised on its slot with its
// values and the current device, the answers, unreadable lines, events that arrive while a
// handler runs, ReturnToEts, stop and the end of the connection.
#include "TempProject.h"

#include "platform/bustool/TEtsEventDecoder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each test builds a fresh project, hooks logging handlers into the editor's event slots, and adds
// a decoder whose sender records every line and reports it as sent; tests then feed text and
// compare what was called and what was replied.
class EventDecoder : public ::testing::Test {
protected:
    void SetUp() override {
        // Every handler goes through this, so each logged call ends in the device that was current
        // while the handler ran, and a handler raised for any sender other than this editor fails
        // the test.
        auto log = [this](std::string call, TCdiSender sender) {
            EXPECT_EQ(sender, &cdi);
            calls.push_back(call + " @" + std::to_string(cdi.GetCurrentDevice()));
        };
        // Sets done to false, so its answer begins with 0 where handlers that leave done alone
        // answer 1; the onEdit hook runs last, while the decoder is still inside this event.
        cdi.OnCdiEditParameters = [=, this](bool *done, int *result, TCdiSender s, long id) {
            log("EditParameters " + std::to_string(id), s);
            *done = false;
            *result = 1;
            if (onEdit)
                onEdit();
        };
        cdi.OnCdiCreateDevice = [=](bool *, int *result, TCdiSender s, int mode, long id,
                                    const AnsiString &text) {
            // The text is bracketed so that an empty text, as from "CreateDevice -2 7", still
            // shows as "[]".
            log("CreateDevice " + std::to_string(mode) + " " + std::to_string(id) + " [" + text +
                    "]",
                s);
            *result = 1;
        };
        cdi.OnCdiDeleteDevice = [=](bool *, int *, TCdiSender s, long id) {
            log("DeleteDevice " + std::to_string(id), s);
        };
        cdi.OnWmUserSvStop = [=](bool *, int *, TCdiSender s, WPARAM w, LPARAM l) {
            // A bare "Stop" line, and the end of the connection, reach this handler with both
            // values 0.
            log("Stop " + std::to_string(w) + " " + std::to_string(l), s);
        };
        // The result depends on bit 0 of flags: 65535 gives result 0 and "Answer 1 0", while 2
        // gives result 1 and "Answer 1 1".
        cdi.OnCdiDoDownload2 = [=](bool *, int *result, TCdiSender s, int32_t a, long id, int16_t b,
                                   int16_t c, int32_t d, int32_t e, int32_t f, uint16_t flags) {
            std::ostringstream os;
            os << "DoDownload2 " << a << " " << id << " " << b << " " << c << " " << d << " " << e
               << " " << f << " " << flags;
            log(os.str(), s);
            *result = (flags & 1) ? 0 : 1;
        };
        // Builds one handler for each of the two link events, which share a signature; name is a
        // string literal, so the captured pointer stays valid.
        auto link = [=](const char *name) {
            return [=](bool *, int *result, TCdiSender s, long project, long id, int16_t number,
                       long sub) {
                log(std::string(name) + " " + std::to_string(project) + " " + std::to_string(id) +
                        " " + std::to_string(number) + " " + std::to_string(sub),
                    s);
                *result = 1;
            };
        };
        cdi.OnCdiLinkObjToSubGroup = link("LinkObjToSubGroup");
        cdi.OnCdiUnlinkObjFromSubGroup = link("UnlinkObjFromSubGroup");
        // Leaves done false like EditParameters, so an EditObject answer also lets a ReturnToEts
        // follow.
        cdi.OnCdiEditObject = [=](bool *done, int *result, TCdiSender s, long project, long id) {
            log("EditObject " + std::to_string(project) + " " + std::to_string(id), s);
            *done = false;
            *result = 1;
        };
        cdi.OnCdiExportDevice = [=](bool *, int *result, TCdiSender s, long project, long id,
                                    TEtsExportTarget *target) {
            log("ExportDevice " + std::to_string(project) + " " + std::to_string(id), s);
            // The decoder appends this name, blank included, to the answer, so ExportDevice 1 is
            // answered "Answer 1 1 /tmp/Alarm Zentrale/1.azp".
            target->SetExportFileName("/tmp/Alarm Zentrale/" + std::to_string(id) + ".azp");
            *result = 1;
        };
        cdi.OnCdiImportDevice = [=](bool *, int *result, TCdiSender s, long project, long id) {
            log("ImportDevice " + std::to_string(project) + " " + std::to_string(id), s);
            *result = 1;
        };
        cdi.OnCdiCopyDevice = [=](bool *, int *result, TCdiSender s, long project, long target,
                                  long source, uint8_t flag) {
            log("CopyDevice " + std::to_string(project) + " " + std::to_string(target) + " " +
                    std::to_string(source) + " " + std::to_string(flag),
                s);
            *result = 1;
        };
        cdi.OnCdiDoReconstruct = [=](bool *, int *result, TCdiSender s, long project, long id,
                                     long x, int mode, const AnsiString &file) {
            log("DoReconstruct " + std::to_string(project) + " " + std::to_string(id) + " " +
                    std::to_string(x) + " " + std::to_string(mode) + " [" + file + "]",
                s);
            *result = 1;
        };
    }

    // Members are initialized in declaration order: cdi refers into project and decoder holds cdi,
    // so project must stay above cdi and cdi above decoder.
    TTempProject project;
    TEts2Cdi_Extended1 &cdi = project.Cdi();
    std::vector<std::string> calls;   // what the handlers saw, with the current device
    std::vector<std::string> replies; // what the decoder sent
    std::function<void()> onEdit;     // runs inside the edit handler
    TEtsEventDecoder decoder{cdi, [this](const std::string &line) {
                                 replies.push_back(line);
                                 return true;
                             }};
};

TEST_F(EventDecoder, EveryEventReachesItsSlotWithItsValues) {
    const int32_t panel = project.PanelId();
    ASSERT_EQ(panel, 1);
    // An object of the panel: editing it makes the panel, device 1, current, while an unknown
    // object id such as 99999 leaves -1 current.
    const int32_t object = project.DeviceObject(200);
    // The position the handlers do not read carries the file's project.
    const std::string p = std::to_string(project.Database().ProjectId());
    // Each case is one line, the single call it must raise and the single answer it must get. The
    // device id on the line becomes current, and the project slot of the link, object, export,
    // import, copy and reconstruct events is filled from the database. DoDownload2 puts each field
    // at an extreme: -300 and 300 in 16 bits, 2147483647 in 32, and 65535 in the unsigned 16-bit
    // flags.
    struct TCase {
        std::string line, call, answer;
    } cases[] = {
        {"EditParameters 1", "EditParameters 1 @1", "Answer 0 1"},
        // UTF-8 on the line, Windows-1252 for the editor.
        {"CreateDevice 0 7 K\xC3\xBC"
         "che 2",
         "CreateDevice 0 7 [K\xFC"
         "che 2] @7",
         "Answer 1 1"},
        {"CreateDevice -2 7", "CreateDevice -2 7 [] @7", "Answer 1 1"},
        {"DeleteDevice 9", "DeleteDevice 9 @9", "Answer 1 0"},
        {"DoDownload2 -5 1 -300 300 70000 -70000 2147483647 65535",
         "DoDownload2 -5 1 -300 300 70000 -70000 2147483647 65535 @1", "Answer 1 0"},
        {"DoDownload2 0 1 0 0 0 0 0 2", "DoDownload2 0 1 0 0 0 0 0 2 @1", "Answer 1 1"},
        {"LinkObjToSubGroup 1 225 44", "LinkObjToSubGroup " + p + " 1 225 44 @1", "Answer 1 1"},
        {"UnlinkObjFromSubGroup 3 -1 45", "UnlinkObjFromSubGroup " + p + " 3 -1 45 @3",
         "Answer 1 1"},
        {"EditObject " + std::to_string(object),
         "EditObject " + p + " " + std::to_string(object) + " @1", "Answer 0 1"},
        {"EditObject 99999", "EditObject " + p + " 99999 @-1", "Answer 0 1"},
        {"ExportDevice 1", "ExportDevice " + p + " 1 @1", "Answer 1 1 /tmp/Alarm Zentrale/1.azp"},
        {"ImportDevice 4", "ImportDevice " + p + " 4 @4", "Answer 1 1"},
        {"CopyDevice 5 1 255", "CopyDevice " + p + " 5 1 255 @5", "Answer 1 1"},
        // A file name passes as bytes, blanks and all.
        {"DoReconstruct 1 8 2 /tmp/a b/\xFC.x19",
         "DoReconstruct " + p + " 1 8 2 [/tmp/a b/\xFC.x19] @1", "Answer 1 1"},
    };
    for (const auto &c : cases) {
        // Both logs are cleared on each pass so that a case is judged only by what its own line
        // produced; the line itself is printed with any failure.
        calls.clear();
        replies.clear();
        decoder.Feed(c.line + "\n");
        EXPECT_EQ(calls, std::vector<std::string>({c.call})) << c.line;
        EXPECT_EQ(replies, std::vector<std::string>({c.answer})) << c.line;
    }
}

TEST_F(EventDecoder, ALineThatIsNoEventIsAnsweredAsSuchAndTheNextOneRuns) {
    // Each entry breaks one rule of the line format. Names match exactly, case included. An event
    // takes exactly its arguments, each after a single blank, with none trailing. Numbers are
    // plain decimals with at most a minus sign, and each must fit its field: 2147483648 is beyond
    // 32 bits, 32768 is beyond the signed 16-bit number, 256 is beyond the 8-bit flag and -1 is
    // below the unsigned flags. A line ends at its newline, so a carriage return stays part of it.
    const std::string bad[] = {
        "",
        "Hello 1",
        "editparameters 1",
        "EditParameters",
        "EditParameters x",
        "EditParameters 1 2",
        "EditParameters  1",
        "EditParameters 1 ",
        "EditParameters +1",
        "EditParameters 2147483648",
        "LinkObjToSubGroup 1 32768 3",
        "CopyDevice 1 2 256",
        "DoDownload2 0 1 0 0 0 0 0 -1",
        "Stop now",
        "EditParameters 1\r",
    };
    std::string input;
    for (const auto &line : bad)
        input += line + "\n";
    input += "DeleteDevice 3\n";
    decoder.Feed(input);
    // One reply per bad line plus the final answer shows that a bad line is answered and skipped
    // without stopping the lines behind it; only DeleteDevice reaches a handler.
    ASSERT_EQ(replies.size(), std::size(bad) + 1);
    for (size_t i = 0; i < std::size(bad); ++i)
        EXPECT_EQ(replies[i].rfind("Error ", 0), 0u) << "\"" << bad[i] << "\" -> " << replies[i];
    EXPECT_EQ(replies.back(), "Answer 1 0");
    EXPECT_EQ(calls, std::vector<std::string>({"DeleteDevice 3 @3"}));
    // The second reply belongs to "Hello 1": the error quotes the name it did not know, without
    // the argument.
    EXPECT_NE(replies[1].find("unknown event \"Hello\""), std::string::npos) << replies[1];

    // An endless line is one unreadable line; what follows its end is read again.
    replies.clear();
    // No newline comes yet. The overlong line gets a single error, and everything up to its
    // newline, including "yyy", is dropped rather than read as a line of its own.
    decoder.Feed(std::string(TEtsEventDecoder::kMaxLineLength + 1, 'x'));
    decoder.Feed("yyy\nImportDevice 2\n");
    EXPECT_EQ(replies,
              std::vector<std::string>({"Error line longer than 4096 bytes", "Answer 1 1"}));
}

TEST_F(EventDecoder, LinesMayArriveInPieces) {
    const std::string input = "ExportDevice 1\nDeleteDevice 2\n";
    // Fed one byte at a time, the decoder keeps the unfinished line and raises each event only
    // when its newline arrives, so the result matches feeding the whole text at once.
    for (char c : input)
        decoder.Feed(std::string(1, c));
    const std::string p = std::to_string(project.Database().ProjectId());
    EXPECT_EQ(calls,
              std::vector<std::string>({"ExportDevice " + p + " 1 @1", "DeleteDevice 2 @2"}));
    EXPECT_EQ(replies.size(), 2u);
}

TEST_F(EventDecoder, EventsArrivingWhileAHandlerRunsWaitForIt) {
    // The edit handler spins a loop that reads more of the connection, as a modal dialog does.
    onEdit = [this] {
        // Feeding from inside a handler only queues: three lines wait, the unreadable one
        // included, and nothing has been answered yet, not even the edit itself.
        decoder.Feed("DeleteDevice 2\nnonsense\nCreateDevice 0 3 x\n");
        EXPECT_EQ(decoder.Queued(), 3u);
        EXPECT_EQ(calls.size(), 1u); // only the edit has run
        EXPECT_TRUE(replies.empty());
    };
    // Once the handler returns, the edit is answered first; the queued lines then run in order,
    // each with its own reply, and the queue ends empty.
    decoder.Feed("EditParameters 1\n");
    EXPECT_EQ(calls, std::vector<std::string>(
                         {"EditParameters 1 @1", "DeleteDevice 2 @2", "CreateDevice 0 3 [x] @3"}));
    EXPECT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0], "Answer 0 1");
    EXPECT_EQ(replies[1], "Answer 1 0");
    EXPECT_EQ(replies[2].rfind("Error ", 0), 0u);
    EXPECT_EQ(replies[3], "Answer 1 1");
    EXPECT_EQ(decoder.Queued(), 0u);
}

TEST_F(EventDecoder, ReturnToEtsFollowsOnlyAnAnswerThatKeptControl) {
    EXPECT_FALSE(cdi.ReturnToEts(1)); // nothing waits for it
    decoder.Feed("DeleteDevice 2\n");
    // DeleteDevice's "Answer 1 0" allows no ReturnToEts; only an answer beginning with 0, as the
    // edit events give, lets one go out carrying its argument.
    EXPECT_FALSE(cdi.ReturnToEts(1));
    decoder.Feed("EditParameters 1\n");
    EXPECT_TRUE(cdi.ReturnToEts(0));
    EXPECT_FALSE(cdi.ReturnToEts(1)); // once per answer
    decoder.Feed("EditObject " + std::to_string(project.DeviceObject(0)) + "\n");
    EXPECT_TRUE(cdi.ReturnToEts(1));
    EXPECT_EQ(replies, std::vector<std::string>({"Answer 1 0", "Answer 0 1", "ReturnToEts 0",
                                                 "Answer 0 1", "ReturnToEts 1"}));
}

TEST_F(EventDecoder, StopGetsNoAnswerAndEndsTheConnection) {
    // Stop raises its handler without a reply and marks the decoder stopped; the DeleteDevice
    // behind it in the same text is never read, and nor is anything fed later.
    decoder.Feed("Stop\nDeleteDevice 2\n");
    EXPECT_TRUE(decoder.Stopped());
    EXPECT_EQ(calls, std::vector<std::string>({"Stop 0 0 @1"})); // the current device stays
    EXPECT_TRUE(replies.empty());
    decoder.Feed("EditParameters 1\n");
    // End after a stop raises no second Stop.
    decoder.End();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(replies.empty());
}

TEST_F(EventDecoder, TheEndOfTheConnectionIsAStopBehindWhatWaits) {
    // Inside the handler, End only queues: the stop waits behind the queued DeleteDevice, so
    // Stopped is still false here.
    onEdit = [this] {
        decoder.Feed("DeleteDevice 2\nImportDevi");
        decoder.End();
        EXPECT_FALSE(decoder.Stopped());
    };
    // Once the edit returns, DeleteDevice runs and the unfinished "ImportDevi" is answered with an
    // error. The Stop from End follows while device 2, made current by DeleteDevice, is still
    // current, and the Stop gets no reply.
    decoder.Feed("EditParameters 1\n");
    EXPECT_TRUE(decoder.Stopped());
    EXPECT_EQ(calls, std::vector<std::string>(
                         {"EditParameters 1 @1", "DeleteDevice 2 @2", "Stop 0 0 @2"}));
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[2], "Error unfinished line at the end of the connection");
    decoder.End(); // once only
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventDecoder, AnEmptySlotAnswersFailure) {
    // With a slot empty, the event is answered as if a handler had left done true and result 0; an
    // empty Stop slot still stops, with no reply.
    cdi.OnCdiImportDevice = nullptr;
    cdi.OnWmUserSvStop = nullptr;
    decoder.Feed("ImportDevice 1\nStop\n");
    EXPECT_EQ(replies, std::vector<std::string>({"Answer 1 0"}));
    EXPECT_TRUE(decoder.Stopped());
}

TEST_F(EventDecoder, AnExceptionOfAHandlerReachesTheCallerAndTheQueueWaits) {
    // The handler queues DeleteDevice and throws before the edit is answered.
    onEdit = [this] {
        decoder.Feed("DeleteDevice 2\n");
        throw std::runtime_error("handler failed");
    };
    // Feed passes the exception on; the edit never gets an answer, and DeleteDevice stays queued.
    EXPECT_THROW(decoder.Feed("EditParameters 1\n"), std::runtime_error);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(decoder.Queued(), 1u);
    onEdit = nullptr;
    // The next Feed first runs the waiting DeleteDevice and then its own line, so the replies hold
    // just those two answers.
    decoder.Feed("ImportDevice 3\n");
    const std::string p = std::to_string(project.Database().ProjectId());
    EXPECT_EQ(calls, std::vector<std::string>({"EditParameters 1 @1", "DeleteDevice 2 @2",
                                               "ImportDevice " + p + " 3 @3"}));
    EXPECT_EQ(replies, std::vector<std::string>({"Answer 1 0", "Answer 1 1"}));
}

TEST_F(EventDecoder, AFileNameTheLineCannotCarryIsReportedNotCut) {
    cdi.OnCdiExportDevice = [](bool *, int *result, TCdiSender, long, long,
                               TEtsExportTarget *target) {
        // The handler names a file containing a newline, which a one-line answer cannot carry.
        target->SetExportFileName("two\nlines.azp");
        *result = 1;
    };
    decoder.Feed("ExportDevice 1\n");
    ASSERT_EQ(replies.size(), 1u);
    // The reply is an error instead and holds no newline, so it stays one line.
    EXPECT_EQ(replies[0].rfind("Error ", 0), 0u) << replies[0];
    EXPECT_EQ(replies[0].find('\n'), std::string::npos);
}

} // namespace
