// pultor started by bustool run: after each event that stores a configuration, clean or with a
// call of the bus tool refused part-way, the bus tool holds exactly the stored configuration.
// An event that answers failure leaves the whole project as it was (a link, an unlink, the
// reconstruction), or, where it makes a panel (the first load, a create, a copy, an import), the
// retry stores what a clean making stores, record for record. After a reconstruction refused
// part-way and given back, the next event of the same session answers and leaves the project as
// it leaves it alone.
#include "BusToolHaeltKonfiguration.h"
#include "PultorE2E.h"
#include "TPanelImageFixture.h"
#include "tests/platform/bustool/Schreibzaehler.h"

#include "platform/bustool/TProjectDatabase.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

const std::string kFehlgeschlagen = "answer: done 1, result 0";
const std::string kGelungen = "answer: done 1, result 1";

// What the project holds before the event.
enum class TQuelle {
    // The demo project: its panel has no block.
    Demo,
    // The panel made by its first load and linked (object 0 to 3/0/1, object 201 to 2/0/1 and
    // 2/0/2, object 230 to 1/0/2), its memory (six detectors) read out into Bilder/1101.x19,
    // exported.
    Neu,
    // That panel rebuilt from its memory (two detectors more than a new panel has), linked
    // again and exported.
    Rekonstruiert,
};

// What the event does to the configuration, and so what its failure must leave.
enum class TArt {
    // It makes a new panel's configuration: the retry (a load that finds no block) makes it.
    Machen,
    // It changes a stored configuration: a failure gives the whole project back.
    Zurueck,
};

// A call of the bus tool refused once: the first time it is made, or part-way, after half the
// writes of one kind that the clean event makes (an SQL trigger event, "UPDATE ON
// device_parameters").
struct TStoerung {
    const char *Aufruf = nullptr;
    const char *NachSchreiben = nullptr;
};

struct TFall {
    const char *Name;
    TQuelle Quelle;
    const char *Ereignis; // {DIR}: the case's folder
    uint16_t Adresse;     // the event's device
    TArt Art;
    TStoerung Stoerung;
    // The event leaves the links to the bus tool when it succeeds.
    bool LinksBeimBusTool = false;
};

void PrintTo(const TFall &fall, std::ostream *out) {
    *out << fall.Name;
}

// The project of a case and its preparation, shared by both tables.
class PultorStandE2E : public PultorE2E {
protected:
    TProjectDatabase Datenbank() { return TProjectDatabase(Projekt); }
    std::string Block(uint16_t adresse) {
        TProjectDatabase db = Datenbank();
        const auto id = db.DeviceByAddress(adresse);
        if (!id)
            return {};
        const auto block = db.ReadDataBlock(*id);
        return block ? std::string(block->begin(), block->end()) : std::string();
    }

    void Vorbereiten(TQuelle quelle) {
        if (quelle == TQuelle::Demo)
            return;
        TPanelImageFixture panel(0x1101);
        for (int n = 1; n <= 6; ++n) {
            panel.SetMelder(n, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = n % 4, .Bereich = 1});
            panel.SetMelderText(n, "Melder " + std::to_string(n));
        }
        {
            TProjectDatabase db = Datenbank();
            db.SetMemoryImage(*db.DeviceByAddress(0x1101), panel.Image());
        }
        fs::create_directories(Dir / "Bilder");
        const std::vector<std::string> links = {"link 1.1.1 0 3/0/1", "link 1.1.1 201 2/0/1",
                                                "link 1.1.1 201 2/0/2", "link 1.1.1 230 1/0/2"};
        std::vector<std::string> events = {"download 1.1.1 0"};
        events.insert(events.end(), links.begin(), links.end());
        events.push_back("reconstruct 1.1.1 0 " + (Dir / "Bilder" / "bild.x19").string());
        if (quelle == TQuelle::Rekonstruiert) {
            events.push_back("reconstruct 1.1.1 2 " + (Dir / "Bilder" / "1101.x19").string());
            events.insert(events.end(), links.begin(), links.end());
        }
        events.push_back("export 1.1.1");
        events.push_back("stop");
        const TLauf lauf = Run(events);
        ASSERT_EQ(Anzahl(lauf.ausgabe, kGelungen), events.size() - 1) << lauf.ausgabe;
        ASSERT_TRUE(fs::exists(Dir / "Bilder" / "1101.x19"));
    }

    // How many writes of that kind the event makes on a copy of the project without a failure.
    int Schreibvorgaenge(const fs::path &vorherDatei, const std::string &ereignis,
                         const char *schreiben) {
        const fs::path projekt = Projekt;
        Projekt = Dir / "sauber.db";
        Kopiere(vorherDatei, Projekt);
        {
            TProjectDatabase db = Datenbank();
            Schreibzaehler::Einrichten(db, schreiben);
        }
        const TLauf sauber = Run({ereignis, "stop"});
        EXPECT_EQ(Anzahl(sauber.ausgabe, kGelungen), 1u) << sauber.ausgabe;
        TProjectDatabase db = Datenbank();
        const int n = Schreibzaehler::Anzahl(db);
        Projekt = projekt;
        return n;
    }

    // The lines that only one of the two texts has, each marked with the text it is in.
    static std::string Zeilenunterschiede(const std::string &ist, const std::string &soll) {
        const auto zeilen = [](const std::string &text) {
            std::multiset<std::string> out;
            std::istringstream in(text);
            for (std::string z; std::getline(in, z);)
                out.insert(z);
            return out;
        };
        const std::multiset<std::string> a = zeilen(ist), b = zeilen(soll);
        std::string out;
        for (const std::string &z : a)
            if (a.count(z) > b.count(z))
                out += "  now:    " + z + "\n";
        for (const std::string &z : b)
            if (b.count(z) > a.count(z))
                out += "  before: " + z + "\n";
        return out;
    }
};

class PultorBusToolStandE2E : public PultorStandE2E, public ::testing::WithParamInterface<TFall> {
protected:
    std::string Adresse() const { return PhysicalAddressText(GetParam().Adresse); }
    std::string Block() { return PultorStandE2E::Block(GetParam().Adresse); }
};

TEST_P(PultorBusToolStandE2E, AfterTheEventTheBusToolHoldsExactlyTheStoredConfiguration) {
    const TFall &fall = GetParam();
    ASSERT_NO_FATAL_FAILURE(Vorbereiten(fall.Quelle));
    const std::string ereignis = Ersetzt(fall.Ereignis);
    const std::string wiederholung = "download " + Adresse() + " 0";
    TBusToolPruefung pruefung;

    if (!fall.Stoerung.Aufruf) {
        const TLauf lauf = Run({ereignis, "stop"});
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        ASSERT_EQ(Anzahl(lauf.ausgabe, kGelungen), 1u) << lauf.ausgabe;
        pruefung.LinksBeimBusTool = fall.LinksBeimBusTool;
        EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, GeraetAn(Projekt, fall.Adresse), pruefung));
        return;
    }

    // The project before the event, kept for the clean runs that tell what to expect.
    const fs::path projekt = Projekt;
    const fs::path vorherDatei = Dir / "vorher.db";
    Kopiere(projekt, vorherDatei);
    int ab = 0;
    if (fall.Stoerung.NachSchreiben) {
        ab = Schreibvorgaenge(vorherDatei, ereignis, fall.Stoerung.NachSchreiben) / 2;
        ASSERT_GT(ab, 0) << "the clean event makes no such write";
    }

    const std::string vorher = Projektbild();
    const std::string blockVorher = Block();
    {
        TProjectDatabase db = Datenbank();
        if (ab > 0)
            Schreibzaehler::Einrichten(db, fall.Stoerung.NachSchreiben, ab, fall.Stoerung.Aufruf);
        else
            db.InjectFailure(fall.Stoerung.Aufruf, 1);
    }
    const TLauf lauf = Run({ereignis, "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    {
        TProjectDatabase db = Datenbank();
        ASSERT_TRUE(db.Failures().empty()) << "the refusal was not made\n" << lauf.ausgabe;
        Schreibzaehler::Entfernen(db);
    }
    const bool gelungen = Anzahl(lauf.ausgabe, kGelungen) == 1;
    ASSERT_EQ(Anzahl(lauf.ausgabe, gelungen ? kGelungen : kFehlgeschlagen), 1u) << lauf.ausgabe;
    if (gelungen) {
        // A success is one only with the configuration wholly in the bus tool.
        pruefung.LinksBeimBusTool = fall.LinksBeimBusTool;
        EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, GeraetAn(Projekt, fall.Adresse), pruefung))
            << "the event answered success\n"
            << lauf.ausgabe;
        return;
    }
    if (fall.Art == TArt::Zurueck) {
        const std::string nachher = Projektbild();
        EXPECT_TRUE(nachher == vorher) << "the project changed:\n"
                                       << Zeilenunterschiede(nachher, vorher) << lauf.ausgabe;
        EXPECT_TRUE(Block() == blockVorher);
        return;
    }

    // A clean making of a new panel for the device as the bus tool made it: the device added
    // with its name to the project before the event, and its first load.
    std::string name;
    {
        TProjectDatabase db = Datenbank();
        const auto id = db.DeviceByAddress(fall.Adresse);
        ASSERT_TRUE(id.has_value());
        name = db.Device(*id)->name;
    }
    Projekt = Dir / "machen.db";
    Kopiere(vorherDatei, Projekt);
    if (GeraetAn(Projekt, fall.Adresse) < 0) {
        const TLauf neu = Bustool("add " + Projekt.string() + " panel " + Adresse() + " " + name);
        ASSERT_EQ(neu.code, 0) << neu.ausgabe;
    }
    const TLauf machen = Run({wiederholung, "stop"});
    ASSERT_EQ(Anzahl(machen.ausgabe, kGelungen), 1u) << machen.ausgabe;
    const std::string sauberesMachen = Block();
    ASSERT_FALSE(sauberesMachen.empty());
    Projekt = projekt;

    const TLauf wieder = Run({wiederholung, "stop"});
    ASSERT_EQ(Anzahl(wieder.ausgabe, kGelungen), 1u) << wieder.ausgabe;
    const std::string block = Block();
    EXPECT_TRUE(block == sauberesMachen)
        << Datensatzunterschiede(block, sauberesMachen, "retry", "clean");
    EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, GeraetAn(Projekt, fall.Adresse)));
}

constexpr TStoerung kBlobWrite{"BlobWrite"};
constexpr TStoerung kParameterTeilweise{"TEtsDeviceParam::SetDeviceParamData",
                                        "UPDATE ON device_parameters"};
constexpr TStoerung kParameterLesen{"TEtsDeviceParam::GetDeviceParamData"};
constexpr TStoerung kObjekteListen{"DalGetDeviceObjectData"};

constexpr const char *kErstladen = "download 1.1.1 0";
constexpr const char *kCreate = "create 1.1.21 Zentrale 0";
constexpr const char *kCopy = "copy 1.1.30 1.1.1";
constexpr const char *kImport = "import 1.1.40 {AUTOSAVE}/1.azp 1";
constexpr const char *kReconstruct = "reconstruct 1.1.1 2 {DIR}/Bilder/1101.x19";
constexpr const char *kLink = "link 1.1.1 201 2/0/1";
constexpr const char *kUnlink = "unlink 1.1.1 201 2/0/2";

INSTANTIATE_TEST_SUITE_P(
    Ereignisse, PultorBusToolStandE2E,
    ::testing::Values(
        TFall{"Erstladen", TQuelle::Demo, kErstladen, 0x1101, TArt::Machen, {}},
        TFall{"ErstladenParameterTeilweise", TQuelle::Demo, kErstladen, 0x1101, TArt::Machen,
              kParameterTeilweise},
        TFall{"ErstladenObjekteListen", TQuelle::Demo, kErstladen, 0x1101, TArt::Machen,
              kObjekteListen},
        TFall{"ErstladenBlobWrite", TQuelle::Demo, kErstladen, 0x1101, TArt::Machen, kBlobWrite},
        TFall{"Create", TQuelle::Demo, kCreate, 0x1115, TArt::Machen, {}},
        TFall{"CreateParameterTeilweise", TQuelle::Demo, kCreate, 0x1115, TArt::Machen,
              kParameterTeilweise},
        TFall{"CreateBlobWrite", TQuelle::Demo, kCreate, 0x1115, TArt::Machen, kBlobWrite},
        TFall{"Copy", TQuelle::Rekonstruiert, kCopy, 0x111E, TArt::Machen, {}},
        TFall{"CopyObjekteListen", TQuelle::Rekonstruiert, kCopy, 0x111E, TArt::Machen,
              kObjekteListen},
        TFall{"CopyBlobWrite", TQuelle::Rekonstruiert, kCopy, 0x111E, TArt::Machen, kBlobWrite},
        TFall{"Import", TQuelle::Rekonstruiert, kImport, 0x1128, TArt::Machen, {}, true},
        TFall{"ImportObjekteListen", TQuelle::Rekonstruiert, kImport, 0x1128, TArt::Machen,
              kObjekteListen, true},
        TFall{"ImportBlobWrite", TQuelle::Rekonstruiert, kImport, 0x1128, TArt::Machen, kBlobWrite,
              true},
        TFall{"Reconstruct", TQuelle::Neu, kReconstruct, 0x1101, TArt::Zurueck, {}, true},
        TFall{"ReconstructParameterTeilweise", TQuelle::Neu, kReconstruct, 0x1101, TArt::Zurueck,
              kParameterTeilweise, true},
        TFall{"ReconstructParameterLesen", TQuelle::Neu, kReconstruct, 0x1101, TArt::Zurueck,
              kParameterLesen, true},
        TFall{"ReconstructObjekteListen", TQuelle::Neu, kReconstruct, 0x1101, TArt::Zurueck,
              kObjekteListen, true},
        TFall{"ReconstructBlobWrite", TQuelle::Neu, kReconstruct, 0x1101, TArt::Zurueck, kBlobWrite,
              true},
        TFall{"Link", TQuelle::Neu, kLink, 0x1101, TArt::Zurueck, {}},
        TFall{"LinkBlobWrite", TQuelle::Neu, kLink, 0x1101, TArt::Zurueck, kBlobWrite},
        TFall{"Unlink", TQuelle::Neu, kUnlink, 0x1101, TArt::Zurueck, {}},
        TFall{"UnlinkBlobWrite", TQuelle::Neu, kUnlink, 0x1101, TArt::Zurueck, kBlobWrite}),
    [](const ::testing::TestParamInfo<TFall> &info) { return std::string(info.param.Name); });

} // namespace

namespace {

// The bus tool's reconstruction of the panel (TQuelle::Neu) refused part-way, given back; then,
// in the same session, the next event.
struct TFehlschlag {
    const char *Name;
    TStoerung Stoerung;
};
struct TNaechstes {
    const char *Name;
    const char *Ereignis;
};
using TFolge = std::tuple<TFehlschlag, TNaechstes>;

void PrintTo(const TFehlschlag &fehlschlag, std::ostream *out) {
    *out << fehlschlag.Name;
}
void PrintTo(const TNaechstes &naechstes, std::ostream *out) {
    *out << naechstes.Name;
}

// The answer lines of a run, in order.
std::vector<std::string> Antworten(const std::string &ausgabe) {
    std::vector<std::string> out;
    std::istringstream in(ausgabe);
    for (std::string zeile; std::getline(in, zeile);)
        if (zeile.find("answer: ") != std::string::npos)
            out.push_back(zeile);
    return out;
}

class PultorNachFehlschlagE2E : public PultorStandE2E,
                                public ::testing::WithParamInterface<TFolge> {};

// The give-back rebuilt no window of the hidden editor: the next event's load replaces objects
// that no window holds. It answers, and the project ends as the next event alone leaves it.
TEST_P(PultorNachFehlschlagE2E, TheNextEventAnswersAndEndsAsWithoutTheFailedReconstruction) {
    const auto &[fehlschlag, naechstes] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Vorbereiten(TQuelle::Neu));
    const std::string rekonstruktion = Ersetzt(kReconstruct);
    const std::string ereignis = Ersetzt(naechstes.Ereignis);
    const fs::path projekt = Projekt;
    const fs::path vorherDatei = Dir / "vorher.db";
    Kopiere(projekt, vorherDatei);

    // The next event alone, on the project as it was.
    Projekt = Dir / "ohne.db";
    Kopiere(vorherDatei, Projekt);
    const TLauf ohne = Run({ereignis, "stop"});
    ASSERT_EQ(ohne.code, 0) << ohne.ausgabe;
    const std::vector<std::string> antwortOhne = Antworten(ohne.ausgabe);
    ASSERT_EQ(antwortOhne.size(), 1u) << ohne.ausgabe;
    const std::string erwartet = Projektbild();
    Projekt = projekt;

    int ab = 0;
    if (fehlschlag.Stoerung.NachSchreiben) {
        ab = Schreibvorgaenge(vorherDatei, rekonstruktion, fehlschlag.Stoerung.NachSchreiben) / 2;
        ASSERT_GT(ab, 0) << "the clean reconstruction makes no such write";
    }
    {
        TProjectDatabase db = Datenbank();
        if (ab > 0)
            Schreibzaehler::Einrichten(db, fehlschlag.Stoerung.NachSchreiben, ab,
                                       fehlschlag.Stoerung.Aufruf);
        else
            db.InjectFailure(fehlschlag.Stoerung.Aufruf, 1);
    }
    const TLauf lauf = Run({rekonstruktion, ereignis, "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    {
        TProjectDatabase db = Datenbank();
        ASSERT_TRUE(db.Failures().empty()) << "the refusal was not made\n" << lauf.ausgabe;
        Schreibzaehler::Entfernen(db);
    }
    const std::vector<std::string> antworten = Antworten(lauf.ausgabe);
    ASSERT_EQ(antworten.size(), 2u) << lauf.ausgabe;
    EXPECT_NE(antworten[0].find(kFehlgeschlagen), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(antworten[1], antwortOhne[0]) << lauf.ausgabe;
    const std::string nachher = Projektbild();
    EXPECT_TRUE(nachher == erwartet) << "the project differs from the next event alone:\n"
                                     << Zeilenunterschiede(nachher, erwartet) << lauf.ausgabe;
}

constexpr TFehlschlag kFehlschlaege[] = {
    {"ParameterTeilweise", kParameterTeilweise},
    {"ParameterLesen", kParameterLesen},
    {"BlobWrite", kBlobWrite},
    {"KommunikationsobjektTeilweise",
     {"DalGetCommunicationObjectData", "UPDATE ON device_objects"}},
};
constexpr TNaechstes kNaechste[] = {
    {"Download", "download 1.1.1 0"},
    {"Export", "export 1.1.1"},
    {"Link", kLink},
    {"Unlink", kUnlink},
    {"Reconstruct", kReconstruct},
};

INSTANTIATE_TEST_SUITE_P(Folgen, PultorNachFehlschlagE2E,
                         ::testing::Combine(::testing::ValuesIn(kFehlschlaege),
                                            ::testing::ValuesIn(kNaechste)),
                         [](const ::testing::TestParamInfo<TFolge> &info) {
                             return std::string(std::get<0>(info.param).Name) + "Dann" +
                                    std::get<1>(info.param).Name;
                         });

} // namespace

namespace {

// A reconstruction refused part-way whose give-back the bus tool refuses too: the first
// parameter write of the rebuild is refused, and then the first link the give-back makes again.
// The bus tool holds one link fewer than the stored block; the mark that says so is kept beside
// the program. The next event, in the same run or in a new one, keeps the block's links and makes
// the bus tool hold them before it goes on: it answers and leaves the project, the block and the
// export file as it leaves them alone. Where the next event's own operation is refused as well,
// the event fails, nothing is written and the mark stays, for the event after it.
struct TNachVerweigerterGabe {
    TNaechstes Naechstes;
    bool NeuerLauf;
    bool AuchVerweigert; // the next event's relinking refused as well (a new run only)
};

void PrintTo(const TNachVerweigerterGabe &fall, std::ostream *out) {
    *out << fall.Naechstes.Name << (fall.NeuerLauf ? " in a new run" : " in the same run")
         << (fall.AuchVerweigert ? ", refused too" : "");
}

class PultorGabeVerweigertE2E : public PultorStandE2E,
                                public ::testing::WithParamInterface<TNachVerweigerterGabe> {
protected:
    fs::path Ini() const { return Dir / "pultor.ini"; }
    fs::path ExportDatei() { return AutoSave() / "1.azp"; }
    static std::string Lies(const fs::path &datei) {
        std::ifstream in(datei, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The panel's mark in the settings ("1": the bus tool does not hold its stored block whole).
    std::string Markiert() {
        const std::string ini = Lies(Ini());
        const std::string schluessel = "\n" + ProjektId() + ".1=";
        const size_t p = ini.find(schluessel);
        return p == std::string::npos
                   ? std::string()
                   : ini.substr(p + schluessel.size(),
                                ini.find_first_of("\r\n", p + 1) - p - schluessel.size());
    }
    // The program's own files as a session found them: the settings, no copy, no export.
    void Zuruecksetzen(const std::string &ini) {
        std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << ini;
        std::error_code ec;
        fs::remove(ExportDatei(), ec);
        fs::remove(AutoSave() / "1.azs", ec);
    }
};

TEST_P(PultorGabeVerweigertE2E, TheNextEventKeepsTheBlocksLinksAndTheBusToolHoldsThemAgain) {
    const TNachVerweigerterGabe &fall = GetParam();
    ASSERT_NO_FATAL_FAILURE(Vorbereiten(TQuelle::Neu));
    const std::string rekonstruktion = Ersetzt(kReconstruct);
    const std::string ereignis = Ersetzt(fall.Naechstes.Ereignis);
    const fs::path projekt = Projekt;
    const fs::path vorherDatei = Dir / "vorher.db";
    Kopiere(projekt, vorherDatei);
    const std::string ini = Lies(Ini());
    const std::string blockVorher = Block(0x1101);
    // The give-back relinks last: its last link alone is refused.
    const int links = Aufrufe(vorherDatei, rekonstruktion, "CoLinkObjectToSubGroup",
                              {"TEtsDeviceParam::SetDeviceParamData"});
    ASSERT_GT(links, 0) << "the give-back makes no link";

    // The next event alone, on the project as it was.
    Projekt = Dir / "ohne.db";
    Kopiere(vorherDatei, Projekt);
    Zuruecksetzen(ini);
    const TLauf ohne = Run({ereignis, "stop"});
    ASSERT_EQ(ohne.code, 0) << ohne.ausgabe;
    const std::vector<std::string> antwortOhne = Antworten(ohne.ausgabe);
    ASSERT_EQ(antwortOhne.size(), 1u) << ohne.ausgabe;
    const std::string erwartet = Projektbild();
    const std::string blockErwartet = Block(0x1101);
    const std::string exportErwartet = Lies(ExportDatei());
    Projekt = projekt;
    Zuruecksetzen(ini);

    {
        TProjectDatabase db = Datenbank();
        db.InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
        db.InjectFailure("CoLinkObjectToSubGroup", 1, std::nullopt, links - 1);
    }
    // The half give-back's box, as the headless editor writes it out.
    const std::string halb = "Bis die ETS sie hält, ersetzt sie bei jedem Ereignis";
    std::vector<std::string> antworten;
    std::string ausgabe;
    if (fall.NeuerLauf) {
        const TLauf erster = Run({rekonstruktion, "stop"});
        ASSERT_EQ(erster.code, 0) << erster.ausgabe;
        ASSERT_TRUE(Datenbank().Failures().empty()) << "the refusal was not made\n"
                                                    << erster.ausgabe;
        ASSERT_NE(erster.ausgabe.find(halb), std::string::npos) << erster.ausgabe;
        EXPECT_EQ(Markiert(), "1") << "the mark did not outlast the run";
        EXPECT_TRUE(Block(0x1101) == blockVorher) << "the failed reconstruction wrote its block";
        antworten = Antworten(erster.ausgabe);
        if (fall.AuchVerweigert) {
            // The next event's own relinking refused: it fails, writes nothing, the mark stays.
            const std::string projektVorher = Projektbild();
            Datenbank().InjectFailure("CoLinkObjectToSubGroup", 1);
            const TLauf verweigert = Run({ereignis, "stop"});
            EXPECT_EQ(verweigert.code, 0) << verweigert.ausgabe;
            EXPECT_TRUE(Datenbank().Failures().empty()) << "the refusal was not made\n"
                                                        << verweigert.ausgabe;
            const std::vector<std::string> a = Antworten(verweigert.ausgabe);
            ASSERT_EQ(a.size(), 1u) << verweigert.ausgabe;
            EXPECT_NE(a[0].find("result 0"), std::string::npos) << verweigert.ausgabe;
            EXPECT_TRUE(Block(0x1101) == blockVorher) << "the failed event wrote the block";
            EXPECT_EQ(Projektbild(), projektVorher)
                << Zeilenunterschiede(Projektbild(), projektVorher) << verweigert.ausgabe;
            EXPECT_FALSE(fs::exists(ExportDatei())) << "the failed event exported";
            EXPECT_EQ(Markiert(), "1");
        }
        const TLauf zweiter = Run({ereignis, "stop"});
        ASSERT_EQ(zweiter.code, 0) << zweiter.ausgabe;
        const std::vector<std::string> a = Antworten(zweiter.ausgabe);
        antworten.insert(antworten.end(), a.begin(), a.end());
        ausgabe = erster.ausgabe + zweiter.ausgabe;
    } else {
        const TLauf lauf = Run({rekonstruktion, ereignis, "stop"});
        ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
        ASSERT_TRUE(Datenbank().Failures().empty()) << "the refusal was not made\n" << lauf.ausgabe;
        ASSERT_NE(lauf.ausgabe.find(halb), std::string::npos) << lauf.ausgabe;
        antworten = Antworten(lauf.ausgabe);
        ausgabe = lauf.ausgabe;
    }
    ASSERT_EQ(antworten.size(), 2u) << ausgabe;
    EXPECT_NE(antworten[0].find(kFehlgeschlagen), std::string::npos) << ausgabe;
    EXPECT_EQ(antworten[1], antwortOhne[0]) << ausgabe;
    const std::string nachher = Projektbild();
    EXPECT_TRUE(nachher == erwartet) << "the project differs from the next event alone:\n"
                                     << Zeilenunterschiede(nachher, erwartet) << ausgabe;
    const std::string block = Block(0x1101);
    EXPECT_TRUE(block == blockErwartet)
        << Datensatzunterschiede(block, blockErwartet, "now", "alone");
    EXPECT_TRUE(Lies(ExportDatei()) == exportErwartet) << "the export differs";
    EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, GeraetAn(Projekt, 0x1101)));
    // The push is no proof that the bus tool keeps it (the host could put the run back): the
    // mark stays until a later run's load finds the bus tool holding the block.
    EXPECT_EQ(Markiert(), "1");
    const TLauf spaeter = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(Anzahl(spaeter.ausgabe, kGelungen), 1u) << spaeter.ausgabe;
    EXPECT_EQ(Markiert(), "");
    EXPECT_TRUE(Projektbild() == nachher) << Zeilenunterschiede(Projektbild(), nachher);
    EXPECT_TRUE(Block(0x1101) == block);
}

// The edit's opening needs a person to end it: under X in PultorFensterTest.cpp, and in the
// same run in the shell's tests (FormMainGabeVerweigert).
constexpr TNaechstes kNachGabe[] = {
    {"Download", "download 1.1.1 0"},
    {"Export", "export 1.1.1"},
    {"Link", kLink},
    // An address the stored block does not hold: the bus tool's own link goes with the one
    // operation, and the event makes it again.
    {"LinkNeu", "link 1.1.1 201 3/0/1"},
    {"Unlink", kUnlink},
};

std::vector<TNachVerweigerterGabe> NachVerweigerterGabe() {
    std::vector<TNachVerweigerterGabe> faelle;
    for (const TNaechstes &n : kNachGabe)
        for (const auto &[neu, verweigert] :
             {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}})
            faelle.push_back({n, neu, verweigert});
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Folgen, PultorGabeVerweigertE2E,
                         ::testing::ValuesIn(NachVerweigerterGabe()),
                         [](const ::testing::TestParamInfo<TNachVerweigerterGabe> &info) {
                             return std::string(info.param.Naechstes.Name) +
                                    (info.param.NeuerLauf ? "NeuerLauf" : "GleicherLauf") +
                                    (info.param.AuchVerweigert ? "Verweigert" : "");
                         });

} // namespace
