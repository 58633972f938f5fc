// The bus tool's data events in process: the device id parameter, import and copy with the
// meter, and their failures.
#include "TTestFormMain.h"
#include "TestHilfen.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "foundation/SprTexte.h"
#include "objectmodel/AzKlassen.h"
#include "objectmodel/TAzAlarmdauer.h"
#include "objectmodel/TAzMelder.h"
#include "objectmodel/TAzSystem.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/TEtsMeter.h"
#include "platform/dialogs/TModalDialog.h"
#include "shell/ProgrammDialoge.h"
#include "shell/TCtrlTree.h"
#include "shell/TDrawGridSEView.h"
#include "shell/TFileDialog.h"
#include "shell/TFormVerw.h"
#include "shell/TTreeView.h"

#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {
bool Enthaelt(const std::vector<std::string> &calls, const std::string &call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Reads the whole file in binary mode, so `\r\n` endings stay as they are and exports can be
// compared byte for byte. If the file cannot be opened, the stream fails, both iterators meet at
// once, and the result is an empty string.
std::string Lies(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// A write followed by a read of the panel's device id parameter must round-trip the id. Neither
// step may raise a message box when it succeeds.
TEST(FormMainDaten, TheDeviceIdParameterIsWrittenAndReadBack) {
    TTestFormMain f;
    const long panel = f.Project.PanelId();
    ASSERT_TRUE(f.Main->SetParamDeviceIdToEts(panel));
    // Starts at 0 so that a read which leaves the out value untouched fails the equality below,
    // unless the panel id itself is 0.
    int oldId = 0;
    EXPECT_TRUE(f.Main->GetParamDeviceIdFromEts(panel, oldId));
    EXPECT_EQ(oldId, panel);
    EXPECT_TRUE(f.Boxen.Boxes().empty());
}

// Device 9999 never had the parameter written, unlike the fixture's panel, so the read has nothing
// to find.
TEST(FormMainDaten, ADeviceWithoutTheParameterGivesTheNotFoundBox) {
    TTestFormMain f;
    // Seeded with 7 so the test can check that a failed read leaves the out value as it was.
    int oldId = 7;
    EXPECT_FALSE(f.Main->GetParamDeviceIdFromEts(9999, oldId));
    EXPECT_EQ(oldId, 7);
    ASSERT_EQ(f.Boxen.Boxes().size(), 1u);
    // The box text is the language text, a blank line, then the parameter name. The caption names
    // the bus tool call that failed.
    EXPECT_EQ(f.Boxen.Boxes()[0].text, SprText(9100) + "\n\nDeviceId");
    EXPECT_EQ(f.Boxen.Boxes()[0].caption, "GetDeviceParameter");
}

TEST(FormMainDaten, ARefusedWriteOfTheParameterIsReported) {
    TTestFormMain f;
    // Arms the database so that the next call to the named function fails. The count gives how
    // many calls fail, as the two-failure comment in the export test below relies on.
    f.Project.Database().InjectFailure("CoSetDeviceParameterValueLong", 1);
    EXPECT_FALSE(f.Main->SetParamDeviceIdToEts(f.Project.PanelId()));
    ASSERT_EQ(f.Boxen.Boxes().size(), 1u);
    EXPECT_EQ(f.Boxen.Boxes()[0].text, SprText(9102) + "\n\nDeviceId");
}

TEST(FormMainDaten, ACopyWhoseSourceBlockCannotBeReadFailsWith9094) {
    TTestFormMain f;
    // The recorder logs each meter call as a string while it is in scope, so the test can check
    // which meter kind was opened and that it was closed.
    TEtsMeterRecorder meter;
    f.Project.Database().InjectFailure("BlobRead", 1);
    // Copies the panel onto itself. The only failure is the injected block read, so the box comes
    // from that step alone.
    EXPECT_FALSE(f.Main->CopyDevice(f.Project.PanelId(), f.Project.PanelId(), 0));
    ASSERT_EQ(f.Boxen.Boxes().size(), 1u);
    EXPECT_EQ(f.Boxen.Boxes()[0].text, SprText(9094));
    EXPECT_EQ(f.Boxen.Boxes()[0].caption, SprText(9194));
    EXPECT_TRUE(Enthaelt(meter.Calls(), "open 13"));
    // Even on failure the meter's last call is close, so no meter is left open.
    EXPECT_EQ(meter.Calls().back(), "close");
}

TEST(FormMainDaten, AnAbortedCopyFails) {
    TTestFormMain f;
    TEtsMeterRecorder meter;
    // Aborting before the copy starts makes the meter report a cancel at its first chance. The
    // copy then fails with the same box as an unreadable block.
    meter.Abort();
    EXPECT_FALSE(f.Main->CopyDevice(f.Project.PanelId(), f.Project.PanelId(), 0));
    ASSERT_EQ(f.Boxen.Boxes().size(), 1u);
    EXPECT_EQ(f.Boxen.Boxes()[0].text, SprText(9094));
    EXPECT_EQ(meter.Calls().back(), "close");
}

TEST(FormMainDaten, AnAbortedImportFailsAndKeepsItsFile) {
    TTestFormMain f;
    const long panel = f.Project.PanelId();
    // The import needs the device id parameter in place before it looks for the file named after
    // that id.
    ASSERT_TRUE(f.Main->SetParamDeviceIdToEts(panel));
    const fs::path datei = f.Project.Dir() / (std::to_string(panel) + ".azp");
    // The file exists but holds no block. The abort is what should stop the import, and the file
    // must still be there afterwards.
    std::ofstream(datei) << "#kein Block\r\n";
    TEtsMeterRecorder meter;
    meter.Abort();
    EXPECT_FALSE(f.Main->ImportDevice(panel));
    ASSERT_FALSE(f.Boxen.Boxes().empty());
    // `rfind` with a start position of 0 only matches at the start, so this checks that the box
    // text begins with the import failure text. More text may follow it.
    EXPECT_EQ(f.Boxen.Boxes().back().text.rfind(SprText(9095), 0), 0u);
    EXPECT_EQ(f.Boxen.Boxes().back().caption, SprText(9196));
    EXPECT_TRUE(fs::exists(datei));
    // The import opens its meter with kind 2, while the copy above uses kind 13.
    EXPECT_TRUE(Enthaelt(meter.Calls(), "open 2"));
}

TEST(FormMainDaten, AnImportWithoutItsFileAndACancelledDialogGivesTwoBoxes) {
    TTestFormMain f;
    const long panel = f.Project.PanelId();
    ASSERT_TRUE(f.Main->SetParamDeviceIdToEts(panel));
    TEtsMeterRecorder meter;
    AnsiString titel;
    // Answers every modal dialog with 2 and records the title of any file dialog it sees. Only one
    // dialog is expected.
    TModalDriverScope driver([&](TModalDialog &d) {
        if (auto *fenster = dynamic_cast<TFileDialogFenster *>(&d))
            titel = fenster->Settings().Title;
        return 2;
    });
    EXPECT_FALSE(f.Main->ImportDevice(panel));
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(titel, SprText(9196));
    ASSERT_EQ(f.Boxen.Boxes().size(), 2u);
    // The first box names the missing file by the device id it was looked up under. The second
    // reports the failed import.
    EXPECT_EQ(f.Boxen.Boxes()[0].text, SprText(9106) + "\nDeviceId = " + std::to_string(panel));
    EXPECT_EQ(f.Boxen.Boxes()[1].text.rfind(SprText(9095), 0), 0u);
}

TEST(FormMainDaten, AnImportWhoseDeviceRecordCannotBeReadFails) {
    TTestFormMain f;
    // Here the device record itself cannot be read, so the import stops before any file or dialog
    // and shows exactly one box.
    f.Project.Database().InjectFailure("DalGetDeviceData", 1);
    EXPECT_FALSE(f.Main->ImportDevice(f.Project.PanelId()));
    ASSERT_EQ(f.Boxen.Boxes().size(), 1u);
    EXPECT_EQ(f.Boxen.Boxes()[0].text, SprText(9095));
    EXPECT_EQ(f.Boxen.Boxes()[0].caption, SprText(9196));
}

TEST(FormMainDaten, AnExportWhoseDeviceDoesNotLoadAnswersZeroWithItsBox) {
    TTestFormMain f;
    const long panel = f.Project.PanelId();
    // The block cannot be read, nor after the new device was written: the device does not load.
    f.Project.Database().InjectFailure("BlobRead", 2);
    bool done = false;
    // Seeded with -1 so that an event which never set the result cannot pass as 0.
    int result = -1;
    f.Main->OnCdiExportDevice(&done, &result, f.Main->Cdi(), 0, panel, nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(result, 0);
    ASSERT_FALSE(f.Boxen.Boxes().empty());
    // The box text names the handler and the step that failed, so the test can tell this failure
    // apart from the export's own.
    EXPECT_EQ(f.Boxen.Boxes().back().text, "TFormMain::OnCdiExportDevice, SetDevice");
    EXPECT_EQ(f.Boxen.Boxes().back().caption, "Fehler");
    // A device that does not load must not leave an autosave file for the panel.
    EXPECT_FALSE(
        fs::exists(f.Project.Dir() / "AZ" / "AutoSave" / (std::to_string(panel) + ".azp")));
}

// The bus tool makes a link before its event and takes it back when the answer is 0: a refused
// link leaves the stored block as it was, and nothing the editor writes later carries it.
TEST(FormMainDaten, ARefusedLinkIsNeitherStoredNorKept) {
    TTestFormMain f;
    TProjectDatabase &db = f.Project.Database();
    const std::string panel = std::to_string(f.Project.PanelId());
    f.Ereignis("DoDownload2 0 " + panel + " 0 0 0 0 0 0"); // the new panel switches its objects on
    const std::optional<int32_t> objekt = db.DeviceObjectId(f.Project.PanelId(), 0);
    ASSERT_TRUE(objekt);
    // Two addresses in the same group range. Only the first will be accepted for the detector
    // input's object.
    const int32_t erste = db.AddGroupAddress(3, 0, 1, "Erste");
    const int32_t zweite = db.AddGroupAddress(3, 0, 2, "Zweite");
    // Links the object in the database first, as the bus tool does, then raises the event. It
    // returns the last answer line, where `Answer 1 1` accepts and `Answer 1 0` refuses.
    auto verbinden = [&](int32_t sub, bool sendend) {
        EXPECT_GT(db.Link(*objekt, sub, sendend), 0);
        f.Ereignis("LinkObjToSubGroup " + panel + " 0 " + std::to_string(sub));
        return f.Zeilen.back();
    };
    ASSERT_EQ(verbinden(erste, true), "Answer 1 1");
    // Block snapshot after the one accepted link. Every later check compares against it.
    const std::string vorher = f.Block();

    // A detector input's object takes one address: the second is refused.
    EXPECT_EQ(verbinden(zweite, false), "Answer 1 0");
    EXPECT_EQ(f.Block(), vorher);
    ASSERT_NE(f.Main->AktDevInst(), nullptr);
    // Object 0 is the one linked above. Its in-memory subgroup list must hold the first address
    // but not the refused one.
    const TEtsObjekt *o = f.Main->AktDevInst()->GetObjectFromObjectNr(0);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->ExistSubGroupId(erste));
    EXPECT_FALSE(o->ExistSubGroupId(zweite));
    // Writes the block again from memory. If the refused link had been kept anywhere, the stored
    // block would now differ from the snapshot.
    ASSERT_TRUE(f.Main->AktDevInst()->WriteBlob());
    EXPECT_EQ(f.Block(), vorher);
}

// An unlink whose block cannot be stored answers 0, and the bus tool puts its link back: the
// configuration keeps the link as well, so that what it writes later still carries it.
TEST(FormMainDaten, AnUnlinkWhoseBlockIsNotStoredKeepsTheLink) {
    TTestFormMain f;
    TProjectDatabase &db = f.Project.Database();
    const std::string panel = std::to_string(f.Project.PanelId());
    f.Ereignis("DoDownload2 0 " + panel + " 0 0 0 0 0 0");
    const std::optional<int32_t> objekt = db.DeviceObjectId(f.Project.PanelId(), 0);
    ASSERT_TRUE(objekt);
    const int32_t sub = db.AddGroupAddress(3, 0, 1, "Erste");
    ASSERT_GT(db.Link(*objekt, sub, true), 0);
    f.Ereignis("LinkObjToSubGroup " + panel + " 0 " + std::to_string(sub));
    ASSERT_EQ(f.Zeilen.back(), "Answer 1 1");
    const std::string vorher = f.Block();

    // Only the block write of the coming unlink fails. The answer 0 tells the bus tool to restore
    // its link.
    db.InjectFailure("BlobWrite", 1);
    f.Ereignis("UnlinkObjFromSubGroup " + panel + " 0 " + std::to_string(sub));
    EXPECT_EQ(f.Zeilen.back(), "Answer 1 0");
    const TEtsObjekt *o = f.Main->AktDevInst()->GetObjectFromObjectNr(0);
    ASSERT_NE(o, nullptr);
    // The in-memory object still holds the link, matching the bus tool, which puts it back.
    EXPECT_TRUE(o->ExistSubGroupId(sub));
    ASSERT_TRUE(f.Main->AktDevInst()->WriteBlob());
    // A later successful write carries the link, so the block equals the one stored before the
    // failed unlink.
    EXPECT_EQ(f.Block(), vorher);
}

TEST(FormMainDaten, CompilerAndDownloadAnswerFalse) {
    TTestFormMain f;
    // Neither the compile nor the download event does any work for the panel here. Both answer
    // false.
    EXPECT_FALSE(f.Main->Compiler(0, f.Project.PanelId(), 0));
    EXPECT_FALSE(f.Main->Download(0, f.Project.PanelId(), 0, 0, 0, 0, 0, 0));
}

TEST(FormMainVorlage, ACancelledExportShowsNoBox) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    // Box count before the export. The cancelled export must add none, while the driver shows that
    // exactly one dialog was opened.
    const size_t vorher = f.Boxen.Boxes().size();
    TModalDriverScope driver(WaehleDatei(""));
    f.Main->Export();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(f.Boxen.Boxes().size(), vorher);
}

TEST(FormMainVorlage, ExportIntoAMissingFolderMakesItAndImportTakesTheFileBack) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    // The `neu` folder does not exist yet. The export has to create it before writing the
    // template.
    const fs::path datei = f.Project.Dir() / "neu" / "vorlage.azx";
    {
        TModalDriverScope driver(WaehleDatei(datei.string()));
        f.Main->Export();
    }
    ASSERT_TRUE(fs::exists(datei));
    ASSERT_FALSE(f.Boxen.Boxes().empty());
    EXPECT_EQ(f.Boxen.Boxes().back().text, SprText(9130));
    // Importing the file just exported answers `Ja`, showing that the written template is accepted
    // by the import path.
    EXPECT_EQ(f.Main->DatenImport(datei.string()), TFormMain::TErsetzt::Ja);
}

TEST(FormMainVorlage, NoToTheImportQuestionOpensNoDialog) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    const size_t vorher = f.Boxen.Boxes().size();
    // Answers the import's yes/no question with no. The only box added is that question, and no
    // file dialog follows.
    f.Boxen.Answer(IDNO);
    TModalDriverScope driver(WaehleDatei(""));
    f.Main->Import();
    EXPECT_EQ(driver.Count(), 0);
    EXPECT_EQ(f.Boxen.Boxes().size(), vorher + 1);
    EXPECT_EQ(f.Boxen.Boxes().back().text, SprText(9150));
}

TEST(FormMainVorlage, ABadFileGivesTheFailureBox) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    const fs::path datei = f.Project.Dir() / "kaputt.azx";
    // A file whose content is not a template, used to drive the import into its failure box.
    std::ofstream(datei) << "keine Vorlage\r\n";
    f.Boxen.Answer(IDYES);
    TModalDriverScope driver(WaehleDatei(datei.string()));
    f.Main->Import();
    ASSERT_FALSE(f.Boxen.Boxes().empty());
    EXPECT_EQ(f.Boxen.Boxes().back().text, SprText(9149));
}

namespace {
// The open device's template written through the export command.
void Exportiere(TTestFormMain &f, const fs::path &datei) {
    // The driver lives only for this call, so dialogs opened later in the test are not answered by
    // it. Exactly one dialog is expected.
    TModalDriverScope driver(WaehleDatei(datei.string()));
    f.Main->Export();
    EXPECT_EQ(driver.Count(), 1);
}
} // namespace

TEST(FormMainVorlage, ATemplateImportedIntoTheChangedDeviceRestoresIt) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
    ASSERT_NE(device, nullptr);
    TFormVerw *w = f.Main->GetActiveFormVerw();
    ASSERT_NE(w, nullptr);
    const fs::path datei = f.Project.Dir() / "vorlage.azx";
    Exportiere(f, datei);
    // The first export's bytes, kept as the reference the restored device must reproduce.
    const std::string vorlage = Lies(datei);
    ASSERT_FALSE(vorlage.empty());
    const int melder = device->GetAnzahlMelder();
    const int knoten = AnzahlTyp(w->Tree, 6124);
    ASSERT_FALSE(device->GetMelderNrUsed().empty());
    // Deletes the first used detector so that both the detector count and the tree differ from the
    // template.
    TAzMelder *weg = device->GetPointerInstMelder(device->GetMelderNrUsed().front());
    ASSERT_NE(weg, nullptr);
    ASSERT_TRUE(device->DeleteAzMelder(weg));
    // Runs queued messages so that the deletion's tree and count updates have happened before
    // counting.
    DeliverPostedMessages();
    ASSERT_EQ(device->GetAnzahlMelder(), melder - 1);

    // Importing the earlier template must bring back the detector count and the node count. It
    // must also leave the tree out of its update state.
    EXPECT_EQ(f.Main->DatenImport(datei.string()), TFormMain::TErsetzt::Ja);
    DeliverPostedMessages();
    EXPECT_EQ(device->GetAnzahlMelder(), melder);
    EXPECT_EQ(AnzahlTyp(w->Tree, 6124), knoten);
    EXPECT_FALSE(w->CtrlTree()->IsUpdating());
    // What the device holds now exports as the template did.
    const fs::path wieder = f.Project.Dir() / "wieder.azx";
    Exportiere(f, wieder);
    // A re-export matching the template byte for byte shows that the import restored everything
    // the export writes.
    EXPECT_EQ(Lies(wieder), vorlage);
}

// Under "Konfiguration 1" (no security area) a template whose wired input is in security area
// 1 imports to one configuration, and the export of that imports to the same again.
TEST(FormMainVorlage, AWiredInputOfAMissingAreaImportsToOneConfiguration) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
    ASSERT_NE(device, nullptr);
    auto *root = dynamic_cast<TAzSystem *>(device->GetDevice());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(device->GetPointerVerdrahteterMelder()->GetSicherungsBereichMelder(), 1);
    // The variant change is written to the record before exporting, so the template is made under
    // that configuration.
    root->SetParamVarianteAz(0);
    ASSERT_TRUE(root->WriteDatensatz());
    const fs::path vorlage = f.Project.Dir() / "vorlage.azx";
    Exportiere(f, vorlage);

    std::vector<std::string> exporte;
    fs::path datei = vorlage;
    // The first pass imports the template, the second the first pass's own export. Both must give
    // area 6, and the two exports must be identical, so a second import changes nothing more.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(f.Main->DatenImport(datei.string()), TFormMain::TErsetzt::Ja);
        DeliverPostedMessages();
        EXPECT_EQ(device->GetPointerVerdrahteterMelder()->GetSicherungsBereichMelder(), 6);
        datei = f.Project.Dir() / ("export" + std::to_string(i) + ".azx");
        Exportiere(f, datei);
        exporte.push_back(Lies(datei));
    }
    EXPECT_EQ(exporte[1], exporte[0]);
}

TEST(FormMainVorlage, ABadFileChangesNothingAndKeepsTheTree) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    TFormVerw *w = f.Main->GetActiveFormVerw();
    ASSERT_NE(w, nullptr);
    const int knoten = AnzahlTyp(w->Tree, 6124);
    ASSERT_GT(knoten, 0);
    // The root's pulse, changed in the bus tool behind the editor's back.
    const long panel = f.Project.PanelId();
    const std::optional<int32_t> impuls = f.Project.Parameter(10110);
    ASSERT_TRUE(impuls.has_value());
    // Changes the parameter straight in the database, bypassing the editor, so the test can check
    // that the failed import does not write it back.
    f.Project.Database().SetParameterValue(panel, 10110, *impuls + 1, nullptr);
    const fs::path datei = f.Project.Dir() / "kaputt.azx";
    std::ofstream(datei) << "keine Vorlage\r\n";
    // Cleared so that the last box is certain to come from this import.
    f.Boxen.Clear();
    f.Boxen.Answer(IDYES);
    TModalDriverScope driver(WaehleDatei(datei.string()));
    f.Main->Import();
    ASSERT_FALSE(f.Boxen.Boxes().empty());
    EXPECT_EQ(f.Boxen.Boxes().back().text, SprText(9149));
    EXPECT_EQ(f.Boxen.Boxes().back().caption, SprText(9013));
    // A failed import changes nothing: not even what the bus tool holds against the device.
    EXPECT_EQ(f.Project.Parameter(10110), *impuls + 1);
    // The refused import left the tree as it was, and no update open.
    EXPECT_EQ(AnzahlTyp(w->Tree, 6124), knoten);
    EXPECT_FALSE(w->CtrlTree()->IsUpdating());
}

// A value being typed into the grid when a template import fails belongs to the configuration
// that the failed import gives back: it is kept.
TEST(FormMainVorlage, AValueBeingTypedSurvivesAFailedImport) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    TFormVerw *w = f.Main->GetActiveFormVerw();
    ASSERT_NE(w, nullptr);
    TTreeNode *knoten = KnotenTyp(w->Tree, AzKlasse::Alarmdauer.Typ);
    ASSERT_NE(knoten, nullptr);
    w->Tree->setCurrentItem(knoten);
    DeliverPostedMessages();
    // -1 marks the row as not found. If several rows match, the loop keeps the last one.
    int zeile = -1;
    for (int r = 0; r < w->Grid.RowCount(); ++r)
        if (w->Grid.Cells(1, r).RowId == TAzAlarmdauer::RowDauerAussenSirene)
            zeile = r;
    ASSERT_GE(zeile, 0);
    w->Grid.SetActiveCell(1, zeile);
    auto *spin = dynamic_cast<QSpinBox *>(w->GridView->EditorWidget());
    ASSERT_NE(spin, nullptr);
    // Picks a value that differs from the current one: 77, or 78 when the spin box already shows
    // 77.
    const int wert = spin->value() == 77 ? 78 : 77;
    // Selecting all first makes the typed digits replace the value instead of adding to it.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(wert));
    // The alarm durations take a typed value only when its cell is left.
    ASSERT_NE(f.Main->AktDevInst()->GetDatenSatz(knoten->Data())->Param4, wert);

    const fs::path datei = f.Project.Dir() / "kaputt.azx";
    std::ofstream(datei) << "keine Vorlage\r\n";
    f.Boxen.Answer(IDYES);
    TModalDriverScope driver(WaehleDatei(datei.string()));
    f.Main->Import();
    EXPECT_EQ(f.Boxen.Boxes().back().text, SprText(9149));
    // Looks the node up again after the import instead of reusing `knoten`. The typed value must
    // be in the record by then.
    TDataBasis *alarmdauer = KnotenTyp(w->Tree, AzKlasse::Alarmdauer.Typ)->Data();
    EXPECT_EQ(f.Main->AktDevInst()->GetDatenSatz(alarmdauer)->Param4, wert);
}

namespace {
// Shows the window offscreen (a file dialog at a size a user would give it, any other at its
// own), lets it settle (the file dialog lists its folder in the background) and grabs it into
// the test program's folder; true when written.
bool Foto(QWidget &w, const std::string &name) {
    // File dialogs get a fixed size. Any other window is sized to its contents by `adjustSize`.
    if (dynamic_cast<TFileDialogFenster *>(&w))
        w.resize(720, 460);
    else
        w.adjustSize();
    w.show();
    // Waits 300 ms so that the file dialog's background folder listing can fill in before the
    // grab.
    QTest::qWait(300);
    // Writes a PNG named after `name` into the current working folder. The result is `false` if
    // the save fails.
    const bool ok = w.grab().save(
        QString::fromStdString((fs::current_path() / (name + ".png")).string()), "PNG");
    w.hide();
    return ok;
}
} // namespace

TEST(FormMainVorlage, TheTemplateDialogsAndTheImportMeterAsTheUserSeesThem) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    const std::string vorlagen = SprText(11211);
    {
        // Checks the export dialog: a save dialog with its title, the `azx` default suffix and two
        // name filters. It then takes a picture and answers 2.
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *fenster = dynamic_cast<TFileDialogFenster *>(&d);
            EXPECT_NE(fenster, nullptr);
            if (!fenster)
                return 2;
            EXPECT_EQ(fenster->Dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(fenster->windowTitle(), QtText(SprText(9011)));
            EXPECT_EQ(fenster->Dialog->defaultSuffix(), "azx");
            EXPECT_EQ(fenster->Dialog->nameFilters().size(), 2);
            EXPECT_TRUE(Foto(*fenster, "vorlage_export"));
            return 2;
        });
        f.Main->Export();
        EXPECT_EQ(driver.Count(), 1);
    }
    // Answers yes to the import question so that the file dialog is reached.
    f.Boxen.Answer(IDYES);
    {
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *fenster = dynamic_cast<TFileDialogFenster *>(&d);
            EXPECT_NE(fenster, nullptr);
            if (!fenster)
                return 2;
            EXPECT_EQ(fenster->Dialog->acceptMode(), QFileDialog::AcceptOpen);
            EXPECT_EQ(fenster->Dialog->fileMode(), QFileDialog::ExistingFile);
            EXPECT_EQ(fenster->windowTitle(), QtText(SprText(9013)));
            EXPECT_TRUE(Foto(*fenster, "vorlage_import"));
            return 2;
        });
        f.Main->Import();
        EXPECT_EQ(driver.Count(), 1);
    }

    // The bus tool's import without its file: the meter is open while the user looks for it.
    const long panel = f.Project.PanelId();
    ASSERT_TRUE(f.Main->SetParamDeviceIdToEts(panel));
    TEtsMeterForm *meter = nullptr;
    int art = 0;
    // Replaces the meter factory so that each meter is a real form. The form and its kind are
    // captured for checks inside the dialog handler, and the previous factory is kept for
    // restoring.
    const TEtsMeterFactory vorher =
        SetEtsMeterFactory([&](HWND, int kind) -> std::unique_ptr<TEtsMeterView> {
            auto form = std::make_unique<TEtsMeterForm>(nullptr);
            meter = form.get();
            art = kind;
            return form;
        });
    {
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *fenster = dynamic_cast<TFileDialogFenster *>(&d);
            EXPECT_NE(fenster, nullptr);
            if (!fenster)
                return 2;
            EXPECT_EQ(fenster->Dialog->acceptMode(), QFileDialog::AcceptOpen);
            EXPECT_EQ(fenster->Dialog->defaultSuffix(), "azp");
            EXPECT_EQ(fenster->windowTitle(), QtText(SprText(9196)));
            // While the file dialog is up, the meter must already exist and carry the same title
            // as the dialog.
            EXPECT_TRUE(Foto(*fenster, "geraet_import_datei"));
            EXPECT_NE(meter, nullptr);
            if (meter) {
                EXPECT_EQ(meter->windowTitle(), QtText(SprText(9196)));
                EXPECT_TRUE(Foto(*meter, "geraet_import_meter"));
            }
            return 2;
        });
        EXPECT_FALSE(f.Main->ImportDevice(panel));
        EXPECT_EQ(driver.Count(), 1);
    }
    // Restores the previous factory before the last check, so a failing check cannot leave this
    // test's factory in place.
    SetEtsMeterFactory(vorher);
    // The import opens its meter with kind 2, as the recorder also showed in the aborted import
    // test.
    EXPECT_EQ(art, 2);
}
