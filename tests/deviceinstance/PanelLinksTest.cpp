// The panel's own link rules: a detector input's group address belongs to it alone, a
// single-address object has its address replaced after a question (and keeps it when the new
// one is refused), the bus tool's link event is checked against what the object may carry,
// and unlinking what the bus tool does not know still clears the tables.
#include "BusToolHaeltKonfiguration.h"
#include "PanelBaumTest.h"
#include "Projektbild.h"

#include "foundation/SprTexte.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/win/CursorHourGlass.h"

#include <algorithm>
#include <optional>

namespace {

class PanelLinks : public TPanelFixture {
protected:
    PanelLinks() {
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(Device->CreateAzMelder(Dienste.GetHandle(), Bereich(1), true, 3));
        Eins = Db().AddGroupAddress(1, 0, 1, "Eins");
        Zwei = Db().AddGroupAddress(1, 0, 2, "Zwei");
        EXPECT_TRUE(Device->GetGrpAdrFromServer());
        Melder1 = Device->GetObjectFromObjectNr(0);
        Melder2 = Device->GetObjectFromObjectNr(1);
        EXPECT_NE(Melder1, nullptr);
        EXPECT_NE(Melder2, nullptr);
        Boxes.Clear();
    }
    static std::vector<long> Ids(const TEtsObjekt *object) {
        std::vector<long> ids;
        for (const auto &l : object->GetSubGroupLinks())
            ids.push_back(l.SubGroupId);
        return ids;
    }
    // The sub groups the bus tool links to the object, in id order.
    std::vector<long> ProjektIds(const TEtsObjekt *object) {
        std::vector<long> ids;
        for (const int32_t id : {Eins, Zwei})
            if (Db().LinkId(static_cast<int32_t>(object->GetDeviceObjectId()), id))
                ids.push_back(id);
        return ids;
    }
    // The words of the addresses the bus tool has the object send on.
    std::vector<int> Sendend(const TEtsObjekt *object) {
        std::vector<int> worte;
        for (const TLinkRow &l : Db().Links(Panel()))
            if (l.objectNumber == object->GetObjectNumber() && l.sending)
                worte.push_back(l.groupAddress);
        return worte;
    }
    std::list<int> MelderListe() {
        std::list<int> out;
        Device->GetGrpAdrUsedFromMelder(out);
        out.sort();
        return out;
    }
    std::vector<AnsiString> BoxTexte() {
        std::vector<AnsiString> out;
        for (const auto &b : Boxes.Boxes())
            out.push_back(b.text);
        return out;
    }
    int32_t Eins = 0, Zwei = 0;
    TEtsObjekt *Melder1 = nullptr;
    TEtsObjekt *Melder2 = nullptr;
};

const AnsiString kFrage =
    "Soll die Gruppenadresse 1/0/1 durch die Gruppenadresse 1/0/2 ersetzt werden?";

TEST_F(PanelLinks, LinkToSubGroupTable) {
    struct TFall {
        const char *Name;
        bool Einzeln;               // the object may carry one address
        bool VorherEins;            // it is linked to Eins before
        bool ZweiVonMelder2;        // detector 2's input uses Zwei
        std::optional<int> Antwort; // to the replacement question
        std::optional<int> CoLink;  // the bus tool's refusal of the new link
        bool Ergebnis;
        // The object's links afterwards (Eins 1, Zwei 2), in their order: the first is the one
        // the bus tool has it send on.
        std::vector<long> Danach;
        std::vector<AnsiString> Boxen;
        int CoLinkMal = 1; // how many links in a row the bus tool refuses
    };
    const TFall faelle[] = {
        {"new", false, false, false, {}, {}, true, {2}, {}},
        // The address linked last sends, and comes first.
        {"second", false, true, false, {}, {}, true, {2, 1}, {}},
        {"detector's", false, false, true, {}, {}, false, {}, {SprText(11094)}},
        {"link failed", false, false, false, {}, -1, false, {}, {SprText(9044)}},
        {"wrong type", false, true, false, {}, -2, false, {1}, {SprText(9067)}},
        {"replace cancel", true, true, false, IDCANCEL, {}, false, {1}, {kFrage}},
        {"replace ok", true, true, false, IDOK, {}, true, {2}, {kFrage}},
        {"replace ok refused", true, true, false, IDOK, -2, false, {1}, {kFrage, SprText(9067)}},
        // The replaced address refused back too: the object keeps none, as the bus tool.
        {"replace ok refused twice",
         true,
         true,
         false,
         IDOK,
         -2,
         false,
         {},
         {kFrage, SprText(9067), SprText(9067)},
         2},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        // Every case from no links.
        for (TEtsObjekt *o : {Melder1, Melder2})
            for (long id : Ids(o))
                ASSERT_TRUE(Device->UnLinkFromSubGroup(id, o->GetDeviceObjectId()));
        Melder1->SetNumberSelectableGrpAdr(f.Einzeln ? 1 : 255);
        if (f.VorherEins) {
            ASSERT_TRUE(Device->LinkToSubGroup(Eins, Melder1->GetHandle(), true));
        }
        if (f.ZweiVonMelder2) {
            ASSERT_TRUE(Device->LinkToSubGroup(Zwei, Melder2->GetHandle(), true));
        }
        const long neu = Zwei;
        Boxes.Clear();
        if (f.Antwort)
            Boxes.Answer(*f.Antwort);
        if (f.CoLink)
            Db().InjectFailure("CoLinkObjectToSubGroup", f.CoLinkMal, *f.CoLink);
        TCursorRecorder cursor;
        EXPECT_EQ(Device->LinkToSubGroup(neu, Melder1->GetHandle(), true), f.Ergebnis);
        Db().ClearFailures();
        std::vector<long> danach;
        for (long id : f.Danach)
            danach.push_back(id == 1 ? Eins : Zwei);
        EXPECT_EQ(Ids(Melder1), danach);
        std::vector<long> sortiert = danach;
        std::sort(sortiert.begin(), sortiert.end());
        EXPECT_EQ(ProjektIds(Melder1), sortiert) << "the bus tool holds the same";
        std::vector<int> sendend;
        if (!danach.empty())
            sendend.push_back(danach.front() == Eins ? 0x0801 : 0x0802);
        EXPECT_EQ(Sendend(Melder1), sendend) << "the first sends, in the bus tool too";
        EXPECT_EQ(BoxTexte(), f.Boxen);
        // Detector 1's addresses are the detectors' (and detector 2's, when it has one).
        std::list<int> liste(danach.begin(), danach.end());
        if (f.ZweiVonMelder2)
            liste.push_back(Zwei);
        liste.sort();
        EXPECT_EQ(MelderListe(), liste);
        EXPECT_EQ(GetScreenCursor(), crDefault);
        EXPECT_EQ(Device->GetDatenSatz(Melder1)->Param14, danach.empty() ? 0 : danach.front());
    }
}

TEST_F(PanelLinks, ASubGroupHeldAlreadyIsTrueWithoutABusToolCall) {
    ASSERT_TRUE(Device->AddEtsObjectByDisplayOrder(1599, 1, -100, Root(), false));
    TEtsObjekt *reset = Device->GetObjectFromObjectNr(225);
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, reset->GetHandle(), true));
    Db().InjectFailure("CoLinkObjectToSubGroup", 1, -1);
    EXPECT_TRUE(Device->LinkToSubGroup(Eins, reset->GetHandle(), true));
    EXPECT_EQ(Ids(reset), std::vector<long>{Eins});
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_EQ(Db().Failures().size(), 1u) << "the bus tool was not called";
    EXPECT_TRUE(MelderListe().empty()) << "not a detector's input";
}

TEST_F(PanelLinks, LinkToSubGroupChecksItsPartners) {
    EXPECT_FALSE(Device->LinkToSubGroup(Eins, 987654, true));
    EXPECT_FALSE(Device->LinkToSubGroup(987654, Melder1->GetHandle(), true));
    EXPECT_FALSE(Device->LinkToSubGroup(Eins, Root()->GetHandle(), true));
    EXPECT_EQ(BoxTexte(), (std::vector<AnsiString>{"Object not found.\nAbort function",
                                                   "Group Address not found.\nAbort function",
                                                   "Invalid DataPointer"}));
}

TEST_F(PanelLinks, LinkAzObjToEtsSubGroupTruthTable) {
    struct TFall {
        int M;
        std::vector<uint16_t> Worte; // the object's links before (by word)
        bool AndererMelderHatEins;
        int Ergebnis;
    };
    constexpr uint16_t kEins = 0x0801, kZwei = 0x0802;
    const TFall faelle[] = {
        {255, {}, false, 1},    {2, {kEins, kZwei}, false, 1},
        {1, {}, false, 1},      {2, {kEins, kZwei, 3}, false, 0},
        {0, {kZwei}, false, 0}, {1, {kEins, kZwei}, false, 0},
        {1, {kZwei}, false, 0}, {1, {kEins}, false, 1},
        {1, {kEins}, true, 0},  {255, {kEins}, true, 1},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.M << " " << f.Worte.size());
        Melder1->ClearAllSubGroupLink();
        Melder2->ClearAllSubGroupLink();
        Melder1->SetNumberSelectableGrpAdr(f.M);
        long id = 100;
        for (uint16_t w : f.Worte)
            Melder1->AddSubGroupLink(w == kEins ? Eins : w == kZwei ? Zwei : ++id, w, false);
        if (f.AndererMelderHatEins)
            Melder2->AddSubGroupLink(Eins, kEins, false);
        EXPECT_EQ(Device->LinkAzObjToEtsSubGroup(Melder1, Eins), f.Ergebnis);
    }
    EXPECT_EQ(Device->LinkAzObjToEtsSubGroup(nullptr, Eins), 0);
    EXPECT_EQ(Device->LinkAzObjToEtsSubGroup(Root(), Eins), 0);
    EXPECT_EQ(Device->LinkAzObjToEtsSubGroup(Melder1, 987654), 0);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

TEST_F(PanelLinks, UnlinkingALinkTheBusToolDoesNotKnowIsTrue) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Melder1->GetHandle(), true));
    ASSERT_TRUE(Db().Unlink(Melder1->GetDeviceObjectId(), Eins));
    EXPECT_TRUE(Device->UnLinkFromSubGroup(Eins, Melder1->GetDeviceObjectId()));
    EXPECT_TRUE(Ids(Melder1).empty());
    EXPECT_EQ(Device->GetDatenSatz(Melder1)->Param14, 0);
}

TEST_F(PanelLinks, UnlinkingFreesTheDetectorsAddress) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Melder1->GetHandle(), true));
    EXPECT_EQ(MelderListe(), std::list<int>{Eins});
    EXPECT_TRUE(Device->UnLinkFromSubGroup(Eins, Melder1->GetDeviceObjectId()));
    EXPECT_TRUE(MelderListe().empty());
    EXPECT_TRUE(ProjektIds(Melder1).empty());
    // Refused by the bus tool: false, the tables still drop it.
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Melder1->GetHandle(), true));
    Db().InjectFailure("CoUnlinkObjectFromSubGroup", 1);
    EXPECT_FALSE(Device->UnLinkFromSubGroup(Eins, Melder1->GetDeviceObjectId()));
    EXPECT_TRUE(Ids(Melder1).empty());
    EXPECT_EQ(ProjektIds(Melder1), std::vector<long>{Eins});
}

// The fire alarm's object linked to three addresses, the one linked last (1/0/3) sending, is
// dropped from it through the dialog and through the object's message while the bus tool
// refuses to make the next one (1/0/2) sending: its one link call, after the unlink. The unlink
// was done: the object, its record and the block stored then lack the address, and 1/0/2 stays
// first. The project is that of the same drop unrefused but that the bus tool sends on none of
// the object's addresses, which is the one difference between block and bus tool. The message
// answers false after the refused link's box (the dialog, which fails only where a new link
// failed, answers true), and the device asks the main window to mark it; the one operation,
// which the marked device's next load makes, makes 1/0/2 sending: project and block are then
// those of the drop unrefused. The refusal is of exactly the re-send: the drop's last link.
TEST_F(PanelLinks, ARefusedSendingOfTheNextAddressFailsTheUnlinkButKeepsWhatItDid) {
    const int32_t drei = Db().AddGroupAddress(1, 0, 3, "Drei");
    ASSERT_TRUE(Device->GetGrpAdrFromServer());
    TEtsObjekt *feuer = Device->GetObjectFromObjectNr(201);
    ASSERT_NE(feuer, nullptr);
    ASSERT_GE(feuer->GetNumberSelectableGrpAdr(), 3);
    for (const int32_t id : {Eins, Zwei, drei})
        ASSERT_TRUE(Device->LinkToSubGroup(id, feuer->GetHandle(), true));
    ASSERT_EQ(Ids(feuer), (std::vector<long>{drei, Zwei, Eins}));
    // The bus tool holds the configuration (the fixture's detectors 5 and 6 included).
    ASSERT_TRUE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
    ASSERT_TRUE(Device->WriteBlob());
    ASSERT_TRUE(BusToolHaeltKonfiguration(Dienste.Project().File(), Panel()));
    const std::vector<TObjektBasis::RecGrpAdrId> links = feuer->GetSubGroupLinks();
    const std::unique_ptr<TProjectSnapshot> anfang = Db().TakeSnapshot();
    // The project and the object as they were before the drop.
    const auto zurueck = [&] {
        Db().Restore(*anfang);
        feuer->ClearAllSubGroupLink();
        for (const TObjektBasis::RecGrpAdrId &l : links)
            feuer->AddSubGroupLink(l.SubGroupId, l.GrpAdr, false);
        feuer->Write(*Device->GetDatenSatz(feuer));
    };
    const auto block = [&] { return Db().ReadDataBlock(Panel()).value_or(std::vector<uint8_t>{}); };

    for (const bool dialog : {true, false}) {
        SCOPED_TRACE(dialog ? "dialog" : "message");
        const auto loesen = [&] {
            if (!dialog)
                return AzMsg::Send(Dienste.GetHandle(), AzMsg::UnLinkFromSubGroup{
                                                            drei, feuer->GetDeviceObjectId()}) != 0;
            Dienste.Dialoge.SelGrpAddrSkript = [&](std::vector<TObjektBasis::RecGrpAdrId> &l) {
                l = {{Zwei, 0x0802}, {Eins, 0x0801}};
                return 1;
            };
            return Device->OpenDlgGrpAdrToObject(feuer);
        };
        // The drop unrefused, its links counted: the re-send is its last.
        zurueck();
        constexpr int64_t kViele = 1000000;
        Db().InjectFailure("CoLinkObjectToSubGroup", 1, -1, kViele);
        ASSERT_TRUE(loesen());
        const int64_t links = kViele - Db().Failures().at(0).passes;
        Db().ClearFailures();
        ASSERT_GT(links, 0);
        ASSERT_TRUE(Device->WriteBlob());
        const std::string soll = Projektbild(Db());
        const std::vector<uint8_t> sollBlock = block();
        ASSERT_NE(soll.find("-> 1/0/2, sending\n"), std::string::npos) << soll;

        zurueck();
        Boxes.Clear();
        Dienste.ClearCalls();
        Db().InjectFailure("CoLinkObjectToSubGroup", 1, -1, links - 1);
        EXPECT_EQ(loesen(), dialog);
        EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
        // The bus tool sends on none of the object's addresses: the device asks to be marked,
        // so that its next event makes the bus tool hold the block.
        const auto &calls = Dienste.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(),
                             "BusToolHaeltWeniger " + std::to_string(Panel())),
                  1);
        EXPECT_EQ(BoxTexte(), std::vector<AnsiString>{SprText(9044)});
        EXPECT_EQ(Ids(feuer), (std::vector<long>{Zwei, Eins}));
        EXPECT_EQ(Device->GetDatenSatz(feuer)->Param14, Zwei) << "first in the record";
        ASSERT_TRUE(Device->WriteBlob());
        std::string ohneSenden = soll;
        ohneSenden.replace(ohneSenden.find("-> 1/0/2, sending\n"), 18, "-> 1/0/2\n");
        EXPECT_EQ(Projektbild(Db()), ohneSenden);
        EXPECT_TRUE(block() == sollBlock);
        EXPECT_EQ(BusToolUnterschiede(Dienste.Project().File(), Panel()),
                  std::vector<std::string>{"object 201: the configuration sends on 1/0/2, the "
                                           "bus tool on {}"});
        // A load takes the bus tool's links, none of which sends: the object's first stays.
        ASSERT_TRUE(Device->GetDataFromServer(0, false));
        ASSERT_TRUE(Device->UpdateObjectAssociations());
        feuer = Device->GetObjectFromObjectNr(201);
        ASSERT_NE(feuer, nullptr);
        EXPECT_EQ(Ids(feuer), (std::vector<long>{Zwei, Eins}));

        ASSERT_TRUE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
        EXPECT_EQ(Ids(feuer), (std::vector<long>{Zwei, Eins}));
        EXPECT_EQ(Projektbild(Db()), soll);
        EXPECT_TRUE(block() == sollBlock);
    }
}

} // namespace
