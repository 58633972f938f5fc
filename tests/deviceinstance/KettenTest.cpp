// A panel whose bus objects chain to handles the panel does not hold: reading the chains makes
// no record, and the operations that make records (a new detector, a further link, a paste, an
// import) still store every record, in a block that loads again. And a stored block whose
// chains loop back or run into another object's chain: each walk ends there.
#include "PanelBaumTest.h"

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kFehlt = 4000;       // a handle the panel does not hold, as is the next one
constexpr int kStatusObjekt = 166; // arming area 1's status, which takes several addresses

// The sub groups an object is linked to, in link order.
std::vector<long> SubGroupIds(const TObjektBasis &objekt) {
    std::vector<long> out;
    for (const auto &l : objekt.GetSubGroupLinks())
        out.push_back(l.SubGroupId);
    return out;
}

// What an operation of the table works on.
struct TPanel {
    TDeviceInstanzAz &Device;
    HWND Fenster;
    TDataBasis *Bereich1;
    TAzMelder *Melder; // of security area 1
    TEtsObjekt *Objekt;
    int32_t Zwei; // a sub group the object is not linked to
};

struct TSchritt {
    const char *Name;
    std::function<void(TPanel &)> Tun;
    int NeueMelder;
    bool ZweiVerknuepfungen; // the object is linked to the second sub group too
};

void PrintTo(const TSchritt &schritt, std::ostream *out) {
    *out << schritt.Name;
}

// A new panel, stored and loaded, in which a bus object that takes several addresses is linked
// to 1/0/1 and chains its second link to a handle the panel does not hold, and the bus object
// of security area 1's detector chains to another such handle.
class KetteMitFehlendemGlied : public TPanelFixture,
                               public ::testing::WithParamInterface<TSchritt> {
protected:
    void SetUp() override {
        Eins = Db().AddGroupAddress(1, 0, 1, "Eins");
        Zwei = Db().AddGroupAddress(1, 0, 2, "Zwei");
        ASSERT_NE(Objekt(), nullptr);
        ASSERT_GT(Objekt()->GetNumberSelectableGrpAdr(), 1);
        ASSERT_NE(Melder(), nullptr);
        ASSERT_NE(MelderObjekt(), nullptr);
        ASSERT_TRUE(Device->LinkToSubGroup(Eins, Objekt()->GetHandle(), true));
        Device->GetDatenSatz(Objekt())->Next = kFehlt;
        Device->GetDatenSatz(MelderObjekt())->Next = kFehlt + 1;
        ASSERT_TRUE(Device->WriteBlob());
        ASSERT_TRUE(Device->GetDataFromServer(0, false));
        ASSERT_EQ(Verknuepfungen(), std::set<long>{Eins}) << "the chain ends at the gap";
        Boxes.Clear();
    }
    TEtsObjekt *Objekt() { return Device->GetObjectFromObjectNr(kStatusObjekt); }
    TAzMelder *Melder() {
        for (TDataBasis *k : Device->GetKinder(Bereich(1)))
            if (auto *m = dynamic_cast<TAzMelder *>(k))
                return m;
        return nullptr;
    }
    TEtsObjekt *MelderObjekt() {
        for (TDataBasis *k : Device->GetKinder(Melder()))
            if (auto *o = dynamic_cast<TEtsObjekt *>(k))
                return o;
        return nullptr;
    }
    // The sub groups the object is linked to.
    std::set<long> Verknuepfungen() {
        const std::vector<long> ids = SubGroupIds(*Objekt());
        return {ids.begin(), ids.end()};
    }
    int32_t Eins = 0;
    int32_t Zwei = 0;
};

TEST_P(KetteMitFehlendemGlied, EveryRecordIsStoredAndLoadsAgain) {
    const TSchritt &schritt = GetParam();
    const size_t melder = MelderNummern().size();
    TPanel panel{*Device, Dienste.GetHandle(), Bereich(1), Melder(), Objekt(), Zwei};
    ASSERT_NO_FATAL_FAILURE(schritt.Tun(panel));
    EXPECT_TRUE(Boxes.Boxes().empty()) << (Boxes.Boxes().empty() ? "" : Boxes.Boxes()[0].text);

    ASSERT_NO_FATAL_FAILURE(SpeichernUndLaden());
    EXPECT_EQ(MelderNummern().size(), melder + schritt.NeueMelder);
    std::set<long> soll{Eins};
    if (schritt.ZweiVerknuepfungen)
        soll.insert(Zwei);
    EXPECT_EQ(Verknuepfungen(), soll);
}

const TSchritt kSchritte[] = {
    {"Speichern", [](TPanel &) {}, 0, false},
    {"MelderHinzufuegen",
     [](TPanel &p) { EXPECT_TRUE(p.Device.CreateAzMelder(p.Fenster, p.Bereich1, true, 3)); }, 1,
     false},
    {"ZweiteVerknuepfung",
     [](TPanel &p) { EXPECT_TRUE(p.Device.LinkToSubGroup(p.Zwei, p.Objekt->GetHandle(), true)); },
     0, true},
    {"Einfuegen",
     [](TPanel &p) {
         TStringList zeilen;
         ASSERT_EQ(p.Device.GetCopyData(p.Melder, &zeilen), 1);
         EXPECT_EQ(p.Device.Einfuegen(p.Bereich1, &zeilen), 1);
     },
     1, false},
    {"Import",
     [](TPanel &p) {
         TMemoryStream export_;
         p.Device.CopyStrukturDatenToDB(nullptr, &export_);
         export_.SetPosition(0);
         EXPECT_EQ(p.Device.VumaImport(&export_, true), 1);
     },
     0, false},
};

INSTANTIATE_TEST_SUITE_P(Schritte, KetteMitFehlendemGlied, ::testing::ValuesIn(kSchritte),
                         [](const auto &info) { return std::string(info.param.Name); });

// The records chained behind a record, each once, as far as the device holds them.
std::vector<TDatenStruktur *> Glieder(TDeviceInstanz &device, const TDatenStruktur &record) {
    std::vector<TDatenStruktur *> out;
    std::set<int> gesehen{record.Handle};
    for (int next = record.Next; next > 0 && gesehen.insert(next).second;) {
        TDatenStruktur *glied = device.FindDatenSatz(record.System, -1, next);
        if (!glied)
            break;
        out.push_back(glied);
        next = glied->Next;
    }
    return out;
}

// The record and its chain as record lines.
std::vector<AnsiString> Zeilen(TDeviceInstanz &device, const TDatenStruktur &record) {
    std::vector<AnsiString> out{record.GetDatensatzZeile()};
    for (const TDatenStruktur *glied : Glieder(device, record))
        out.push_back(glied->GetDatensatzZeile());
    return out;
}

enum class TKettenArt { Texte, Verknuepfungen };
enum class TZiel { Selbst, ErstesGlied, Eigner, Fremd };

// Where one chained record's Next points in the stored block: to the record itself, to the
// chain's first chained record, to the record the chain hangs behind, or to the first chained
// record of the other chain (the editable texts' and the bus object's links cross). Then the
// object is written: the texts as they are, the bus object with a further link, or with one
// link less (its walk ends before the bent record, and the rest of its chain is deleted).
struct TBiegung {
    const char *Name;
    TKettenArt Kette;
    int Glied; // 0: the first chained record, -1: the last
    TZiel Ziel;
    bool EineWeniger = false;
};

void PrintTo(const TBiegung &biegung, std::ostream *out) {
    *out << biegung.Name;
}

// A new panel whose editable texts hold texts of their own and whose bus object that takes
// several addresses is linked to 1/0/1, 1/0/2 and 1/0/3 (two chained records), with one of the
// two chains bent, stored and loaded.
class GebogeneKette : public TPanelFixture, public ::testing::WithParamInterface<TBiegung> {
protected:
    void SetUp() override {
        for (int sub = 1; sub <= 4; ++sub)
            Adressen.push_back(Db().AddGroupAddress(1, 0, sub, "GA " + std::to_string(sub)));
        ASSERT_NE(Texte(), nullptr);
        ASSERT_NE(Objekt(), nullptr);
        ASSERT_GE(Objekt()->GetNumberSelectableGrpAdr(), 4);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Device->LinkToSubGroup(Adressen[i], Objekt()->GetHandle(), true));
        const std::vector<TDatenStruktur *> texte = Glieder(*Device, *Eigener(Texte()));
        ASSERT_EQ(texte.size(), 50u);
        for (size_t i = 0; i < texte.size(); ++i)
            texte[i]->String1 = "Text " + std::to_string(i);
        ASSERT_EQ(Glieder(*Device, *Eigener(Objekt())).size(), 2u);

        VerknuepfungenVorher = Verknuepfungen();
        Boxes.Clear();

        const TBiegung &b = GetParam();
        TDatenStruktur &eigner = *Eigener(Gebogen());
        const std::vector<TDatenStruktur *> kette = Glieder(*Device, eigner);
        BiegungBei = b.Glied < 0 ? kette.size() - 1 : static_cast<size_t>(b.Glied);
        TDatenStruktur &glied = *kette.at(BiegungBei);
        glied.Next = b.Ziel == TZiel::Selbst        ? glied.Handle
                     : b.Ziel == TZiel::ErstesGlied ? kette.front()->Handle
                     : b.Ziel == TZiel::Eigner
                         ? eigner.Handle
                         : Glieder(*Device, *Eigener(Anderes())).front()->Handle;
        AnderesVorher = Zeilen(*Device, *Eigener(Anderes()));
        ASSERT_TRUE(Device->WriteBlob());
        ASSERT_TRUE(Device->GetDataFromServer(0, false));
    }
    TAzEditierbareTexte *Texte() {
        return dynamic_cast<TAzEditierbareTexte *>(Erstes(AzKlasse::EditierbareTexte.Typ));
    }
    TEtsObjekt *Objekt() { return Device->GetObjectFromObjectNr(kStatusObjekt); }
    // The object whose chain is bent, and the other one.
    TDataBasis *Gebogen() {
        return GetParam().Kette == TKettenArt::Texte ? static_cast<TDataBasis *>(Texte())
                                                     : Objekt();
    }
    TDataBasis *Anderes() {
        return GetParam().Kette == TKettenArt::Texte ? static_cast<TDataBasis *>(Objekt())
                                                     : Texte();
    }
    TDatenStruktur *Eigener(TDataBasis *objekt) { return Device->GetDatenSatz(objekt); }
    std::vector<AnsiString> TexteInKettenFolge(bool standard = false) {
        std::vector<AnsiString> out;
        for (const auto &[key, text] : Texte()->Texte())
            out.push_back(standard ? text.Label : text.Text);
        return out;
    }
    std::vector<long> Verknuepfungen() { return SubGroupIds(*Objekt()); }
    // The bent object's chain holds what the object holds, in order, in records of its own,
    // each once, and ends.
    void KetteHaeltDasObjekt() {
        const TDatenStruktur &eigner = *Eigener(Gebogen());
        const std::vector<TDatenStruktur *> kette = Glieder(*Device, eigner);
        EXPECT_EQ(kette.empty() ? eigner.Next : kette.back()->Next, 0) << "the chain ends";
        std::vector<long> werte;
        if (GetParam().Kette == TKettenArt::Verknuepfungen)
            werte.push_back(eigner.Param14);
        std::vector<AnsiString> texte;
        for (const TDatenStruktur *glied : kette) {
            EXPECT_EQ(glied->Parent, eigner.Handle) << glied->GetDatensatzZeile();
            EXPECT_EQ(glied->Typ, TDataBasis::TypNebenDatensatz) << glied->GetDatensatzZeile();
            werte.push_back(glied->Param14);
            texte.push_back(glied->String1);
        }
        if (GetParam().Kette == TKettenArt::Texte)
            EXPECT_EQ(texte, TexteInKettenFolge());
        else
            EXPECT_EQ(werte, Verknuepfungen());
    }

    std::vector<int32_t> Adressen;
    size_t BiegungBei = 0; // the bent chained record's place in its chain
    std::vector<long> VerknuepfungenVorher;
    std::vector<AnsiString> AnderesVorher; // the other object's record and chain as stored
};

TEST_P(GebogeneKette, EachWalkEndsWhereTheChainLoopsOrLeavesTheObject) {
    const TBiegung &b = GetParam();
    const bool schleife = b.Ziel != TZiel::Fremd;
    // The load read each record once: the texts behind the bent record keep their defaults.
    const std::vector<AnsiString> texte = TexteInKettenFolge();
    const std::vector<AnsiString> standard = TexteInKettenFolge(true);
    for (size_t i = 0; i < texte.size(); ++i) {
        if (b.Kette != TKettenArt::Texte || i <= BiegungBei) {
            EXPECT_EQ(texte[i], "Text " + std::to_string(i));
        } else if (schleife) {
            EXPECT_EQ(texte[i], standard[i]) << i;
        }
    }
    if (b.Kette == TKettenArt::Verknuepfungen && schleife) {
        EXPECT_EQ(Verknuepfungen(), VerknuepfungenVorher);
    }
    EXPECT_TRUE(Boxes.Boxes().empty()) << (Boxes.Boxes().empty() ? "" : Boxes.Boxes()[0].text);

    if (b.Kette == TKettenArt::Texte)
        ASSERT_TRUE(Texte()->WriteDatensatz());
    else if (b.EineWeniger)
        ASSERT_TRUE(
            Device->UnLinkFromSubGroup(Verknuepfungen().back(), Objekt()->GetDeviceObjectId()));
    else
        ASSERT_TRUE(Device->LinkToSubGroup(Adressen[3], Objekt()->GetHandle(), true));
    KetteHaeltDasObjekt();
    EXPECT_EQ(Zeilen(*Device, *Eigener(Anderes())), AnderesVorher);

    const std::vector<AnsiString> geschrieben = TexteInKettenFolge();
    const std::vector<long> verknuepft = Verknuepfungen();
    ASSERT_NO_FATAL_FAILURE(SpeichernUndLaden());
    EXPECT_EQ(TexteInKettenFolge(), geschrieben);
    EXPECT_EQ(Verknuepfungen(), verknuepft);
    EXPECT_TRUE(Boxes.Boxes().empty()) << (Boxes.Boxes().empty() ? "" : Boxes.Boxes()[0].text);
}

const TBiegung kBiegungen[] = {
    {"TexteAufSichSelbst", TKettenArt::Texte, 1, TZiel::Selbst},
    {"TexteAufEinFrueheres", TKettenArt::Texte, 1, TZiel::ErstesGlied},
    {"TexteAmEndeAufEinFrueheres", TKettenArt::Texte, -1, TZiel::ErstesGlied},
    {"TexteAufIhrenDatensatz", TKettenArt::Texte, 1, TZiel::Eigner},
    {"TexteInDieVerknuepfungen", TKettenArt::Texte, 1, TZiel::Fremd},
    {"VerknuepfungAufSichSelbst", TKettenArt::Verknuepfungen, 1, TZiel::Selbst},
    {"VerknuepfungAufEineFruehere", TKettenArt::Verknuepfungen, 1, TZiel::ErstesGlied},
    {"VerknuepfungAufEineFruehereEineWeniger", TKettenArt::Verknuepfungen, 1, TZiel::ErstesGlied,
     true},
    {"VerknuepfungAufIhrenDatensatz", TKettenArt::Verknuepfungen, 1, TZiel::Eigner},
    {"VerknuepfungInDieTexte", TKettenArt::Verknuepfungen, 0, TZiel::Fremd},
};

INSTANTIATE_TEST_SUITE_P(Biegungen, GebogeneKette, ::testing::ValuesIn(kBiegungen),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
