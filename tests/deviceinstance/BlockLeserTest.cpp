// Blocks that every reader of a configuration refuses before it changes anything: the stored
// block's load, the import of an export file (the editor's) and the bus tool's import. What is
// refused and which answer comes first: a system record the record maps would leave out is
// damage; a block that names another version says so before its sections are judged. And
// blocks whose chains name records their system does not hold, which every reader loads (the
// bus tool's copy and a reconstructed block too): what is stored after them loads again.
#include "PanelBaumTest.h"
#include "Projektbild.h"

#include "foundation/SprTexte.h"
#include "platform/vcl/Cp1252.h"

#include <functional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

enum class TLeser { Gespeichert, ExportDatei, BusToolImport, BusToolKopie, Rekonstruktion };

const char *Name(TLeser leser) {
    switch (leser) {
    case TLeser::Gespeichert:
        return "Gespeichert";
    case TLeser::ExportDatei:
        return "ExportDatei";
    case TLeser::BusToolImport:
        return "BusToolImport";
    case TLeser::BusToolKopie:
        return "BusToolKopie";
    case TLeser::Rekonstruktion:
        return "Rekonstruktion";
    }
    return "";
}

// The box that says the block is damaged and how to get the configuration back.
const AnsiString kBeschaedigt = Utf8ToAnsi("Die Daten der Alarmzentrale sind unvollständig");

// A block of a table read by one of the readers; every block is tried with every reader.
template <typename TBlock> struct TMitLeser {
    TBlock Block;
    TLeser Leser;
};

template <typename TBlock> void PrintTo(const TMitLeser<TBlock> &fall, std::ostream *out) {
    *out << fall.Block.Name << "/" << Name(fall.Leser);
}

// The readers that judge a block before they change anything; every reader.
constexpr TLeser kPruefendeLeser[] = {TLeser::Gespeichert, TLeser::ExportDatei,
                                      TLeser::BusToolImport};
constexpr TLeser kAlleLeser[] = {TLeser::Gespeichert, TLeser::ExportDatei, TLeser::BusToolImport,
                                 TLeser::BusToolKopie, TLeser::Rekonstruktion};

template <typename TBlock, size_t N>
std::vector<TMitLeser<TBlock>> MitJedemLeser(const TBlock (&bloecke)[N],
                                             std::span<const TLeser> leser = kPruefendeLeser) {
    std::vector<TMitLeser<TBlock>> out;
    for (const TBlock &b : bloecke)
        for (TLeser l : leser)
            out.push_back({b, l});
    return out;
}

// The test's name: the block's and the reader's.
template <typename TBlock>
std::string FallName(const ::testing::TestParamInfo<TMitLeser<TBlock>> &info) {
    return std::string(info.param.Block.Name) + "_" + Name(info.param.Leser);
}

class BlockLeser : public TPanelFixture {
protected:
    // A new panel's block, stored by the device and loaded back.
    void SetUp() override {
        ASSERT_TRUE(Device->WriteBlob());
        ASSERT_TRUE(Device->GetDataFromServer(0, false));
        Ganz = Schreiben();
        Boxes.Clear();
        Dienste.ClearCalls();
    }
    // The whole project as "bustool show" prints it, less its first line.
    std::string Projekt() { return Projektbild(Db()); }
    // The system record's handle in the panel's block.
    int SystemHandle() { return Device->GetDatenSatz(Root())->Handle; }
    // The stored block's reader finds the block in the bus tool; the others get it as a
    // file's bytes.
    void Anbieten(TLeser leser, const AnsiString &block) {
        if (leser == TLeser::Gespeichert) {
            ASSERT_TRUE(Db().WriteDataBlock(
                Panel(), reinterpret_cast<const unsigned char *>(block.data()), block.size()));
        }
    }
    bool Lesen(TLeser leser, const AnsiString &block) {
        TMemoryStream stream;
        stream.WriteBuffer(block.data(), static_cast<long long>(block.size()));
        stream.SetPosition(0);
        switch (leser) {
        case TLeser::Gespeichert:
            return Device->GetDataFromServer(0, false);
        case TLeser::ExportDatei:
            return Device->VumaImport(&stream, true) != 0;
        case TLeser::BusToolImport:
            return Device->VumaCdiImport(&stream, nullptr);
        case TLeser::BusToolKopie:
            return Device->VumaCdiCopy(&stream, 0, nullptr);
        case TLeser::Rekonstruktion:
            return Device->ReconstructionItToolImport(&stream, nullptr);
        }
        return false;
    }
    std::vector<AnsiString> Captions() const {
        std::vector<AnsiString> out;
        for (const auto &b : Boxes.Boxes())
            out.push_back(b.caption);
        return out;
    }
    // Whatever the reader did, nothing of the device or the project changed.
    void NichtsGeaendert(TLeser leser, const AnsiString &block, const std::string &projekt) {
        EXPECT_EQ(Schreiben(), Ganz) << "the device's records";
        if (leser == TLeser::Gespeichert) {
            const auto gespeichert = Db().ReadDataBlock(Panel());
            ASSERT_TRUE(gespeichert.has_value());
            EXPECT_TRUE(AnsiString(gespeichert->begin(), gespeichert->end()) == block)
                << "the stored block was written over";
        }
        EXPECT_EQ(Projekt(), projekt);
        const auto &c = Dienste.Calls();
        EXPECT_EQ(std::find(c.begin(), c.end(), "DeleteAllNodes"), c.end());
    }

    AnsiString Ganz;
};

// A block whose records hold a system record that shares its handle with a record of a smaller
// type: the maps keep the other one, and a block written from them would lack the system.
struct TVerdraengt {
    const char *Name;
    int16_t Typ;
    bool VorDemSystem;
};

class BlockLeserVerdraengt : public BlockLeser,
                             public ::testing::WithParamInterface<TMitLeser<TVerdraengt>> {};

TEST_P(BlockLeserVerdraengt, ASystemRecordTheMapsLeaveOutIsDamageAndNothingIsWritten) {
    const TVerdraengt &art = GetParam().Block;
    const TDatenStruktur root = *Device->GetDatenSatz(Root());
    TDatenStruktur anderer = Datensatz(SystemHandle(), art.Typ, root.Handle, root.System, 0, "X");
    anderer.String1 = "gleicher Handle";
    AnsiString block = Ganz;
    const AnsiString zeile = anderer.GetDatensatzZeile() + "\r\n";
    const AnsiString systemZeile = root.GetDatensatzZeile() + "\r\n";
    const size_t system = block.find(systemZeile);
    ASSERT_NE(system, AnsiString::npos);
    block.insert(art.VorDemSystem ? system : system + systemZeile.size(), zeile);
    ASSERT_NO_FATAL_FAILURE(Anbieten(GetParam().Leser, block));
    const std::string projekt = Projekt();

    EXPECT_FALSE(Lesen(GetParam().Leser, block));
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    const auto &box = Boxes.Boxes()[0];
    EXPECT_NE(box.text.find(kBeschaedigt), AnsiString::npos) << box.text;
    EXPECT_NE(box.text.find("Systemdatensatz"), AnsiString::npos) << box.text;
    EXPECT_EQ(box.caption, SprText(9041));
    NichtsGeaendert(GetParam().Leser, block, projekt);
}

const TVerdraengt kVerdraengt[] = {
    {"TextDanach", 2, false}, {"TextDavor", 2, true}, {"TypNull", 0, false}};

INSTANTIATE_TEST_SUITE_P(Bloecke, BlockLeserVerdraengt,
                         ::testing::ValuesIn(MitJedemLeser(kVerdraengt)), FallName<TVerdraengt>);

// A record of a greater type with the system's handle is the one the maps leave out: the block
// loads, and the system record stays in the next block written.
TEST_F(BlockLeser, ARecordOfAGreaterTypeWithTheSystemsHandleIsLeftOut) {
    const TDatenStruktur root = *Device->GetDatenSatz(Root());
    const TDatenStruktur anderer =
        Datensatz(SystemHandle(), 6124, root.Handle, root.System, 0, "X");
    AnsiString block = Ganz;
    block.insert(block.find("<DB>\r\n") + 6, anderer.GetDatensatzZeile() + "\r\n");
    ASSERT_NO_FATAL_FAILURE(Anbieten(TLeser::Gespeichert, block));
    EXPECT_TRUE(Lesen(TLeser::Gespeichert, block));
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_EQ(Schreiben(), Ganz);
}

// A block of another version whose sections the damage rule refuses (another layout): the
// version answers first, as for a whole block of another version, and no damage box follows.
struct TVersionFall {
    const char *Name;
    std::function<AnsiString(const AnsiString &)> Block;
};

class BlockLeserAndereVersion : public BlockLeser,
                                public ::testing::WithParamInterface<TMitLeser<TVersionFall>> {};

AnsiString AndereVersion(AnsiString block) {
    const size_t pos = block.find("Version: 1. 1");
    if (pos != AnsiString::npos)
        block.replace(pos, 13, "Version: 1. 2");
    return block;
}

TEST_P(BlockLeserAndereVersion, TheVersionAnswersBeforeTheSections) {
    const AnsiString block = GetParam().Block.Block(AndereVersion(Ganz));
    ASSERT_NE(block.find("Version: 1. 2"), AnsiString::npos);
    ASSERT_NO_FATAL_FAILURE(Anbieten(GetParam().Leser, block));
    const std::string projekt = Projekt();

    EXPECT_FALSE(Lesen(GetParam().Leser, block));
    // The minor number's box; the load's conflict box after it (the editor's import has only
    // the version check's own).
    std::vector<AnsiString> soll{SprText(9209)};
    if (GetParam().Leser != TLeser::ExportDatei)
        soll.push_back(SprText(9041));
    EXPECT_EQ(Captions(), soll);
    ASSERT_FALSE(Boxes.Boxes().empty());
    EXPECT_EQ(Boxes.Boxes()[0].text.rfind(SprText(9111), 0), 0u) << Boxes.Boxes()[0].text;
    if (soll.size() == 2 && Boxes.Boxes().size() == 2) {
        EXPECT_EQ(Boxes.Boxes()[1].text.rfind(SprText(9108), 0), 0u) << Boxes.Boxes()[1].text;
    }
    for (const auto &b : Boxes.Boxes())
        EXPECT_EQ(b.text.find(kBeschaedigt), AnsiString::npos) << b.text;
    NichtsGeaendert(GetParam().Leser, block, projekt);
}

const TVersionFall kAndereVersion[] = {
    {"OhneEndeDerDatensaetze", [](const AnsiString &b) { return b.substr(0, b.find("</DB>")); }},
    {"KomponentenOhneEnde",
     [](const AnsiString &b) {
         return b.substr(0, b.find("<CompData>\r\n") + 12) + "Komponenten";
     }},
    {"OhneSystemdatensatz", [](const AnsiString &b) {
         const size_t anfang = b.find("<DB>\r\n") + 6;
         return b.substr(0, anfang) + b.substr(b.find("\r\n", anfang) + 2);
     }}};

INSTANTIATE_TEST_SUITE_P(Bloecke, BlockLeserAndereVersion,
                         ::testing::ValuesIn(MitJedemLeser(kAndereVersion)),
                         FallName<TVersionFall>);

// Blocks whose chains name a record that their system does not hold. Reading a chain finds
// its records and makes none: the chain ends there, and what the device stores afterwards are
// the records read (and those it wrote anew), which load again.
struct TKette {
    const char *Name;
    // The block's records besides the system record, from a bus object of the panel and a
    // sub group of the project (1/0/1).
    std::vector<TDatenStruktur> (*Datensaetze)(const TDatenStruktur &busObjekt, int32_t eins);
    // The caption of the box each load shows, or none.
    const char *Box;
};

// The bus object's record under another handle, parent, system and chain.
TDatenStruktur Umgehaengt(TDatenStruktur r, int handle, int parent, int system, int next) {
    r.Handle = handle;
    r.Name = "Objekt";
    r.Parent = parent;
    r.System = system;
    r.Next = next;
    return r;
}

const TKette kKetten[] = {
    // The bus object of system 0 chains to handle 1, the system record of system 1.
    {"InEinAnderesSystem",
     [](const TDatenStruktur &o, int32_t) { return std::vector{Umgehaengt(o, 2, 1, 0, 1)}; },
     nullptr},
    // The bus object's second link is in a record the panel does not hold.
    {"ZweiteVerknuepfungFehlt",
     [](const TDatenStruktur &o, int32_t eins) {
         TDatenStruktur r = Umgehaengt(o, 2, 1, 1, 99);
         r.Param14 = eins;
         r.Param15 = 0x0801;
         return std::vector{r};
     },
     nullptr},
    // The editable texts' chain names a record the panel does not hold.
    {"TextDatensatzFehlt",
     [](const TDatenStruktur &, int32_t) {
         return std::vector{Datensatz(2, 6121, 1, 1, 99, "Editierbare Texte")};
     },
     "TAzEditierbareTexte::InitFromDB"},
};

class BlockLeserKette : public BlockLeser,
                        public ::testing::WithParamInterface<TMitLeser<TKette>> {};

TEST_P(BlockLeserKette, WhatIsStoredAfterTheReadLoadsAgain) {
    const TKette &kette = GetParam().Block;
    TEtsObjekt *objekt = Device->GetObjectFromObjectNr(0);
    ASSERT_NE(objekt, nullptr);
    // The panel's own system record, which the load's alignment leaves as it is.
    const TDatenStruktur system = *Device->GetDatenSatz(Root());
    ASSERT_EQ(system.Handle, 1);
    AnsiString zeilen = system.GetDatensatzZeile() + "\r\n";
    std::set<std::pair<int, int16_t>> gelesen{{1, 105}};
    const int32_t eins = Db().AddGroupAddress(1, 0, 1, "Eins");
    ASSERT_TRUE(Device->GetGrpAdrFromServer()); // the device read the project's tree before
    for (const TDatenStruktur &r : kette.Datensaetze(*Device->GetDatenSatz(objekt), eins)) {
        zeilen += r.GetDatensatzZeile() + "\r\n";
        gelesen.insert({r.Handle, r.Typ});
    }
    const AnsiString block = Block(zeilen);
    ASSERT_NO_FATAL_FAILURE(Anbieten(GetParam().Leser, block));

    EXPECT_TRUE(Lesen(GetParam().Leser, block));
    // A reader may write an object's chain anew; every other record is one it read.
    std::set<std::pair<int, int16_t>> gespeichert;
    for (const TDatenStruktur &r : Datensaetze(*Device))
        if (r.Typ != TDataBasis::TypNebenDatensatz)
            gespeichert.insert({r.Handle, r.Typ});
    EXPECT_EQ(gespeichert, gelesen);
    ASSERT_NO_FATAL_FAILURE(SpeichernUndLaden());
    for (const auto &b : Boxes.Boxes())
        EXPECT_EQ(b.caption, kette.Box ? kette.Box : "") << b.text;
    EXPECT_EQ(Boxes.Boxes().empty(), kette.Box == nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bloecke, BlockLeserKette,
                         ::testing::ValuesIn(MitJedemLeser(kKetten, kAlleLeser)), FallName<TKette>);

} // namespace
