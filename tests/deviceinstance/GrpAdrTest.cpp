// The device's copy of the project's group-address tree: texts of the words, the tree in three
// and two levels, reading it again, new addresses, proposals, look-ups by word and the sending
// address of a link.
#include "DeviceTestHilfen.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/TGrpAdrOrdner.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/bustool/TEtsGruppenAdressen.h"
#include "platform/bustool/TSqlDatabase.h"
#include "platform/objectbase/TOrdner.h"
#include "platform/win/CursorHourGlass.h"

#include <algorithm>

namespace {

// One formatting case: the 16-bit word, the levels flag and the expected text.
struct TTextFall {
    uint16_t word;
    bool three;
    const char *text;
};
class GroupAddressString : public ::testing::TestWithParam<TTextFall> {};

TEST_P(GroupAddressString, FormatsEveryWord) {
    const TTextFall &c = GetParam();
    // The method takes a short, so words with bit 15 set arrive as negative values.
    EXPECT_EQ(TDeviceInstanz::GetGroupAddressString(static_cast<short>(c.word), c.three), c.text);
}

// Bit 15 is ignored (0x8A0B formats like 0x0A0B, 0xFFFF like 0x7FFF). Unlike GrpAddrString, word 0
// gives "0/0/0" or "0/0" rather than an empty text. In two levels 0x0A0B gives 0x20B = 523.
INSTANTIATE_TEST_SUITE_P(
    Woerter, GroupAddressString,
    ::testing::Values(TTextFall{0x0A0B, true, "1/2/11"}, TTextFall{0x0A0B, false, "1/523"},
                      TTextFall{0, true, "0/0/0"}, TTextFall{0, false, "0/0"},
                      TTextFall{0x8A0B, true, "1/2/11"}, TTextFall{0x8A0B, false, "1/523"},
                      TTextFall{0x7FFF, true, "15/7/255"}, TTextFall{0x7FFF, false, "15/2047"},
                      TTextFall{0xFFFF, true, "15/7/255"}, TTextFall{0x0001, false, "0/1"}));

// Helpers on top of the bus fixture: Baum adds four addresses, Objekte filters the device's
// middle/sub map by dynamic type in key order, and Sub answers null for an id that is absent or is
// not a sub group.
class GrpAdr : public TBusFixture {
protected:
    // 1/0/1, 1/0/2, 1/1/3, 2/0/7.
    void Baum() {
        Adresse(1, 0, 1);
        Adresse(1, 0, 2);
        Adresse(1, 1, 3);
        Adresse(2, 0, 7);
    }
    template <class T> std::vector<T *> Objekte() {
        std::vector<T *> out;
        for (const auto &[id, object] : Device->GetMidSubGroups())
            if (auto *t = dynamic_cast<T *>(object.get()))
                out.push_back(t);
        return out;
    }
    TVumaGrpAdrSub *Sub(int32_t id) {
        const auto it = Device->GetMidSubGroups().find(id);
        return it == Device->GetMidSubGroups().end()
                   ? nullptr
                   : dynamic_cast<TVumaGrpAdrSub *>(it->second.get());
    }
};

// Baum gives 2 mains, 3 middles (1/0, 1/1, 2/0) and 4 subs. 1/1/3 = 2048 + 256 + 3 = 0x0903, and
// 2/0/7 = 4096 + 7 = 0x1007. A sub's position is its sub number, and a main's word is its number
// times 2048.
TEST_F(GrpAdr, TheTreeInThreeLevels) {
    Baum();
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    EXPECT_EQ(Device->GetMainGroups().size(), 2u);
    EXPECT_EQ(Objekte<TVumaGrpAdrMiddle>().size(), 3u);
    const auto subs = Objekte<TVumaGrpAdrSub>();
    ASSERT_EQ(subs.size(), 4u);
    std::vector<std::pair<uint16_t, int>> woerter;
    for (const TVumaGrpAdrSub *s : subs)
        woerter.emplace_back(s->GetGrpAddr(), s->GetPosId());
    std::sort(woerter.begin(), woerter.end());
    EXPECT_EQ(woerter, (std::vector<std::pair<uint16_t, int>>{
                           {0x0801, 1}, {0x0802, 2}, {0x0903, 3}, {0x1007, 7}}));
    for (const auto &[id, main] : Device->GetMainGroups()) {
        auto *m = dynamic_cast<TVumaGrpAdrMain *>(main.get());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetGroupId(), id);
        EXPECT_EQ(m->GetPosId(), m->GetNumber());
        EXPECT_EQ(m->GetGrpAddr(), m->GetNumber() * 2048);
    }
    const TGrpAdrOrdner *folder = Device->GetGrpAdrFolder();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetName(true), SprText(9141));
    EXPECT_EQ(folder->GetPosId(), 100);
    EXPECT_EQ(folder->GetTyp(), 203);
}

// In two levels a sub's position is its word & 0x7FF. For 1/1/3 that is 0x0903 & 0x7FF = 0x103 =
// 259.
TEST_F(GrpAdr, TheTreeInTwoLevels) {
    Baum();
    Dienste.Levels = 2;
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    EXPECT_EQ(Device->GetMainGroups().size(), 2u);
    // One middle group per main group, only in the reader's view.
    EXPECT_EQ(Objekte<TVumaGrpAdrMiddle>().size(), 2u);
    std::vector<int> positionen;
    for (const TVumaGrpAdrSub *s : Objekte<TVumaGrpAdrSub>())
        positionen.push_back(s->GetPosId());
    std::sort(positionen.begin(), positionen.end());
    EXPECT_EQ(positionen, (std::vector<int>{1, 2, 7, 259})) << "word & 0x7FF";
}

// The second read adds main 3 plus its middle and sub, hence +1 and +2. It replaces the window's
// group nodes with DeleteGrpAdr followed by InitGrpAdr.
TEST_F(GrpAdr, ReadingAgainRebuildsTheObjectsAndTheWindowsGroupNodes) {
    Baum();
    ASSERT_TRUE(Device->GetGrpAdrFromServer());
    EXPECT_TRUE(Dienste.Calls().empty()) << "no window holds group nodes before the first read";
    const size_t mains = Device->GetMainGroups().size();
    const size_t rest = Device->GetMidSubGroups().size();
    Adresse(3, 0, 1);
    ASSERT_TRUE(Device->GetGrpAdrFromServer());
    EXPECT_EQ(Dienste.Calls(), (std::vector<std::string>{"DeleteGrpAdr", "InitGrpAdr"}));
    EXPECT_EQ(Device->GetMainGroups().size(), mains + 1);
    EXPECT_EQ(Device->GetMidSubGroups().size(), rest + 2);
}

// The reader is cached after the first read, so an address added later does not appear. Calling
// MakeMidSubAdrGrp again must leave the same objects at the same addresses.
TEST_F(GrpAdr, TheAccessorReadsOnceAndMakesNoSecondSetOfObjects) {
    Baum();
    TEtsGruppenAdressen *reader = Device->GetGrpAdrOrdner();
    ASSERT_NE(reader, nullptr);
    std::vector<const TDataBasis *> vorher;
    for (const auto &[id, o] : Device->GetMidSubGroups())
        vorher.push_back(o.get());
    Adresse(4, 0, 1);
    EXPECT_EQ(Device->GetGrpAdrOrdner(), reader);
    Device->MakeMidSubAdrGrp();
    std::vector<const TDataBasis *> nachher;
    for (const auto &[id, o] : Device->GetMidSubGroups())
        nachher.push_back(o.get());
    EXPECT_EQ(nachher, vorher) << "the tree is not read again, no object is made twice";
}

// One injected read failure makes the first call answer null with no main groups. Because the
// failure is not cached, the next call reads the tree and finds 1/0/1.
TEST_F(GrpAdr, AFailedReadAnswersNullAndTheNextCallReadsAgain) {
    Baum();
    Db().InjectFailure("TEtsGruppenAdressen::Einlesen", 1);
    EXPECT_EQ(Device->GetGrpAdrOrdner(), nullptr);
    EXPECT_TRUE(Device->GetMainGroups().empty());
    TDataBasis *node = nullptr;
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    EXPECT_EQ(Device->GetMainGroups().size(), 2u);
    EXPECT_TRUE(Device->GetGrpAdrDataPointer(Db().SubGroupId(1, 0, 1).value(), node));
}

// 3*2048 + 4*256 + 5 = 7173. The new main, middle and sub reach the window in one
// CreateGroupAddressNodes call, named as the test shows.
TEST_F(GrpAdr, CreateGrpAddrMakesTheMissingGroups) {
    Baum();
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    Dienste.ClearCalls();
    TVumaGrpAdrSub *sub = Device->CreateGrpAddr(3, 4, 5, "Neu");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetGrpAddr(), 3 * 2048 + 4 * 256 + 5);
    EXPECT_EQ(sub->GetName(true), "Neu");
    EXPECT_EQ(Db().SubGroupId(3, 4, 5), sub->GetGroupId());
    EXPECT_EQ(Device->GetMainGroups().size(), 3u);
    EXPECT_EQ(Dienste.Calls(),
              (std::vector<std::string>{
                  "CreateGroupAddressNodes Hauptgruppe 3 / Mittelgruppe 3/4 / Neu"}));
    // Under an existing main and middle group only the sub group is new.
    ASSERT_NE(Device->CreateGrpAddr(3, 4, 6, "Daneben"), nullptr);
    EXPECT_EQ(Device->GetMainGroups().size(), 3u);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// A main number with bit 15 set is refused with null. An existing address returns its existing
// sub, and the seven middle and sub objects stay seven.
TEST_F(GrpAdr, CreateGrpAddrRefusesBit15AndHandsBackAnAddressThatExists) {
    Baum();
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    EXPECT_EQ(Device->CreateGrpAddr(static_cast<short>(0x8001), 0, 1, "x"), nullptr);
    TVumaGrpAdrSub *vorhanden = Sub(Db().SubGroupId(1, 0, 1).value());
    ASSERT_NE(vorhanden, nullptr);
    EXPECT_EQ(Device->CreateGrpAddr(1, 0, 1, "doppelt"), vorhanden);
    EXPECT_EQ(Device->GetMidSubGroups().size(), 7u);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// No Baum here, so all three groups are new. The word is 5*2048 + 256 + 9 = 10505. Nodes are made
// from the folder down, and the tree is refreshed last.
TEST_F(GrpAdr, CreateGrpAdrMakesNodesAndLinksTheObject) {
    TEtsObjekt *object = MelderObjekt();
    ASSERT_NE(object, nullptr);
    Dienste.ClearCalls();
    Device->CreateGrpAdr(object, 5, 1, 9, "Alarm");
    const int32_t id = Db().SubGroupId(5, 1, 9).value();
    EXPECT_TRUE(object->ExistSubGroupId(id));
    const auto links = Db().Links(Dienste.Project().PanelId());
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].groupAddress, 5 * 2048 + 256 + 9);
    const std::vector<std::string> &calls = Dienste.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "MakeNode Hauptgruppe 5 < Gruppenadressen");
    EXPECT_EQ(calls[1], "MakeNode Mittelgruppe 5/1 < Hauptgruppe 5");
    EXPECT_EQ(calls[2], "MakeNode Alarm < Mittelgruppe 5/1");
    EXPECT_EQ(calls.back(), "UpdateTreeNamesAndIcon");
    EXPECT_EQ(Device->GetDatenSatz(object)->Param14, id) << "the record carries the link";
}

// An address the project holds is linked as it is: no group is made, no node added.
TEST_F(GrpAdr, CreateGrpAdrLinksTheObjectToAnAddressThatExists) {
    // Linking to 1/0/2 must leave the group count and the group's name as they were, and must not
    // log any MakeNode call.
    Baum();
    TEtsObjekt *object = MelderObjekt();
    ASSERT_NE(object, nullptr);
    const int32_t id = Db().SubGroupId(1, 0, 2).value();
    const size_t gruppen = Db().GroupTree().size();
    Dienste.ClearCalls();
    Device->CreateGrpAdr(object, 1, 0, 2, "anderer Name");
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_TRUE(object->ExistSubGroupId(id));
    const auto links = Db().Links(Dienste.Project().PanelId());
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].groupAddress, 0x0802);
    EXPECT_EQ(Db().GroupTree().size(), gruppen);
    EXPECT_NE(Db().Group(id)->name, "anderer Name");
    EXPECT_EQ(Device->GetDatenSatz(object)->Param14, id) << "the record carries the link";
    for (const std::string &call : Dienste.Calls())
        EXPECT_EQ(call.rfind("MakeNode", 0), std::string::npos) << call;

    // One that came into the project after the device read its tree gets its nodes.
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    // This address enters the database only after the tree was read, so the device must make its
    // three nodes even though the bus tool already holds the group.
    const int32_t spaeter = Db().AddGroupAddress(6, 0, 1, "Danach");
    Dienste.ClearCalls();
    Device->CreateGrpAdr(object, 6, 0, 1, "anderer Name");
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_TRUE(object->ExistSubGroupId(spaeter));
    EXPECT_EQ(Db().Links(Dienste.Project().PanelId()).size(), 2u);
    const std::vector<std::string> &calls = Dienste.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "MakeNode Hauptgruppe 6 < Gruppenadressen");
    EXPECT_EQ(calls[1], "MakeNode Mittelgruppe 6/0 < Hauptgruppe 6");
    EXPECT_EQ(calls[2], "MakeNode Danach < Mittelgruppe 6/0");
}

// A creation that fails says so, with the address as given, and links nothing.
TEST_F(GrpAdr, CreateGrpAdrThatFailsSaysSoAndLinksNothing) {
    // The failure is injected per case: code 0 makes creation answer false, and code 1 reports
    // success without a sub group. The box shows the address in the current levels' form; in two
    // levels 5/1/9 reads as 5/(1*256 + 9) = 5/265.
    TEtsObjekt *object = MelderObjekt();
    ASSERT_NE(object, nullptr);
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    struct TFall {
        int levels;
        int code; // of the injected failure: 0 false, else "done" without a sub group
        short a, b, c;
        const char *adresse;
    };
    for (const TFall &f : {TFall{3, 0, 5, 1, 9, "5/1/9"}, TFall{3, 1, 5, 1, 9, "5/1/9"},
                           TFall{2, 0, 5, 1, 9, "5/265"}}) {
        SCOPED_TRACE(f.adresse);
        Dienste.Levels = f.levels;
        Boxes.Clear();
        Db().InjectFailure("TEtsGruppenAdressen::CreateGroupAddress", 1, f.code);
        Device->CreateGrpAdr(object, f.a, f.b, f.c, "Alarm");
        ASSERT_EQ(Boxes.Boxes().size(), 1u);
        EXPECT_EQ(Boxes.Boxes()[0].text,
                  "Gruppenadresse [" + std::string(f.adresse) + "] konnte nicht angelegt werden!");
        EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9066));
        EXPECT_TRUE(object->GetSubGroupLinks().empty());
        EXPECT_TRUE(Db().Links(Dienste.Project().PanelId()).empty());
    }
}

// In two levels the sub hangs directly under its main, so only two MakeNode calls are made, and a
// null object is accepted.
TEST_F(GrpAdr, CreateGrpAdrInTwoLevelsHangsTheSubGroupUnderTheMainGroup) {
    Dienste.Levels = 2;
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    Device->CreateGrpAdr(nullptr, 2, 3, 232, "Zweistufig");
    EXPECT_EQ(Dienste.Calls(), (std::vector<std::string>{"MakeNode Hauptgruppe 2 < Gruppenadressen",
                                                         "MakeNode Zweistufig < Hauptgruppe 2"}));
}

// A missing folder node stops a new main group with a box, and the object gets no link.
TEST_F(GrpAdr, WithoutTheFolderNodeANewMainGroupIsRefused) {
    TEtsObjekt *object = MelderObjekt();
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    Dienste.GrpAdrOrdnerKnoten = false;
    Device->CreateGrpAdr(object, 6, 0, 1, "Ohne Ordner");
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "Gruppenadress-Ordner existiert nicht.");
    EXPECT_EQ(Boxes.Boxes()[0].caption, "FEHLER: TDeviceInstanz::InsertGrpAdr");
    EXPECT_TRUE(object->GetSubGroupLinks().empty());
}

// A refused MakeNode leaves the link out of both the object and the database.
TEST_F(GrpAdr, AFailingMakeNodeStopsBeforeTheLink) {
    TEtsObjekt *object = MelderObjekt();
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    Dienste.MakeNodeGelingt = false;
    Device->CreateGrpAdr(object, 6, 0, 1, "x");
    EXPECT_TRUE(object->GetSubGroupLinks().empty());
    EXPECT_TRUE(Db().Links(Dienste.Project().PanelId()).empty());
}

// Proposals: (used addresses, levels) -> text.
struct TVorschlag {
    // Words already used, the levels set in the fake, and the expected proposal text.
    std::vector<uint16_t> woerter;
    int levels;
    const char *text;
};
class Vorschlag : public GrpAdr, public ::testing::WithParamInterface<TVorschlag> {};

// Each word is split by shifts: 0x0805 becomes 1, 0, 5.
TEST_P(Vorschlag, ProposesTheNextFreeWord) {
    for (uint16_t w : GetParam().woerter)
        Adresse(w >> 11, (w >> 8) & 7, w & 0xFF);
    Dienste.Levels = GetParam().levels;
    // three starts as the opposite of what the levels imply, so the later check proves the method
    // writes it.
    bool three = !(GetParam().levels == 3);
    EXPECT_EQ(Device->GetNextHighestAndFreeGrpAdr(three), GetParam().text);
    EXPECT_EQ(three, GetParam().levels == 3);
}

// Per these cases, an empty tree proposes word 1. Otherwise the proposal is the highest word + 1
// (0x0805 gives 1/0/6). When 0x7FFF is taken, the proposal is the lowest free word from 1 upward:
// {1,2,3,4} gives 5, and {2} gives 1.
INSTANTIATE_TEST_SUITE_P(Woerter, Vorschlag,
                         ::testing::Values(TVorschlag{{}, 3, "0/0/1"}, TVorschlag{{}, 2, "0/1"},
                                           TVorschlag{{0x0805, 0x0001}, 3, "1/0/6"},
                                           TVorschlag{{0x0805}, 2, "1/6"},
                                           TVorschlag{{0x7FFF, 1, 2, 3, 4}, 3, "0/0/5"},
                                           TVorschlag{{0x7FFF, 2}, 3, "0/0/1"},
                                           TVorschlag{{0x7FFF, 1, 2, 3, 4, 6}, 2, "0/5"}));

// Words 1..4095 and 0x7FFF are inserted in one write transaction. With them taken, no proposal is
// made and the text is empty.
TEST_F(GrpAdr, WhenEveryLowWordIsTakenThereIsNoProposal) {
    {
        TSqlTransaction t(Db().Sql(), TSqlTransaction::Write);
        for (int w = 1; w <= 4095; ++w)
            Db().AddGroupAddress(w >> 11, (w >> 8) & 7, w & 0xFF, "x");
        Db().AddGroupAddress(15, 7, 255, "oben");
        t.Commit();
    }
    bool three = false;
    EXPECT_EQ(Device->GetNextHighestAndFreeGrpAdr(three), "");
}

// Each case sets the sub group's type and the object's type. -1 fits any object type, while 2 fits
// 3 but not 1, and 0 does not fit 3. The found id is written even on a misfit. An address with no
// sub group leaves the id and the message untouched.
TEST_F(GrpAdr, KonvertEtsGAIdChecksTheSubGroupsType) {
    Baum();
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    const int32_t id = Db().SubGroupId(1, 0, 2).value();
    TVumaGrpAdrSub *sub = Sub(id);
    ASSERT_NE(sub, nullptr);
    struct TFall {
        int subTyp, objektTyp;
        bool passt;
    };
    for (const TFall &f : {TFall{2, 3, true}, TFall{-1, 1, true}, TFall{-1, 15, true},
                           TFall{2, 1, false}, TFall{0, 3, false}}) {
        SCOPED_TRACE(testing::Message() << f.subTyp << " / " << f.objektTyp);
        sub->SetSubAdrTyp(f.subTyp);
        int found = -5;
        AnsiString message;
        EXPECT_EQ(Device->KonvertEtsGAId(found, 0x0802, message, f.objektTyp), f.passt);
        EXPECT_EQ(found, id) << "a misfit names its sub group too";
        EXPECT_EQ(message, f.passt ? "" : SprText(9132) + " 1/0/2 " + SprText(9213));
    }
    int untouched = -5;
    AnsiString message;
    EXPECT_FALSE(Device->KonvertEtsGAId(untouched, 0x0803, message, 1));
    EXPECT_EQ(untouched, -5);
    EXPECT_EQ(message, "");
}

TEST_F(GrpAdr, GetGaIdFromGaWordFindsTheSubGroupInEitherForm) {
    // 2/3/232 in three levels is 2/1000 in two levels, word 5096. Look-up by word must find it in
    // both settings; an unknown word answers false and sets the id to 0.
    const int32_t hoch = Adresse(2, 3, 232); // two levels: 2/1000
    const int32_t tief = Adresse(2, 0, 5);
    for (const int levels : {3, 2}) {
        SCOPED_TRACE(levels);
        Dienste.Levels = levels;
        ASSERT_TRUE(Device->GetGrpAdrFromServer());
        int id = -1;
        EXPECT_TRUE(Device->GetGaIdFromGaWord(static_cast<short>(2 * 2048 + 1000), id));
        EXPECT_EQ(id, hoch);
        EXPECT_TRUE(Device->GetGaIdFromGaWord(static_cast<short>(2 * 2048 + 5), id));
        EXPECT_EQ(id, tief);
        EXPECT_FALSE(Device->GetGaIdFromGaWord(static_cast<short>(2 * 2048 + 6), id));
        EXPECT_EQ(id, 0);
    }
}

// After one link the sub group lists one row describing the fixture's detector object. The flags
// are communication and write on, read off.
TEST_F(GrpAdr, ASubGroupListsTheObjectsLinkedToIt) {
    const int32_t id = Adresse(1, 0, 1);
    TEtsObjekt *object = MelderObjekt();
    ASSERT_TRUE(Device->LinkToSubGroup(id, object->GetHandle(), true));
    TDataBasis *node = nullptr;
    ASSERT_TRUE(Device->GetGrpAdrDataPointer(id, node));
    std::list<TDeviceInstanz::TSubGroupObjekt> rows;
    EXPECT_EQ(Device->GetObjektDataFromSubGroup(dynamic_cast<TVumaGrpAdrSub *>(node), rows), 1);
    ASSERT_EQ(rows.size(), 1u);
    const auto &row = rows.front();
    EXPECT_TRUE(row.Kommunikation);
    EXPECT_TRUE(row.Schreiben);
    EXPECT_FALSE(row.Lesen);
    EXPECT_EQ(row.Nummer, 0);
    EXPECT_EQ(row.GrpAdr, "1/0/1");
    EXPECT_EQ(row.PhysAdr, "01.01.001");
    EXPECT_EQ(row.TypText, "1 Bit");
    EXPECT_EQ(row.ObjektName, "Melder 1");
    EXPECT_EQ(row.Funktion, "Eingang");
    EXPECT_EQ(row.GeraeteName, "Alarmzentrale");
}

// An object that answers its flag operation with what it was given.
class TFlagObjekt : public TOrdner {
public:
    using TOrdner::TOrdner;
    // A fixed type number and empty list, icon and drop answers let the folder class be
    // instantiated. Only SetObjFkt matters in this test.
    int GetTyp() const override { return 6141; }
    int ListStyle() const override { return 0; }
    int GetIcon() const override { return 0; }
    bool AllowChild(int) const override { return false; }
    bool AllowDrop(TDataBasis *) override { return false; }
    void Drop(TDataBasis *) override {}
    // Records each value passed in and answers true only for a non-zero one.
    bool SetObjFkt(uint8_t value) override {
        Werte.push_back(value);
        return value != 0;
    }
    std::vector<int> Werte;
};

// Handle 999 is unknown before any object is registered. After registration, true and false reach
// this object as 1 and 0, and the answers follow value != 0.
TEST_F(GrpAdr, SetObjFktToDataHandsTheFlagToTheObjectOfTheHandle) {
    EXPECT_FALSE(Device->SetObjFktToData(999, true));
    std::unique_ptr<TDataBasis> owner = std::make_unique<TFlagObjekt>(nullptr, 1, 1, "F", 50);
    auto *object = static_cast<TFlagObjekt *>(owner.get());
    ASSERT_TRUE(Device->SetPointer2List(owner));
    EXPECT_TRUE(Device->SetObjFktToData(50, true));
    EXPECT_FALSE(Device->SetObjFktToData(50, false));
    EXPECT_EQ(object->Werte, (std::vector<int>{1, 0}));
}

// Of two links, the one made last is the sending one (0x0802). Moving the send flag shows the
// hourglass cursor and then the default cursor. The object's link order and its record's Param14
// then follow eins, and a reload keeps that order.
TEST_F(GrpAdr, TheSendFlagBothWays) {
    const int32_t eins = Adresse(1, 0, 1);
    const int32_t zwei = Adresse(1, 0, 2);
    TEtsObjekt *object = MelderObjekt();
    ASSERT_TRUE(Device->LinkToSubGroup(eins, object->GetHandle(), true));
    ASSERT_TRUE(Device->LinkToSubGroup(zwei, object->GetHandle(), true));
    const long objectId = object->GetDeviceObjectId();
    auto sendend = [&] {
        std::vector<uint16_t> out;
        for (const TLinkRow &l : Db().Links(Dienste.Project().PanelId()))
            if (l.sending)
                out.push_back(l.groupAddress);
        return out;
    };
    const auto ids = [&] {
        std::vector<long> out;
        for (const auto &l : object->GetSubGroupLinks())
            out.push_back(l.SubGroupId);
        return out;
    };
    ASSERT_EQ(sendend(), std::vector<uint16_t>{0x0802}) << "the one linked last sends";
    TCursorRecorder cursor;
    EXPECT_TRUE(Device->GrpAdrSendend(objectId, eins, true)) << "a link made answers true";
    EXPECT_EQ(sendend(), std::vector<uint16_t>{0x0801});
    EXPECT_EQ(cursor.Cursors(), (std::vector<TCursor>{crHourGlass, crDefault}));
    // The object's first link is the one it sends on, at once, in its record too.
    EXPECT_EQ(ids(), (std::vector<long>{eins, zwei}));
    EXPECT_EQ(Device->GetDatenSatz(object)->Param14, eins);
    ASSERT_TRUE(Device->UpdateObjectAssociations());
    EXPECT_EQ(ids(), (std::vector<long>{eins, zwei})) << "as the next load has it";
    EXPECT_TRUE(Device->GrpAdrSendend(objectId, eins, false));
    EXPECT_TRUE(sendend().empty());
    // A sub group the object is not linked to cannot be flagged.
    EXPECT_FALSE(Device->GrpAdrSendend(objectId, Adresse(1, 0, 3), true)) << "no link";
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// The read is failed 1000 times. The answer must be false with fewer than ten reads spent, so no
// retry loop runs.
TEST_F(GrpAdr, ADatabaseThatKeepsFailingEndsTheSendFlagWithFalse) {
    const int32_t eins = Adresse(1, 0, 1);
    TEtsObjekt *object = MelderObjekt();
    ASSERT_TRUE(Device->LinkToSubGroup(eins, object->GetHandle(), true));
    Db().InjectFailure("DalGetSubgroupToObjectData", 1000);
    EXPECT_FALSE(Device->GrpAdrSendend(object->GetDeviceObjectId(), eins, true));
    EXPECT_GT(Db().Failures().at(0).remaining, 990) << "one read, not a loop";
}

// The relink as the sending one refused: the link is given back as it was, or, where the bus
// tool refuses that too, the object lets go of it: it keeps exactly what the bus tool holds.
TEST_F(GrpAdr, AFailedRelinkShowsItsBoxAndKeepsWhatTheBusToolHolds) {
    // Round 1 fails the relink once, so restoring the old link works and both stay. Round 2 fails
    // it twice, so the restore is refused too and only 0x0802 remains. Either way the object must
    // match the bus tool.
    const int32_t eins = Adresse(1, 0, 1);
    const int32_t zwei = Adresse(1, 0, 2);
    TEtsObjekt *object = MelderObjekt();
    const long objectId = object->GetDeviceObjectId();
    for (const int mal : {1, 2}) {
        SCOPED_TRACE(mal);
        // The links are iterated over a copy, because unlinking changes the object's own list.
        for (const auto &l : std::vector(object->GetSubGroupLinks()))
            ASSERT_TRUE(Device->UnLinkFromSubGroup(l.SubGroupId, objectId));
        ASSERT_TRUE(Device->LinkToSubGroup(eins, object->GetHandle(), true));
        ASSERT_TRUE(Device->LinkToSubGroup(zwei, object->GetHandle(), true));
        Boxes.Clear();
        Db().InjectFailure("CoLinkObjectToSubGroup", mal, -2);
        EXPECT_FALSE(Device->GrpAdrSendend(objectId, eins, true));
        // An empty failure list shows that every injected refusal was actually used by the code
        // under test.
        EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
        ASSERT_EQ(Boxes.Boxes().size(), 1u);
        EXPECT_EQ(Boxes.Boxes()[0].text, SprText(9067));
        EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9066));
        std::vector<int> imBusTool, imObjekt;
        for (const TLinkRow &l : Db().Links(Dienste.Project().PanelId()))
            imBusTool.push_back(l.groupAddress);
        for (const auto &l : object->GetSubGroupLinks())
            imObjekt.push_back(static_cast<int>(l.GrpAdr));
        std::sort(imBusTool.begin(), imBusTool.end());
        std::sort(imObjekt.begin(), imObjekt.end());
        EXPECT_EQ(imObjekt, imBusTool);
        const std::vector<int> soll =
            mal == 1 ? std::vector<int>{0x0801, 0x0802} : std::vector<int>{0x0802};
        EXPECT_EQ(imObjekt, soll);
    }
}

} // namespace
