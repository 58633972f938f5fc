// Copy and paste of a detector: the copy's lines, a paste onto a security area (a new
// detector) and onto a detector (overwritten), the area rules, sabotage inputs, a paste
// without data and chains that loop back.
#include "PanelBaumTest.h"

#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "objectmodel/TAzScharfschaltungSsb.h"
#include "platform/objectbase/MainWindowMessages.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

// A fixture whose helpers make detectors with chosen settings, copy an object into record lines
// and list an object's children; each test pastes such lines with Einfuegen and then checks the
// detector numbers, the boxes shown and the messages delivered.
class Kopie : public TPanelFixture {
protected:
    HWND Fenster() { return Dienste.GetHandle(); }
    // A detector of that area (0 fire, -1 hold-up, 1 to 4) with its own settings.
    TAzMelder *Neu(int bereich, int melderTyp, int art = 0) {
        // Maps the area to the kind passed to CreateAzMelderForPaste: fire (0) gives 0, hold-up
        // (any negative) gives 1, and area n gives 2 + n, so area 2 gives 4.
        const int kind = bereich == 0 ? 0 : bereich < 0 ? 1 : 2 + bereich;
        TAzMelder *m = Device->CreateAzMelderForPaste(Fenster(), Bereich(bereich), true, kind);
        EXPECT_NE(m, nullptr);
        // The EXPECT above has already recorded the failure; callers get null and must not go on
        // with it.
        if (!m)
            return nullptr;
        // The settings are changed through a record: Write fills it from the detector, Param6 (the
        // detector type) and Param3 are replaced, InitFromDB reads them back, and WriteDatensatz
        // stores the record so that GetDatenSatz sees the new values.
        TDatenStruktur record;
        m->Write(record);
        record.Param6 = melderTyp;
        record.Param3 = art;
        m->InitFromDB(record);
        m->WriteDatensatz();
        return m;
    }
    TStringList Kopiere(TDataBasis *object) {
        TStringList lines;
        // A copy counts as done only when GetCopyData answers 1, so every test that copies through
        // here fails if the copy is refused.
        EXPECT_EQ(Device->GetCopyData(object, &lines), 1);
        return lines;
    }
    std::vector<TDataBasis *> Kinder(TDataBasis *o) { return Device->GetKinder(o); }
};

// Copying an area answers 0 and adds no line, while a null object answers 1 and also adds none.
TEST_F(Kopie, OnlyADetectorIsCopied) {
    TStringList lines;
    EXPECT_EQ(Device->GetCopyData(Bereich(1), &lines), 0);
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(Device->GetCopyData(nullptr, &lines), 1);
    EXPECT_EQ(lines.Count(), 0);
}

TEST_F(Kopie, TheCopyHoldsTheDetectorFirstThenItsChildren) {
    TAzMelder *m = Neu(1, 7);
    const TStringList lines = Kopiere(m);
    const AnsiString text = lines.Text();
    // The copied lines are parsed back into records, so the test can read them by handle and in
    // order.
    TDatenManager<TDatenStruktur> store(text.data(), static_cast<int32_t>(text.size()));
    TDatenStruktur *erster = store.GetFirst();
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(erster->Handle, m->GetHandle());
    EXPECT_EQ(erster->Param6, 7);
    int kinder = 0;
    for (TDataBasis *k : Kinder(m)) {
        TDatenStruktur r;
        // Each child of the detector must have its own record in the copy, found by its handle.
        EXPECT_TRUE(store.Find("Handle", k->GetHandle(), r)) << k->GetTyp();
        ++kinder;
    }
    EXPECT_GT(kinder, 0) << "a detector has its bus objects";
    // Every handle stands once.
    std::set<int> handles;
    // The set rejects a second insert of the same handle, so any handle that appears twice in the
    // copy fails here.
    for (TDatenStruktur *r = store.GetFirst(); r; r = store.GetNext())
        EXPECT_TRUE(handles.insert(r->Handle).second) << r->Handle;
}

TEST_F(Kopie, ADetectorOfArea1PastedOntoArea3GetsTheNextNumber) {
    ASSERT_EQ(VarianteAnwenden(0x11111111), 1); // four security areas
    ASSERT_NE(Bereich(3), nullptr);
    TAzMelder *m = Neu(1, 7);
    // The pasted detector is expected to take the number right after the source's number.
    const int naechste = m->GetMelderNr() + 1;
    TStringList lines = Kopiere(m);
    const auto vorher = MelderNummern();
    // Messages still pending from the setup are delivered and the recorded calls cleared, so only
    // what the paste posts is counted below.
    DeliverPostedMessages();
    Dienste.ClearCalls();
    EXPECT_EQ(Device->Einfuegen(Bereich(3), &lines), 1);
    EXPECT_TRUE(Boxes.Boxes().empty()) << (Boxes.Boxes().empty() ? "" : Boxes.Boxes()[0].text);
    TAzMelder *neu = Device->GetPointerInstMelder(naechste);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(MelderNummern().size(), vorher.size() + 1);
    EXPECT_EQ(neu->GetParent(), Bereich(3)->GetHandle());
    EXPECT_EQ(neu->GetSicherungsBereichMelder(), 3);
    EXPECT_EQ(neu->GetMelderTyp(), 7);
    // Both the detector and its stored record must carry the pasted type 7.
    EXPECT_EQ(Device->GetDatenSatz(neu)->Param6, 7) << "the record is written";
    EXPECT_EQ(Kinder(neu).size(), Kinder(m).size());
    // After the paste, the bus object numbers must match the active objects.
    EXPECT_EQ(BusObjektNummern(), AktiveObjekte());
    DeliverPostedMessages();
    const std::string abgleich = std::to_string(AzMsg::AbgleichFormVerw::Id);
    EXPECT_NE(std::find(Dienste.Calls().begin(), Dienste.Calls().end(), abgleich),
              Dienste.Calls().end());
}

TEST_F(Kopie, ADetectorPastedOntoADetectorOverwritesItsSettings) {
    TAzMelder *quelle = Neu(1, 7);
    TAzMelder *ziel = Neu(2, 2);
    // Pasting onto a detector keeps its number and its area, and takes only the copied settings.
    const int nummer = ziel->GetMelderNr();
    const auto vorher = MelderNummern();
    TStringList lines = Kopiere(quelle);
    EXPECT_EQ(Device->Einfuegen(ziel, &lines), 1);
    EXPECT_EQ(MelderNummern(), vorher) << "nothing made";
    EXPECT_EQ(ziel->GetMelderNr(), nummer);
    EXPECT_EQ(ziel->GetSicherungsBereichMelder(), 2);
    EXPECT_EQ(ziel->GetMelderTyp(), 7);
    EXPECT_EQ(Device->GetDatenSatz(ziel)->Param6, 7);
}

TEST_F(Kopie, TheAreaRulesRefuseAndMakeNothing) {
    struct TFall {
        const char *Name;
        int Quelle; // area of the copied detector
        int Ziel;   // the target area; 10 + n: a detector of area n
    };
    // A target of 10 + n means a detector in area n, so 11 is a detector of area 1 and 10 a fire
    // detector; any smaller value is the area itself.
    const TFall faelle[] = {
        {"fire onto SB 2", 0, 2},
        {"SB 1 onto fire", 1, 0},
        {"SB 1 onto hold-up", 1, -1},
        {"hold-up onto a detector of SB 1", -1, 11},
        {"SB 1 onto a fire detector", 1, 10},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        TAzMelder *quelle = Neu(f.Quelle, 4);
        // Target detectors get type 1, so the check below can tell that the refused paste left
        // them unchanged.
        TDataBasis *ziel = f.Ziel >= 10 ? Neu(f.Ziel - 10, 1) : Bereich(f.Ziel);
        TStringList lines = Kopiere(quelle);
        const auto vorher = MelderNummern();
        Boxes.Clear();
        // The box is the refusal: the paste itself is done (no second box from the caller).
        EXPECT_EQ(Device->Einfuegen(ziel, &lines), 1);
        EXPECT_EQ(MelderNummern(), vorher);
        ASSERT_EQ(Boxes.Boxes().size(), 1u);
        // Each refusal shows the same text and caption, whichever rule refused it.
        EXPECT_EQ(Boxes.Boxes()[0].text, SprText(11222));
        EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(11221));
        if (auto *m = dynamic_cast<TAzMelder *>(ziel)) {
            EXPECT_EQ(m->GetMelderTyp(), 1);
        }
    }
}

TEST_F(Kopie, APastedSabotageInputIsRegistered) {
    // A source detector of type 3 whose kind is a sabotage input.
    TAzMelder *quelle = Neu(1, 3, TAzMelder::eSabotageSchalteinrichtung);
    TStringList lines = Kopiere(quelle);
    ASSERT_EQ(Device->Einfuegen(Bereich(2), &lines), 1);
    // The pasted detector takes the source's number plus one and must be registered as the
    // sabotage input of area 2.
    const int neu = quelle->GetMelderNr() + 1;
    EXPECT_EQ(Device->GetSaboMelder(2), (std::list<int>{neu}));
}

TEST_F(Kopie, ASabotageInputOverwrittenByAnotherTypeIsUnlinkedAfterYes) {
    // Detector 3 is turned into a sabotage input of area 1 and assigned there, so overwriting it
    // triggers the question about the linked input.
    TAzMelder *ziel = Device->GetPointerInstMelder(3);
    AlsSabotageEingang(ziel, 1);
    TAzScharfschaltungSsb *ssb = SabotageZuweisen(1, 3);
    ASSERT_TRUE(ssb->CheckMelderSaboSeLinked(3));
    TStringList lines = Kopiere(Neu(1, 5));

    // Answering No makes the paste answer 0 and keeps both the input's kind and its link.
    Boxes.Answer(IDNO);
    EXPECT_EQ(Device->Einfuegen(ziel, &lines), 0);
    EXPECT_EQ(ziel->GetMelderArt(), TAzMelder::eSabotageSchalteinrichtung) << "No cancels";
    EXPECT_TRUE(ssb->CheckMelderSaboSeLinked(3));

    Boxes.Clear();
    // Answering Yes pastes the copy, resets the kind to 0, unlinks the input and empties area 1's
    // sabotage list.
    Boxes.Answer(IDYES);
    EXPECT_EQ(Device->Einfuegen(ziel, &lines), 1);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, SprText(11100));
    EXPECT_EQ(ziel->GetMelderArt(), 0);
    EXPECT_FALSE(ssb->CheckMelderSaboSeLinked(3));
    EXPECT_TRUE(Device->GetSaboMelder(1).empty());
}

TEST_F(Kopie, APasteWithoutDataDoesNothingAndWithoutADetectorIsCancelled) {
    TStringList leer;
    const auto vorher = MelderNummern();
    // A null target or null lines answer 1 with no box and no new detector.
    EXPECT_EQ(Device->Einfuegen(nullptr, &leer), 1);
    EXPECT_EQ(Device->Einfuegen(Bereich(1), nullptr), 1);
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_EQ(MelderNummern(), vorher);
    // Lines without a detector record: the allowed type is not found.
    EXPECT_EQ(Device->Einfuegen(Bereich(1), &leer), 0);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "Erlaubter Datentyp wurde nicht gefunden");
    EXPECT_EQ(MelderNummern(), vorher);
}

// What each paste answers, which boxes it shows and whether it asks the windows to align
// (message 1157): 0 only when nothing of the copy fits the target or the user keeps the input.
TEST_F(Kopie, TheAnswerOfEachPaste) {
    TAzMelder *quelle = Neu(1, 7);
    const TStringList kopie = Kopiere(quelle);
    TStringList nurMelder;
    // A list that holds only the detector's own record line, with no records for its children.
    nurMelder.Add(Device->GetDatenSatz(quelle)->GetDatensatzZeile());
    TStringList leer;
    TAzMelder *sabotage = Device->GetPointerInstMelder(3);
    AlsSabotageEingang(sabotage, 1);
    SabotageZuweisen(1, 3);
    // The source's first child must be a bus object; it serves as a target that nothing can be
    // pasted onto.
    TDataBasis *busObjekt = Kinder(quelle).front();
    ASSERT_EQ(busObjekt->GetTyp(), TEtsObjekt::Typ);
    struct TFall {
        const char *Name;
        TDataBasis *Ziel;
        const TStringList *Text;
        std::optional<int> Antwort; // to the question about the linked sabotage input
        int Ergebnis;
        std::vector<AnsiString> Boxen;
        bool Abgleich; // message 1157 posted
        int NeueMelder;
    };
    // Each row gives a target, lines (null for none), an optional answer to the sabotage question,
    // the expected result, the box texts, whether the align message is posted, and how many
    // detectors are added. For example, "another area" answers 1 with the refusal box and posts
    // the align message, yet adds no detector.
    const TFall faelle[] = {
        {"no target", nullptr, &kopie, {}, 1, {}, false, 0},
        {"no data of this version", Bereich(1), nullptr, {}, 1, {}, false, 0},
        {"a bus object: nothing to paste onto", busObjekt, &kopie, {}, 1, {}, true, 0},
        {"a folder: no record of its type",
         Erstes(6122),
         &kopie,
         {},
         0,
         {"Erlaubter Datentyp wurde nicht gefunden"},
         false,
         0},
        {"no detector record",
         Bereich(1),
         &leer,
         {},
         0,
         {"Erlaubter Datentyp wurde nicht gefunden"},
         false,
         0},
        {"another area", Bereich(0), &kopie, {}, 1, {SprText(11222)}, true, 0},
        {"no records for the children", Bereich(1), &nurMelder, {}, 1, {}, true, 1},
        {"the linked sabotage input kept", sabotage, &kopie, IDNO, 0, {SprText(11100)}, false, 0},
        {"a new detector", Bereich(1), &kopie, {}, 1, {}, true, 1},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        // Each case starts with no pending messages, no recorded calls, no boxes and, unless it
        // sets one, no prepared answer.
        DeliverPostedMessages();
        Dienste.ClearCalls();
        Boxes.Clear();
        if (f.Antwort)
            Boxes.Answer(*f.Antwort);
        const size_t vorher = MelderNummern().size();
        // Each case pastes its own copy of its list, and a case without a list passes null.
        TStringList text;
        if (f.Text)
            text = *f.Text;
        EXPECT_EQ(Device->Einfuegen(f.Ziel, f.Text ? &text : nullptr), f.Ergebnis);
        std::vector<AnsiString> boxen;
        for (const auto &b : Boxes.Boxes())
            boxen.push_back(b.text);
        EXPECT_EQ(boxen, f.Boxen);
        DeliverPostedMessages();
        const std::string abgleich = std::to_string(AzMsg::AbgleichFormVerw::Id);
        // The align message must be delivered exactly once for the cases that expect it and never
        // for the others.
        EXPECT_EQ(std::count(Dienste.Calls().begin(), Dienste.Calls().end(), abgleich),
                  f.Abgleich ? 1 : 0);
        EXPECT_EQ(MelderNummern().size(), vorher + static_cast<size_t>(f.NeueMelder));
    }
    // Only the sabotage case answered No, so the input must still be a sabotage input after all
    // the cases.
    EXPECT_EQ(sabotage->GetMelderArt(), TAzMelder::eSabotageSchalteinrichtung);
}

// A paste at the detector limit: the creation's own box says why, and the paste ends as done.
TEST_F(Kopie, AtTheDetectorLimitOnlyTheLimitsBoxIsShown) {
    const TStringList kopie = Kopiere(Neu(1, 7));
    // New detectors are made in area 1 until 160 detector numbers are in use, which reaches the
    // limit.
    while (Device->GetMelderNrUsed().size() < 160)
        ASSERT_TRUE(Device->CreateAzMelder(Fenster(), Bereich(1), true, 3));
    DeliverPostedMessages();
    Dienste.ClearCalls();
    Boxes.Clear();
    TStringList text = kopie;
    // The paste at the limit must add no object and show only the creation's box, yet it still
    // answers 1 and posts the align message once.
    const size_t vorher = Device->GetObjekte().size();
    EXPECT_EQ(Device->Einfuegen(Bereich(1), &text), 1);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, SprText(9006));
    EXPECT_EQ(Device->GetObjekte().size(), vorher);
    EXPECT_EQ(Device->GetAnzahlMelder(), 161);
    DeliverPostedMessages();
    const std::string abgleich = std::to_string(AzMsg::AbgleichFormVerw::Id);
    EXPECT_EQ(std::count(Dienste.Calls().begin(), Dienste.Calls().end(), abgleich), 1);
}

// A line that is not a record makes the paste answer 0 with a single box, instead of letting an
// exception escape.
TEST_F(Kopie, AMalformedLineIsReportedNotThrown) {
    TStringList lines;
    lines.Add("kein Datensatz");
    Boxes.Clear();
    EXPECT_EQ(Device->Einfuegen(Bereich(1), &lines), 0);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(11366));
}

} // namespace

namespace {
// The children's records missing from the copy: the detector's settings are pasted, and the
// paste is done although its bus objects found nothing to take.
TEST_F(Kopie, ChildrenWithoutRecordsStillPasteTheDetector) {
    TAzMelder *quelle = Neu(1, 7);
    TAzMelder *ziel = Neu(2, 2);
    const TStringList alle = Kopiere(quelle);
    const AnsiString text = alle.Text();
    TDatenManager<TDatenStruktur> store(text.data(), static_cast<int32_t>(text.size()));
    TStringList ohneKinder;
    // Only records of type 6124 are kept, the type the copy's first record (the detector's) is
    // asserted to have below, so the children's records are dropped.
    for (TDatenStruktur *r = store.GetFirst(); r; r = store.GetNext())
        if (r->Typ == 6124)
            ohneKinder.Add(r->GetDatensatzZeile());
    // Checks that something was actually dropped, so the paste below really has no records for the
    // children.
    ASSERT_LT(ohneKinder.Count(), alle.Count());
    EXPECT_EQ(Device->Einfuegen(ziel, &ohneKinder), 1);
    EXPECT_EQ(ziel->GetMelderTyp(), 7) << "the detector itself is pasted";
    EXPECT_TRUE(Boxes.Boxes().empty());
}
} // namespace

namespace {
// A chain that loops back, in stored data or on a clipboard from elsewhere: the copy takes
// each record of the detector's bus object's chain once, and the paste ends the detector's
// chain where it loops, pasting the detector without a box.
TEST_F(Kopie, AChainThatLoopsBackIsCopiedOnce) {
    TAzMelder *m = Neu(1, 7);
    TEtsObjekt *objekt = nullptr;
    // The detector's first child that is a bus object is the one whose chain is looped.
    for (TDataBasis *k : Kinder(m))
        if ((objekt = dynamic_cast<TEtsObjekt *>(k)))
            break;
    ASSERT_NE(objekt, nullptr);
    const int system = objekt->GetSystem();
    // Both handles must be free, so the two chained records below are new and hold only what this
    // test sets in them.
    ASSERT_EQ(Device->FindDatenSatz(system, -1, 5000), nullptr);
    ASSERT_EQ(Device->FindDatenSatz(system, -1, 5001), nullptr);
    // Two chained records behind the bus object's record, the second chained to the first.
    Device->GetDatenSatz(objekt)->Next = 5000;
    for (int h : {5000, 5001}) {
        // Each record is fetched under the bus object and turned into a chained record; 5000
        // points to 5001 and 5001 back to 5000, so the chain loops after its second record.
        TDatenStruktur *glied = Device->GetDatenSatz(system, objekt->GetHandle(), h);
        glied->Typ = TDataBasis::TypNebenDatensatz;
        glied->Next = h == 5000 ? 5001 : 5000;
    }
    TStringList lines = Kopiere(m);
    const AnsiString text = lines.Text();
    TDatenManager<TDatenStruktur> store(text.data(), static_cast<int32_t>(text.size()));
    std::vector<int> handles;
    for (TDatenStruktur *r = store.GetFirst(); r; r = store.GetNext())
        handles.push_back(r->Handle);
    const std::set<int> einmal(handles.begin(), handles.end());
    // The copy must hold no handle twice, so the loop is not followed again, and both looped
    // records must still appear once each.
    ASSERT_EQ(einmal.size(), handles.size()) << "each record once";
    EXPECT_EQ(einmal.count(5000) + einmal.count(5001), 2u);

    const size_t melder = MelderNummern().size();
    // Pasting the looped copy makes exactly one new detector and shows no box.
    EXPECT_EQ(Device->Einfuegen(Bereich(1), &lines), 1);
    EXPECT_TRUE(Boxes.Boxes().empty()) << (Boxes.Boxes().empty() ? "" : Boxes.Boxes()[0].text);
    EXPECT_EQ(MelderNummern().size(), melder + 1);
}

TEST_F(Kopie, APastedChainThatLoopsBackEndsThere) {
    TStringList lines = Kopiere(Neu(1, 7));
    ASSERT_GT(lines.Count(), 0);
    TDatenStruktur melder;
    // The first copied line is the detector's record; its Next is pointed at a new record 5000,
    // whose own Next points at itself.
    melder.Fill(lines[0]);
    ASSERT_EQ(melder.Typ, 6124);
    melder.Next = 5000;
    lines[0] = melder.GetDatensatzZeile();
    TDatenStruktur glied;
    glied.Handle = 5000;
    glied.Parent = melder.Handle;
    glied.System = melder.System;
    glied.Typ = TDataBasis::TypNebenDatensatz;
    glied.Next = 5000;
    // The looped record is inserted right after the detector's line, before the children's lines.
    lines.Insert(1, glied.GetDatensatzZeile());

    const size_t anzahl = MelderNummern().size();
    EXPECT_EQ(Device->Einfuegen(Bereich(1), &lines), 1);
    EXPECT_TRUE(Boxes.Boxes().empty()) << (Boxes.Boxes().empty() ? "" : Boxes.Boxes()[0].text);
    EXPECT_EQ(MelderNummern().size(), anzahl + 1);
}
} // namespace
