// The options dialog through the modal driver on a temporary settings file and the simulated
// bus tool's device profile: what it shows on opening, the fields' exits, colours changed at
// once and taken back by Cancel and the close box, what OK writes and starts, the messages to
// the main window, the compiler page's reads, writes, Default button, file buttons and error
// boxes; and pictures of its pages to look at.
#include "TTestHaupt.h"
#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinHelp.h"
#include "shell/TDlgOptionen.h"
#include "shell/TFileDialog.h"
#include "shell/TUpDown.h"
#include "shell/WinColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The settings file's bytes, none when it does not exist.
std::optional<std::string> Datei(const std::string &file) {
    // Binary mode, so the bytes are compared exactly as stored, with no line-end translation. An
    // absent file gives nullopt rather than an empty string, which lets a before/after comparison
    // tell "never created" apart from "created empty".
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own H, whose data module, project database and message log the helpers below
// read and write, and its own box recorder. Boxes raised in one test are therefore counted only
// there.
class Optionen : public ::testing::Test {
protected:
    // Opens the dialog through the driver, runs the steps on it and answers its result.
    int Oeffne(const std::function<int(TDlgOptionen &)> &steps) {
        // The driver runs the steps once ShowModal has started. What the steps answer is what
        // ShowModal returns: the tests answer ModalResult() after OK and expect 7, and answer 2 to
        // leave without saving. If another kind of dialog arrives, the expectation fails and 0 is
        // answered without running the steps.
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *o = dynamic_cast<TDlgOptionen *>(&d);
            EXPECT_NE(o, nullptr);
            return o ? steps(*o) : 0;
        });
        // The driver is declared first, so it is already in place when ShowModal runs and stays in
        // place for the whole call.
        TDlgOptionen dialog(*H.DM, &H.Project.Cdi());
        return dialog.ShowModal();
    }
    void Schreibe(const char *key, const char *value) {
        // Seeds the settings file under the options section before the dialog opens and reads it.
        TRegIni().WriteString(H.DM->IniFile, RegSecOptions, key, value);
    }
    AnsiString Lies(const char *key) {
        AnsiString v;
        // A key that is missing reads as "<fehlt>", so an expectation on a written value cannot be
        // met by an absent key.
        TRegIni().ReadString(H.DM->IniFile, RegSecOptions, key, v, "<fehlt>");
        return v;
    }
    void Profil(const char *section, const char *key, const char *value) {
        // The compiler page's values live in the project database's profile under the module's
        // name, not in the settings file.
        H.Project.Database().SetProfileValue(H.Project.Cdi().GetModulName(), section, key, value);
    }
    std::optional<std::string> Profil(const char *section, const std::string &key) {
        // Answers nullopt for an entry that does not exist, which the tests use to prove an entry
        // was never written.
        return H.Project.Database().ProfileValue(H.Project.Cdi().GetModulName(), section, key);
    }
    // Counts the messages of one id in H.Log; tests clear the log first so the count covers only
    // the dialog.
    size_t Anzahl(UINT msg) const { return std::count(H.Log.begin(), H.Log.end(), msg); }

    TTestHaupt H;
    TMessageBoxRecorder Boxen;
};

TEST_F(Optionen, ASettingsFileWithoutOptions) {
    // With no file at all, every value the dialog shows comes from its defaults.
    ASSERT_FALSE(std::filesystem::exists(H.DM->IniFile));
    Oeffne([&](TDlgOptionen &d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Optionen");
        EXPECT_EQ(d.PageControl->currentWidget(), d.TabSheetTabelle);
        EXPECT_EQ(d.PageControl->tabText(0).toStdString(), "Tabelle");
        EXPECT_EQ(d.PageControl->tabText(1).toStdString(), "Optionen");
        EXPECT_FALSE(d.PageControl->isTabVisible(d.PageControl->indexOf(d.TabSheetCompDown)));
        EXPECT_TRUE(d.CBGridAutoSize->isChecked());
        EXPECT_TRUE(d.CheckBoxAutoCell->isChecked());
        EXPECT_TRUE(d.CBAutoSave->isChecked());
        EXPECT_TRUE(d.AutoSaveSchalter());
        for (QCheckBox *b : {d.CBShowDlgAbfrName, d.CBNoSystemFiles, d.CBAskOverwrite}) {
            EXPECT_TRUE(b->isChecked());
            EXPECT_TRUE(b->isHidden());
        }
        EXPECT_EQ(d.EditGridColDefSize->text().toStdString(), "150");
        EXPECT_FALSE(d.EditGridColDefSize->isEnabled());
        EXPECT_FALSE(d.LabelGridColDefSize->isEnabled());
        EXPECT_EQ(d.EditAutoCellRow->text().toStdString(), "1");
        EXPECT_TRUE(d.EditAutoCellRow->isEnabled());
        EXPECT_TRUE(d.BitBtn1->isDefault());
        EXPECT_EQ(d.BitBtn2->text().toStdString(), "&Abbrechen");
        EXPECT_EQ(d.BitBtnHelp->text().toStdString(), "&Hilfe");
        EXPECT_EQ(d.SwatchLabel[TDlgOptionen::fCommon]->text().toStdString(),
                  "Tabelle: Hintergrund");
        // Leaves with whatever result the dialog holds, without OK. The data module still holds
        // the defaults afterwards: the row field shows "1" for a stored row number of 0.
        return d.ModalResult();
    });
    EXPECT_TRUE(H.DM->GridAutoSize);
    EXPECT_EQ(H.DM->GridColDefSize, 150);
    EXPECT_TRUE(H.DM->TableAutoCellActivate);
    EXPECT_EQ(H.DM->TabelAutoCellActivateRowNumber, 0);
}

TEST_F(Optionen, StoredMinutesStayWithinTheUpDownsRange) {
    const struct {
        const char *stored;
        // The stored minutes are kept within 1 to 60: 0 and -7 give 1, 50000 gives 60.
        int soll;
    } faelle[] = {{"0", 1}, {"12", 12}, {"50000", 60}, {"-7", 1}, {"60", 60}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.stored);
        Schreibe(RegKeyAutoSaveMinuten, f.stored);
        Oeffne([&](TDlgOptionen &d) {
            EXPECT_EQ(d.UpDownAutoSave->Position(), f.soll);
            EXPECT_EQ(d.AutoSaveMinuten(), f.soll);
            EXPECT_EQ(d.EditAutoSave->text().toStdString(), std::to_string(f.soll));
            // Answering 2 ends the dialog without OK, so nothing is written between rounds.
            return 2;
        });
    }
    // Without the key: the default 50000, kept within the range too.
    TRegIni().WriteString(H.DM->IniFile, RegSecOptions, RegKeyAutoSaveMinuten, "");
    // Removing the file drops the key entirely. The empty write before it does not count, because
    // the file is gone when the dialog reads.
    std::filesystem::remove(H.DM->IniFile);
    Oeffne([&](TDlgOptionen &d) {
        EXPECT_EQ(d.AutoSaveMinuten(), 60);
        return 2;
    });
}

TEST_F(Optionen, TheMinutesFieldFollowsTheUpDown) {
    Schreibe(RegKeyAutoSaveMinuten, "5");
    Oeffne([&](TDlgOptionen &d) {
        const struct {
            const char *getippt;
            const char *zeigt;
            int minuten;
        } faelle[] = {{"12", "12", 12}, {"70", "60", 60}, {"abc", "60", 60},
                      {"0", "1", 1},    {"", "1", 1},     {"33", "33", 33}};
        for (const auto &f : faelle) {
            SCOPED_TRACE(f.getippt);
            d.EditAutoSave->setText(f.getippt);
            d.EditAutoSaveChange();
            EXPECT_EQ(d.EditAutoSave->text().toStdString(), f.zeigt);
            EXPECT_EQ(d.AutoSaveMinuten(), f.minuten);
        }
        // Starting from the last case's 33, one step up gives 34 in both the value and the field.
        d.UpDownAutoSave->Up();
        EXPECT_EQ(d.AutoSaveMinuten(), 34);
        EXPECT_EQ(d.EditAutoSave->text().toStdString(), "34");
        return 2;
    });
}

TEST_F(Optionen, AnEmptiedOrZeroWidthKeepsTheWidthOfEntry) {
    Schreibe(RegKeyGridAutoSize, "0");
    Schreibe(RegKeyGridColDefSize, "200");
    Oeffne([&](TDlgOptionen &d) {
        EXPECT_TRUE(d.EditGridColDefSize->isEnabled());
        const struct {
            const char *text;
            int breite;
        } faelle[] = {{"", 200}, {"0", 200}, {"-5", 200}, {"abc", 200}, {"180", 180}};
        for (const auto &f : faelle) {
            SCOPED_TRACE(f.text);
            // Each round starts from 200 in the data module, so a rejected text can only leave
            // 200.
            H.DM->GridColDefSize = 200;
            // Enter comes before the text changes, as focus entering the field would. For empty,
            // zero, negative and non-numeric text, the width held at entry (200) is expected back.
            d.EditGridColDefSizeEnter();
            d.EditGridColDefSize->setText(f.text);
            d.EditGridColDefSizeExit();
            EXPECT_EQ(H.DM->GridColDefSize, f.breite);
            // The field's text is not corrected.
            EXPECT_EQ(d.EditGridColDefSize->text().toStdString(), f.text);
        }
        return 2;
    });
}

TEST_F(Optionen, ARowThatIsNoPositiveNumberShowsOneAndOkStoresZero) {
    for (const char *text : {"abc", "-3", "0"}) {
        SCOPED_TRACE(text);
        // 7 is the result after OK. For each bad text, the field shows "1" on exit and OK stores
        // row number 0.
        EXPECT_EQ(Oeffne([&](TDlgOptionen &d) {
                      d.EditAutoCellRow->setText(text);
                      d.EditAutoCellRowExit();
                      EXPECT_EQ(d.EditAutoCellRow->text().toStdString(), "1");
                      d.BitBtn1->click();
                      return d.ModalResult();
                  }),
                  7);
        EXPECT_EQ(Lies(RegKeyTabelAutoCellActivateRowNumber), "0");
        EXPECT_EQ(H.DM->TabelAutoCellActivateRowNumber, 0);
    }
    Oeffne([&](TDlgOptionen &d) {
        d.EditAutoCellRow->setText("5");
        d.EditAutoCellRowExit();
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // The field counts rows from one and the stored number from zero: "5" typed is stored as "4".
    EXPECT_EQ(Lies(RegKeyTabelAutoCellActivateRowNumber), "4");
    // Switching activation off disables the row field and its label.
    Oeffne([&](TDlgOptionen &d) {
        // Activation starts switched on, so one click switches it off.
        d.CheckBoxAutoCell->click();
        EXPECT_FALSE(d.EditAutoCellRow->isEnabled());
        EXPECT_FALSE(d.LabelAutoCellRow->isEnabled());
        return 2;
    });
}

TEST_F(Optionen, AColourChangedThenCancelledOrClosedPutsTheGridsBack) {
    TFormVerw *w = H.NeuesFenster();
    const uint32_t alt = H.DM->ColorGridCell;
    const uint32_t altTitel = H.DM->ColorGridTitle;
    ASSERT_EQ(w->Grid.CellColor, alt);
    const std::optional<std::string> vorher = Datei(H.DM->IniFile);
    // Cancel, then the close box.
    for (bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld);
        // The log is cleared each round, so the message counts below cover that round's dialog
        // only.
        H.Log.clear();
        EXPECT_EQ(Oeffne([&](TDlgOptionen &d) {
                      // Stands in for the colour dialog: it answers pure red in the low byte and
                      // true for "chosen".
                      d.FrageFarbe = [](uint32_t &c) {
                          c = 0x000000FF;
                          return true;
                      };
                      d.FarbeWaehlen(TDlgOptionen::fCell);
                      // The data module and the swatch take it at once ...
                      EXPECT_EQ(H.DM->ColorGridCell, 0x000000FFu);
                      EXPECT_EQ(d.SwatchColor(TDlgOptionen::fCell), 0x000000FFu);
                      // The stored value 0x000000FF keeps red in its lowest byte, so the swatch
                      // shows QColor(255, 0, 0).
                      EXPECT_EQ(d.Swatch[TDlgOptionen::fCell]->palette().color(QPalette::Window),
                                QColor(255, 0, 0));
                      // ... and the grids with the preview.
                      d.ButtonColorPreview->click();
                      // Before the preview click only the data module and the swatch had the new
                      // colour; the preview pushes it to the open grid.
                      EXPECT_EQ(w->Grid.CellColor, 0x000000FFu);
                      // A click on the title swatch's label opens the dialog too; refused.
                      d.FrageFarbe = [](uint32_t &) { return false; };
                      QTest::mouseClick(d.SwatchLabel[TDlgOptionen::fTitle], Qt::LeftButton);
                      // A refused choice leaves the title colour as it was.
                      EXPECT_EQ(H.DM->ColorGridTitle, altTitel);
                      d.CBGridLine->click();
                      EXPECT_EQ(H.DM->Gitternetzlinien, 0);
                      if (schliessfeld) {
                          // The dialog is shown first, so close() goes through a real close of a
                          // visible window, as the close box would.
                          d.show();
                          d.close();
                      } else {
                          d.BitBtn2->click();
                      }
                      return d.ModalResult();
                  }),
                  2);
        EXPECT_EQ(H.DM->ColorGridCell, alt);
        EXPECT_EQ(H.DM->Gitternetzlinien, 1);
        EXPECT_EQ(w->Grid.CellColor, alt);
        EXPECT_EQ(w->Grid.GridLineWidth, 1);
        // Each round sends exactly two colour loads and no size load to the main window, and the
        // settings file's bytes are unchanged.
        EXPECT_EQ(Anzahl(AzMsg::LoadColor::Id), 2u);
        EXPECT_EQ(Anzahl(AzMsg::LoadSize::Id), 0u);
        EXPECT_EQ(Datei(H.DM->IniFile), vorher);
    }
}

TEST_F(Optionen, FixedWidthChosenThenCancelledStaysInTheDataModuleOnly) {
    Schreibe(RegKeyGridAutoSize, "1");
    const std::optional<std::string> vorher = Datei(H.DM->IniFile);
    Oeffne([&](TDlgOptionen &d) {
        // Automatic width starts on, so one click switches it off and enables the width field and
        // its label.
        d.CBGridAutoSize->click();
        EXPECT_FALSE(H.DM->GridAutoSize);
        EXPECT_TRUE(d.EditGridColDefSize->isEnabled());
        EXPECT_TRUE(d.LabelGridColDefSize->isEnabled());
        d.BitBtn2->click();
        return d.ModalResult();
    });
    // Cancel does not put the width mode back: the data module keeps false while the file's bytes
    // stay as before.
    EXPECT_FALSE(H.DM->GridAutoSize);
    EXPECT_EQ(Datei(H.DM->IniFile), vorher);
}

TEST_F(Optionen, OkWithTwelveMinutesStoresAndRestartsTheTimer) {
    TFormVerw *w = H.NeuesFenster();
    Schreibe(RegKeyAutoSaveMinuten, "5");
    H.DM->GridColDefSize = 150;
    H.Log.clear();
    EXPECT_EQ(Oeffne([&](TDlgOptionen &d) {
                  d.EditAutoSave->selectAll();
                  // selectAll first, so the typed text replaces the stored 5 rather than being
                  // added to it.
                  QTest::keyClicks(d.EditAutoSave, "12");
                  EXPECT_EQ(d.AutoSaveMinuten(), 12);
                  d.CBGridAutoSize->click();
                  d.EditGridColDefSizeEnter();
                  d.EditGridColDefSize->setText("220");
                  d.EditGridColDefSizeExit();
                  d.BitBtn1->click();
                  return d.ModalResult();
              }),
              7);
    EXPECT_EQ(Lies(RegKeyAutoSaveMinuten), "12");
    EXPECT_EQ(Lies(RegKeyAutoSave), "1");
    EXPECT_EQ(H.DM->AutoSaveMinutes, 12);
    EXPECT_TRUE(H.DM->AutoSave);
    EXPECT_TRUE(H.DM->TimerAutoSave.isActive());
    // The timer runs in milliseconds: 12 minutes gives 12 * 60000 = 720000.
    EXPECT_EQ(H.DM->TimerAutoSave.interval(), 12 * 60000);
    // Colours first, then the sizes; the grid took the fixed width.
    const std::vector<UINT> gesendet = [&] {
        std::vector<UINT> v;
        for (UINT m : H.Log)
            if (m == AzMsg::LoadColor::Id || m == AzMsg::LoadSize::Id)
                v.push_back(m);
        return v;
    }();
    // Only these two message ids are kept from the log, in the order sent, so other traffic does
    // not disturb the order check.
    EXPECT_EQ(gesendet, (std::vector<UINT>{AzMsg::LoadColor::Id, AzMsg::LoadSize::Id}));
    EXPECT_FALSE(w->Grid.AutoSize);
    EXPECT_EQ(w->Grid.DefaultColWidth, 220);
    EXPECT_EQ(Lies(RegKeyGridAutoSize), "0");
    EXPECT_EQ(Lies(RegKeyGridColDefSize), "220");
}

TEST_F(Optionen, AutosaveSwitchedOffStopsTheTimer) {
    H.DM->AutoSave = true;
    H.DM->StartTimerAutoSave(true);
    ASSERT_TRUE(H.DM->TimerAutoSave.isActive());
    Oeffne([&](TDlgOptionen &d) {
        // Autosave is on beforehand, so the click switches it off. OK must then stop the running
        // timer and store "0".
        d.CBAutoSave->click();
        EXPECT_FALSE(d.AutoSaveSchalter());
        d.BitBtn1->click();
        return d.ModalResult();
    });
    EXPECT_FALSE(H.DM->AutoSave);
    EXPECT_FALSE(H.DM->TimerAutoSave.isActive());
    EXPECT_EQ(Lies(RegKeyAutoSave), "0");
}

TEST_F(Optionen, OkWritesEveryOptionColoursInSignedDecimal) {
    // Written before opening so that OK is shown to write back the value it read, not a default.
    Schreibe(RegKeyNoSysFile, "0");
    // Colours are stored as signed 32-bit decimals. 0x80000010 is 2^31 + 16, which reads as
    // -2147483648 + 16 = -2147483632; 0x00E1FFFF stays positive as 14811135.
    H.DM->ColorGridCommon = 0x80000010;
    H.DM->ColorGridTitle = 0x8000000F;
    H.DM->ColorGridCell = 0x00E1FFFF;
    H.DM->ColorGridCellReadOnly = 0x00123456;
    Oeffne([&](TDlgOptionen &d) {
        d.BitBtn1->click();
        return d.ModalResult();
    });
    const struct {
        const char *key;
        const char *soll;
    } faelle[] = {
        {RegKeyAskOverwrite, "1"},
        {RegKeyNoSysFile, "0"},
        {RegKeyAutoSave, "1"},
        {RegKeyShowDlgAbfrName, "1"},
        {RegKeyGridAutoSize, "1"},
        {RegKeyGridColDefSize, "150"},
        {RegKeyTableAutoCellActivate, "1"},
        {RegKeyTabelAutoCellActivateRowNumber, "0"},
        {RegKeyColorGridCommmon, "-2147483632"},
        {RegKeyColorGridTitle, "-2147483633"},
        {RegKeyColorGridCell, "14811135"},
        {RegKeyColorGridCellReadOnly, "1193046"},
        {RegKeyGitternetzlinien, "1"},
        {RegKeyAutoSaveMinuten, "60"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Lies(f.key), f.soll) << f.key;
}

TEST_F(Optionen, DatabaseCheckHelpAndTheCustomColours) {
    TWinHelpRecorder hilfe;
    H.Log.clear();
    Oeffne([&](TDlgOptionen &d) {
        EXPECT_EQ(d.LabelDBCheck->text(), QString::fromUtf8("Datenbank überprüfen"));
        EXPECT_EQ(d.ButtonDBCheck->text().toStdString(), "Start");
        d.ButtonDBCheck->click();
        d.BitBtnHelp->click();
        // The second entry is formatted with "%03X", so it is upper-case hex with at least three
        // digits. The regex checks that shape as well as the exact text.
        EXPECT_EQ(d.CustomColors()[0], "ColorA=E1FFFF");
        const QColor tip = QApplication::palette().color(QPalette::Active, QPalette::ToolTipBase);
        char hex[16];
        std::snprintf(hex, sizeof hex, "%03X", QColorToWinColor(tip));
        EXPECT_EQ(d.CustomColors()[1], AnsiString("ColorB=") + hex);
        EXPECT_TRUE(std::regex_match(d.CustomColors()[1], std::regex("ColorB=[0-9A-F]{3,}")));
        return 2;
    });
    // The Start button sends exactly one object check message. The help button makes one context
    // help call with context 5000, the data module's help file and the main window as owner.
    EXPECT_EQ(Anzahl(AzMsg::EtsObjektCheck::Id), 1u);
    ASSERT_EQ(hilfe.Calls().size(), 1u);
    EXPECT_EQ(hilfe.Calls()[0].command, HELP_CONTEXT);
    EXPECT_EQ(hilfe.Calls()[0].data, 5000u);
    EXPECT_EQ(hilfe.Calls()[0].file, H.DM->HelpFile);
    EXPECT_EQ(hilfe.Calls()[0].owner, H.DM->MainWindowHandle);
}

// --- The compiler and download page.

// A file name beyond ASCII (the project file keeps UTF-8) shows as it is and goes back unchanged.
TEST_F(Optionen, VersionTwelveShowsItsFileAndOkWritesAllSixBack) {
    // The name carries UTF-8 bytes, so it must come out of the field and go back into the profile
    // byte for byte.
    const std::string datei = "/opt/fw/bcu12-f\xC3\xBCr.hex";
    Profil("Compiler", "BcuFirmwareVersion", "12");
    Profil("BcuFirmware", "12", datei.c_str());
    Profil("Download", "MaxRepeat", "5");
    Oeffne([&](TDlgOptionen &d) {
        EXPECT_EQ(d.EditBcuFirm->text().toStdString(), "12");
        EXPECT_EQ(d.EditFileBcuFirm->text().toStdString(), datei);
        // No entry under the user version 0: one space.
        EXPECT_EQ(d.EditIdFirm->text().toStdString(), "0");
        EXPECT_EQ(d.EditFileIdFirm->text().toStdString(), " ");
        EXPECT_EQ(d.EditRepeat->text().toStdString(), "5");
        EXPECT_FALSE(d.CheckBoxAllTransfer->isChecked());
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // OK writes all six entries: the user file as " " under version "0", and the unchecked box as
    // UserMemAlles "0".
    EXPECT_EQ(Profil("Compiler", "BcuFirmwareVersion"), "12");
    EXPECT_EQ(Profil("BcuFirmware", "12"), datei);
    EXPECT_EQ(Profil("Compiler", "UserFirmwareVersion"), "0");
    EXPECT_EQ(Profil("UserFirmware", "0"), " ");
    EXPECT_EQ(Profil("Download", "MaxRepeat"), "5");
    EXPECT_EQ(Profil("Download", "UserMemAlles"), "0");
}

TEST_F(Optionen, TheDefaultSpaceIsWrittenBackUnderTwelve) {
    Profil("Compiler", "BcuFirmwareVersion", "12");
    Oeffne([&](TDlgOptionen &d) {
        // No file stored under 12: the field shows the default single space, and OK writes that
        // space back under 12.
        EXPECT_EQ(d.EditFileBcuFirm->text().toStdString(), " ");
        d.BitBtn1->click();
        return d.ModalResult();
    });
    EXPECT_EQ(Profil("BcuFirmware", "12"), " ");
}

TEST_F(Optionen, NumberFieldsAndFileFieldsOnExit) {
    Profil("Compiler", "BcuFirmwareVersion", "12");
    Profil("BcuFirmware", "12", "/opt/fw/bcu12.hex");
    Profil("Download", "MaxRepeat", "4");
    const std::string vorhanden = (H.Project.Dir() / "user.hex").string();
    // Creates a real file, so the file field's existence check on exit accepts it.
    std::ofstream(vorhanden) << "S0";
    Oeffne([&](TDlgOptionen &d) {
        const struct {
            QLineEdit *feld;
            std::function<void()> exit;
            const char *text;
            const char *zeigt;
        } faelle[] = {
            {d.EditRepeat, [&] { d.EditRepeatExit(); }, "x", "4"},
            {d.EditRepeat, [&] { d.EditRepeatExit(); }, "", "4"},
            {d.EditRepeat, [&] { d.EditRepeatExit(); }, "9", "9"},
            {d.EditBcuFirm, [&] { d.EditBcuFirmExit(); }, "zwölf", "12"},
            {d.EditIdFirm, [&] { d.EditIdFirmExit(); }, "07", "7"},
            {d.EditFileBcuFirm, [&] { d.EditFileBcuFirmExit(); }, "/nirgends/da.hex",
             "/opt/fw/bcu12.hex"},
            {d.EditFileIdFirm, [&] { d.EditFileIdFirmExit(); }, vorhanden.c_str(),
             vorhanden.c_str()},
        };
        for (const auto &f : faelle) {
            SCOPED_TRACE(f.text);
            // fromUtf8 because "zwölf" is not ASCII.
            f.feld->setText(QString::fromUtf8(f.text));
            f.exit();
            EXPECT_EQ(f.feld->text().toStdString(), f.zeigt);
        }
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // OK writes what the exits left, and the user file is stored under the version 7 the field now
    // holds.
    EXPECT_EQ(Profil("Download", "MaxRepeat"), "9");
    EXPECT_EQ(Profil("Compiler", "UserFirmwareVersion"), "7");
    EXPECT_EQ(Profil("UserFirmware", "7"), vorhanden);
}

TEST_F(Optionen, TheFileIsKeptUnderTheVersionWrittenNotTheFieldsText) {
    Profil("Compiler", "BcuFirmwareVersion", "12");
    Profil("BcuFirmware", "12", "/opt/fw/bcu12.hex");
    Oeffne([&](TDlgOptionen &d) {
        // OK without leaving the field: the version read at opening is written.
        d.EditBcuFirm->setText("x");
        d.BitBtn1->click();
        return d.ModalResult();
    });
    EXPECT_EQ(Profil("Compiler", "BcuFirmwareVersion"), "12");
    EXPECT_EQ(Profil("BcuFirmware", "12"), "/opt/fw/bcu12.hex");
    // No entry appears under the field's raw text.
    EXPECT_EQ(Profil("BcuFirmware", "x"), std::nullopt);
}

TEST_F(Optionen, TheDefaultButtonWithAllDefaults) {
    Profil("Compiler", "BcuFirmwareVersion", "12");
    Profil("Download", "UserMemAlles", "1");
    Oeffne([&](TDlgOptionen &d) {
        EXPECT_TRUE(d.CheckBoxAllTransfer->isChecked());
        // The Default button resets every field: versions 0, files empty, 3 repeats, box
        // unchecked.
        d.ButtonDefault->click();
        EXPECT_EQ(d.EditBcuFirm->text().toStdString(), "0");
        EXPECT_EQ(d.EditFileBcuFirm->text().toStdString(), "");
        EXPECT_EQ(d.EditIdFirm->text().toStdString(), "0");
        EXPECT_EQ(d.EditFileIdFirm->text().toStdString(), "");
        EXPECT_EQ(d.EditRepeat->text().toStdString(), "3");
        EXPECT_FALSE(d.CheckBoxAllTransfer->isChecked());
        // The kept values changed with them: a bad number now falls back to the default.
        d.EditBcuFirm->setText("x");
        d.EditBcuFirmExit();
        EXPECT_EQ(d.EditBcuFirm->text().toStdString(), "0");
        // Only section "Default" is written so far.
        EXPECT_EQ(Profil("Compiler", "BcuFirmwareVersion"), "12");
        // The dialog ends without OK, so the "Default" section below was written by the button
        // alone.
        return 2;
    });
    const struct {
        const char *key;
        const char *soll;
    } faelle[] = {{"BcuFirmwareVersion", "0"}, {"BcuFirmware", ""}, {"UserFirmwareVersion", "0"},
                  {"UserFirmware", ""},        {"MaxRepeat", "3"},  {"UserMemAlles", "0"}};
    for (const auto &f : faelle)
        EXPECT_EQ(Profil("Default", f.key), f.soll) << f.key;
    EXPECT_TRUE(Boxen.Boxes().empty());
}

// The box of a failed profile access: caption, first line, unit and a line number.
void PruefeBox(const TMessageBoxRecorder::TBox &box, const std::string &caption,
               const std::string &ersteZeile) {
    EXPECT_EQ(box.caption, caption);
    // The box text must be exactly four parts, each ending in a newline: the given first line, the
    // unit "DlgOption", and "Line: " with digits.
    EXPECT_TRUE(std::regex_match(box.text, std::regex(ersteZeile + "\nFile: DlgOption\nLine: "
                                                                   "[0-9]+\n")))
        << box.text;
    EXPECT_EQ(box.style, unsigned(MB_OK | MB_ICONERROR));
}

TEST_F(Optionen, AFailedThirdReadLeavesTheUnreadEntriesAsTheyWere) {
    Profil("Compiler", "BcuFirmwareVersion", "12");
    Profil("BcuFirmware", "12", "/opt/fw/bcu12.hex");
    // The third read fails: the stored text is no number.
    Profil("Compiler", "UserFirmwareVersion", "x");
    Profil("UserFirmware", "0", "/opt/fw/user0.hex");
    Profil("Download", "MaxRepeat", "7");
    Profil("Download", "UserMemAlles", "1");
    Oeffne([&](TDlgOptionen &d) {
        // The box comes up while the dialog opens. The two entries read before the failure fill
        // their fields, and the rest stay empty.
        EXPECT_EQ(Boxen.Boxes().size(), 1u);
        EXPECT_EQ(d.EditFileBcuFirm->text().toStdString(), "/opt/fw/bcu12.hex");
        for (QLineEdit *e : {d.EditIdFirm, d.EditFileIdFirm, d.EditRepeat})
            EXPECT_EQ(e->text().toStdString(), "");
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // Still one box after OK: OK raised none of its own and left every entry, read or not, as
    // stored.
    ASSERT_EQ(Boxen.Boxes().size(), 1u);
    PruefeBox(Boxen.Boxes()[0], "TDlgOptionen::GetEtsRegData-Error",
              "Can't read: UserFirmwareVersion");
    EXPECT_EQ(Profil("Compiler", "BcuFirmwareVersion"), "12");
    EXPECT_EQ(Profil("BcuFirmware", "12"), "/opt/fw/bcu12.hex");
    EXPECT_EQ(Profil("Compiler", "UserFirmwareVersion"), "x");
    EXPECT_EQ(Profil("UserFirmware", "0"), "/opt/fw/user0.hex");
    // No entry was created under an empty version key.
    EXPECT_EQ(Profil("UserFirmware", ""), std::nullopt);
    EXPECT_EQ(Profil("Download", "MaxRepeat"), "7");
    EXPECT_EQ(Profil("Download", "UserMemAlles"), "1");
}

TEST_F(Optionen, AnInjectedReadFailureAtOpeningWritesNothingBack) {
    Profil("Compiler", "BcuFirmwareVersion", "12");
    // The very first read, of BcuFirmwareVersion, fails, so OK writes nothing back and MaxRepeat
    // stays absent.
    H.Project.Database().InjectFailure("TEtsProfile::Read", 1);
    Oeffne([&](TDlgOptionen &d) {
        d.BitBtn1->click();
        return d.ModalResult();
    });
    ASSERT_EQ(Boxen.Boxes().size(), 1u);
    PruefeBox(Boxen.Boxes()[0], "TDlgOptionen::GetEtsRegData-Error",
              "Can't read: BcuFirmwareVersion");
    EXPECT_EQ(Profil("Compiler", "BcuFirmwareVersion"), "12");
    EXPECT_EQ(Profil("Download", "MaxRepeat"), std::nullopt);
}

TEST_F(Optionen, FailedWritesOfOkAndOfTheDefaultButton) {
    Oeffne([&](TDlgOptionen &d) {
        // Three injected failures in turn: the Default button's write, its read, then OK's write.
        // Each one raises its own box with the caption of the step that failed.
        H.Project.Database().InjectFailure("TEtsProfile::Write", 1);
        d.ButtonDefault->click();
        H.Project.Database().InjectFailure("TEtsProfile::Read", 1);
        d.ButtonDefault->click();
        H.Project.Database().InjectFailure("TEtsProfile::Write", 1);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    ASSERT_EQ(Boxen.Boxes().size(), 3u);
    PruefeBox(Boxen.Boxes()[0], "TDlgOptionen::ButtonDefaultClick-Error",
              "Can't write: BcuFirmwareVersion");
    PruefeBox(Boxen.Boxes()[1], "TDlgOptionen::ButtonDefaultClick-Error",
              "Can't read: BcuFirmwareVersion");
    PruefeBox(Boxen.Boxes()[2], "TDlgOptionen::SetEtsRegData-Error",
              "Can't write: BcuFirmwareVersion");
    // The first failing write ended OK's writing.
    EXPECT_EQ(Profil("Compiler", "BcuFirmwareVersion"), std::nullopt);
    EXPECT_EQ(Profil("Download", "MaxRepeat"), std::nullopt);
    // The settings were still written.
    EXPECT_EQ(Lies(RegKeyAutoSave), "1");
}

TEST_F(Optionen, TheFileButtonsOpenTheOpenDialog) {
    const std::string datei = (H.Project.Dir() / "bcu.hex").string();
    int dialoge = 0;
    // This one driver answers the options dialog and also each file dialog opened from inside it.
    // The dynamic_cast tells them apart.
    TModalDriverScope driver([&](TModalDialog &d) {
        if (auto *o = dynamic_cast<TDlgOptionen *>(&d)) {
            o->ButtonBcuFile->click();
            o->Button2->click();
            EXPECT_EQ(o->EditFileBcuFirm->text().toStdString(), datei);
            // Cancelled: the field keeps its text.
            EXPECT_EQ(o->EditFileIdFirm->text().toStdString(), " ");
            o->BitBtn1->click();
            return o->ModalResult();
        }
        auto &f = dynamic_cast<TFileDialogFenster &>(d);
        ++dialoge;
        EXPECT_EQ(f.Settings().Options,
                  TOpenOptions(ofHideReadOnly | ofNoChangeDir | ofPathMustExist | ofCreatePrompt |
                               ofNoTestFileCreate | ofNoNetworkButton | ofEnableSizing));
        EXPECT_EQ(f.Settings().Filter, "");
        EXPECT_EQ(f.Dialog->acceptMode(), QFileDialog::AcceptOpen);
        // The first file dialog (the BCU button) chooses the file and answers 1. The second
        // (Button2) answers 2, a cancel.
        if (dialoge == 1) {
            f.Waehle(datei);
            return 1;
        }
        return 2;
    });
    TDlgOptionen dialog(*H.DM, &H.Project.Cdi());
    EXPECT_EQ(dialog.ShowModal(), 7);
    EXPECT_EQ(dialoge, 2);
    // No version was stored, so the chosen file goes under version "0".
    EXPECT_EQ(Profil("BcuFirmware", "0"), datei);
}

// --- Pictures to look at.

void Bild(QWidget *w, const char *name) {
    // Pending layout and paint events are handled first, so the picture shows the current page.
    QCoreApplication::processEvents();
    const QPixmap pixmap = w->grab();
    const std::filesystem::path file = std::filesystem::current_path() / name;
    EXPECT_TRUE(pixmap.save(QString::fromStdString(file.string()), "PNG")) << file;
}

TEST_F(Optionen, PicturesOfThePages) {
    Profil("Compiler", "BcuFirmwareVersion", "12");
    Profil("BcuFirmware", "12", "/opt/fw/bcu12.hex");
    Schreibe(RegKeyGridAutoSize, "0");
    TDlgOptionen d(*H.DM, &H.Project.Cdi());
    d.show();
    // Minimum and maximum size are equal, so the dialog cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    Bild(&d, "optionen_tabelle.png");
    d.PageControl->setCurrentWidget(d.TabSheetOptionen);
    Bild(&d, "optionen_optionen.png");
    // The hidden page, shown for the picture only.
    d.PageControl->setTabVisible(d.PageControl->indexOf(d.TabSheetCompDown), true);
    d.PageControl->setCurrentWidget(d.TabSheetCompDown);
    Bild(&d, "optionen_compiler.png");
    // Every caption fits its control.
    for (QWidget *page : {d.TabSheetTabelle, d.TabSheetOptionen, d.TabSheetCompDown}) {
        d.PageControl->setCurrentWidget(page);
        QCoreApplication::processEvents();
        for (QLabel *l : page->findChildren<QLabel *>()) {
            if (l->isVisible()) {
                // A width below the size hint would clip the caption.
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            }
        }
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && !b->text().isEmpty()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
        }
    }
    d.hide();
}

// The dialog with the keyboard alone: Tab reaches every field of a page (the colour swatches
// too, which show the focus), Space or Return on a focused swatch opens the colour dialog and the
// chosen colour takes, and Ctrl+Tab or Ctrl+Page Down (backwards with Shift, or Ctrl+Page Up)
// change the page from wherever the focus is, the buttons included, passing the hidden page over.
TEST_F(Optionen, TheKeyboardReachesEveryFieldAndChangesColoursAndPages) {
    Schreibe(RegKeyGridAutoSize, "0"); // the width field is on
    TDlgOptionen d(*H.DM, &H.Project.Cdi());
    int gefragt = 0;
    // Each call answers a different colour: the first 0x0000FF01, the second 0x0000FF02. This
    // shows which key press reached which swatch.
    d.FrageFarbe = [&](uint32_t &c) {
        ++gefragt;
        c = 0x0000FF00u + static_cast<uint32_t>(gefragt);
        return true;
    };
    d.show();
    d.activateWindow();
    // Key clicks go to the focus widget, which needs the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Every focus that Tab reaches from the OK button round to it again.
    const auto erreicht = [&] {
        d.BitBtn1->setFocus();
        std::set<QWidget *> felder;
        // 60 presses bound the walk if the chain never comes back to OK. OK itself is left out of
        // the set.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == d.BitBtn1)
                break;
            felder.insert(QApplication::focusWidget());
        }
        return felder;
    };
    std::set<QWidget *> tabelle = erreicht();
    for (QWidget *w : std::initializer_list<QWidget *>{
             d.CBGridAutoSize, d.EditGridColDefSize, d.CheckBoxAutoCell, d.EditAutoCellRow,
             d.Swatch[TDlgOptionen::fCommon], d.Swatch[TDlgOptionen::fCell],
             d.Swatch[TDlgOptionen::fTitle], d.Swatch[TDlgOptionen::fCellReadOnly], d.CBGridLine,
             d.ButtonColorPreview, d.BitBtn2, d.BitBtnHelp})
        EXPECT_EQ(tabelle.count(w), 1u) << w->metaObject()->className();

    // A colour by the keyboard: Space on one swatch, Return on another.
    for (const auto &[farbe, key] : {std::pair{TDlgOptionen::fCell, Qt::Key_Space},
                                     std::pair{TDlgOptionen::fTitle, Qt::Key_Return}}) {
        d.Swatch[farbe]->setFocus();
        const int vorher = gefragt;
        QTest::keyClick(d.Swatch[farbe], key);
        if (farbe == TDlgOptionen::fCell)
            Bild(&d, "optionen_farbfeld_fokus.png");
        EXPECT_EQ(gefragt, vorher + 1);
        EXPECT_EQ(d.SwatchColor(farbe), 0x0000FF00u + static_cast<uint32_t>(gefragt));
        // Return was taken by the swatch. Had the default OK button taken it, the dialog would
        // have closed.
        EXPECT_EQ(d.isVisible(), true); // Return chose the colour, not the OK button
    }
    // The cell swatch came first in the loop, so it got the first answer, 0x0000FF01.
    EXPECT_EQ(H.DM->ColorGridCell, 0x0000FF01u);

    // The pages, from the buttons and from a field of the page.
    struct TBlatt {
        QWidget *Fokus;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        QWidget *Seite;
    };
    // The rows run in order, each starting from the page the row before left; the first starts on
    // "Tabelle". With the compiler page hidden, only two pages remain, so each step forward or
    // back lands on the other page: Ctrl+Tab from "Optionen" goes to "Tabelle", skipping the
    // hidden page.
    const TBlatt blaettern[] = {
        {d.BitBtn1, Qt::Key_Tab, Qt::ControlModifier, d.TabSheetOptionen},
        {d.BitBtn2, Qt::Key_Tab, Qt::ControlModifier, d.TabSheetTabelle},
        {d.BitBtnHelp, Qt::Key_PageDown, Qt::ControlModifier, d.TabSheetOptionen},
        {d.BitBtn1, Qt::Key_PageDown, Qt::ControlModifier, d.TabSheetTabelle},
        {d.BitBtn1, Qt::Key_PageUp, Qt::ControlModifier, d.TabSheetOptionen},
        {d.BitBtn1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, d.TabSheetTabelle},
        {d.CBGridLine, Qt::Key_Tab, Qt::ControlModifier, d.TabSheetOptionen},
    };
    for (const TBlatt &b : blaettern) {
        SCOPED_TRACE(QKeySequence(b.Key | b.Mods).toString().toStdString() + " from " +
                     b.Fokus->metaObject()->className());
        b.Fokus->setFocus();
        QTest::keyClick(b.Fokus, b.Key, b.Mods);
        EXPECT_EQ(d.PageControl->currentWidget(), b.Seite);
    }
    // The last row left "Optionen" current, so the walk collects that page's fields.
    std::set<QWidget *> optionen = erreicht();
    for (QWidget *w :
         std::initializer_list<QWidget *>{d.CBAutoSave, d.EditAutoSave, d.ButtonDBCheck})
        EXPECT_EQ(optionen.count(w), 1u) << w->metaObject()->className();
    d.hide();
}

} // namespace
