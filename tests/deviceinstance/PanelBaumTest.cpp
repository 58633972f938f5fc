// The panel's default tree and the parts that follow the configuration variant: objects by
// type, detector numbers, names, positions, the status bar, the device parameters and the bus
// objects that the bus tool switched on.
#include "PanelBaumTest.h"

#include "foundation/SprTexte.h"
#include "objectmodel/TAzAnzeige.h"
#include "platform/grid/TDrawGridSE.h"
#include "platform/win/Messages.h"

#include <set>

namespace {

// One configuration case: the variant word, the areas it keeps and the detector numbers it keeps,
// compared in order with MelderNummern.
struct TVariantenFall {
    uint32_t Variante;
    std::vector<int> Bereiche; // the security and arming areas that exist
    std::vector<int> Melder;   // detector numbers (0: the wired input)
};

// Parameterised fixture; each case below checks the tree of one variant word.
class NeuesPanel : public TPanelFixture, public ::testing::WithParamInterface<TVariantenFall> {};

TEST_P(NeuesPanel, HasTheTreeOfItsVariant) {
    const TVariantenFall &fall = GetParam();
    // Only words other than the default are applied here; applying one must return 1.
    if (fall.Variante != TAzSystem::DefaultVarianteAz) {
        EXPECT_EQ(VarianteAnwenden(fall.Variante), 1);
        EXPECT_FALSE(Dienste.KeepCellEditor) << "the flag holds only while the variant changes";
    }
    const int k = static_cast<int>(fall.Bereiche.size());
    // These types are present once in every variant, with 6146 twice; the per-area counts are
    // added below.
    std::map<int, int> erwartet = {{105, 1},  {6121, 1}, {6122, 1}, {6123, 1}, {6125, 1},
                                   {6126, 1}, {6131, 1}, {6139, 1}, {6140, 1}, {6141, 1},
                                   {6142, 1}, {6144, 1}, {6145, 1}, {6146, 2}, {6147, 1}};
    // Each area n adds one object of type 6126+n and one of 6131+n, so areas {1, 2} add 6127,
    // 6128, 6132 and 6133.
    for (int n : fall.Bereiche) {
        erwartet[6126 + n] = 1;
        erwartet[6131 + n] = 1;
    }
    // Types 6136 and 6137 appear once per area and not at all when there is no area.
    if (k > 0) {
        erwartet[6136] = k;
        erwartet[6137] = k;
    }
    // 6138 counts two plus one per area, and 6143 two plus at most two more. Four areas give 6 and
    // 4; no area gives 2 and 2.
    erwartet[6138] = 2 + k;
    erwartet[6143] = 2 + std::min(k, 2);
    // There is one object of type 6124 per detector, the wired input included.
    erwartet[6124] = static_cast<int>(fall.Melder.size());
    EXPECT_EQ(AnzahlNachTyp(), erwartet);
    EXPECT_EQ(MelderNummern(), fall.Melder);

    const int count = static_cast<int>(fall.Melder.size());
    EXPECT_EQ(Device->GetAnzahlMelder(), count);
    // The status bar counts the numbered detectors: the wired input only where it is there.
    const int nummeriert =
        count - static_cast<int>(std::count(fall.Melder.begin(), fall.Melder.end(), 0));
    // Panel 2 shows the numbered detectors and panel 3 what is left of 160: {0, 1, 2, 3, 4} gives
    // 4 and 156, and {1, 2} gives 2 and 158.
    EXPECT_EQ(Dienste.StatusPanels()[2], std::to_string(nummeriert));
    EXPECT_EQ(Dienste.StatusPanels()[3], std::to_string(160 - nummeriert));

    // Every detector's bus objects are switched on by its own parameter with its area code.
    for (TAzMelder *m : Alle<TAzMelder>(6124)) {
        const int n = m->GetMelderNr();
        const int kind = m->GetMelderBereich();
        // Area kind 0 gives code 5, kind 1 gives 6, kind 2 gives 1, and any higher kind gives the
        // kind minus 2, so kind 4 gives 2.
        const int code = kind == 0 ? 5 : kind == 1 ? 6 : kind == 2 ? 1 : kind - 2;
        // Detector n's parameter id is 10 times n, so detector 3 uses 30; the wired input uses
        // 1593.
        EXPECT_EQ(Parameter(n == 0 ? 1593 : 10 * n), code) << "detector " << n;
    }
    // Only in a case without the wired input must its parameter be 0.
    if (std::find(fall.Melder.begin(), fall.Melder.end(), 0) == fall.Melder.end()) {
        EXPECT_EQ(Parameter(1593), 0) << "no wired input, its objects are off";
    }
    // The arming areas' objects are on exactly for the areas there.
    for (int n = 1; n <= 4; ++n) {
        const bool da =
            std::find(fall.Bereiche.begin(), fall.Bereiche.end(), n) != fall.Bereiche.end();
        EXPECT_EQ(Parameter(1650 + 100 * (n - 1)), da ? 1 : 0) << "area " << n;
        EXPECT_EQ(Parameter(1660 + 100 * (n - 1)), da ? 1 : 0) << "area " << n;
        EXPECT_EQ(Parameter(5300 + 100 * (n - 1)), da ? 1 : 0) << "area " << n;
    }
    // What the tree holds is what the bus tool switched on.
    EXPECT_EQ(BusObjektNummern(), AktiveObjekte());
    EXPECT_FALSE(AktiveObjekte().empty());
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// Four cases: 0x11330000 with areas 1 and 2, word 0 with no area and no wired input, one area with
// four detectors, and four areas with seven detectors.
INSTANTIATE_TEST_SUITE_P(
    Varianten, NeuesPanel,
    ::testing::Values(TVariantenFall{0x11330000, {1, 2}, {0, 1, 2, 3, 4}},
                      TVariantenFall{0, {}, {1, 2}}, TVariantenFall{0x11000000, {1}, {0, 1, 2, 3}},
                      TVariantenFall{0x11111111, {1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}}));

class PanelBaum : public TPanelFixture {};

TEST_F(PanelBaum, NamesAndPositionsOfTheDefaultTree) {
    // One expected row: the object's type, its name text, its position and its parent's type.
    struct TZeile {
        int Typ;
        AnsiString Name;
        int PosId;
        int ParentTyp;
    };
    const std::vector<TZeile> zeilen = {
        {6121, SprText(11300), 6, 105},  {6122, SprText(11314), 2, 105},
        {6131, SprText(11312), 3, 105},  {6139, SprText(11310), 4, 105},
        {6142, SprText(11311), 5, 105},  {6144, SprText(11313), 7, 105},
        {6147, SprText(11299), 8, 105},  {6123, SprText(11326), 1, 6122},
        {6125, SprText(11327), 2, 6122}, {6126, SprText(11315), 4, 6122},
        {6127, SprText(11322), 5, 6122}, {6128, SprText(11323), 6, 6122},
        {6132, SprText(11316), 1, 6131}, {6133, SprText(11317), 2, 6131},
        {6140, SprText(11293), 8, 6139}, {6141, SprText(11302), 9, 6139},
        {6145, SprText(11301), 1, 6144},
    };
    for (const TZeile &z : zeilen) {
        // Names the type in every failure of this row.
        SCOPED_TRACE(z.Typ);
        TDataBasis *o = Erstes(z.Typ);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(RecordName(o), z.Name);
        EXPECT_EQ(o->GetPosId(), z.PosId);
        // The parent is found by handle and checked by type, not by pointer.
        TDataBasis *parent = Device->FindHandle(o->GetParent());
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->GetTyp(), z.ParentTyp);
    }
    EXPECT_EQ(Root()->GetName(true), "Alarmzentrale");
    // The device's cached pointer to the editable texts is the first object of type 6121.
    EXPECT_EQ(Device->GetPointerEdtitierbareTexte(), Erstes(6121));
    EXPECT_NE(Erstes(6121), nullptr);

    // Numbered objects: the text, a blank and the number.
    std::set<AnsiString> namen;
    // Bus objects are skipped, so only the tree's own objects are named here.
    for (const auto &[handle, object] : Device->GetObjekte())
        if (object->GetTyp() != TEtsObjekt::Typ)
            namen.insert(RecordName(object.get()));
    // Each expected name must occur at least once; other names may be present too.
    for (const AnsiString &name :
         {SprText(11320) + " 1", SprText(11320) + " 2", SprText(11321) + " 1",
          SprText(11321) + " 2", SprText(11297) + " 1", SprText(11297) + " 2",
          SprText(11298) + " 1", SprText(11298) + " 4", SprText(11295), SprText(11296),
          SprText(11328), SprText(11329), SprText(11309), SprText(11307), SprText(11308),
          SprText(11303), SprText(11304)})
        EXPECT_TRUE(namen.count(name)) << name;

    // The detectors: numbered from 1 in creation order, the wired input at position 3.
    TAzMelder *verdrahtet = Device->GetPointerVerdrahteterMelder();
    ASSERT_NE(verdrahtet, nullptr);
    // The wired input has number 0, position 3 and the default variant word.
    EXPECT_EQ(verdrahtet->GetMelderNr(), 0);
    EXPECT_EQ(verdrahtet->GetPosId(), 3);
    EXPECT_EQ(verdrahtet->GetVarianteAz(), TAzSystem::DefaultVarianteAz);
    // Detectors 1 to 4 sit under the areas Bereich returns for 0, -1, 1 and 2, in that order.
    EXPECT_EQ(Device->GetPointerInstMelder(1)->GetParent(), Bereich(0)->GetHandle());
    EXPECT_EQ(Device->GetPointerInstMelder(2)->GetParent(), Bereich(-1)->GetHandle());
    EXPECT_EQ(Device->GetPointerInstMelder(3)->GetParent(), Bereich(1)->GetHandle());
    EXPECT_EQ(Device->GetPointerInstMelder(4)->GetParent(), Bereich(2)->GetHandle());
    EXPECT_EQ(Device->GetPointerInstMelder(4)->GetPosId(), 4);
    // No project window node and no progress dialog while the tree is built.
    EXPECT_EQ(PanelKnoten(), 0u);
    EXPECT_TRUE(Fortschritt.Aufrufe().empty());
    // Parameter 10070 holds the default variant word.
    EXPECT_EQ(Parameter(10070), static_cast<int>(TAzSystem::DefaultVarianteAz));
}

TEST_F(PanelBaum, LookupsFindTheirObjects) {
    EXPECT_EQ(Device->GetPointerInstAzSystem(), Root());
    // Folder lookups take a parent, so the same lookup under another folder gives null.
    EXPECT_EQ(Device->GetPointerInstOrdnerSB(Root()), Erstes(6122));
    EXPECT_EQ(Device->GetPointerInstOrdnerSS(Root()), Erstes(6131));
    EXPECT_EQ(Device->GetPointerInstOrdnerAlarmierung(Root()), Erstes(6139));
    EXPECT_EQ(Device->GetPointerInstOrdnerAnzeige(), Erstes(6142));
    EXPECT_EQ(Device->GetPointerInstOrdnerSB(Erstes(6131)), nullptr);
    // The arming area lookup goes by type: 6133 is in the default tree, 6134 is not, as only areas
    // 1 and 2 are there.
    EXPECT_EQ(Device->GetPointerInstScharfschaltBereich(6133), Erstes(6133));
    EXPECT_EQ(Device->GetPointerInstScharfschaltBereich(6134), nullptr);
    ASSERT_NE(Device->GetPointerInstScharfschaltungSsb(2), nullptr);
    EXPECT_EQ(Device->GetPointerInstScharfschaltungSsb(2)->GetScharfschaltBereich(), 2);
    // The switching device lookup goes by area number: area 2 has one, area 3 has none, and
    // detector 5 does not exist.
    EXPECT_EQ(Device->GetPointerInstScharfschaltungSsb(3), nullptr);
    EXPECT_EQ(Device->GetPointerInstMelder(5), nullptr);
    // Displays 0 to 3 exist under the display folder, and each reports its index as its number;
    // index 4 finds none.
    for (int index = 0; index < 4; ++index) {
        TAzAnzeige *a = Device->GetPointerInstAnzeige(Erstes(6142), index);
        ASSERT_NE(a, nullptr);
        TAzAnzeige::TEnumAnzeigeNr nr{};
        EXPECT_EQ(a->GetAnzeigeNr(nr), index);
    }
    EXPECT_EQ(Device->GetPointerInstAnzeige(Erstes(6142), 4), nullptr);
    // Without a window handle, the lookup still returns the existing editable texts.
    EXPECT_EQ(static_cast<TDataBasis *>(Device->GetPointerInstEdtitierbareTexte(nullptr, Root())),
              Erstes(6121));
}

TEST_F(PanelBaum, ApplyingTheSameVariantAgainChangesNothing) {
    // Takes all handles and the node count before the default word is applied again; both must
    // stay equal, so nothing was removed and made again.
    std::set<int> vorher;
    for (const auto &[handle, object] : Device->GetObjekte())
        vorher.insert(handle);
    const size_t knoten = Dienste.Knoten().size();
    EXPECT_EQ(VarianteAnwenden(TAzSystem::DefaultVarianteAz), 1);
    std::set<int> nachher;
    for (const auto &[handle, object] : Device->GetObjekte())
        nachher.insert(handle);
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(Dienste.Knoten().size(), knoten);
}

TEST_F(PanelBaum, DroppingAnAreaRemovesItsPartsAndAddingItBringsThemBack) {
    // Word 0x11000000 keeps only area 1 and detectors 0 to 3, so area 2's parts, its switching
    // device, display 3 and detector 4 are gone.
    ASSERT_EQ(VarianteAnwenden(0x11000000), 1);
    EXPECT_EQ(Erstes(6128), nullptr);
    EXPECT_EQ(Erstes(6133), nullptr);
    EXPECT_EQ(Device->GetPointerInstScharfschaltungSsb(2), nullptr);
    EXPECT_EQ(Device->GetPointerInstAnzeige(Erstes(6142), 3), nullptr);
    EXPECT_EQ(Device->GetPointerInstMelder(4), nullptr);
    // Both area 2 flags read false once the area is gone.
    EXPECT_FALSE(Device->GetQuittierungUeg(2));
    EXPECT_FALSE(Device->GetAlarmierungUeg(2));
    // Every record of a removed object went with it.
    for (const auto &[system, tree] : Device->GetDatenTree())
        for (const auto &[parent, record] : *tree)
            if (record.Typ != TDataBasis::TypNebenDatensatz) {
                EXPECT_NE(Device->FindHandle(record.Handle), nullptr) << record.Name;
            }
    EXPECT_EQ(BusObjektNummern(), AktiveObjekte());

    // Clears the call log so the first and last calls checked below belong to the second change.
    Dienste.ClearCalls();
    ASSERT_EQ(VarianteAnwenden(TAzSystem::DefaultVarianteAz), 1);
    EXPECT_NE(Erstes(6128), nullptr);
    EXPECT_NE(Erstes(6133), nullptr);
    EXPECT_NE(Device->GetPointerInstAnzeige(Erstes(6142), 3), nullptr);
    // Detector 4 comes back with its number.
    EXPECT_EQ(MelderNummern(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(BusObjektNummern(), AktiveObjekte());
    // Made while the user works: with their nodes, and area 2's progress dialog.
    EXPECT_NE(KnotenVon(Erstes(6128)), nullptr);
    ASSERT_FALSE(Fortschritt.Aufrufe().empty());
    EXPECT_EQ(Fortschritt.Aufrufe().front().Aktion, TDlgProgressAktion::Start);
    // Every progress dialog that was started is closed again.
    EXPECT_EQ(Fortschritt.Offen(), 0);
    // KeepCellEditor is set first and cleared last, around the whole change.
    EXPECT_EQ(Dienste.Calls().front(), "KeepCellEditor 1");
    EXPECT_EQ(Dienste.Calls().back(), "KeepCellEditor 0");
}

// The variant change through the root's own row, the device answering its requests: 0x11000000
// drops security area 2, whose detector 4 is the sabotage input of arming area 2's switching
// device. No keeps the assignment, and so the whole change is refused; Yes lets it go with the
// area.
struct TBehaltenFall {
    const char *Name;
    int Antwort; // to the question whether the assignment is to go
    // The word the root must hold afterwards: the old word when the change is refused, the new one
    // when it goes through.
    uint32_t Wort;
};

class SabotageEingangBehalten : public TPanelFixture,
                                public ::testing::WithParamInterface<TBehaltenFall> {
protected:
    // The tree: each object's handle, type, parent and name.
    std::vector<std::string> Baum() {
        // One line per object in map order, so any change of handle, type, parent or name shows.
        std::vector<std::string> out;
        for (const auto &[handle, object] : Device->GetObjekte())
            out.push_back(std::to_string(handle) + " " + std::to_string(object->GetTyp()) + " " +
                          std::to_string(object->GetParent()) + " " + object->GetName(true));
        return out;
    }
    // The device parameters that differ from their defaults.
    std::vector<std::string> Geaendert() {
        std::vector<std::string> out;
        // Rows from the changed-parameter query for this panel, written as id=value.
        for (const auto &row : Db().ChangedParameters(Panel()))
            out.push_back(std::to_string(row.id) + "=" + std::to_string(row.value));
        return out;
    }
    void VarianteAendern(uint32_t wort) {
        // The scripted variant dialog sets the word and returns 1, as if confirmed.
        Dienste.Dialoge.VarianteSkript = [wort](uint32_t &v) {
            v = wort;
            return 1;
        };
        // Builds the root's info grid and clicks the ellipsis of cell (1, 0), which leads to the
        // variant dialog.
        TDrawGridSE grid;
        Root()->BuildInfoWindow(&grid, nullptr, false, -1, -1);
        grid.ActivateCell(1, 0);
        grid.ClickEllipsis();
        // Runs the messages the click posted, so the change is finished when the helper returns.
        DeliverPostedMessages();
    }
};

TEST_P(SabotageEingangBehalten, TheWordTheTreeTheRecordsAndTheParametersAgree) {
    const TBehaltenFall &fall = GetParam();
    // Detector 4 becomes the sabotage input of arming area 2's switching device, so dropping area
    // 2 touches an assignment.
    AlsSabotageEingang(Device->GetPointerInstMelder(4), 2);
    SabotageZuweisen(2, 4);
    // Writes the block first so the snapshots below compare against the stored state.
    ASSERT_TRUE(Device->WriteBlob());
    const std::vector<std::string> baumVorher = Baum();
    const AnsiString recordsVorher = Schreiben();
    const std::vector<std::string> parameterVorher = Geaendert();

    // Answers are used in order: Yes to changing the configuration, then the case's answer about
    // the assignment.
    Boxes.Answer(IDYES); // change the configuration
    Boxes.Answer(fall.Antwort);
    VarianteAendern(0x11000000);

    std::vector<AnsiString> texte;
    for (const auto &box : Boxes.Boxes())
        texte.push_back(box.text);
    // Exactly two boxes come up: the configuration question and the assignment question.
    EXPECT_EQ(texte, (std::vector<AnsiString>{SprText(11089), SprText(11100)}))
        << "asked once, and no restart box";
    // The root's parameter and Param7 of its record both hold the resulting word.
    EXPECT_EQ(Root()->GetParamVarianteAz(), fall.Wort);
    EXPECT_EQ(static_cast<uint32_t>(Device->GetDatenSatz(Root())->Param7), fall.Wort);
    const bool behalten = fall.Antwort == IDNO;
    EXPECT_EQ(Erstes(6128) != nullptr, behalten);
    EXPECT_EQ(Erstes(6133) != nullptr, behalten);
    EXPECT_EQ(Device->GetPointerInstScharfschaltungSsb(2) != nullptr, behalten);
    EXPECT_EQ(Device->GetPointerInstAnzeige(Erstes(6142), 3) != nullptr, behalten);
    EXPECT_EQ(Device->GetPointerInstMelder(4) != nullptr, behalten);
    // When the assignment is kept, the tree, the written records and the changed parameters are
    // exactly as before.
    if (behalten) {
        EXPECT_TRUE(Device->GetPointerInstScharfschaltungSsb(2)->CheckMelderSaboSeLinked(4));
        EXPECT_EQ(Baum(), baumVorher);
        EXPECT_EQ(Schreiben(), recordsVorher);
        EXPECT_EQ(Geaendert(), parameterVorher);
    }
    EXPECT_EQ(BusObjektNummern(), AktiveObjekte());

    // The block as the bus tool keeps it gives the same tree again.
    ASSERT_TRUE(Device->WriteBlob());
    const std::vector<std::string> baum = Baum();
    const std::vector<std::string> parameter = Geaendert();
    // The services drop the old device before the unique_ptr assignment destroys it, and take the
    // new one after.
    Dienste.SetDevice(nullptr);
    const DAL_DEVICE record = Dienste.PanelRecord();
    Device = std::make_unique<TDeviceInstanzAz>(&Dienste, &record, &Dienste);
    Dienste.SetDevice(Device.get());
    // Reading back must give the same tree, word and changed parameters.
    ASSERT_TRUE(Device->GetDataFromServer(0, true));
    EXPECT_EQ(Baum(), baum);
    EXPECT_EQ(Root()->GetParamVarianteAz(), fall.Wort);
    EXPECT_EQ(Geaendert(), parameter);
}

// Each case's Name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Antworten, SabotageEingangBehalten,
                         ::testing::Values(TBehaltenFall{"Kept", IDNO, 0x11330000},
                                           TBehaltenFall{"LetGo", IDYES, 0x11000000}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(PanelBaum, ADisplayThatCannotTakeItsNumberIsNotMade) {
    const size_t vorher = Device->GetObjekte().size();
    // Displays 0 to 3 exist already, so number 4 is refused: the call returns false, adds no
    // object and shows one box.
    EXPECT_FALSE(Device->CreateAzAnzeige(Dienste.GetHandle(), Erstes(6142), false, 4, 0));
    EXPECT_EQ(Device->GetObjekte().size(), vorher);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].caption, "DeviceInstanzAz::CreateAzAnzeige");
}

TEST_F(PanelBaum, ADisplayWhoseObjectsStayIsStillDeletedAfterItsBox) {
    TDataBasis *folder = Erstes(6142);
    ASSERT_NE(Device->GetPointerInstAnzeige(folder, 3), nullptr);
    // One failure armed on the parameter writer keeps display 3's objects.
    Db().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
    // The display is still deleted and the call returns true; the box reports the objects that
    // stayed.
    EXPECT_TRUE(Device->DeleteAzAnzeige(folder, 3));
    EXPECT_EQ(Device->GetPointerInstAnzeige(folder, 3), nullptr);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text,
              "Die Objekte der " + SprText(11298) + " 4konnten nicht gel\xF6scht werden.");
    EXPECT_EQ(Boxes.Boxes()[0].caption, "DeviceInstanzAz::CreateAzAnzeige");
}

TEST_F(PanelBaum, EditableTextsAreMadeWhenMissing) {
    TDataBasis *texte = Erstes(6121);
    // Clears the cached pointer and removes the object from the list, so the editable texts are
    // missing.
    Device->SetPointerEdtitierbareTexte(nullptr);
    Device->DeletePointerFromList(texte);
    // The first call makes a new object at position 6 yet returns null; the second call finds it.
    EXPECT_EQ(Device->GetPointerInstEdtitierbareTexte(Dienste.GetHandle(), Root()), nullptr)
        << "this call gives up; the next finds the new one";
    TDataBasis *neu = Erstes(6121);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->GetPosId(), 6);
    EXPECT_EQ(static_cast<TDataBasis *>(
                  Device->GetPointerInstEdtitierbareTexte(Dienste.GetHandle(), Root())),
              neu);
}

} // namespace
