// pultor started by bustool run on a panel whose stored block lost its end, never held a panel
// or holds a system record the record maps leave out: every event that loads it answers failure,
// writes nothing over it and leaves the whole project as it was; the bus tool's import of an
// export file spoiled the same way stores nothing; a block of another version answers with its
// version first; an empty block is still a new panel.
#include "PultorE2E.h"

#include "platform/bustool/TProjectDatabase.h"

#include <ostream>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

const std::string kFehlgeschlagen = "answer: done 1, result 0";
const std::string kGelungen = "answer: done 1, result 1";
// The box that says the block is damaged and how to get the configuration back (as the
// headless editor writes it out).
const std::string kBeschaedigt = "[Fehler] Die Daten der Alarmzentrale sind unvollständig oder "
                                 "beschädigt";

// A block spoiled: cut as a write that broke off, or a copy that lost its end, leaves it.
struct TSchnitt {
    const char *Name;
    std::string (*Schneiden)(const std::string &block);
};

void PrintTo(const TSchnitt &schnitt, std::ostream *out) {
    *out << schnitt.Name;
}

size_t Stelle(const std::string &text, const std::string &teil) {
    const size_t p = text.find(teil);
    EXPECT_NE(p, std::string::npos) << teil;
    return p == std::string::npos ? 0 : p;
}

const TSchnitt kSchnitte[] = {
    {"InDerHaelfte", [](const std::string &b) { return b.substr(0, b.size() / 2); }},
    // In the middle of the twentieth record line.
    {"ImDatensatz",
     [](const std::string &b) {
         size_t p = Stelle(b, "<DB>\r\n");
         for (int n = 0; n < 20; ++n)
             p = b.find("\r\n", p + 2);
         return b.substr(0, p + 7);
     }},
    // Every record whole, the end of the section gone.
    {"VorDemEndeDerDatensaetze",
     [](const std::string &b) { return b.substr(0, Stelle(b, "</DB>")); }},
    // Component data that break off.
    {"KomponentenOhneEnde",
     [](const std::string &b) {
         return b.substr(0, Stelle(b, "<CompData>\r\n") + 12) + "Komponenten";
     }},
    // The section of the records closes around none: what the fault that lost the records
    // stored.
    {"OhneDatensaetze",
     [](const std::string &b) {
         return b.substr(0, Stelle(b, "<DB>\r\n") + 6) + b.substr(Stelle(b, "</DB>"));
     }},
};

// A whole block whose system record shares its handle with a text record (type 2, before the
// system's 105 in the order of the types): the record maps keep the text, and a block written
// from them would lack the system record.
std::string TextMitSystemHandle(const std::string &b) {
    const size_t db = Stelle(b, "<DB>\r\n") + 6;
    const size_t system = Stelle(b, ",105,");
    const std::string handle = b.substr(db, b.find(',', db) - db);
    EXPECT_EQ(b.rfind("\r\n", system), db - 2) << "the system record is the first";
    return b.substr(0, db) + handle +
           ",Text,2,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,false,false,false,false,false,"
           "false,false,false,false,false,gleicher Handle,,,,,Ende\r\n" +
           b.substr(db);
}

const TSchnitt kVerdraengt[] = {{"TextMitSystemHandle", TextMitSystemHandle}};

class PultorBeschaedigtE2E : public PultorE2E {
protected:
    TProjectDatabase Datenbank() { return TProjectDatabase(Projekt); }
    int32_t Geraet(uint16_t adresse) { return Datenbank().DeviceByAddress(adresse).value_or(-1); }
    std::optional<std::string> Block(uint16_t adresse = 0x1101) {
        const auto block = Datenbank().ReadDataBlock(Geraet(adresse));
        if (!block)
            return std::nullopt;
        return std::string(block->begin(), block->end());
    }
    void Speichere(const std::string &block) {
        ASSERT_TRUE(Datenbank().WriteDataBlock(
            Geraet(0x1101), reinterpret_cast<const unsigned char *>(block.data()), block.size()));
    }
    // The panel stored by its first load, its object 0 linked to 3/0/1 (in the bus tool and in
    // the block), and exported into AZ/AutoSave/1.azp.
    void PanelVorbereiten() {
        const TLauf lauf = Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "export 1.1.1", "stop"});
        ASSERT_EQ(Anzahl(lauf.ausgabe, kGelungen), 3u) << lauf.ausgabe;
        ASSERT_TRUE(Block().has_value());
    }
    fs::path Export() { return AutoSave() / "1.azp"; }
    static std::string Datei(const fs::path &pfad) {
        std::ifstream in(pfad, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

class PultorBlockBeschaedigtE2E : public PultorBeschaedigtE2E,
                                  public ::testing::WithParamInterface<TSchnitt> {};

// Each event that loads the panel: the download, the unlink (whose link the host puts back)
// and the edit's opening.
TEST_P(PultorBlockBeschaedigtE2E, EveryEventThatLoadsItFailsAndLeavesTheProjectAsItWas) {
    ASSERT_NO_FATAL_FAILURE(PanelVorbereiten());
    const std::string geschnitten = GetParam().Schneiden(*Block());
    ASSERT_NO_FATAL_FAILURE(Speichere(geschnitten));
    const std::string vorher = Projektbild();

    for (const char *ereignis : {"download 1.1.1 0", "unlink 1.1.1 0 3/0/1", "edit 1.1.1"}) {
        SCOPED_TRACE(ereignis);
        const TLauf lauf = Run({ereignis, "stop"}, 30);
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find(kBeschaedigt), std::string::npos) << lauf.ausgabe;
        EXPECT_TRUE(Block() == geschnitten) << "the block was written over";
        EXPECT_EQ(Projektbild(), vorher);
    }
}

INSTANTIATE_TEST_SUITE_P(Schnitte, PultorBlockBeschaedigtE2E, ::testing::ValuesIn(kSchnitte),
                         [](const auto &info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Verdraengt, PultorBlockBeschaedigtE2E, ::testing::ValuesIn(kVerdraengt),
                         [](const auto &info) { return std::string(info.param.Name); });

// The bus tool's import of an exported panel whose file lost its end: it answers failure,
// stores no block for the new device and keeps the file for the next try.
TEST_F(PultorBeschaedigtE2E, AnImportOfACutExportFileStoresNothing) {
    ASSERT_NO_FATAL_FAILURE(PanelVorbereiten());
    std::string datei;
    {
        std::ifstream in(Export(), std::ios::binary);
        datei.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct TFall {
        const TSchnitt &Schnitt;
        const char *Adresse;
        uint16_t Wort;
    };
    for (const TFall &fall :
         {TFall{kSchnitte[0], "1.1.40", 0x1128}, TFall{kSchnitte[2], "1.1.41", 0x1129},
          TFall{kVerdraengt[0], "1.1.42", 0x112A}}) {
        SCOPED_TRACE(fall.Schnitt.Name);
        std::ofstream(Export(), std::ios::binary | std::ios::trunc)
            << fall.Schnitt.Schneiden(datei);
        const TLauf lauf =
            Run({"import " + std::string(fall.Adresse) + " " + Export().string() + " 1", "stop"});
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find(kBeschaedigt), std::string::npos) << lauf.ausgabe;
        const std::optional<std::string> block = Block(fall.Wort);
        EXPECT_TRUE(!block || block->empty()) << "a block of " << block->size() << " bytes";
        // The file waits in the bus tool's folder for the next try.
        EXPECT_TRUE(fs::exists(Dir / "1.azp"));
        fs::remove(Dir / "1.azp");
    }
}

// A damaged block while the autosave copy of a session that did not end in order waits (the
// settings list the device; the copy holds the link the stored block has lost): the copy is
// offered (the headless editor answers Yes to each question), and the bus tool refuses its
// restore part-way. The edit answers failure, and the damaged block, the whole project and the
// copy stay byte for byte; the block's box names the copy, which the next opening offers again.
TEST_F(PultorBeschaedigtE2E, ARestoreRefusedOverADamagedBlockKeepsTheCopyForTheNextOffer) {
    ASSERT_NO_FATAL_FAILURE(PanelVorbereiten());
    ASSERT_EQ(Anzahl(Run({"unlink 1.1.1 0 3/0/1", "stop"}).ausgabe, kGelungen), 1u);
    const fs::path kopie = AutoSave() / "1.azs";
    fs::copy_file(Export(), kopie);
    const std::string eintrag = "NotClosed=" + ProjektId() + ".1";
    std::ofstream(Dir / "pultor.ini", std::ios::binary) << "[Options]\r\n" << eintrag << "\r\n";
    const std::string kopieVorher = Datei(kopie);
    const std::string geschnitten = kSchnitte[2].Schneiden(*Block());
    ASSERT_NO_FATAL_FAILURE(Speichere(geschnitten));
    const std::string vorher = Projektbild();

    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        Datenbank().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
        const TLauf lauf = Run({"edit 1.1.1", "stop"}, 30);
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_TRUE(Datenbank().Failures().empty()) << "the refusal was not made\n" << lauf.ausgabe;
        Datenbank().ClearFailures();
        const size_t angebot =
            lauf.ausgabe.find("[Bestätigen] Das Programm wurde nicht ordentlich");
        ASSERT_NE(angebot, std::string::npos) << "the copy is not offered\n" << lauf.ausgabe;
        const size_t box = lauf.ausgabe.find(kBeschaedigt, angebot);
        ASSERT_NE(box, std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("erneut angeboten", box), std::string::npos) << lauf.ausgabe;
        EXPECT_TRUE(Block() == geschnitten) << "the block was written over";
        EXPECT_EQ(Projektbild(), vorher);
        EXPECT_TRUE(Datei(kopie) == kopieVorher) << "the copy was written over";
        const std::string ini = Datei(Dir / "pultor.ini");
        const size_t liste = ini.find("NotClosed=");
        EXPECT_EQ(liste == std::string::npos
                      ? std::string()
                      : ini.substr(liste, ini.find_first_of("\r\n", liste) - liste),
                  eintrag)
            << ini;
    }
}

// A stored block of another version whose records lost their end (another layout): the
// download answers with the version check and the version conflict, not with the damage box,
// and writes nothing over it.
TEST_F(PultorBeschaedigtE2E, AnotherVersionWhoseSectionsAreRefusedAnswersWithItsVersion) {
    ASSERT_NO_FATAL_FAILURE(PanelVorbereiten());
    std::string block = *Block();
    block.replace(Stelle(block, "Version: 1. 1"), 13, "Version: 1. 2");
    block.erase(Stelle(block, "</DB>"));
    ASSERT_NO_FATAL_FAILURE(Speichere(block));
    const std::string vorher = Projektbild();

    const TLauf lauf = Run({"download 1.1.1 0", "stop"}, 30);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
    const size_t neben = lauf.ausgabe.find("Falsche Nebenversionsnummer: 1.2");
    const size_t konflikt = lauf.ausgabe.find("Versionskonflikt!");
    EXPECT_NE(neben, std::string::npos) << lauf.ausgabe;
    EXPECT_NE(konflikt, std::string::npos) << lauf.ausgabe;
    EXPECT_LT(neben, konflikt) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find(kBeschaedigt), std::string::npos) << lauf.ausgabe;
    EXPECT_TRUE(Block() == block) << "the block was written over";
    EXPECT_EQ(Projektbild(), vorher);
}

// Data from elsewhere without a byte are no configuration: the copy of a device whose block is
// empty (its making failed) answers failure and stores nothing for the target.
TEST_F(PultorBeschaedigtE2E, ACopyOfAnEmptyBlockStoresNothing) {
    ASSERT_NO_FATAL_FAILURE(Speichere(""));
    const TLauf lauf = Run({"copy 1.1.30 1.1.1", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find(kBeschaedigt), std::string::npos) << lauf.ausgabe;
    const std::optional<std::string> block = Block(0x111E);
    EXPECT_TRUE(!block || block->empty()) << "a block of " << block->size() << " bytes";
}

// A block without a byte is no damage: the device has none yet, and its load makes a new panel.
TEST_F(PultorBeschaedigtE2E, AnEmptyBlockIsStillANewPanel) {
    ASSERT_NO_FATAL_FAILURE(Speichere(""));
    ASSERT_TRUE(Block().has_value());
    const TLauf lauf = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(Anzahl(lauf.ausgabe, kGelungen), 1u) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find(kBeschaedigt), std::string::npos) << lauf.ausgabe;
    const std::string block = Block().value_or("");
    EXPECT_NE(block.find("</DB>"), std::string::npos);
    EXPECT_GT(block.size(), 10000u) << "a whole new panel";
}

} // namespace
