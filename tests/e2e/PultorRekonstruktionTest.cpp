// pultor started by bustool run for the bus tool's reconstruct event (mode 2) and its import
// event, with the panel's stored block spoiled or a call of the bus tool failing: what the event
// answers, and the project afterwards compared with the project before or with the same event
// on an intact project.
#include "BusToolHaeltKonfiguration.h"
#include "PultorE2E.h"
#include "TPanelImageFixture.h"

#include "platform/bustool/TProjectDatabase.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

const std::string kFehlgeschlagen = "answer: done 1, result 0";
const std::string kGelungen = "answer: done 1, result 1";

// What the project holds of one device: its parameters off their defaults, the objects switched
// on, its links by object with their send flags, its data block.
struct TGeraetStand {
    std::vector<std::pair<int32_t, std::string>> Parameter;
    std::vector<int> Objekte;
    std::vector<std::tuple<int, int, bool>> Links;
    std::string Block;
};

class PultorRekonstruktionE2E : public PultorE2E {
protected:
    void SetUp() override {
        PultorE2E::SetUp();
        Bilder = Dir / "Bilder";
        fs::create_directories(Bilder);
    }
    TProjectDatabase Datenbank() { return TProjectDatabase(Projekt); }
    int32_t Panel() { return *Datenbank().DeviceByAddress(0x1101); }

    TGeraetStand Stand(uint16_t adresse = 0x1101) {
        TProjectDatabase db = Datenbank();
        TGeraetStand s;
        const auto id = db.DeviceByAddress(adresse);
        if (!id)
            return s;
        for (const auto &p : db.ChangedParameters(*id))
            s.Parameter.emplace_back(p.id, p.name + " = " + std::to_string(p.value));
        s.Objekte = db.ActiveObjectNumbers(*id);
        for (const TLinkRow &l : db.Links(*id))
            s.Links.emplace_back(l.objectNumber, l.groupAddress, l.sending);
        if (const auto block = db.ReadDataBlock(*id))
            s.Block.assign(block->begin(), block->end());
        return s;
    }
    // Each part of the two states alike; the blocks by their size when they differ.
    static void Gleich(const TGeraetStand &ist, const TGeraetStand &soll) {
        EXPECT_EQ(ist.Parameter, soll.Parameter);
        EXPECT_EQ(ist.Objekte, soll.Objekte);
        EXPECT_EQ(ist.Links, soll.Links);
        EXPECT_TRUE(ist.Block == soll.Block)
            << "block of " << ist.Block.size() << " bytes, expected " << soll.Block.size();
    }

    // The panel's memory with four detectors, read out into Bilder/1101.x19; before it the
    // panel had its first load (a new panel's tree written into the project) and a link of its
    // object 0 to 3/0/1.
    void PanelVorbereiten() {
        TPanelImageFixture panel(0x1101);
        for (int n = 1; n <= 4; ++n) {
            panel.SetMelder(n, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = n % 4, .Bereich = 1});
            panel.SetMelderText(n, "Melder " + std::to_string(n));
        }
        Datenbank().SetMemoryImage(Panel(), panel.Image());
        const TLauf lauf = Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1",
                                "reconstruct 1.1.1 0 " + (Bilder / "bild.x19").string(), "stop"});
        ASSERT_EQ(Anzahl(lauf.ausgabe, kGelungen), 3u) << lauf.ausgabe;
        ASSERT_TRUE(fs::exists(Bild()));
    }
    // A panel whose detector 1 is in use without an area (area code 0) and whose detector 2 is
    // in SB 1, each object linked in the panel's tables to an address of its own (3/0/1,
    // 3/0/2), read out into Bilder/1101.x19 after the panel's first load.
    void MelderOhneBereichAuslesen() {
        TPanelImageFixture panel(0x1101);
        panel.SetVariante(0x11000000);
        panel.SetMelder(1, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = 1, .Bereich = 0});
        panel.SetMelder(2, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = 2, .Bereich = 1});
        panel.SetGruppenAdressen({0x1801, 0x1802});
        panel.SetAssoziationen({{1, 0}, {2, 1}});
        ASSERT_TRUE(Datenbank().SetMemoryImage(Panel(), panel.Image()));
        const TLauf auslesen = Run(
            {"download 1.1.1 0", "reconstruct 1.1.1 0 " + (Bilder / "bild.x19").string(), "stop"});
        ASSERT_EQ(Anzahl(auslesen.ausgabe, kGelungen), 2u) << auslesen.ausgabe;
    }
    fs::path Bild() const { return Bilder / "1101.x19"; }
    std::string Rekonstruktion() const { return "reconstruct 1.1.1 2 " + Bild().string(); }

    fs::path Bilder;
};

// The panel's stored block spoiled before the reconstruct event: the panel does not load (a block
// cut in half is damaged, not a smaller panel), and the rebuilt panel is to leave the project as
// the same event leaves the intact one: none of the old panel's objects, detector data or links
// left beside the rebuilt ones.
struct TVerdorben {
    const char *Name;
    void (*Verderben)(TProjectDatabase &db, int32_t panel);
};

void PrintTo(const TVerdorben &fall, std::ostream *out) {
    *out << fall.Name;
}

void Beschaedigt(TProjectDatabase &db, int32_t panel) {
    db.Sql().Execute("UPDATE data_blocks SET data = x'0102FFFE' WHERE device_id = " +
                     std::to_string(panel));
}
// The first half of the block: its records end in the middle.
void Abgeschnitten(TProjectDatabase &db, int32_t panel) {
    const auto block = db.ReadDataBlock(panel);
    ASSERT_TRUE(block.has_value());
    ASSERT_TRUE(db.WriteDataBlock(panel, block->data(), block->size() / 2));
}
// Every record whole, the end of their section gone.
void OhneEnde(TProjectDatabase &db, int32_t panel) {
    const auto block = db.ReadDataBlock(panel);
    ASSERT_TRUE(block.has_value());
    const std::string text(block->begin(), block->end());
    ASSERT_NE(text.find("</DB>"), std::string::npos);
    ASSERT_TRUE(db.WriteDataBlock(panel, block->data(), text.find("</DB>")));
}
void NichtGelesen(TProjectDatabase &db, int32_t) {
    db.InjectFailure("BlobRead", 1);
}

class PultorRekonstruktionVerdorbenE2E : public PultorRekonstruktionE2E,
                                         public ::testing::WithParamInterface<TVerdorben> {};

TEST_P(PultorRekonstruktionVerdorbenE2E, ThePanelIsRebuiltAsFromAnIntactBlock) {
    ASSERT_NO_FATAL_FAILURE(PanelVorbereiten());
    const TGeraetStand vorher = Stand();
    const std::unique_ptr<TProjectSnapshot> intakt = Datenbank().TakeSnapshot();
    const TLauf heil = Run({Rekonstruktion(), "stop"});
    ASSERT_EQ(Anzahl(heil.ausgabe, kGelungen), 1u) << heil.ausgabe;
    const TGeraetStand soll = Stand();
    // The old panel has objects, detector data and a link that the rebuilt one has not.
    ASSERT_NE(soll.Objekte, vorher.Objekte);
    ASSERT_NE(soll.Parameter, vorher.Parameter);
    ASSERT_FALSE(vorher.Links.empty());
    ASSERT_TRUE(soll.Links.empty());

    Datenbank().Restore(*intakt);
    {
        TProjectDatabase db = Datenbank();
        ASSERT_NO_FATAL_FAILURE(GetParam().Verderben(db, Panel()));
    }
    const TLauf lauf = Run({Rekonstruktion(), "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, kGelungen), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("[Fehler] TFormMain::OnCdiDoReconstruct"), std::string::npos)
        << lauf.ausgabe;
    EXPECT_TRUE(Datenbank().Failures().empty());
    Gleich(Stand(), soll);
}

INSTANTIATE_TEST_SUITE_P(Block, PultorRekonstruktionVerdorbenE2E,
                         ::testing::Values(TVerdorben{"Beschaedigt", Beschaedigt},
                                           TVerdorben{"Abgeschnitten", Abgeschnitten},
                                           TVerdorben{"OhneEnde", OhneEnde},
                                           TVerdorben{"NichtGelesen", NichtGelesen}),
                         [](const ::testing::TestParamInfo<TVerdorben> &info) {
                             return std::string(info.param.Name);
                         });

// The bus tool refuses the reads or writes by which the reconstruction switches off the old
// panel's objects (once, 50 times, every time): the event fails and the project is given back
// as it was before; never success with old objects left.
struct TEntfernen {
    const char *Name;
    const char *Aufruf;
    int Mal;
};

void PrintTo(const TEntfernen &fall, std::ostream *out) {
    *out << fall.Aufruf << " x" << fall.Mal;
}

class PultorRekonstruktionEntfernenE2E : public PultorRekonstruktionE2E,
                                         public ::testing::WithParamInterface<TEntfernen> {};

TEST_P(PultorRekonstruktionEntfernenE2E, ARefusedRemovalIsNoSuccessWithOldObjectsLeft) {
    ASSERT_NO_FATAL_FAILURE(PanelVorbereiten());
    const TGeraetStand vorher = Stand();

    Datenbank().InjectFailure(GetParam().Aufruf, GetParam().Mal);
    const TLauf lauf = Run({Rekonstruktion(), "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    // The removal was refused.
    EXPECT_NE(lauf.ausgabe.find("des Objektes in der Ets ist ein Fehler aufgetreten."),
              std::string::npos)
        << lauf.ausgabe;
    Datenbank().ClearFailures();
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("konnten nicht in das Projekt importiert werden."),
              std::string::npos)
        << lauf.ausgabe;
    // Wholly given back.
    EXPECT_EQ(lauf.ausgabe.find("nicht vollst"), std::string::npos) << lauf.ausgabe;
    Gleich(Stand(), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Aufrufe, PultorRekonstruktionEntfernenE2E,
    ::testing::Values(TEntfernen{"LesenEinmal", "TEtsDeviceParam::GetDeviceParamData", 1},
                      TEntfernen{"Lesen50", "TEtsDeviceParam::GetDeviceParamData", 50},
                      TEntfernen{"LesenImmer", "TEtsDeviceParam::GetDeviceParamData", 100000},
                      TEntfernen{"SchreibenEinmal", "TEtsDeviceParam::SetDeviceParamData", 1},
                      TEntfernen{"Schreiben50", "TEtsDeviceParam::SetDeviceParamData", 50}),
    [](const ::testing::TestParamInfo<TEntfernen> &info) { return std::string(info.param.Name); });

// A panel whose detector 1 is in use without an area (area code 0) and whose detector 2 is in
// SB 1, each object linked in the panel's tables to an address of its own. The bus tool's
// reconstruction rebuilds detector 1 outside every tree, its object held off by its switching
// value 0 with the ids of the device object the bus tool lists off, and its link in the block
// only: the event answers success, the bus tool holds exactly the configuration, and the next
// download keeps it so.
TEST_F(PultorRekonstruktionE2E, ADetectorWithoutAnAreaIsRebuiltWithItsObjectHeldOff) {
    ASSERT_NO_FATAL_FAILURE(MelderOhneBereichAuslesen());
    const TLauf lauf = Run({Rekonstruktion(), "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, kGelungen), 1u) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("Objekt nicht gefunden."), std::string::npos) << lauf.ausgabe;
    TBusToolPruefung linksBeimBusTool;
    linksBeimBusTool.LinksBeimBusTool = true;
    EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, Panel(), linksBeimBusTool));

    TProjectDatabase db = Datenbank();
    const std::vector<int> an = db.ActiveObjectNumbers(Panel());
    EXPECT_EQ(std::count(an.begin(), an.end(), 0), 0) << "detector 1's object is off";
    EXPECT_EQ(std::count(an.begin(), an.end(), 1), 1) << "detector 2's object is on";
    const auto datensaetze = Datensaetze(Stand().Block);
    // Fields: 2 type, 3 parent; Param n at 5 + n.
    const auto melder = std::find_if(datensaetze.begin(), datensaetze.end(), [](const auto &r) {
        return r.size() > 14 && r[2] == "6124" && r[14] == "1";
    });
    ASSERT_NE(melder, datensaetze.end());
    EXPECT_EQ((*melder)[3], "0") << "outside every tree";
    EXPECT_EQ((*melder)[9], "0") << "area code 0";
    const auto objekt = std::find_if(datensaetze.begin(), datensaetze.end(), [&](const auto &r) {
        return r.size() > 22 && r[2] == "806" && r[3] == (*melder)[0];
    });
    ASSERT_NE(objekt, datensaetze.end());
    EXPECT_EQ((*objekt)[9], "0") << "object number";
    EXPECT_EQ((*objekt)[22], "0") << "switching value";
    EXPECT_EQ((*objekt)[15], std::to_string(db.DeviceObjectId(Panel(), 0).value_or(-1)));
    EXPECT_EQ((*objekt)[20], std::to_string(0x1801)) << "the image's link";
    EXPECT_EQ((*objekt)[19], std::to_string(db.SubGroupId(3, 0, 1).value_or(-1)));

    // The session goes on: a download loads the stored block whole and stores it again, and
    // an export writes it out; each keeps the held-off object's link, which only the block
    // holds.
    const TLauf weiter = Run({"download 1.1.1 0", "export 1.1.1", "stop"});
    EXPECT_EQ(Anzahl(weiter.ausgabe, kGelungen), 2u) << weiter.ausgabe;
    EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, Panel()));
    const std::string marke = "exported file: ";
    const size_t p = weiter.ausgabe.find(marke);
    ASSERT_NE(p, std::string::npos) << weiter.ausgabe;
    const size_t anfang = p + marke.size();
    const std::string exportiert =
        Inhalt(weiter.ausgabe.substr(anfang, weiter.ausgabe.find('\n', anfang) - anfang));
    for (const std::string &block : {Stand().Block, exportiert}) {
        const auto saetze = Datensaetze(block);
        const auto gehalten = std::find_if(saetze.begin(), saetze.end(), [&](const auto &r) {
            return r.size() > 22 && r[0] == (*objekt)[0];
        });
        ASSERT_NE(gehalten, saetze.end());
        EXPECT_EQ((*gehalten)[20], std::to_string(0x1801)) << "the image's link stays";
        EXPECT_EQ((*gehalten)[19], (*objekt)[19]);
    }
}

// The same panel rebuilt, stored and exported; then every read of a communication object is
// refused during the next event, so that whether detector 1's object is held off cannot be told
// (its link is in the block only, the bus tool lists none). Each event that loads the panel
// fails with the load's box instead of dropping the link on a guess: the project, the block
// with it, and the exported file stay byte for byte. The edit's opening is such a load: the
// editor does not open, and no leave can store what it would have shown.
TEST_F(PultorRekonstruktionE2E, AnEventThatCannotTellWhetherAnObjectIsHeldOffFailsAndDropsNoLink) {
    ASSERT_NO_FATAL_FAILURE(MelderOhneBereichAuslesen());
    const TLauf vorbereitung = Run({Rekonstruktion(), "download 1.1.1 0", "export 1.1.1", "stop"});
    ASSERT_EQ(Anzahl(vorbereitung.ausgabe, kGelungen), 3u) << vorbereitung.ausgabe;
    const fs::path exportiert = AutoSave() / "1.azp";
    const std::string exportVorher = Inhalt(exportiert);
    ASSERT_FALSE(exportVorher.empty());
    const std::string vorher = Projektbild();
    const std::string blockVorher = Stand().Block;
    // Detector 1's object holds its link in the block, not in the bus tool.
    ASSERT_NE(blockVorher.find(std::to_string(0x1801)), std::string::npos);
    for (const TLinkRow &l : Datenbank().Links(Panel()))
        ASSERT_NE(l.objectNumber, 0);

    for (const char *ereignis : {"download 1.1.1 0", "export 1.1.1", "link 1.1.1 1 2/0/1",
                                 "unlink 1.1.1 1 3/0/2", "edit 1.1.1"}) {
        SCOPED_TRACE(ereignis);
        Datenbank().InjectFailure("DalGetCommunicationObjectData", 1000000);
        const TLauf lauf = Run({ereignis, "stop"}, 20);
        Datenbank().ClearFailures();
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("CommObjectId not read: "), std::string::npos) << lauf.ausgabe;
        EXPECT_EQ(Projektbild(), vorher);
        EXPECT_TRUE(Stand().Block == blockVorher) << "the block was written over";
        EXPECT_TRUE(Inhalt(exportiert) == exportVorher) << "the export file was written over";
    }
}

// The import of an exported panel whose group-address tree cannot be read: its links would all
// be dropped, so the import fails with its box, keeps the placed file for the next try and
// leaves the project as it was (the new device as the bus tool made it, without a block).
TEST_F(PultorRekonstruktionE2E, AnImportWhoseGroupAddressesCannotBeReadFails) {
    const TLauf vorbereitung =
        Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "export 1.1.1", "stop"});
    ASSERT_EQ(Anzahl(vorbereitung.ausgabe, kGelungen), 3u) << vorbereitung.ausgabe;
    const fs::path exportiert = AutoSave() / "1.azp";
    ASSERT_TRUE(fs::exists(exportiert));
    const std::string vorher = Show();
    const TGeraetStand panel = Stand();
    ASSERT_FALSE(panel.Links.empty());

    Datenbank().InjectFailure("TEtsGruppenAdressen::Einlesen", 1);
    const TLauf lauf = Run({"import 1.1.40 " + exportiert.string() + " 1", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("Beim Laden der Gruppendressen ist ein Fehler aufgetreten."),
              std::string::npos)
        << lauf.ausgabe;
    // Not the box of an address the project lacks.
    EXPECT_EQ(lauf.ausgabe.find("Gruppenadresse konnte nicht konvertiert werden."),
              std::string::npos)
        << lauf.ausgabe;
    EXPECT_TRUE(fs::exists(Dir / "1.azp")) << lauf.ausgabe;
    EXPECT_TRUE(Datenbank().Failures().empty());

    std::string nachher = Show();
    // The new device's lines (the last device's section runs on to the group addresses).
    std::string neu = Geraet(nachher, "01.01.040");
    ASSERT_FALSE(neu.empty()) << nachher;
    if (const size_t ende = neu.find("\n\n"); ende != std::string::npos)
        neu.erase(ende + 1);
    nachher.erase(nachher.find(neu), neu.size());
    EXPECT_EQ(nachher, vorher);
    // The new device holds what the bus tool copied from the exported panel, and no block.
    const TGeraetStand importiert = Stand(0x1128);
    EXPECT_EQ(importiert.Parameter, panel.Parameter);
    EXPECT_EQ(importiert.Objekte, panel.Objekte);
    EXPECT_TRUE(importiert.Links.empty());
    EXPECT_TRUE(importiert.Block.empty());
}

} // namespace
