// The configuration data block: its sections, the version check, the bytes the instance
// writes and what it does with blocks it cannot read.
#include "DeviceTestHilfen.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/vcl/Cp1252.h"

#include <functional>
#include <ostream>

namespace {

// ---- ParseData ---------------------------------------------------------------------------

struct TParseFall {
    const char *Name;
    std::string Input;
    const char *Section;
    std::string Expected;
};

class ParseData : public TDeviceFixture, public ::testing::WithParamInterface<TParseFall> {};

// Writes the case's input into a memory stream, lets the device copy out the named section and
// compares the bytes it wrote.
TEST_P(ParseData, CopiesTheSectionContents) {
    const TParseFall &f = GetParam();
    TMemoryStream in;
    // The string's size is passed as a signed 64-bit count, so embedded CR and LF bytes are
    // written exactly as given.
    in.WriteBuffer(f.Input.data(), static_cast<long long>(f.Input.size()));
    TMemoryStream out;
    Device->ParseData(in, out, f.Section);
    EXPECT_EQ(StreamText(out), f.Expected);
}

// A junk line stands before the section, so it must be found by its tag rather than by its
// position. The expected contents drop the CRLF after the opening tag and the CRLF before the
// closing tag, and keep the CRLF between the two records.
const std::string kText = "x\r\n<DB>\r\n1,a\r\n2,b\r\n</DB>\r\n";

// The cases pin these rules. Only a full CRLF after the opening tag is removed. A lone CR before
// the closing tag stays, but a lone LF goes. An opening tag only counts at the start of a line. A
// DB closing tag inside a line does not end the records, but a CompData closing tag anywhere cuts
// the data. Only one CRLF before the CompData closing tag is dropped. A CompData tag inside the
// records is skipped.
INSTANTIATE_TEST_SUITE_P(
    Sections, ParseData,
    ::testing::Values(
        TParseFall{"CrLf", kText, "DB", "1,a\r\n2,b"},
        TParseFall{"LoneLfAfterTagStays", "<DB>\n1\r\n</DB>", "DB", "\n1"},
        TParseFall{"LoneCrBeforeTagStays", "<DB>\r\n1\r</DB>", "DB", "1\r"},
        TParseFall{"LfBeforeTagGoes", "<DB>\r\n1\n</DB>", "DB", "1"},
        TParseFall{"NoOpeningTag", "1\r\n</DB>\r\n", "DB", ""},
        TParseFall{"NoClosingTag", "<DB>\r\n1\r\n", "DB", ""},
        TParseFall{"EmptyContents", "<DB>\r\n</DB>\r\n", "DB", ""},
        TParseFall{"EmptyInput", "", "DB", ""}, TParseFall{"OtherSection", kText, "Version", ""},
        TParseFall{"TagInsideATextDoesNotEndTheRecords",
                   "<DB>\r\n1,\"a </DB> b\"\r\n2,c</DB>x\r\n</DB>\r\n", "DB",
                   "1,\"a </DB> b\"\r\n2,c</DB>x"},
        TParseFall{"OpeningTagInsideATextIsNoStart", "1,<DB>\r\n<DB>\r\n2\r\n</DB>\r\n", "DB", "2"},
        TParseFall{"CompDataKeepsItsOwnCrLf", "<CompData>\r\nAB\r\n\r\n</CompData>\r\n", "CompData",
                   "AB\r\n"},
        TParseFall{"CompDataIsCutAtAClosingTagInside",
                   "<CompData>\r\nA</CompData>B\r\n</CompData>\r\n", "CompData", "A"},
        TParseFall{"EmptyCompData", "<CompData>\r\n\r\n</CompData>\r\n", "CompData", ""},
        TParseFall{"CompDataStartsBehindTheRecords",
                   "<DB>\r\n1,<CompData>\r\n</DB>\r\n<CompData>\r\nXY\r\n</CompData>\r\n",
                   "CompData", "XY"},
        TParseFall{"CompDataTagInsideALineIsNoStart", "x<CompData>\r\nXY\r\n</CompData>\r\n",
                   "CompData", ""}),
    [](const auto &info) { return std::string(info.param.Name); });

// ---- VersionCheck ------------------------------------------------------------------------

struct TVersionFall {
    const char *Name;
    const char *Version;
    bool Ok;
    int TextId; // the first text of the box, 0 for none
    // Text that follows the first text in the expected box.
    std::string Rest;
};

class VersionCheck : public TDeviceFixture, public ::testing::WithParamInterface<TVersionFall> {};

// The second argument only decides whether a box is shown. The first call passes true and checks
// the box; the second passes false, must give the same answer and must show nothing.
TEST_P(VersionCheck, AnswersAndShowsTheBox) {
    const TVersionFall &f = GetParam();
    EXPECT_EQ(Device->VersionCheck(f.Version, true), f.Ok);
    // Accepted versions show no box, so the rest of the test does not apply to them.
    if (f.TextId == 0) {
        EXPECT_TRUE(Boxes.Boxes().empty());
        return;
    }
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    const auto &box = Boxes.Boxes()[0];
    EXPECT_EQ(box.text, SprText(f.TextId) + f.Rest);
    EXPECT_EQ(box.caption, SprText(9209));
    EXPECT_EQ(box.style, static_cast<unsigned>(MB_ICONEXCLAMATION));
    // The recorded boxes are cleared so the silent call is judged only by what it adds itself.
    Boxes.Clear();
    EXPECT_EQ(Device->VersionCheck(f.Version, false), f.Ok);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// The tail the box ends with: text 9210, a colon, a newline and the version the instance itself
// expects.
const std::string kExpected = SprText(9210) + ":\nSX Version: 1. 1 Typ:VUMA/Alarmzentrale";
const std::string kErwartet = "\n" + kExpected;

// Case by case: "Same" is accepted. Empty and "0" give text 9112. A string not in the "SX Version:
// a. b Typ:" form gives text 9124 and is echoed back in the box. A major mismatch gives text 9110
// with ": 2.1", and its own-version line has no newline after the colon. A minor mismatch gives
// text 9111. A type that differs only in the case of one letter gives text 9123, so the type is
// compared case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheck,
    ::testing::Values(
        TVersionFall{"Same", "SX Version: 1. 1 Typ:VUMA/Alarmzentrale", true, 0, ""},
        TVersionFall{"Empty", "", false, 9112, kErwartet},
        TVersionFall{"Zero", "0", false, 9112, kErwartet},
        TVersionFall{"Unreadable", "Version 1.1", false, 9124, "\nVersion 1.1" + kErwartet},
        TVersionFall{"Major", "SX Version: 2. 1 Typ:VUMA/Alarmzentrale", false, 9110,
                     ": 2.1\n" + SprText(9210) + ":SX Version: 1. 1 Typ:VUMA/Alarmzentrale"},
        TVersionFall{"Minor", "SX Version: 1. 2 Typ:VUMA/Alarmzentrale", false, 9111,
                     ": 1.2" + kErwartet},
        TVersionFall{"Type", "SX Version: 1. 1 Typ:VUMA/alarmzentrale", false, 9123, kErwartet}),
    [](const auto &info) { return std::string(info.param.Name); });

// ---- What the instance writes ------------------------------------------------------------

const char kKopf[] =
    "#Handle,Name,Typ,Parent,System,Next,Param1,Param2,Param3,Param4,Param5,Param6,Param7,"
    "Param8,Param9,Param10,Param11,Param12,Param13,Param14,Param15,Param16,Param17,Param18,"
    "Param19,Bool1,Bool2,Bool3,Bool4,Bool5,Bool6,Bool7,Bool8,Bool9,Bool10,String1,String2,"
    "String3,String4,String5,Endekennung\r\n"
    "#Brix Vorezudiru GmbH\r\n"
    "<Version>\r\n"
    "Version=SX Version: 1. 1 Typ:VUMA/Alarmzentrale\r\n"
    "</Version>\r\n"
    "<DB>\r\n";

using DatenBlockWrite = TDeviceFixture;

// Datensatz takes handle, type, parent, system, next and name, in that order, as the first output
// line shows. The four records all belong to system 1 and have parents 0 to 3, so the output must
// list them in the order 1, 2, 3, 4 even though they were entered in reverse.
TEST_F(DatenBlockWrite, ASmallDeviceGivesTheseBytes) {
    TDatenStruktur root = Datensatz(1, 105, 0, 1, 0, "Zentrale");
    root.String1 = "01.01.001";
    TDatenStruktur melder = Datensatz(2, 6124, 1, 1, 0, "Melder");
    melder.Param9 = 7;
    TDatenStruktur bus = Datensatz(3, 806, 2, 1, 4, "Objekt");
    bus.Param4 = 1;
    bus.Param14 = 101;
    bus.Param15 = 2049;
    TDatenStruktur link = Datensatz(4, 2, 3, 1, 0, "Link");
    link.Param14 = 102;
    link.Param15 = 2050;
    link.Bool3 = true;
    // Entered out of order: the block goes by system, then parent.
    for (TDatenStruktur *r : {&link, &bus, &melder, &root})
        Device->FillDataMaps(*r);
    // These bytes come back between the CompData tags, followed by one CRLF.
    Device->GetCompDataStream().WriteBuffer("AB", 2);

    // Each line holds handle, name, type, parent, system and next, then Param1 to Param19, then
    // Bool1 to Bool10 as "true" or "false", then String1 to String5 and "Ende". For example, the
    // sensor's Param9 of 7 is the ninth number after next.
    EXPECT_EQ(Schreiben(),
              std::string(kKopf) +
                  "1,Zentrale,105,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                  "false,false,false,false,false,false,false,false,false,false,"
                  "01.01.001,,,,,Ende\r\n"
                  "2,Melder,6124,1,1,0,0,0,0,0,0,0,0,0,7,0,0,0,0,0,0,0,0,0,0,"
                  "false,false,false,false,false,false,false,false,false,false,,,,,,Ende\r\n"
                  "3,Objekt,806,2,1,4,0,0,0,1,0,0,0,0,0,0,0,0,0,101,2049,0,0,0,0,"
                  "false,false,false,false,false,false,false,false,false,false,,,,,,Ende\r\n"
                  "4,Link,2,3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,102,2050,0,0,0,0,"
                  "false,false,true,false,false,false,false,false,false,false,,,,,,Ende\r\n"
                  "</DB>\r\n<CompData>\r\nAB\r\n</CompData>\r\n");
}

// With no records, only the header and an empty DB section are written. The CompData section still
// gets its single CRLF.
TEST_F(DatenBlockWrite, AnEmptyStoreWritesTheFrame) {
    EXPECT_EQ(Schreiben(), std::string(kKopf) + "</DB>\r\n<CompData>\r\n\r\n</CompData>\r\n");
}

// Both records share system 0. B has the lower parent, so it must come first although it was added
// later and has the higher handle.
TEST_F(DatenBlockWrite, ParentsOfOneSystemAreWrittenInOrder) {
    TDatenStruktur a = Datensatz(10, 2, 5, 0, 0, "A");
    TDatenStruktur b = Datensatz(11, 2, 3, 0, 0, "B");
    Device->FillDataMaps(a);
    Device->FillDataMaps(b);
    const AnsiString text = Schreiben();
    EXPECT_LT(text.find("11,B,"), text.find("10,A,"));
}

// CopyStrukturDatenToDB clears the given store before filling it. Record 99, which was there
// before, must be gone, and the device's record 5 must be present.
TEST_F(DatenBlockWrite, AGivenStoreIsEmptiedAndFilled) {
    TMemoryStream empty;
    TDatenManager<TDatenStruktur> store(&empty);
    store.Add(Datensatz(99, 2, 0, 0, 0, "Alt"));
    TDatenStruktur r = Datensatz(5, 2, 1, 1, 0, "Neu");
    Device->FillDataMaps(r);
    TMemoryStream out;
    Device->CopyStrukturDatenToDB(&store, &out);
    TDatenStruktur found;
    EXPECT_FALSE(store.Find("Handle", 99, found));
    ASSERT_TRUE(store.Find("Handle", 5, found));
    EXPECT_EQ(found.Name, "Neu");
}

// ---- What the instance reads -------------------------------------------------------------

using DatenBlockRead = TDeviceFixture;

// The component data holds a zero byte and an inner CRLF. It must load unchanged, and writing the
// device back must reproduce the block byte for byte.
TEST_F(DatenBlockRead, ABlockReadsBackToTheSameRecordsAndComponentData) {
    const AnsiString line = "5,Text,2,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                            "false,false,false,false,false,false,false,false,false,false,"
                            "abc,,,,,Ende\r\n";
    // The length of 5 keeps the embedded zero byte, which a C-string literal alone would cut off.
    const AnsiString block = Block(SystemZeile() + line, std::string("\x01\x00\r\nZ", 5));
    ASSERT_TRUE(Laden(block));
    EXPECT_EQ(StreamText(Device->GetCompDataStream()), std::string("\x01\x00\r\nZ", 5));
    EXPECT_EQ(Schreiben(), block);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// An empty stream counts as a successful load with no records and no box.
TEST_F(DatenBlockRead, AnEmptyStreamGivesNoRecords) {
    EXPECT_TRUE(Laden(""));
    EXPECT_TRUE(Device->GetDatenTree().empty());
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// A block with no Version section, or with an empty version (the third argument of Block), is
// refused without any box.
TEST_F(DatenBlockRead, WithoutVersionTheBlockIsRefusedSilently) {
    EXPECT_FALSE(Laden("<DB>\r\n</DB>\r\n"));
    EXPECT_FALSE(Laden(Block("", "", "")));
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// A mismatched version gives two boxes. The first comes from the version check. The second is a
// stop box naming the expected version (text 9129) and the found version (text 9212).
TEST_F(DatenBlockRead, AnotherVersionShowsTheConflict) {
    EXPECT_FALSE(Laden(Block("", "", "SX Version: 1. 2 Typ:VUMA/Alarmzentrale")));
    ASSERT_EQ(Boxes.Boxes().size(), 2u);
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9209));
    const auto &box = Boxes.Boxes()[1];
    EXPECT_EQ(box.text, SprText(9108) + "\n\n" + SprText(9129) +
                            ": SX Version: 1. 1 Typ:VUMA/Alarmzentrale\n" + SprText(9212) +
                            ": SX Version: 1. 2 Typ:VUMA/Alarmzentrale\n\n" + SprText(9192));
    EXPECT_EQ(box.caption, SprText(9041));
    EXPECT_EQ(box.style, static_cast<unsigned>(MB_ICONSTOP));
}

// A good block is loaded first, so there is something that a failed load could overwrite.
TEST_F(DatenBlockRead, ABadRecordLineShowsTheBoxAndKeepsTheDevice) {
    const AnsiString good = "5,Text,2,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                            "false,false,false,false,false,false,false,false,false,false,"
                            "abc,,,,,Ende\r\n";
    ASSERT_TRUE(Laden(Block(SystemZeile() + good, "C")));
    const AnsiString before = Schreiben();

    // A record line with only three fields makes the load fail.
    EXPECT_FALSE(Laden(Block("7,kaputt,Typ\r\n", "D")));
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    // The rfind call with a start position of 0 only matches at the beginning, so this checks that
    // the text starts with text 9121 followed by "0" and a newline.
    EXPECT_EQ(Boxes.Boxes()[0].text.rfind(SprText(9121) + "0\n", 0), 0u);
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9041));
    EXPECT_EQ(Boxes.Boxes()[0].style, static_cast<unsigned>(MB_OK));
    // The failed load left both the records and the component data "C" in place.
    EXPECT_EQ(Schreiben(), before);
}

// A block that lost its end, or never had a panel in it, is damaged: the load fails with one
// box that says how to get the configuration back, and the device keeps what it had.
struct TSchadenFall {
    const char *Name;
    // Builds the damaged block from the intact one.
    std::function<AnsiString(const AnsiString &ganz)> Block;
    // A phrase the box text must contain. It is written in UTF-8 and converted before the search.
    const char *Grund;
};

// Makes gtest print a case by its name instead of dumping the bytes of the std::function.
void PrintTo(const TSchadenFall &fall, std::ostream *out) {
    *out << fall.Name;
}

class DatenBlockSchaden : public TDeviceFixture,
                          public ::testing::WithParamInterface<TSchadenFall> {};

// A record line in the format GetDatensatzZeile writes, ended by CRLF.
const AnsiString kMelderZeile =
    Datensatz(2, 6124, 1, 1, 0, "Melder 1").GetDatensatzZeile() + "\r\n";

// The intact block is loaded first. The damaged one must then fail with a single box that contains
// the reason and "Rekonstruktion", and the written output must stay as before.
TEST_P(DatenBlockSchaden, TheLoadFailsWithOneBoxAndTheDeviceKeepsItsRecords) {
    const AnsiString ganz = Block(SystemZeile() + kMelderZeile, "AB");
    ASSERT_TRUE(Laden(ganz));
    const AnsiString vorher = Schreiben();

    EXPECT_FALSE(Laden(GetParam().Block(ganz)));
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    const auto &box = Boxes.Boxes()[0];
    EXPECT_NE(box.text.find(Utf8ToAnsi(GetParam().Grund)), AnsiString::npos) << box.text;
    EXPECT_NE(box.text.find("Rekonstruktion"), AnsiString::npos) << box.text;
    EXPECT_EQ(box.caption, SprText(9041));
    EXPECT_EQ(Schreiben(), vorher);
}

// Returns the text before the first occurrence of the marker plus zusatz more characters. For
// example, with the marker "Melder 1" and 3 the result ends with "Mel", and with the marker "AB"
// and 1 it ends with "A".
AnsiString Bis(const AnsiString &text, const AnsiString &marke, int zusatz = 0) {
    return text.substr(0, text.find(marke) + zusatz);
}

// A cut anywhere before the end of the records names "<DB>", even a cut inside the header. A cut
// inside the component data names "<CompData>". A block with no system record names
// "Systemdatensatz".
INSTANTIATE_TEST_SUITE_P(
    Schnitte, DatenBlockSchaden,
    ::testing::Values(
        TSchadenFall{"InTheHeader", [](const AnsiString &b) { return Bis(b, "</Version>"); },
                     "<DB>"},
        TSchadenFall{"InsideARecordLine", [](const AnsiString &b) { return Bis(b, "Melder 1", 3); },
                     "<DB>"},
        TSchadenFall{"BeforeTheEndOfTheRecords",
                     [](const AnsiString &b) { return Bis(b, "</DB>"); }, "<DB>"},
        TSchadenFall{"InsideTheComponentData", [](const AnsiString &b) { return Bis(b, "AB", 1); },
                     "<CompData>"},
        TSchadenFall{"NoSystemRecord", [](const AnsiString &) { return Block(kMelderZeile); },
                     "Systemdatensatz"},
        TSchadenFall{"NoRecordAtAll", [](const AnsiString &) { return Block(""); },
                     "Systemdatensatz"}),
    [](const auto &info) { return std::string(info.param.Name); });

// What a cut may leave without losing anything: the component data's section missing, or
// opened on nothing.
TEST_F(DatenBlockRead, ComponentDataMissingOrOpenedOnNothingLoad) {
    // A block with a system record and one sensor record and the default component data.
    const AnsiString records = Block(SystemZeile() + kMelderZeile);
    // Everything before the CompData tag, so the component data section is missing completely.
    const AnsiString ohne = records.substr(0, records.find("<CompData>"));
    // Unlike a cut after component data bytes, a missing tag, a bare tag or a tag followed only by
    // CRLF must all load.
    for (const AnsiString &block : {ohne, ohne + "<CompData>", ohne + "<CompData>\r\n"}) {
        EXPECT_TRUE(Laden(block)) << block;
        // Each of these loads leaves the component data stream empty.
        EXPECT_EQ(Device->GetCompDataStream().Size(), 0);
    }
    EXPECT_TRUE(Boxes.Boxes().empty());
}

} // namespace
