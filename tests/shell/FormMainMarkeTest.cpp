// The fire alarm's object, linked to three addresses, loses the one it sends on while the bus
// tool refuses to make the next one sending: the device is marked beside the program (a mark that
// cannot be stored is held for the run, and its box says so, naming the file), the object keeps
// the next address first, and the next event, in the same run or in a new one, makes the bus tool
// send on it. The mark goes only at a later run's load.
#include "BusToolHaeltKonfiguration.h"
#include "TTestFormMain.h"
#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/TProjectDatabase.h"
#include "platform/dialogs/DlgProgress.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/vcl/Cp1252.h"
#include "shell/TDM.h"
#include "tests/platform/win/Schreibschutz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

enum class TWeiter { GleicherLauf, NeuerLauf, NurImSpeicher };

void PrintTo(TWeiter fall, std::ostream *out) {
    static const char *const namen[] = {"GleicherLauf", "NeuerLauf", "NurImSpeicher"};
    *out << namen[static_cast<int>(fall)];
}

class FormMainNeuSenden : public ::testing::TestWithParam<TWeiter> {
protected:
    // The panel's addresses its fire alarm's object sends on, as the bus tool holds them.
    std::vector<int> Sendend() {
        std::vector<int> worte;
        for (const auto &[nummer, wort, sendet] : F.Project.SendingLinks())
            if (nummer == 201 && sendet)
                worte.push_back(wort);
        return worte;
    }
    std::optional<int> Download() {
        F.Ereignis("DoDownload2 0 " + std::to_string(F.Project.PanelId()) + " 0 0 0 0 0 0");
        return F.Zeilen.back() == "Answer 1 1" ? std::optional<int>(1) : std::nullopt;
    }
    TTestFormMain F;
};

TEST_P(FormMainNeuSenden, ARefusedResendMarksTheDeviceAndTheNextEventMakesItSend) {
    const TWeiter fall = GetParam();
    TAntworten antworten(IDNO, IDYES);
    TProjectDatabase &db = F.Project.Database();
    const int32_t eins = db.AddGroupAddress(1, 0, 1, "Eins");
    const int32_t zwei = db.AddGroupAddress(1, 0, 2, "Zwei");
    const int32_t drei = db.AddGroupAddress(1, 0, 3, "Drei");
    ASSERT_TRUE(F.Oeffne());
    TEtsObjekt *feuer = F.Main->AktDevInst()->GetObjectFromObjectNr(201);
    ASSERT_NE(feuer, nullptr);
    for (const int32_t id : {eins, zwei, drei})
        ASSERT_TRUE(F.Main->AktDevInst()->LinkToSubGroup(id, feuer->GetHandle(), true));
    F.DM->Modified = true;
    F.DM->Execute(TDM::ABeenden);
    // The address linked last sends, the others listen.
    ASSERT_EQ(Sendend(), std::vector<int>{0x0803});

    ASSERT_TRUE(F.Oeffne());
    feuer = F.Main->AktDevInst()->GetObjectFromObjectNr(201);
    ASSERT_NE(feuer, nullptr);
    std::optional<TSchreibschutz> schutz;
    if (fall == TWeiter::NurImSpeicher) {
        schutz.emplace(F.Project.Dir() / "pultor.ini");
        ASSERT_EQ(schutz->Fehler, "");
    }
    // The unlink's one link call is the re-send.
    db.InjectFailure("CoLinkObjectToSubGroup", 1, -1);
    const size_t boxen = antworten.Texte.size();
    EXPECT_EQ(AzMsg::Send(F.Main->GetHandle(),
                          AzMsg::UnLinkFromSubGroup{drei, feuer->GetDeviceObjectId()}),
              0);
    EXPECT_TRUE(db.Failures().empty()) << "the refusal was not made";
    EXPECT_TRUE(Sendend().empty());
    // The next address is first, shown as sending: the one the bus tool is to send on.
    ASSERT_EQ(feuer->GetSubGroupLinks().size(), 2u);
    const int naechste = feuer->GetSubGroupLinks().front().GrpAdr;
    EXPECT_NE(naechste, 0x0803);
    std::vector<AnsiString> texte(antworten.Texte.begin() + static_cast<long>(boxen),
                                  antworten.Texte.end());
    if (fall == TWeiter::NurImSpeicher) {
        // Only in memory: the box says so and names the file.
        ASSERT_EQ(texte.size(), 2u);
        EXPECT_NE(texte[1].find(Utf8ToAnsi("konnte nicht in der Einstellungsdatei")),
                  std::string::npos)
            << texte[1];
        EXPECT_NE(texte[1].find(F.DM->IniFile), std::string::npos) << texte[1];
        EXPECT_EQ(F.Marke(), "");
    } else {
        EXPECT_EQ(texte.size(), 1u);
        EXPECT_EQ(F.Marke(), "1");
    }
    F.DM->Modified = true;
    F.DM->Execute(TDM::ABeenden);
    schutz.reset();
    // The block keeps the next address first.
    const std::string block = F.Block();
    if (fall != TWeiter::NurImSpeicher) {
        EXPECT_EQ(F.Ini(RegSecOptions, RegKeyNotClosed), "");
    }

    if (fall == TWeiter::NeuerLauf)
        F.NeuerLauf();
    ASSERT_TRUE(Download()) << F.Zeilen.back();
    EXPECT_EQ(Sendend(), std::vector<int>{naechste}) << "the bus tool sends on no address";
    EXPECT_TRUE(BusToolHaeltKonfiguration(F.Project.File(), F.Project.PanelId()));
    EXPECT_TRUE(F.Block() == block);
    if (fall == TWeiter::NurImSpeicher)
        return;
    EXPECT_EQ(F.Marke(), "1") << "a push of the session cleared the mark";
    F.NeuerLauf();
    ASSERT_TRUE(Download());
    EXPECT_EQ(F.Marke(), "");
    EXPECT_EQ(Sendend(), std::vector<int>{naechste});
}

INSTANTIATE_TEST_SUITE_P(Weiter, FormMainNeuSenden,
                         ::testing::Values(TWeiter::GleicherLauf, TWeiter::NeuerLauf,
                                           TWeiter::NurImSpeicher),
                         [](const auto &info) {
                             std::ostringstream out;
                             PrintTo(info.param, &out);
                             return out.str();
                         });

// A marked device's load whose push cannot begin (what the bus tool holds of the device cannot be
// read): the push's one box says why, and the load adds no box of a failed push of its own. The
// event fails, and the block, the project and the mark are as they were.
TEST(FormMainMarke, AMarkedLoadWhosePushDoesNotBeginShowsOneBox) {
    TTestFormMain f;
    TAntworten antworten(IDNO, IDYES);
    ASSERT_TRUE(f.Oeffne());
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    const std::string block = f.Block();
    ASSERT_TRUE(TRegIni().WriteString(f.DM->IniFile, RegSecBusToolIncomplete, f.Eintrag(), "1"));
    const std::string projekt = f.Projektbild();
    // The load's progress after the block has loaded, before the push: the bus tool refuses the
    // push's first read of the device's objects.
    bool verweigert = false;
    const TDlgProgressHandler bisher = SetDlgProgressHandler(
        [&](TDlgProgressAktion aktion, int position, const TDlgProgressDaten *daten) {
            if (aktion == TDlgProgressAktion::Set && position == 3 && daten &&
                daten->Caption == SprText(9205) && !verweigert) {
                verweigert = true;
                f.Project.Database().InjectFailure("DalGetDeviceObjectData", 1);
            }
        });
    const size_t boxen = antworten.Texte.size();
    f.Ereignis("DoDownload2 0 " + std::to_string(f.Project.PanelId()) + " 0 0 0 0 0 0");
    SetDlgProgressHandler(bisher);
    ASSERT_TRUE(verweigert);
    EXPECT_TRUE(f.Project.Database().Failures().empty()) << "the refusal was not made";
    EXPECT_EQ(f.Zeilen.back(), "Answer 1 0");
    const std::vector<AnsiString> texte(antworten.Texte.begin() + static_cast<long>(boxen),
                                        antworten.Texte.end());
    EXPECT_EQ(texte, (std::vector<AnsiString>{SprText(30007) + "\n" + SprText(30000),
                                              "TFormMain::OnCdiDoDownload2, SetDevice"}));
    EXPECT_EQ(f.Block(), block);
    EXPECT_EQ(f.Projektbild(), projekt);
    EXPECT_EQ(f.Marke(), "1");
}

} // namespace
