// pultor started by bustool run: the new panel made by a load that finds no block, after a making
// that failed half-way (the first load, a create, a copy or an import): the bus tool may hold
// parameters and switched-on objects already, and the block must still get every bus object.
#include "PultorE2E.h"
#include "TPanelImageFixture.h"

#include "platform/bustool/TProjectDatabase.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

const std::string kFehlgeschlagen = "answer: done 1, result 0";
const std::string kGelungen = "answer: done 1, result 1";
// The bus objects the demo panel's default tree switches on.
constexpr size_t kBusObjekteNeuesPanel = 42;

class PultorErstanlageE2E : public PultorE2E {
protected:
    TProjectDatabase Datenbank() { return TProjectDatabase(Projekt); }
    void Einspeisen(const std::string &call, int times) { Datenbank().InjectFailure(call, times); }
    // The panel 01.01.001 with its block, a link of object 0 to 3/0/1 and its export file;
    // rekonstruiert: rebuilt from a memory with six detectors, two more than a new panel has.
    void QuelleVorbereiten(bool rekonstruiert) {
        std::vector<std::string> events = {"download 1.1.1 0", "link 1.1.1 0 3/0/1"};
        if (rekonstruiert) {
            TPanelImageFixture panel(0x1101);
            for (int n = 1; n <= 6; ++n) {
                panel.SetMelder(
                    n, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = n % 4, .Bereich = 1});
                panel.SetMelderText(n, "Melder " + std::to_string(n));
            }
            {
                TProjectDatabase db = Datenbank();
                db.SetMemoryImage(*db.DeviceByAddress(0x1101), panel.Image());
            }
            fs::create_directories(Dir / "Bilder");
            events.push_back("reconstruct 1.1.1 0 " + (Dir / "Bilder" / "bild.x19").string());
            events.push_back("reconstruct 1.1.1 2 " + (Dir / "Bilder" / "1101.x19").string());
        }
        events.push_back("export 1.1.1");
        events.push_back("stop");
        const TLauf lauf = Run(events);
        ASSERT_EQ(Anzahl(lauf.ausgabe, kGelungen), events.size() - 1) << lauf.ausgabe;
    }
    // The device's data block; empty when it has none.
    std::vector<unsigned char> Block(int adresse) {
        TProjectDatabase db = Datenbank();
        return db.ReadDataBlock(*db.DeviceByAddress(adresse))
            .value_or(std::vector<unsigned char>{});
    }
    // The object numbers of the block's bus-object records (type 806), ascending.
    std::vector<int> BlockBusObjekte(int adresse) {
        std::vector<int> nummern;
        const std::vector<unsigned char> block = Block(adresse);
        std::istringstream text(std::string(block.begin(), block.end()));
        bool imDB = false;
        for (std::string zeile; std::getline(text, zeile);) {
            if (zeile.rfind("<DB>", 0) == 0 || zeile.rfind("</DB>", 0) == 0) {
                imDB = zeile[1] != '/';
                continue;
            }
            const std::vector<std::string> felder = Felder(zeile);
            if (imDB && felder.size() > 9 && felder[2] == "806")
                nummern.push_back(std::stoi(felder[9]));
        }
        std::sort(nummern.begin(), nummern.end());
        return nummern;
    }
    // The objects the bus tool has switched on for the device, from its show section.
    static std::vector<int> Geschaltet(const std::string &geraet) {
        std::vector<int> nummern;
        const std::string marke = "objects switched on: ";
        const size_t p = geraet.find(marke);
        if (p == std::string::npos)
            return nummern;
        std::istringstream liste(geraet.substr(p + marke.size(), geraet.find('\n', p) - p));
        for (std::string nummer; std::getline(liste, nummer, ',');)
            if (nummer.find_first_of("0123456789") != std::string::npos)
                nummern.push_back(std::stoi(nummer));
        std::sort(nummern.begin(), nummern.end());
        return nummern;
    }
};

// The first load of the demo panel, which has no block, with one call of the bus tool failed;
// the retry in the same run of the editor or in a new one.
struct TErstladeFall {
    const char *Name;
    const char *Aufruf;
    bool NeuerLauf;
};

void PrintTo(const TErstladeFall &fall, std::ostream *out) {
    *out << fall.Name;
}

class PultorErstladenE2E : public PultorErstanlageE2E,
                           public ::testing::WithParamInterface<TErstladeFall> {};

TEST_P(PultorErstladenE2E, TheRetryAfterAFailedFirstLoadGivesWhatACleanFirstLoadGives) {
    const TErstladeFall &fall = GetParam();
    // The same project loaded once without the failure.
    const fs::path fehlerhaft = Projekt;
    Projekt = Dir / "sauber.db";
    fs::copy_file(fehlerhaft, Projekt);
    ASSERT_EQ(Anzahl(Run({"download 1.1.1 0", "stop"}).ausgabe, kGelungen), 1u);
    const std::string sauber = Geraet(Show(), "01.01.001");
    const std::vector<unsigned char> sauberBlock = Block(0x1101);
    ASSERT_EQ(BlockBusObjekte(0x1101).size(), kBusObjekteNeuesPanel);
    Projekt = fehlerhaft;

    Einspeisen(fall.Aufruf, 1);
    TLauf lauf;
    if (fall.NeuerLauf) {
        lauf = Run({"download 1.1.1 0", "stop"});
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_TRUE(Block(0x1101).empty());
        lauf = Run({"download 1.1.1 0", "stop"});
        EXPECT_EQ(Anzahl(lauf.ausgabe, kGelungen), 1u) << lauf.ausgabe;
    } else {
        lauf = Run({"download 1.1.1 0", "download 1.1.1 0", "stop"});
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, kGelungen), 1u) << lauf.ausgabe;
        EXPECT_LT(lauf.ausgabe.find(kFehlgeschlagen), lauf.ausgabe.find(kGelungen)) << lauf.ausgabe;
    }
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    const std::string show = Show();
    EXPECT_NE(show.find("injected failures: none"), std::string::npos) << show;
    // Parameters, switched-on objects and links as the clean load left them, and its block.
    EXPECT_EQ(Geraet(show, "01.01.001"), sauber);
    const std::vector<unsigned char> block = Block(0x1101);
    EXPECT_EQ(block.size(), sauberBlock.size());
    EXPECT_TRUE(block == sauberBlock);
    EXPECT_EQ(BlockBusObjekte(0x1101).size(), kBusObjekteNeuesPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Erstladen, PultorErstladenE2E,
    ::testing::Values(
        TErstladeFall{"BlobWriteGleicherLauf", "BlobWrite", false},
        TErstladeFall{"BlobWriteNeuerLauf", "BlobWrite", true},
        TErstladeFall{"ParameterGleicherLauf", "TEtsDeviceParam::SetDeviceParamData", false},
        TErstladeFall{"ParameterNeuerLauf", "TEtsDeviceParam::SetDeviceParamData", true}),
    [](const ::testing::TestParamInfo<TErstladeFall> &info) {
        return std::string(info.param.Name);
    });

// A create, copy or import of a new panel with one call of the bus tool failed; then the new
// device's download (in a new run of the editor or in the same), which finds no block and makes
// the panel. Quelle: the panel that is copied or exported was rebuilt from a memory with more
// detectors than a new panel has.
struct TNachFehlerFall {
    const char *Name;
    const char *Ereignis;
    const char *Aufruf;
    const char *Adresse;
    int Wort;
    bool Quelle;
    bool NeuerLauf;
};

void PrintTo(const TNachFehlerFall &fall, std::ostream *out) {
    *out << fall.Ereignis << " / " << fall.Aufruf;
}

class PultorNachFehlerE2E : public PultorErstanlageE2E,
                            public ::testing::WithParamInterface<TNachFehlerFall> {};

TEST_P(PultorNachFehlerE2E, ADownloadAfterAFailedMakingNeverStoresATruncatedPanel) {
    const TNachFehlerFall &fall = GetParam();
    QuelleVorbereiten(fall.Quelle);
    Einspeisen(fall.Aufruf, 1);
    const std::string ereignis = Ersetzt(fall.Ereignis);
    const std::string download = std::string("download ") + fall.Adresse + " 0";
    TLauf lauf;
    if (fall.NeuerLauf) {
        const TLauf fehler = Run({ereignis, "stop"});
        EXPECT_EQ(Anzahl(fehler.ausgabe, kFehlgeschlagen), 1u) << fehler.ausgabe;
        ASSERT_TRUE(Block(fall.Wort).empty());
        lauf = Run({download, "stop"});
    } else {
        lauf = Run({ereignis, download, "stop"});
        // The making's answer comes first.
        EXPECT_EQ(lauf.ausgabe.find("answer: "), lauf.ausgabe.find(kFehlgeschlagen))
            << lauf.ausgabe;
    }
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    const std::string geraet =
        Geraet(Show(), PhysicalAddressText(static_cast<uint16_t>(fall.Wort)));
    ASSERT_FALSE(geraet.empty());
    // The failed making answered failure; the download answers success only with a block.
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen) + Anzahl(lauf.ausgabe, kGelungen),
              fall.NeuerLauf ? 1u : 2u)
        << lauf.ausgabe;
    const bool gelungen = Anzahl(lauf.ausgabe, kGelungen) == 1;
    EXPECT_EQ(Block(fall.Wort).empty(), !gelungen) << lauf.ausgabe;
    if (!gelungen)
        return;
    // The block holds a bus object for each object the bus tool has switched on, and no other.
    EXPECT_EQ(BlockBusObjekte(fall.Wort), Geschaltet(geraet)) << geraet;
    EXPECT_EQ(BlockBusObjekte(fall.Wort).size(), kBusObjekteNeuesPanel) << geraet;
}

INSTANTIATE_TEST_SUITE_P(
    Ereignisse, PultorNachFehlerE2E,
    ::testing::Values(
        TNachFehlerFall{"CreateBlobWrite", "create 1.1.21 Zentrale 0", "BlobWrite", "1.1.21",
                        0x1115, false, true},
        TNachFehlerFall{"CreateParameter", "create 1.1.21 Zentrale 0",
                        "TEtsDeviceParam::SetDeviceParamData", "1.1.21", 0x1115, false, true},
        TNachFehlerFall{"CopyBlobWrite", "copy 1.1.30 1.1.1", "BlobWrite", "1.1.30", 0x111E, false,
                        true},
        TNachFehlerFall{"ImportBlobWrite", "import 1.1.40 {AUTOSAVE}/1.azp 1", "BlobWrite",
                        "1.1.40", 0x1128, false, true},
        TNachFehlerFall{"CopyRekonstruiertBlobWrite", "copy 1.1.30 1.1.1", "BlobWrite", "1.1.30",
                        0x111E, true, true},
        TNachFehlerFall{"ImportRekonstruiertBlobWrite", "import 1.1.40 {AUTOSAVE}/1.azp 1",
                        "BlobWrite", "1.1.40", 0x1128, true, true},
        TNachFehlerFall{"CreateBlobWriteGleicherLauf", "create 1.1.21 Zentrale 0", "BlobWrite",
                        "1.1.21", 0x1115, false, false},
        TNachFehlerFall{"CopyRekonstruiertGleicherLauf", "copy 1.1.30 1.1.1", "BlobWrite", "1.1.30",
                        0x111E, true, false},
        TNachFehlerFall{"ImportRekonstruiertGleicherLauf", "import 1.1.40 {AUTOSAVE}/1.azp 1",
                        "BlobWrite", "1.1.40", 0x1128, true, false}),
    [](const ::testing::TestParamInfo<TNachFehlerFall> &info) {
        return std::string(info.param.Name);
    });

// The objects left on that the new panel does not hold cannot be switched off: the bus tool
// refuses the fifth detector's parameter, or its listing of the device's objects breaks off.
// The download answers failure with its box and stores no block; once the bus tool takes it,
// the download makes the whole panel.
struct TAbschaltFall {
    const char *Name;
    const char *Sperre; // SQL, or an injected call failing once
    bool Sql;
    const char *Freigabe; // SQL run before the second download, or empty
    const char *Box;      // part of the box's text
};

void PrintTo(const TAbschaltFall &fall, std::ostream *out) {
    *out << fall.Name;
}

class PultorAbschaltenE2E : public PultorErstanlageE2E,
                            public ::testing::WithParamInterface<TAbschaltFall> {};

TEST_P(PultorAbschaltenE2E, ADownloadThatCannotSwitchOffTheObjectsLeftOnStoresNoBlock) {
    const TAbschaltFall &fall = GetParam();
    QuelleVorbereiten(true);
    Einspeisen("BlobWrite", 1);
    ASSERT_EQ(Anzahl(Run({"copy 1.1.30 1.1.1", "stop"}).ausgabe, kFehlgeschlagen), 1u);
    const std::string vorher = Geraet(Show(), "01.01.030");
    ASSERT_NE(vorher.find("50 Melder 5 Objekte = 1\n"), std::string::npos) << vorher;
    if (fall.Sql)
        Datenbank().Sql().Execute(fall.Sperre);
    else
        Einspeisen(fall.Sperre, 1);

    const TLauf lauf = Run({"download 1.1.30 0", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find(fall.Box), std::string::npos) << lauf.ausgabe;
    EXPECT_TRUE(Block(0x111E).empty());

    if (*fall.Freigabe)
        Datenbank().Sql().Execute(fall.Freigabe);
    const TLauf wieder = Run({"download 1.1.30 0", "stop"});
    EXPECT_EQ(Anzahl(wieder.ausgabe, kGelungen), 1u) << wieder.ausgabe;
    const std::string geraet = Geraet(Show(), "01.01.030");
    EXPECT_EQ(geraet.find("50 Melder 5 Objekte"), std::string::npos) << geraet;
    EXPECT_EQ(BlockBusObjekte(0x111E), Geschaltet(geraet)) << geraet;
}

INSTANTIATE_TEST_SUITE_P(
    Abschalten, PultorAbschaltenE2E,
    ::testing::Values(
        // The box of a removal in the bus tool that failed (its text after the umlaut).
        TAbschaltFall{"Verweigert",
                      "CREATE TRIGGER verweigert BEFORE UPDATE ON device_parameters WHEN "
                      "NEW.reference IN (SELECT reference FROM parameters WHERE parameter_id = 50) "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                      true, "DROP TRIGGER verweigert",
                      "schen des Objektes in der Ets ist ein Fehler aufgetreten."},
        TAbschaltFall{"ListeAbgebrochen", "DalGetDeviceObjectData", false, "",
                      "Can't list the device's objects"}),
    [](const ::testing::TestParamInfo<TAbschaltFall> &info) {
        return std::string(info.param.Name);
    });

} // namespace
