// The bus objects: their group-address links, how they keep them in their records, their
// bus-tool values, and the default-name alignment.
#include "platform/busobjects/TEtsObjekt.h"
#include "FakeMainWindow.h"
#include "foundation/SprTexte.h"
#include "objectmodel/RDeviceRequest.h"
#include "platform/grid/TDrawGridSE.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/win/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace {

using Link = TObjektBasis::RecGrpAdrId;

// A record of system 1.
TDatenStruktur Satz(int handle, int16_t typ, int parent, int next) {
    TDatenStruktur r;
    r.Handle = handle;
    r.Typ = typ;
    r.Parent = parent;
    r.System = 1;
    r.Next = next;
    return r;
}

std::unique_ptr<TEtsObjekt> Objekt(TFakeMainWindow &main, int handle) {
    auto o = std::make_unique<TEtsObjekt>(main.Handle(), 1, 2, "Objekt", 11, 22, 33, 44, 55, 66, 0,
                                          8, 2, 0, handle);
    // Write needs the window's handle table to make chained records for the second and later
    // links; without it, only the first link reaches the record.
    o->KonvertHandle(&main.HandleTable());
    return o;
}

// Linking a sub group id that is already present replaces its word where it stands, so 7 keeps
// first place with the later word 0x0803 and no second entry is made; DeleteSubGroupLink returns
// true only when it removed a link.
TEST(TObjektBasis, LinksKeepTheirOrderAndEachSubGroupOnce) {
    TFakeMainWindow main;
    auto o = Objekt(main, 5);
    EXPECT_FALSE(o->ExistSubGroupId(7));
    o->AddSubGroupLink(7, 0x0801, false);
    o->AddSubGroupLink(9, 0x0802, false);
    // Same id 7 again: only its word changes, the list stays at two entries.
    o->AddSubGroupLink(7, 0x0803, false);
    EXPECT_EQ(o->GetSubGroupLinks(), (std::vector<Link>{{7, 0x0803}, {9, 0x0802}}));
    EXPECT_TRUE(o->ExistSubGroupId(9));
    EXPECT_TRUE(o->DeleteSubGroupLink(7));
    // The second delete of 7 finds nothing and reports false, leaving the list unchanged.
    EXPECT_FALSE(o->DeleteSubGroupLink(7));
    EXPECT_EQ(o->GetSubGroupLinks(), (std::vector<Link>{{9, 0x0802}}));
    o->ClearAllSubGroupLink();
    EXPECT_TRUE(o->GetSubGroupLinks().empty());
}

// The link the object sends on goes first, a new one as one linked before; the others keep
// their order.
TEST(TObjektBasis, TheSendingLinkGoesFirst) {
    TFakeMainWindow main;
    auto o = Objekt(main, 5);
    o->AddSubGroupLink(7, 0x0801, false);
    o->AddSubGroupLink(8, 0x0802, false);
    // true marks the sending link: 9 is new, so it is put in front of 7 and 8 instead of behind
    // them.
    o->AddSubGroupLink(9, 0x0803, true);
    EXPECT_EQ(o->GetSubGroupLinks(), (std::vector<Link>{{9, 0x0803}, {7, 0x0801}, {8, 0x0802}}));
    // 8 is already linked: it moves to the front with its new word, and 9 and 7 keep their
    // relative order behind it.
    o->AddSubGroupLink(8, 0x0804, true);
    EXPECT_EQ(o->GetSubGroupLinks(), (std::vector<Link>{{8, 0x0804}, {9, 0x0803}, {7, 0x0801}}));
    // The sending link that is already first only has its word renewed; the order does not change.
    o->AddSubGroupLink(8, 0x0805, true);
    EXPECT_EQ(o->GetSubGroupLinks(), (std::vector<Link>{{8, 0x0805}, {9, 0x0803}, {7, 0x0801}}));
}

TEST(TObjektBasis, SelectableGroupAddressesAndIcon) {
    TFakeMainWindow main;
    auto o = Objekt(main, 5);
    // A new object starts at DefaultSelectableGrpAdr until SetNumberSelectableGrpAdr sets a count.
    EXPECT_EQ(o->GetNumberSelectableGrpAdr(), TObjektBasis::DefaultSelectableGrpAdr);
    o->SetNumberSelectableGrpAdr(1);
    EXPECT_EQ(o->GetNumberSelectableGrpAdr(), 1);
    // The icon depends on whether any link exists, so the single link added next is enough to
    // switch it.
    EXPECT_EQ(o->GetIcon(), TEtsObjekt::IconOhneGrpAdr);
    o->AddSubGroupLink(7, 1, false);
    EXPECT_EQ(o->GetIcon(), TEtsObjekt::IconMitGrpAdr);
    EXPECT_EQ(o->GetTyp(), 806);
    EXPECT_EQ(o->GetEtsObjektTyp(), 7) << "the object type less one: the bus type code";
}

// Write spreads the constructor values, the setters and the links over the record's Param fields,
// and chains the extra links as further records.
TEST(TEtsObjekt, WritesItsValuesAndLinksIntoItsRecordAndChain) {
    TFakeMainWindow main;
    auto o = Objekt(main, 5);
    o->SetParameterWert(3);
    o->SetEtsDeviceId(77);
    o->SetPosId(33);
    o->AddSubGroupLink(7, 0x0801, false);
    o->AddSubGroupLink(8, 0x0802, false);
    o->AddSubGroupLink(9, 0x0803, false);
    TDatenStruktur *record = main.GetDatenSatz(1, 2, 5);
    o->Write(*record);

    EXPECT_EQ(record->Typ, 806);
    EXPECT_EQ(record->Param1, 33);
    // The parameter value 3 is stored twice, in Param3 and in Param17.
    EXPECT_EQ(record->Param3, 3);
    EXPECT_EQ(record->Param17, 3);
    EXPECT_EQ(record->Param4, 33);
    EXPECT_EQ(record->Param5, 77);
    EXPECT_EQ(record->Param6, 44);
    EXPECT_EQ(record->Param7, 66);
    EXPECT_EQ(record->Param8, 8);
    EXPECT_EQ(record->Param9, 11);
    EXPECT_EQ(record->Param10, 22);
    EXPECT_EQ(record->Param11, 0);
    EXPECT_EQ(record->Param12, 2);
    EXPECT_EQ(record->Param16, 55);
    // Only the first link lives in the object's own record, as sub group id in Param14 and word in
    // Param15.
    EXPECT_EQ(record->Param14, 7);
    EXPECT_EQ(record->Param15, 0x0801);
    // The further links hang under the object as chained records.
    const TDatenStruktur *second = main.FindDatenSatz(1, record->Next);
    ASSERT_NE(second, nullptr);
    // Chained records are of TypNebenDatensatz and name the object's handle 5 as parent.
    EXPECT_EQ(second->Typ, TDataBasis::TypNebenDatensatz);
    EXPECT_EQ(second->Parent, 5);
    EXPECT_EQ(second->Param14, 8);
    const TDatenStruktur *third = main.FindDatenSatz(1, second->Next);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Param14, 9);
    EXPECT_EQ(third->Param15, 0x0803);
    // Next 0 ends the chain: the object record plus two chained ones make three records for three
    // links.
    EXPECT_EQ(third->Next, 0);
    EXPECT_EQ(main.DatenSatzCount(), 3);

    // Written again with the same links: the chain is overwritten in place.
    const int secondHandle = record->Next;
    o->Write(*record);
    // Writing the same links again reuses the existing chained handles instead of creating new
    // records.
    EXPECT_EQ(record->Next, secondHandle);
    EXPECT_EQ(main.DatenSatzCount(), 3);

    // Fewer links: the chain is cut behind the last one (1129).
    o->DeleteSubGroupLink(8);
    o->DeleteSubGroupLink(9);
    o->Write(*record);
    // With one link left, no chained record is needed, so Next is cleared and the count falls back
    // to the object record alone.
    EXPECT_EQ(record->Next, 0);
    EXPECT_EQ(main.DatenSatzCount(), 1);
    o->ClearAllSubGroupLink();
    o->Write(*record);
    // With no links, the link fields are zeroed, not left holding the last written link.
    EXPECT_EQ(record->Param14, 0);
    EXPECT_EQ(record->Param15, 0);
}

TEST(TEtsObjekt, ALinkWithoutARecordIsReportedNotLost) {
    TFakeMainWindow main;
    // Message boxes raised while boxes is alive are collected in boxes.Boxes() for the checks
    // below.
    TMessageBoxRecorder boxes;
    // Without the handle table no chained record can be made.
    TEtsObjekt o(main.Handle(), 1, 2, "Objekt", 11, 22, 33, 44, 55, 66, 0, 8, 2, 0, 5);
    o.AddSubGroupLink(7, 0x0801, false);
    o.AddSubGroupLink(8, 0x0802, false);
    TDatenStruktur *record = main.GetDatenSatz(1, 2, 5);
    o.Write(*record);
    EXPECT_EQ(record->Param14, 7);
    // The second link cannot get a chained record, so Next stays 0 while the first link is still
    // written.
    EXPECT_EQ(record->Next, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "TObjektBasis::Write");
    // Only the presence of 2050 in the text is checked, not the rest of the wording.
    EXPECT_NE(boxes.Boxes()[0].text.find("2050"), AnsiString::npos);
    EXPECT_EQ(o.GetSubGroupLinks().size(), 2u) << "the object keeps both";
}

TEST(TEtsObjekt, LoadsWhatItWrote) {
    TFakeMainWindow main;
    auto o = Objekt(main, 5);
    o->SetParameterWert(4);
    o->AddSubGroupLink(7, 0x0801, false);
    o->AddSubGroupLink(8, 0x0802, false);
    TDatenStruktur *record = main.GetDatenSatz(1, 2, 5);
    o->Write(*record);

    // Every value starts at -1 or 0, so each getter below passes only if InitFromDB took it from
    // the record.
    TEtsObjekt loaded(main.Handle(), 1, 2, "", -1, -1, -1, -1, -1, -1, 0, 0, 1, 0, 5);
    // InitFromDB reads a copy, so the record held by the fake window stays exactly as Write left
    // it.
    TDatenStruktur copy = *record;
    loaded.InitFromDB(copy);
    EXPECT_EQ(loaded.GetCommObjectId(), 11);
    EXPECT_EQ(loaded.GetDeviceObjectId(), 22);
    EXPECT_EQ(loaded.GetObjectNumber(), 33);
    EXPECT_EQ(loaded.GetReference(), 44);
    EXPECT_EQ(loaded.GetParameterId(), 55);
    EXPECT_EQ(loaded.GetFlags(), 66);
    EXPECT_EQ(loaded.GetObjectType(), 8);
    EXPECT_EQ(loaded.GetDirection(), 2);
    EXPECT_EQ(loaded.GetParameterWert(), 4);
    // The chained second link is read back too, in the same order as written.
    EXPECT_EQ(loaded.GetSubGroupLinks(), o->GetSubGroupLinks());
}

TEST(TEtsObjekt, TheLinksAreReadFromTheRecordChain) {
    // One link field of a record: sub-group id and word.
    struct TGlied {
        int32_t Id;
        int32_t Wort;
        int Next;
    };
    struct TFall {
        const char *Name;
        std::vector<TGlied> Kette; // the object's record (handle 5), then 6, 7, ...
        std::vector<Link> Links;
    };
    // The first case chains 5 to 6 and back to 5, so the reader must stop at a repeated handle;
    // the second has id 0 links with words, and its final record with id 0 and word 0 yields no
    // link.
    const TFall faelle[] = {
        {"a looping chain is read once", {{7, 0, 6}, {8, 0, 5}}, {{7, 0}, {8, 0}}},
        // A reconstruction reads only the words of an object's links from the panel.
        {"a word without a sub group is a link to convert",
         {{0, 0x0801, 6}, {0, 0x0802, 7}, {0, 0, 0}},
         {{0, 0x0801}, {0, 0x0802}}},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        TFakeMainWindow main;
        std::vector<TDatenStruktur> records;
        for (size_t i = 0; i < f.Kette.size(); ++i) {
            const int handle = 5 + static_cast<int>(i);
            // Record i gets handle 5 + i; the first is the object itself with type 806 and parent
            // 2, the rest are chained records under 5.
            TDatenStruktur r = Satz(handle, i == 0 ? 806 : TDataBasis::TypNebenDatensatz,
                                    i == 0 ? 2 : 5, f.Kette[i].Next);
            r.Param14 = f.Kette[i].Id;
            r.Param15 = f.Kette[i].Wort;
            main.AddDatenSatz(r);
            records.push_back(r);
        }
        TEtsObjekt o(main.Handle(), 1, 2, "", -1, -1, -1, -1, -1, -1, 0, 0, 1, 0, 5);
        // Only the object's own record is passed; the other links must be reached through Next and
        // the window's records.
        o.InitFromDB(records.front());
        EXPECT_EQ(o.GetSubGroupLinks(), f.Links);
    }
}

// A main window that knows the words of some sub groups (message 1149) and answers 0 for
// every other sub group.
class TWortFenster : public TMessageTarget {
public:
    // Worte maps sub group ids to the word answered; Gefragt lists every id asked for, in order.
    std::map<long, int> Worte;
    std::vector<long> Gefragt;
    HWND Handle() const { return FRegistration.Handle(); }
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != AzMsg::GetGrpAdrNrAsZahl::Id)
            return 0;
        return AzMsg::Answer<AzMsg::GetGrpAdrNrAsZahl>(wParam, lParam, [&](const auto &m) {
            Gefragt.push_back(m.Wert);
            const auto it = Worte.find(m.Wert);
            // An unknown id, or a request without an output pointer, answers 0 and writes nothing.
            if (it == Worte.end() || !m.Out)
                return LRESULT{0};
            *m.Out = it->second;
            return LRESULT{1};
        });
    }

private:
    TMessageTargetRegistration FRegistration{this};
};

TEST(TObjektBasis, EachLinkTakesItsWordAnewFromTheMainWindow) {
    TWortFenster fenster;
    // Both ids are known, so every link gets a new word.
    fenster.Worte = {{7, 0x0A05}, {9, 0x0102}};
    TEtsObjekt o(fenster.Handle(), 1, 2, "Objekt", 11, 22, 33, 44, 55, 66, 0, 1, 2, 0, 5);
    o.AddSubGroupLink(7, 0x0801, false);
    o.AddSubGroupLink(9, 0x0802, false);
    AnsiString detail = "vorher";
    // Success leaves detail as it was, which the starting text makes visible.
    EXPECT_TRUE(o.UpdateAssociatedAddress(detail));
    EXPECT_EQ(o.GetSubGroupLinks(), (std::vector<Link>{{7, 0x0A05}, {9, 0x0102}}));
    EXPECT_EQ(detail, "vorher");
    // The window is asked once for each link, in link order.
    EXPECT_EQ(fenster.Gefragt, (std::vector<long>{7, 9}));
}

TEST(TObjektBasis, AnUnknownSubGroupKeepsItsWordAndIsNamedInTheDetail) {
    TWortFenster fenster;
    fenster.Worte = {{9, 0x0102}};
    TEtsObjekt o(fenster.Handle(), 1, 2, "Objekt", 11, 22, 33, 44, 55, 66, 0, 1, 2, 0, 5);
    o.AddSubGroupLink(7, 0x0801, false);
    o.AddSubGroupLink(9, 0x0802, false);
    AnsiString detail;
    // An unknown sub group makes the result false, yet the update goes on with the following
    // links.
    EXPECT_FALSE(o.UpdateAssociatedAddress(detail));
    EXPECT_EQ(o.GetSubGroupLinks(), (std::vector<Link>{{7, 0x0801}, {9, 0x0102}}))
        << "the unknown link stays as it was, the next one is still renewed";
    // detail starts empty, so it holds exactly the appended line, beginning with a newline.
    EXPECT_EQ(detail, "\nSubGroupId not found: 7");
}

// A main window that gives the texts of some sub groups (message 1148) and notes the selection
// asked for (1153) and the views' refresh (1126) in the order they came.
class TTextFenster : public TMessageTarget {
public:
    // Texte maps sub group ids to address texts; Eingang logs the selection request and each
    // refresh with its column and row in arrival order; Auswahl holds the object named by the
    // selection request.
    std::map<long, AnsiString> Texte;
    std::vector<std::string> Eingang;
    TDataBasis *Auswahl = nullptr;
    HWND Handle() const { return FRegistration.Handle(); }
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == AzMsg::GetGrpAdrNr::Id)
            return AzMsg::Answer<AzMsg::GetGrpAdrNr>(wParam, lParam, [&](const auto &m) {
                const auto it = Texte.find(m.Wert);
                if (it == Texte.end() || !m.Out)
                    return LRESULT{0};
                *m.Out = it->second;
                return LRESULT{1};
            });
        if (msg == AzMsg::OpenDlgGrpAdrToObject::Id) {
            Auswahl = AzMsg::OpenDlgGrpAdrToObject::Decode(wParam, lParam).Object;
            Eingang.push_back("1153");
            // The selection request is answered 1 after the object it carries is stored.
            return 1;
        }
        if (msg == AzMsg::AktualisiereAnsicht::Id) {
            const auto m = AzMsg::AktualisiereAnsicht::Decode(wParam, lParam);
            // The refresh is logged with the column and row of the cell to activate.
            Eingang.push_back("1126 " + std::to_string(m.Col) + " " + std::to_string(m.Row));
        }
        return 0;
    }

private:
    TMessageTargetRegistration FRegistration{this};
};

// The grid of a communication object lists its addresses, one a row in link order (a sub group
// the main window does not know by its stored word), and its first row's button asks for the
// selection, then for the views to show the object anew with that cell active.
TEST(TObjektBasis, TheGridListsTheLinksAndItsButtonAsksForTheSelection) {
    TTextFenster fenster;
    // No text is given for 9, so its row must fall back to the stored word.
    fenster.Texte = {{7, "2/0/1"}, {11, "3/0/1"}};
    TEtsObjekt o(fenster.Handle(), 1, 2, "Objekt", 11, 22, 33, 44, 55, 66, 0, 1, 2, 0, 5);
    TDrawGridSE grid;
    struct TZeile {
        TCell::TEnumCellKind Art;
        AnsiString Titel, Wert;
        bool operator==(const TZeile &) const = default;
    };
    // zeilen reads each row as the kind of the value cell, the title in column 0 and the value in
    // column 1.
    const auto zeilen = [&] {
        std::vector<TZeile> out;
        for (int r = 0; r < grid.RowCount(); ++r)
            out.push_back({grid.Cells(1, r).Kind, grid.Cells(0, r).Text, grid.Cells(1, r).Text});
        return out;
    };
    o.BuildInfoWindow(&grid, nullptr, false, -1, -1);
    EXPECT_EQ(zeilen(), (std::vector<TZeile>{{TCell::ckEllipse, SprText(9141), ""}}))
        << "the button is there without a link";

    o.AddSubGroupLink(7, 0x1001, false);
    o.AddSubGroupLink(9, 0x0A05, false);
    o.AddSubGroupLink(11, 0x1801, false);
    o.BuildInfoWindow(&grid, nullptr, false, -1, -1);
    // Only the first row carries the button and the title; the other links follow as plain text
    // rows in link order.
    EXPECT_EQ(zeilen(), (std::vector<TZeile>{{TCell::ckEllipse, SprText(9141), "2/0/1"},
                                             {TCell::ckText, "", "1/2/5"},
                                             {TCell::ckText, "", "3/0/1"}}));
    for (int r = 0; r < grid.RowCount(); ++r)
        EXPECT_EQ(grid.Cells(1, r).Data, &o);
    // Building the grid sends neither the selection request nor a refresh.
    EXPECT_TRUE(fenster.Eingang.empty());

    ASSERT_NE(grid.ActivateCell(1, 0), nullptr);
    grid.ClickEllipsis();
    // The selection request arrives during the click itself, naming this object.
    EXPECT_EQ(fenster.Auswahl, &o);
    DeliverPostedMessages();
    // The refresh comes only once posted messages are delivered, after the selection request, for
    // column 1 and row 0 of the clicked cell.
    EXPECT_EQ(fenster.Eingang, (std::vector<std::string>{"1153", "1126 1 0"}));
}

} // namespace
