// A panel whose bus objects chain to handles the panel does not hold: reading the chains makes
// no record, and the operations that make records (a new detector, a further link, a paste, an
// import) still store every record, in a block that loads again.
#include "PanelBaumTest.h"

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kFehlt = 4000;       // a handle the panel does not hold, as is the next one
constexpr int kStatusObjekt = 166; // arming area 1's status, which takes several addresses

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
        std::set<long> out;
        for (const auto &l : Objekt()->GetSubGroupLinks())
            out.insert(l.SubGroupId);
        return out;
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

} // namespace
