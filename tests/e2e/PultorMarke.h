// The pieces the cases of a device marked beside the program share, end to end and under X: the
// demo panel stored with its reset object linked to 3/0/1, read out, then rebuilt with the first
// parameter write and the give-back's last link refused (Markieren); what a healed device shows
// (PruefeGeheilt), and the mark going only at a later run's load (PruefeMarkeGehtSpaeter).
#pragma once

#include "BusToolHaeltKonfiguration.h"
#include "PultorE2E.h"

#include "platform/bustool/TProjectDatabase.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

const std::string kFehlgeschlagen = "answer: done 1, result 0";
const std::string kGelungen = "answer: done 1, result 1";
// The half give-back's box, as the headless editor writes it out.
const std::string kHalb = "Bis die ETS sie hält, ersetzt sie bei jedem Ereignis";

template <class Basis> class TMarkeHilfen : public Basis {
protected:
    using Basis::Anzahl;
    using Basis::Aufrufe;
    using Basis::Bustool;
    using Basis::Dir;
    using Basis::Geraet;
    using Basis::Kopiere;
    using Basis::Projekt;
    using Basis::Projektbild;
    using Basis::ProjektId;
    using Basis::Run;
    using Basis::Show;

    void SetUp() override {
        Basis::SetUp();
        if (this->IsSkipped())
            return;
        Bild = Dir / "Bilder" / "bild.x19";
        fs::create_directories(Bild.parent_path());
    }
    std::string Block(const fs::path &projekt) {
        TProjectDatabase db(projekt);
        const auto block = db.ReadDataBlock(*db.DeviceByAddress(0x1101));
        return block ? std::string(block->begin(), block->end()) : std::string();
    }
    std::string Block() { return Block(Projekt); }
    // The value of a key of the settings beside the program ("(missing)" without it).
    std::string IniWert(const std::string &key) const {
        std::ifstream in(Dir / "pultor.ini", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const size_t q = text.find("\n" + key + "=");
        if (q == std::string::npos)
            return "(missing)";
        const size_t anfang = q + key.size() + 2;
        return text.substr(anfang, text.find_first_of("\r\n", anfang) - anfang);
    }
    // The panel's mark in the settings, under the project's key.
    std::string Marke() { return IniWert(ProjektId() + ".1"); }
    // Whether the bus tool holds the reset object's link to 3/0/1.
    bool BusToolHaeltDenLink() {
        return Geraet(Show(), "01.01.001").find("-> 3/0/1") != std::string::npos;
    }

    // The demo panel stored, linked and read out, then its rebuild refused as above. The block
    // before (Gespeichert) keeps the link.
    void Markieren() {
        const TLauf vorher = Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1",
                                  "reconstruct 1.1.1 0 " + Bild.string(), "stop"});
        ASSERT_EQ(Anzahl(vorher.ausgabe, kGelungen), 3u) << vorher.ausgabe;
        Gespeichert = Block();
        ASSERT_NE(Gespeichert.find("</DB>"), std::string::npos);
        ASSERT_TRUE(BusToolHaeltDenLink());
        const std::string rekonstruktion =
            "reconstruct 1.1.1 2 " + (Bild.parent_path() / "1101.x19").string();
        const fs::path vorherDatei = Dir / "vor-der-gabe.db";
        Kopiere(Projekt, vorherDatei);
        const int links = Aufrufe(vorherDatei, rekonstruktion, "CoLinkObjectToSubGroup",
                                  {"TEtsDeviceParam::SetDeviceParamData"});
        ASSERT_GT(links, 0) << "the give-back makes no link";
        {
            TProjectDatabase db(Projekt);
            db.InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
            db.InjectFailure("CoLinkObjectToSubGroup", 1, std::nullopt, links - 1);
        }
        const TLauf lauf = Run({rekonstruktion, "stop"});
        ASSERT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        ASSERT_NE(lauf.ausgabe.find(kHalb), std::string::npos) << lauf.ausgabe;
        ASSERT_TRUE(TProjectDatabase(Projekt).Failures().empty()) << lauf.ausgabe;
        ASSERT_EQ(Marke(), "1") << lauf.ausgabe;
        ASSERT_FALSE(BusToolHaeltDenLink()) << "the give-back made the link";
        ASSERT_TRUE(Block() == Gespeichert) << "the failed rebuild wrote its block";
    }
    // The event's answer, then the block keeps the link and the bus tool holds the stored
    // configuration.
    void PruefeGeheilt(const TLauf &lauf) {
        EXPECT_EQ(Anzahl(lauf.ausgabe, kGelungen), 1u) << lauf.ausgabe;
        EXPECT_TRUE(Block() == Gespeichert)
            << Datensatzunterschiede(Block(), Gespeichert, "now", "stored");
        EXPECT_TRUE(BusToolHaeltDenLink()) << Show();
        EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, GeraetAn(Projekt, 0x1101)));
    }
    // The mark stays after the push of that run (no proof that the bus tool keeps it); a later
    // run's download finds the bus tool holding the block and clears it, changing nothing else.
    void PruefeMarkeGehtSpaeter() {
        EXPECT_EQ(Marke(), "1");
        const std::string vorher = Projektbild();
        const TLauf spaeter = Run({"download 1.1.1 0", "stop"});
        EXPECT_EQ(Anzahl(spaeter.ausgabe, kGelungen), 1u) << spaeter.ausgabe;
        EXPECT_EQ(Marke(), "(missing)");
        EXPECT_EQ(Projektbild(), vorher);
    }

    fs::path Bild;
    std::string Gespeichert;
};

} // namespace e2e
