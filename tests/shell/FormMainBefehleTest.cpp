// The main window's commands on a full panel: the detector and link actions and the detector
// items of Projektierung by the selected object, the commands behind the actions (reset, a
// further window, the link dialog, tree, window and help commands, options, language, about,
// quick help, the detector commands), the window list, printing into a PDF file page by page,
// and pictures of every main menu and of the preview.
#include "DruckTestHilfen.h"
#include "TTestFormMain.h"
#include "TTestObjekt.h"
#include "TestHilfen.h"

#include "ReportTestHilfen.h"
#include "deviceinstance/TDeviceInstanz.h"
#include "deviceinstance/dialogs/TDlgLinkToGrpAdr.h"
#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "objectmodel/TAzMelder.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/dialogs/DlgProgress.h"
#include "platform/dialogs/DlgSpracheinstellung.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/CursorHourGlass.h"
#include "platform/win/Profile.h"
#include "platform/win/WinHelp.h"
#include "shell/TCtrlTree.h"
#include "shell/TDlgOptionen.h"
#include "shell/TDrucken.h"
#include "shell/TListView.h"
#include "tests/platform/dialogs/InfoTreiber.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>

#include <array>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

// Where the pictures go, to be looked at.
std::filesystem::path BildOrdner() {
    // The folder is fixed and made on every call; create_directories leaves an existing one as it
    // is. A later run therefore overwrites the pictures and the PDF of an earlier one under the
    // same names.
    const std::filesystem::path folder = "/tmp/issue24";
    std::filesystem::create_directories(folder);
    return folder;
}

// Both tools must answer their version call with exit status 0 before the printing test runs. The
// shell sends their output to /dev/null, and && calls pdfinfo only when pdftotext answered.
bool PdfWerkzeuge() {
    return std::system("pdftotext -v > /dev/null 2>&1") == 0 &&
           std::system("pdfinfo -v > /dev/null 2>&1") == 0;
}

// The editor opened on a full panel: the test program's small main window builds the panel into
// a project of its own, which then replaces the editor's project before the edit event.
class FormMainBefehle : public ::testing::Test {
protected:
    // The full panel is built by a separate TTestHaupt. Its database is copied into F's project
    // through a snapshot before the editor opens, so the editor starts on the full panel and not
    // on the project it would make by default.
    void SetUp() override {
        {
            // The inner scope ends haupt before F opens the editor; only the restored copy of its
            // database lives on in F's project.
            TTestHaupt haupt;
            haupt.LadeVollesPanel();
            const auto kopie = haupt.Project.Database().TakeSnapshot();
            F.Project.Database().Restore(*kopie);
        }
        // Set after the restore, which replaced the whole database, so that the bus tool directory
        // is F's project folder when the editor opens.
        F.Project.Database().SetBusToolDirectory(F.Project.Dir());
        ASSERT_TRUE(F.Oeffne());
        W = F.Main->GetActiveFormVerw();
        ASSERT_NE(W, nullptr);
        // The window system activates the shown window; offscreen the test does.
        W->FormActivate();
        DeliverPostedMessages();
        // At least 160 nodes of type 6124 (the type the detector cases below use) show that the
        // full panel, not a small default one, reached the tree.
        ASSERT_GE(AnzahlTyp(W->Tree, 6124), 160);
    }
    TDM &DM() { return *F.DM; }
    QAction *Aktion(TDM::TAktion a) { return F.DM->Action(a); }
    // A null object clears the selection, because setCurrentItem gets a null node. A non-null
    // object must have a node in W, or the assertion stops the helper. Posted messages are
    // delivered so that whatever the selection change queued has run before the caller checks the
    // actions.
    void Waehle(TDataBasis *object) {
        TTreeNode *node = object ? W->GetNodeFromData(object) : nullptr;
        ASSERT_TRUE(!object || node);
        W->Tree->setCurrentItem(node);
        DeliverPostedMessages();
    }
    // Opens the menu as the user does, and closes it again.
    static void Oeffne(QMenu *menu) {
        // The menu's own items are set only as it opens, so each check of them first opens the
        // menu and lets the events run, then closes it again.
        menu->popup(QPoint(10, 10));
        QApplication::processEvents();
        menu->hide();
    }
    // The captions of a tree, depth first.
    static std::vector<std::string> Texte(QTreeWidget *tree) {
        std::vector<std::string> out;
        // QTreeWidgetItemIterator visits every item, folded or not, in pre-order, so two trees
        // with the same captions in the same order compare equal.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            out.push_back((*it)->text(0).toStdString());
        return out;
    }

    TTestFormMain F;
    TFormVerw *W = nullptr;
};

// ---- Enabling

using TFuenf = std::array<bool, 5>; // add, delete, copy, paste, link
using TVier = std::array<bool, 4>;  // add, delete, copy, paste

TEST_F(FormMainBefehle, TheDetectorActionsAndMenuItemsBySelectedObject) {
    const TDM::TAktion fuenf[] = {TDM::AMelderHinzufuegen, TDM::AMelderLoeschen,
                                  TDM::AMelderKopieren, TDM::AMelderEinfuegen, TDM::ALinkToGrpAdr};
    // Reads the enabled state of the five shared actions, in the order of fuenf.
    auto aktionen = [&] {
        TFuenf z{};
        for (size_t i = 0; i < z.size(); ++i)
            z[i] = Aktion(fuenf[i])->isEnabled();
        return z;
    };
    // Reads the four items of Projektierung's own, which may differ from the actions: after a
    // detector, paste is on as an action (fMelder) but off as a menu item (mMelder).
    auto items = [&] {
        TVier z{};
        for (size_t i = 0; i < z.size(); ++i)
            z[i] = F.Main->MMelderItems[i]->isEnabled();
        return z;
    };
    // A detector of the panel made a wired input; objects of the tests beside the panel's.
    auto *draht = dynamic_cast<TAzMelder *>(KnotenTyp(W->Tree, 6124, 1)->Data());
    ASSERT_NE(draht, nullptr);
    ASSERT_TRUE(draht->SetMelderBereich(T_DB_EnumAzMelder::eVerdrahtet));
    // Objects of the test's own class, all with stack lifetime. The first has the detector's type
    // number without being a TAzMelder. The second has type 806, the type FormMainBefehleDemo
    // looks for to find a communication object. The third has type 6122, for the folder case.
    TTestObjekt fremd6124(9001, 0, "kein Melder", 6124);
    TTestObjekt objekt806(9002, 0, "Objekt", 806);
    TTestObjekt ordner(9003, 0, "Ordner", 6122);
    TDataBasis *root = W->Tree->TopNode(0)->Data();
    TDataBasis *melder = KnotenTyp(W->Tree, 6124)->Data();
    TDataBasis *bereich1 = KnotenTyp(W->Tree, 6127)->Data();
    // Hung under the root, so that Waehle finds a node for each of them.
    for (TDataBasis *eigen :
         {static_cast<TDataBasis *>(&fremd6124), static_cast<TDataBasis *>(&objekt806),
          static_cast<TDataBasis *>(&ordner)})
        ASSERT_NE(W->AddChildNode2Data(root, eigen, false), nullptr);

    // For an area, add and paste are on; delete, copy and link are off.
    const TFuenf fBereich{true, false, false, true, false};
    const TFuenf fMelder{false, true, true, true, false};
    const TFuenf fAus{};
    const TFuenf fLink{false, false, false, false, true};
    const TVier mBereich{true, false, false, true};
    const TVier mMelder{false, true, true, false};
    const TVier mAus{};
    // A nullopt expectation means the state stays as it was after the previous selection, which is
    // why each case runs after two different selections.
    const struct {
        const char *name;
        std::function<TDataBasis *()> objekt;
        // None: stays as the object selected before left it.
        std::optional<TFuenf> aktionen;
        std::optional<TVier> items;
    } cases[] = {
        {"nothing", [] { return nullptr; }, std::nullopt, std::nullopt},
        {"fire area", [&] { return KnotenTyp(W->Tree, 6123)->Data(); }, fBereich, mBereich},
        {"hold-up area", [&] { return KnotenTyp(W->Tree, 6125)->Data(); }, fBereich, mBereich},
        {"area 1", [&] { return bereich1; }, fBereich, mBereich},
        {"area 2", [&] { return KnotenTyp(W->Tree, 6128)->Data(); }, fBereich, mBereich},
        {"area 3", [&] { return KnotenTyp(W->Tree, 6129)->Data(); }, fBereich, mBereich},
        {"area 4", [&] { return KnotenTyp(W->Tree, 6130)->Data(); }, fBereich, mBereich},
        {"detector", [&] { return melder; }, fMelder, mMelder},
        {"wired input", [&] { return draht; }, fAus, mAus},
        {"6124 but no detector", [&] { return &fremd6124; }, std::nullopt, mAus},
        {"communication object", [&] { return &objekt806; }, fLink, mAus},
        {"folder", [&] { return &ordner; }, fAus, mAus},
        {"root", [&] { return root; }, fAus, mAus},
    };
    // Each after a detector and after an area, so that what stays and what is set differ.
    const std::pair<const char *, TDataBasis *> vorher[] = {{"after a detector", melder},
                                                            {"after an area", bereich1}};
    // 2 previous selections times 13 cases give 26 runs. Between a detector and an area, the add,
    // delete and copy states differ, so a case that leaves the state alone shows a different
    // result in each.
    for (const auto &[vorName, vorObjekt] : vorher) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + vorName);
            // Selects the previous object and opens the menu, so that both the actions and the
            // menu items reflect it before the case's object is chosen.
            Waehle(vorObjekt);
            Oeffne(F.Main->MProjektierung);
            const TFuenf aktionenVorher = aktionen();
            const TVier itemsVorher = items();
            Waehle(c.objekt());
            // The actions follow the selection at once.
            EXPECT_EQ(aktionen(), c.aktionen.value_or(aktionenVorher)) << "the actions";
            // The menu items change only as the menu opens.
            EXPECT_EQ(items(), itemsVorher);
            // Only after the menu is opened again do the items show the case's state.
            Oeffne(F.Main->MProjektierung);
            EXPECT_EQ(items(), c.items.value_or(itemsVorher)) << "the menu items";
        }
    }
    // The three objects live on the test's stack, while the window lives in F, which ends after
    // the test body. Their nodes are taken out before the objects go.
    for (TDataBasis *eigen :
         {static_cast<TDataBasis *>(&fremd6124), static_cast<TDataBasis *>(&objekt806),
          static_cast<TDataBasis *>(&ordner)})
        W->DeleteNode(nullptr, eigen);
}

// The menu holds separate QAction copies of the four detector actions. The tool bar holds the
// shared actions themselves.
TEST_F(FormMainBefehle, TheMenusHoldTheirItemsAndEveryCommandIsBound) {
    // Projektierung's detector items are its own; the tool bar keeps the actions.
    const QList<QAction *> projektierung = F.Main->MProjektierung->actions();
    const QList<QAction *> werkzeug = F.Main->ToolBar1->actions();
    const TDM::TAktion melder[] = {TDM::AMelderHinzufuegen, TDM::AMelderLoeschen,
                                   TDM::AMelderKopieren, TDM::AMelderEinfuegen};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QAction *item = F.Main->MMelderItems[i];
        ASSERT_NE(item, nullptr);
        // A distinct object, not the shared action, so the item's enabled state can differ from
        // the action's, as the previous test expects.
        EXPECT_NE(item, Aktion(melder[i]));
        EXPECT_FALSE(projektierung.contains(Aktion(melder[i])));
        EXPECT_TRUE(werkzeug.contains(Aktion(melder[i])));
        EXPECT_EQ(item->text(), Aktion(melder[i])->text());
    }
    // In their places: the first, second, fourth and fifth entry (a separator between).
    EXPECT_EQ(projektierung.mid(0, 2),
              (QList<QAction *>{F.Main->MMelderItems[0], F.Main->MMelderItems[1]}));
    EXPECT_TRUE(projektierung[2]->isSeparator());
    EXPECT_EQ(projektierung.mid(3, 2),
              (QList<QAction *>{F.Main->MMelderItems[2], F.Main->MMelderItems[3]}));
    // The discard action sits in the file menu but is hidden there.
    EXPECT_FALSE(Aktion(TDM::AVerwerfen)->isVisible());
    EXPECT_TRUE(F.Main->MDatei->actions().contains(Aktion(TDM::AVerwerfen)));
    // An unbound action stays disabled: these are bound.
    for (TDM::TAktion a :
         {TDM::APrint, TDM::APrintPreview, TDM::AOption, TDM::ASprache, TDM::ADeviceHelp,
          TDM::AQuickHelp, TDM::AAbout, TDM::ACollapseAll, TDM::AExpandAll, TDM::AExpand,
          TDM::ACollapse, TDM::ADefault, TDM::AProjektierungsfenster,
          TDM::AEreignisspeicherAuslesen, TDM::ASetDateTime, TDM::AUeberlappend,
          TDM::ANebeneinander, TDM::AUebereinander, TDM::ASymbole})
        EXPECT_TRUE(Aktion(a)->isEnabled()) << TDM::AktionTabelle()[a].Name;
}

// ---- Commands

TEST_F(FormMainBefehle, ResetYesGivesTheDefaultPanelInEveryWindowNoChangesNothing) {
    DM().AutoSave = true;
    // A second window shows the same; the active one stays the first.
    TFormVerw *zweites = F.Main->CreateFormVerw();
    ASSERT_NE(zweites, nullptr);
    W->FormActivate();
    DeliverPostedMessages();
    ASSERT_EQ(F.Main->GetActiveFormVerw(), W);
    // No runs first, so the unchanged full panel is checked before Yes replaces it.
    for (const int antwort : {IDNO, IDYES}) {
        SCOPED_TRACE(antwort == IDYES ? "yes" : "no");
        // Restarted each round, so that the check below tells whether the reset stopped the timer
        // and started it again, not whether it ran before.
        DM().StartTimerAutoSave(true);
        ASSERT_TRUE(DM().TimerAutoSave.isActive());
        const std::vector<std::string> vorher = Texte(W->Tree);
        const size_t objekte = F.Main->AktDevInst()->GetObjekte().size();
        F.Boxen.Clear();
        F.Boxen.Answer(antwort);
        // Execute returns true for an action it handled, whatever the user answered.
        ASSERT_TRUE(DM().Execute(TDM::ADefault));
        DeliverPostedMessages();
        ASSERT_GE(F.Boxen.Boxes().size(), 1u);
        const auto &frage = F.Boxen.Boxes()[0];
        EXPECT_EQ(frage.text, SprText(9038));
        EXPECT_EQ(frage.caption, SprText(9035));
        EXPECT_EQ(frage.style, unsigned(MB_YESNO | MB_ICONQUESTION));
        // After No the timer was never touched. After Yes the reset must have started it again.
        EXPECT_TRUE(DM().TimerAutoSave.isActive()) << "running again after a reset, untouched "
                                                      "after No";
        for (TFormVerw *w : {W, zweites})
            EXPECT_FALSE(w->CtrlTree()->IsUpdating());
        EXPECT_EQ(Texte(zweites->Tree), Texte(W->Tree)) << "every window shows the same";
        if (antwort == IDNO) {
            EXPECT_EQ(F.Boxen.Boxes().size(), 1u);
            EXPECT_EQ(Texte(W->Tree), vorher);
            EXPECT_EQ(F.Main->AktDevInst()->GetObjekte().size(), objekte);
        } else {
            // A fresh editor on a default project gives the default panel's tree. Since Texte
            // walks in pre-order and the group-address folder comes last, the two extra main
            // groups of this project follow its captions at the end.
            TTestFormMain neu;
            ASSERT_TRUE(neu.Oeffne());
            // The demo panel is a new one as made by default; this project has two main groups
            // more in its group-address folder.
            std::vector<std::string> erwartet = Texte(neu.Main->GetActiveFormVerw()->Tree);
            erwartet.insert(erwartet.end(), {"Zentrale", "Licht"});
            EXPECT_EQ(Texte(W->Tree), erwartet);
            // The default panel has fewer objects than the full one.
            EXPECT_LT(F.Main->AktDevInst()->GetObjekte().size(), objekte);
            EXPECT_NE(W->Tree->currentItem(), nullptr) << "the right pane shows the selection";
        }
    }
}

TEST_F(FormMainBefehle, AResetThatFailsLeavesTheAutosaveOff) {
    DM().AutoSave = true;
    DM().StartTimerAutoSave(true);
    ASSERT_NE(F.Main->CreateFormVerw(), nullptr);
    W->FormActivate();
    DeliverPostedMessages();
    // The reset breaks off as it loads the new configuration.
    const TDlgProgressHandler vorher =
        SetDlgProgressHandler([](TDlgProgressAktion aktion, int, const TDlgProgressDaten *daten) {
            if (aktion == TDlgProgressAktion::Set && daten &&
                daten->Text.find("Lade Daten") != AnsiString::npos)
                throw std::runtime_error("abgebrochen");
        });
    F.Boxen.Answer(IDYES);
    ASSERT_TRUE(DM().Execute(TDM::ADefault));
    // Put back before the posted messages are delivered, so that later progress calls reach the
    // usual handler.
    SetDlgProgressHandler(vorher);
    DeliverPostedMessages();
    // A reset that failed must not start the autosave, so the copy from before the reset is not
    // overwritten by a half-loaded device.
    EXPECT_FALSE(DM().TimerAutoSave.isActive()) << "the last copy is kept as it is";
    // The question first, the failure last (the full panel's own bus objects, unknown to the
    // bus tool, give their boxes between).
    ASSERT_GE(F.Boxen.Boxes().size(), 2u);
    EXPECT_EQ(F.Boxen.Boxes().front().text, SprText(9038));
    EXPECT_EQ(F.Boxen.Boxes().back().text, "abgebrochen");
    for (TFormVerw *w : F.Main->FormVerwList())
        EXPECT_FALSE(w->CtrlTree()->IsUpdating()) << "every tree's update ended";
    // The hourglass set during the reset has ended in spite of the exception.
    EXPECT_EQ(GetScreenCursor(), crDefault);
}

TEST_F(FormMainBefehle, ANewWindowShowsWhatTheActiveOneShows) {
    // A node of type 6127 is selected first, so the new window has a selection to take over
    // besides the tree.
    W->Tree->setCurrentItem(KnotenTyp(W->Tree, 6127));
    ASSERT_TRUE(DM().Execute(TDM::AProjektierungsfenster));
    DeliverPostedMessages();
    TFormVerw *neu = F.Main->GetActiveFormVerw();
    ASSERT_NE(neu, W);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(F.Main->FormVerwList().size(), 2u);
    EXPECT_EQ(F.Main->MdiArea->subWindowList().size(), 2);
    EXPECT_EQ(Texte(neu->Tree), Texte(W->Tree));
    EXPECT_EQ(AnzahlTyp(neu->Tree, 6124), AnzahlTyp(W->Tree, 6124));
    // The title is the ANSI text of SprText(9211) and the window's number. It is converted to
    // UTF-8 because toStdString of the QString gives UTF-8.
    EXPECT_EQ(neu->windowTitle().toStdString(),
              AnsiToUtf8(SprText(9211)) + ":" + std::to_string(neu->WindowNumber()));
    // Without an active window there is nothing to copy.
    TTestFormMain leer;
    EXPECT_EQ(leer.Main->CreateFormVerw(), nullptr);
    EXPECT_TRUE(leer.Main->FormVerwList().empty());
}

// On the demo panel, whose communication objects the bus tool has switched on (the full
// panel's objects are its own).
class FormMainBefehleDemo : public ::testing::Test {
protected:
    // Opens the panel and finds its first communication object.
    void Oeffne() {
        ASSERT_TRUE(f.Oeffne());
        w = f.Main->GetActiveFormVerw();
        ASSERT_NE(w, nullptr);
        // The first node of type 806 found in the tree.
        knoten = KnotenTyp(w->Tree, 806);
        ASSERT_NE(knoten, nullptr);
        objekt = dynamic_cast<TEtsObjekt *>(knoten->Data());
        ASSERT_NE(objekt, nullptr);
    }
    TTestFormMain f;
    TProjectDatabase &db = f.Project.Database();
    TFormVerw *w = nullptr;
    TTreeNode *knoten = nullptr;
    TEtsObjekt *objekt = nullptr;
};

TEST_F(FormMainBefehleDemo, TheLinkDialogCreatesAnAddressAndLinksTheObject) {
    ASSERT_NO_FATAL_FAILURE(Oeffne());
    bool drei = false;
    // The next free address, as the dialog will propose it. On the demo panel's empty group tree
    // this is 0/0/1.
    const AnsiString vorschlag = f.Main->AktDevInst()->GetNextHighestAndFreeGrpAdr(drei);
    EXPECT_EQ(vorschlag, "0/0/1") << "the first address of an empty tree";
    // Cancel runs first and creates nothing, so the proposal stays 0/0/1 for the OK round as well.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        w->Tree->setCurrentItem(knoten);
        DeliverPostedMessages();
        const size_t adressen = db.GroupTree().size();
        const size_t links = db.Links(f.Project.PanelId()).size();
        // A QPointer turns null when the dialog is deleted, which shows that the command does not
        // keep it.
        QPointer<TDlgLinkToGrpAdr> gesehen;
        // The driver stands in for the user in the modal dialog. It returns 0 for a dialog of the
        // wrong type and otherwise the dialog's result after the button click.
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *dialog = dynamic_cast<TDlgLinkToGrpAdr *>(&d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            gesehen = dialog;
            EXPECT_EQ(AnsiText(dialog->EditGrpAdr->text()), vorschlag);
            dialog->EditGrpAdrName->setText("Neue Adresse");
            (ok ? dialog->BtnOk : dialog->BtnAbbrechen)->click();
            return dialog->ModalResult();
        });
        ASSERT_TRUE(f.DM->Execute(TDM::ALinkToGrpAdr));
        DeliverPostedMessages();
        EXPECT_EQ(driver.Count(), 1);
        EXPECT_TRUE(gesehen.isNull()) << "the dialog is deleted";
        // No box is expected; on failure, the first box's text is shown.
        EXPECT_TRUE(f.Boxen.Boxes().empty()) << (f.BoxTexte().empty() ? "" : f.BoxTexte()[0]);
        if (!ok) {
            EXPECT_EQ(db.GroupTree().size(), adressen);
            EXPECT_EQ(db.Links(f.Project.PanelId()).size(), links);
            continue;
        }
        // OK created the address 0/0/1 with the typed name.
        const auto sub = db.SubGroupId(0, 0, 1);
        ASSERT_TRUE(sub.has_value());
        EXPECT_EQ(db.Group(*sub)->name, "Neue Adresse");
        EXPECT_TRUE(objekt->ExistSubGroupId(*sub)) << "the object is linked to it";
        EXPECT_TRUE(db.LinkId(objekt->GetDeviceObjectId(), *sub).has_value());
        EXPECT_EQ(db.Links(f.Project.PanelId()).size(), links + 1);
    }
    // Any other selection opens no dialog.
    TModalDriverScope keiner([](TModalDialog &) { return 1; });
    w->Tree->setCurrentItem(KnotenTyp(w->Tree, 6127));
    f.Main->LinkToGrpAdr();
    EXPECT_EQ(keiner.Count(), 0);
}

// An address typed into the link dialog that the project holds already is linked as it is
// (the object's record, which goes into the block, carries it); a creation the bus tool
// refuses is told in a box and links nothing.
TEST_F(FormMainBefehleDemo, TheLinkDialogLinksAnExistingAddressAndTellsAFailure) {
    // The address exists before the editor opens. The literal is split in two because a \x escape
    // takes every following hex digit, and the next letter is one.
    const int32_t vorhanden = db.AddGroupAddress(2, 0, 1,
                                                 "Au\xC3\x9F"
                                                 "en-Sirene");
    ASSERT_NO_FATAL_FAILURE(Oeffne());
    struct TFall {
        const char *adresse;
        bool scheitert;
    };
    // The cases run in order: the first links to the existing address, the second fails to create
    // 4/0/1.
    for (const TFall &fall : {TFall{"2/0/1", false}, TFall{"4/0/1", true}}) {
        SCOPED_TRACE(fall.adresse);
        w->Tree->setCurrentItem(knoten);
        DeliverPostedMessages();
        f.Boxen.Clear();
        const size_t adressen = db.GroupTree().size();
        const size_t links = db.Links(f.Project.PanelId()).size();
        // The failure is injected into the bus tool's creation of a group address, for this case
        // only.
        if (fall.scheitert)
            db.InjectFailure("TEtsGruppenAdressen::CreateGroupAddress", 1);
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *dialog = dynamic_cast<TDlgLinkToGrpAdr *>(&d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            dialog->EditGrpAdr->setText(fall.adresse);
            dialog->EditGrpAdrName->setText("Anderer Name");
            dialog->BtnOk->click();
            return dialog->ModalResult();
        });
        ASSERT_TRUE(f.DM->Execute(TDM::ALinkToGrpAdr));
        DeliverPostedMessages();
        EXPECT_EQ(driver.Count(), 1);
        // No group is made in either case: the existing address is reused, and the refused
        // creation leaves none behind.
        EXPECT_EQ(db.GroupTree().size(), adressen) << "no group was made";
        if (fall.scheitert) {
            ASSERT_EQ(f.Boxen.Boxes().size(), 1u);
            EXPECT_EQ(f.Boxen.Boxes()[0].text,
                      "Gruppenadresse [4/0/1] konnte nicht angelegt werden!");
            EXPECT_EQ(f.Boxen.Boxes()[0].caption, SprText(9066));
            EXPECT_EQ(db.Links(f.Project.PanelId()).size(), links);
            // The one link comes from the first case, which ran before; the failed case added
            // none.
            EXPECT_EQ(objekt->GetSubGroupLinks().size(), 1u) << "only the link made before";
            continue;
        }
        EXPECT_TRUE(f.Boxen.Boxes().empty()) << (f.BoxTexte().empty() ? "" : f.BoxTexte()[0]);
        // The name typed in the dialog does not overwrite the existing address's name.
        EXPECT_EQ(db.Group(vorhanden)->name, "Au\xC3\x9F"
                                             "en-Sirene")
            << "the name is kept";
        EXPECT_TRUE(objekt->ExistSubGroupId(vorhanden));
        EXPECT_TRUE(db.LinkId(objekt->GetDeviceObjectId(), vorhanden).has_value());
        EXPECT_EQ(db.Links(f.Project.PanelId()).size(), links + 1);
        // The object's record carries the linked group id in Param14.
        EXPECT_EQ(f.Main->AktDevInst()->GetDatenSatz(objekt)->Param14, vorhanden);
    }
}

// The groups below a main group get their nodes when it is unfolded: a link into a group
// whose node is not made yet still links (the node comes with the unfolding).
TEST_F(FormMainBefehleDemo, ALinkIntoAFoldedGroupLinksTheObject) {
    // With 1/0/1 taken, the dialog proposes the next free address, 1/0/2.
    db.AddGroupAddress(1, 0, 1, "Vorhanden");
    ASSERT_NO_FATAL_FAILURE(Oeffne());
    w->Tree->setCurrentItem(knoten);
    DeliverPostedMessages();
    TModalDriverScope driver([&](TModalDialog &d) {
        auto *dialog = dynamic_cast<TDlgLinkToGrpAdr *>(&d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        EXPECT_EQ(AnsiText(dialog->EditGrpAdr->text()), "1/0/2");
        dialog->EditGrpAdrName->setText("Neu verbunden");
        dialog->BtnOk->click();
        return dialog->ModalResult();
    });
    ASSERT_TRUE(f.DM->Execute(TDM::ALinkToGrpAdr));
    DeliverPostedMessages();
    EXPECT_TRUE(f.Boxen.Boxes().empty()) << (f.BoxTexte().empty() ? "" : f.BoxTexte()[0]);
    const auto sub = db.SubGroupId(1, 0, 2);
    ASSERT_TRUE(sub.has_value());
    EXPECT_TRUE(objekt->ExistSubGroupId(*sub)) << "the object is linked to it";
    EXPECT_TRUE(db.LinkId(objekt->GetDeviceObjectId(), *sub).has_value());
    // Unfolded, the group shows the new address once.
    for (QTreeWidgetItemIterator it(w->Tree); *it; ++it)
        (*it)->setExpanded(true);
    QCoreApplication::processEvents();
    // Exactly one node with the new name shows that the link and the unfolding do not both add a
    // node for it.
    int neu = 0;
    for (QTreeWidgetItemIterator it(w->Tree); *it; ++it)
        neu += (*it)->text(0) == "Neu verbunden" ? 1 : 0;
    EXPECT_EQ(neu, 1);
}

TEST_F(FormMainBefehle, TheTreeCommandsWorkOnTheActiveWindow) {
    // The area must have children, or expanding and collapsing it would show nothing.
    TTreeNode *bereich = KnotenTyp(W->Tree, 6127);
    ASSERT_GT(bereich->childCount(), 0);
    // Counts the expanded nodes with children in von's subtree, von included. It walks the whole
    // tree and tests each item's ancestry, because a tree's iterator does not stop at the end of a
    // subtree.
    auto offen = [](QTreeWidgetItem *von) {
        int n = 0;
        for (QTreeWidgetItemIterator it(von->treeWidget()); *it; ++it) {
            bool drin = false;
            for (QTreeWidgetItem *p = *it; p && !drin; p = p->parent())
                drin = p == von;
            n += drin && (*it)->childCount() > 0 && (*it)->isExpanded();
        }
        return n;
    };
    // Counts the nodes with children in von's subtree. The iterator starts at von and runs on in
    // pre-order past the subtree, so it stops at the first item outside. After an expand, offen
    // must equal this count; after a collapse it must be 0.
    auto eltern = [](QTreeWidgetItem *von) {
        int n = 0;
        for (QTreeWidgetItemIterator it(von); *it; ++it) {
            bool drin = false;
            for (QTreeWidgetItem *p = *it; p && !drin; p = p->parent())
                drin = p == von;
            if (!drin)
                break;
            n += (*it)->childCount() > 0;
        }
        return n;
    };
    // Collapse all leaves the area hidden, so the selection is expected on the root afterwards.
    QTreeWidgetItem *wurzel = W->Tree->topLevelItem(0);
    const struct {
        const char *name;
        TDM::TAktion aktion;
        QTreeWidgetItem *auswahl;
        QTreeWidgetItem *teil;   // the part looked at
        bool offen;              // every node with children in it open, else none
        QTreeWidgetItem *danach; // the selection afterwards
    } cases[] = {
        {"expand all", TDM::AExpandAll, bereich, wurzel, true, bereich},
        {"collapse all", TDM::ACollapseAll, bereich, wurzel, false, wurzel},
        {"expand the area", TDM::AExpand, bereich, bereich, true, bereich},
        {"collapse the area", TDM::ACollapse, bereich, bereich, false, bereich},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        W->Tree->setCurrentItem(c.auswahl);
        ASSERT_TRUE(DM().Execute(c.aktion));
        EXPECT_EQ(offen(c.teil), c.offen ? eltern(c.teil) : 0);
        EXPECT_EQ(W->Tree->currentItem(), c.danach);
    }
    // Expanding the area leaves the rest closed.
    DM().Execute(TDM::ACollapseAll);
    W->Tree->setCurrentItem(bereich);
    DM().Execute(TDM::AExpand);
    EXPECT_FALSE(KnotenTyp(W->Tree, 6128)->isExpanded());
}

TEST_F(FormMainBefehle, TileAndCascadeArrangeTheProjectWindows) {
    // The window is sized and shown before tiling, so that the viewport has a real size to divide.
    F.Main->resize(1000, 700);
    F.Main->ShowMainWindow();
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(F.Main->CreateFormVerw(), nullptr);
    DeliverPostedMessages();
    QApplication::processEvents();
    // Creation order makes index i the i-th window made, W first.
    const QList<QMdiSubWindow *> fenster = F.Main->MdiArea->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(fenster.size(), 3);
    const QRect v = F.Main->MdiArea->viewport()->rect();
    const struct {
        const char *name;
        TDM::TAktion aktion;
        std::function<void(int i, const QRect &r)> pruefe;
    } cases[] = {
        {"side by side", TDM::ANebeneinander,
         [&](int i, const QRect &r) {
             EXPECT_EQ(r.top(), 0);
             EXPECT_EQ(r.height(), v.height());
             // Three windows share the width by integer division: a width of 999 would give lefts
             // 0, 333 and 666.
             EXPECT_EQ(r.left(), i * (v.width() / 3));
         }},
        {"one above the other", TDM::AUebereinander,
         [&](int i, const QRect &r) {
             EXPECT_EQ(r.left(), 0);
             EXPECT_EQ(r.width(), v.width());
             EXPECT_EQ(r.top(), i * (v.height() / 3));
         }},
        {"cascade", TDM::AUeberlappend,
         [&](int i, const QRect &r) {
             // In a cascade each window starts lower than the one made before it.
             if (i > 0) {
                 EXPECT_GT(r.top(), fenster[i - 1]->geometry().top());
             }
             EXPECT_LT(r.height(), v.height()) << "no longer tiled";
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DM().Execute(c.aktion));
        QApplication::processEvents();
        for (int i = 0; i < fenster.size(); ++i) {
            SCOPED_TRACE(i);
            c.pruefe(i, fenster[i]->geometry());
        }
    }
    // The icons: the minimized windows along the bottom.
    fenster[0]->showMinimized();
    fenster[2]->showMinimized();
    QApplication::processEvents();
    fenster[0]->move(200, 50);
    ASSERT_TRUE(DM().Execute(TDM::ASymbole));
    QApplication::processEvents();
    // Both icons end at the viewport's bottom and sit side by side from the left, window 0 first.
    // Window 1, which is not minimized, takes no place in the row.
    for (QMdiSubWindow *s : {fenster[0], fenster[2]})
        EXPECT_EQ(s->geometry().bottom() + 1, v.height());
    EXPECT_EQ(fenster[0]->geometry().left(), 0);
    EXPECT_EQ(fenster[2]->geometry().left(), fenster[0]->geometry().right() + 1);
}

TEST_F(FormMainBefehle, TheWindowMenuListsTheProjectWindowsAndActivatesThem) {
    TFormVerw *zweites = F.Main->CreateFormVerw();
    ASSERT_NE(zweites, nullptr);
    DeliverPostedMessages();
    // Two rounds show that opening the menu again rebuilds the window list instead of adding to
    // it.
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        Oeffne(F.Main->MFenster);
        const QList<QAction *> alle = F.Main->MFenster->actions();
        // 4 actions, 1 separator and 2 window entries give 7.
        ASSERT_EQ(alle.size(), 4 + 1 + 2) << "the four actions, a separator, two windows";
        EXPECT_EQ(alle[0], Aktion(TDM::AUeberlappend));
        EXPECT_EQ(alle[3], Aktion(TDM::ASymbole));
        EXPECT_TRUE(alle[4]->isSeparator());
        // The "&1 " prefix makes the digit the entry's mnemonic.
        EXPECT_EQ(alle[5]->text().toStdString(), "&1 " + W->windowTitle().toStdString());
        EXPECT_EQ(alle[6]->text().toStdString(), "&2 " + zweites->windowTitle().toStdString());
    }
    QAction *erstes = F.Main->MFenster->actions()[5];
    erstes->trigger();
    DeliverPostedMessages();
    EXPECT_EQ(F.Main->MdiArea->activeSubWindow()->widget(), W);
    EXPECT_EQ(F.Main->GetActiveFormVerw(), W);
    // Reopened, the menu checks the entry of the active window only.
    Oeffne(F.Main->MFenster);
    EXPECT_TRUE(F.Main->MFenster->actions()[5]->isChecked());
    EXPECT_FALSE(F.Main->MFenster->actions()[6]->isChecked());
}

// With the focus on the main window's own controls (every project window minimized, say) the
// short cuts still run the data module's actions.
TEST_F(FormMainBefehle, TheShortCutsWorkInTheMainWindowsOwnControls) {
    // The main window is shown and activated, and the MDI area takes the focus, so the key goes to
    // the main window's own control and not to a project window.
    F.Main->ShowMainWindow();
    F.Main->activateWindow();
    (void)QTest::qWaitForWindowActive(F.Main.get());
    F.Main->MdiArea->setFocus();
    const size_t vorher = F.Main->FormVerwList().size();
    QTest::keyClick(F.Main->MdiArea, Qt::Key_N, Qt::ControlModifier);
    DeliverPostedMessages();
    EXPECT_EQ(F.Main->FormVerwList().size(), vorher + 1) << "Ctrl+N: a further project window";
    // A key no action has goes on to the control.
    bool handled = true;
    // Ctrl+J belongs to no action, so handled is set false and the key goes on to the control.
    F.Main->FormShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_J), handled);
    EXPECT_FALSE(handled);
}

TEST_F(FormMainBefehle, HelpFromTheActionAndTheF1Key) {
    // Records the help calls instead of opening help.
    TWinHelpRecorder hilfe;
    ASSERT_TRUE(DM().Execute(TDM::ADeviceHelp));
    bool handled = false;
    // Only F1 without a modifier is handled; F2 and Shift+F1 pass on.
    F.Main->FormKeyDown(Qt::Key_F2, Qt::NoModifier, handled);
    EXPECT_FALSE(handled);
    F.Main->FormKeyDown(Qt::Key_F1, Qt::ShiftModifier, handled);
    EXPECT_FALSE(handled);
    F.Main->FormKeyDown(Qt::Key_F1, Qt::NoModifier, handled);
    EXPECT_TRUE(handled);
    // A real key in the main window's own controls.
    F.Main->ShowMainWindow();
    F.Main->activateWindow();
    (void)QTest::qWaitForWindowActive(F.Main.get());
    F.Main->MdiArea->setFocus();
    QTest::keyClick(F.Main->MdiArea, Qt::Key_F1);
    // The key preview takes it before the short cut: so also with the action off.
    Aktion(TDM::ADeviceHelp)->setEnabled(false);
    QTest::keyClick(F.Main->MdiArea, Qt::Key_F1);
    Aktion(TDM::ADeviceHelp)->setEnabled(true);
    // 4 calls: the action, the direct FormKeyDown, and the two key clicks.
    ASSERT_EQ(hilfe.Calls().size(), 4u) << "action, FormKeyDown, the key twice: once each";
    // Every one opens the finder of the data module's help file, with 10 as its data, owned by the
    // main window.
    for (const auto &c : hilfe.Calls()) {
        EXPECT_EQ(c.owner, F.Main->GetHandle());
        EXPECT_EQ(c.file, DM().HelpFile);
        EXPECT_EQ(c.command, UINT(HELP_FINDER));
        EXPECT_EQ(c.data, 10u);
    }
    // A project window's keys are not the main window's preview: with the action off, F1
    // there opens the project window's own help.
    Aktion(TDM::ADeviceHelp)->setEnabled(false);
    W->Tree->setFocus();
    QTest::keyClick(W->Tree, Qt::Key_F1);
    Aktion(TDM::ADeviceHelp)->setEnabled(true);
    ASSERT_EQ(hilfe.Calls().size(), 5u);
    EXPECT_EQ(hilfe.Calls().back().owner, W->Handle());
    EXPECT_EQ(hilfe.Calls().back().command, UINT(HELP_CONTENTS));
}

TEST_F(FormMainBefehle, OptionsLanguageAboutAndQuickHelp) {
    // Options: the data module's and the bus tool's dialog, modal, deleted afterwards.
    QPointer<TDlgOptionen> optionen;
    {
        // BitBtn2 closes the options dialog. The QPointer then shows that the dialog was deleted
        // after its modal run.
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *o = dynamic_cast<TDlgOptionen *>(&d);
            EXPECT_NE(o, nullptr);
            if (!o)
                return 0;
            optionen = o;
            o->BitBtn2->click();
            return o->ModalResult();
        });
        ASSERT_TRUE(DM().Execute(TDM::AOption));
        EXPECT_EQ(driver.Count(), 1);
    }
    EXPECT_TRUE(optionen.isNull());

    // Language: the languages of the settings file; a stored one sets the close flag.
    WritePrivateProfileString("Sprache", "Count", "1", DM().IniFile.c_str());
    WritePrivateProfileString("Sprache", "Sprache0", "Englisch", DM().IniFile.c_str());
    WritePrivateProfileString("Sprache", "SprachExt0", "ENG", DM().IniFile.c_str());
    // Cancel runs first and must leave CloseInsteadOfHide false; OK then sets it and stores the
    // extension as the active language.
    for (const bool ok : {false, true}) {
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *s = dynamic_cast<TDlgSpracheinstellung *>(&d);
            EXPECT_NE(s, nullptr);
            if (!s)
                return 0;
            EXPECT_EQ(s->ListSprachen->count(), 1);
            s->ListSprachen->setCurrentRow(0);
            (ok ? s->BtnOk : s->BtnAbbrechen)->click();
            return s->ModalResult();
        });
        ASSERT_TRUE(DM().Execute(TDM::ASprache));
        EXPECT_EQ(driver.Count(), 1);
        EXPECT_EQ(DM().CloseInsteadOfHide, ok);
    }
    EXPECT_EQ(F.Ini("Sprache", "Aktiv"), "ENG");

    // About.
    {
        // Catches the about dialog, counting it and keeping its title.
        TInfoTreiber info;
        ASSERT_TRUE(DM().Execute(TDM::AAbout));
        EXPECT_EQ(info.Gesehen.Anzahl, 1);
        EXPECT_EQ(info.Gesehen.Titel, "Info");
    }

    // Quick help: the pane is made once; an existing one stays.
    ASSERT_EQ(W->QuickHelpRichEdit(), nullptr);
    ASSERT_TRUE(DM().Execute(TDM::AQuickHelp));
    QTextEdit *pane = W->QuickHelpRichEdit();
    ASSERT_NE(pane, nullptr);
    DM().Execute(TDM::AQuickHelp);
    EXPECT_EQ(W->QuickHelpRichEdit(), pane);
}

// One detector is added when asked for; the event memory's list is noted.
class TEinMelder : public TTestDialoge {
public:
    // Always asks for one detector and notes the question. The event memory's list is counted by
    // its lines and answered with 2.
    int MelderHinzufuegen(int &count, int, const AnsiString &) override {
        ++Gefragt;
        count = 1;
        return 1;
    }
    int Ereignisspeicher(const TStringList &lines, const AnsiString &, const AnsiString &,
                         const AnsiString &, const AnsiString &) override {
        ++Listen;
        Zeilen = lines.Count();
        return 2;
    }
    int Gefragt = 0;
    int Listen = 0;
    int Zeilen = 0;
};

TEST_F(FormMainBefehle, TheDetectorCommandsReachTheDevice) {
    // Deleting the selected detector leaves one node of type 6124 fewer.
    const int melder = AnzahlTyp(W->Tree, 6124);
    Waehle(KnotenTyp(W->Tree, 6124)->Data());
    ASSERT_TRUE(DM().Execute(TDM::AMelderLoeschen));
    DeliverPostedMessages();
    EXPECT_EQ(AnzahlTyp(W->Tree, 6124), melder - 1);

    auto dialoge = std::make_unique<TEinMelder>();
    // The raw pointer is kept before ownership moves to the main window, so the counters can be
    // read afterwards.
    TEinMelder *d = dialoge.get();
    F.Main->SetDeviceDialoge(std::move(dialoge));
    TTreeNode *bereich = KnotenTyp(W->Tree, 6127);
    Waehle(bereich->Data());
    // Through the menu's own item, as the user chooses it.
    Oeffne(F.Main->MProjektierung);
    ASSERT_TRUE(F.Main->MMelderItems[0]->isEnabled());
    F.Main->MMelderItems[0]->trigger();
    DeliverPostedMessages();
    EXPECT_EQ(d->Gefragt, 1);
    // One detector added brings the count back to where it started.
    EXPECT_EQ(AnzahlTyp(W->Tree, 6124), melder);

    // The event memory is read from the panel on the bus and listed.
    ASSERT_TRUE(DM().Execute(TDM::AEreignisspeicherAuslesen));
    EXPECT_EQ(d->Listen, 1);
    EXPECT_GT(d->Zeilen, 0) << "the demo panel's events";

    // The clock goes to the panel on the bus; its box tells.
    F.Boxen.Clear();
    ASSERT_TRUE(DM().Execute(TDM::ASetDateTime));
    ASSERT_EQ(F.Boxen.Boxes().size(), 1u);
    EXPECT_EQ(F.Boxen.Boxes()[0].caption, SprText(11076));
    EXPECT_EQ(F.Boxen.Boxes()[0].text, SprText(11078)) << "sent";
}

// The right pane's list shows the selected node's children as they are. The area's only
// detector deleted: the tree selects the area while the detector's node is going, and the list
// keeps no item of the detector that is gone; a detector added to the selected area shows.
TEST_F(FormMainBefehleDemo, TheListShowsTheAreasDetectorsAsTheyAreAfterADeleteAndAnAdd) {
    ASSERT_NO_FATAL_FAILURE(Oeffne());
    TTreeNode *bereich = nullptr;
    // Finds the first node whose only child is of type 6124, the demo panel's area with a single
    // detector.
    for (QTreeWidgetItemIterator it(w->Tree); *it && !bereich; ++it)
        if (TTreeNode *n = AsNode(*it); n && n->childCount() == 1 && n->Child(0)->Data() &&
                                        n->Child(0)->Data()->GetTyp() == 6124)
            bereich = n;
    ASSERT_NE(bereich, nullptr) << "the demo panel's area with one detector";
    // The right pane must show the area's children one for one, in order, by data and by caption.
    const auto wieDerBaum = [&](int anzahl) {
        ASSERT_EQ(w->Tree->Selected(), bereich);
        ASSERT_FALSE(w->ListView->isHidden());
        ASSERT_EQ(bereich->childCount(), anzahl);
        ASSERT_EQ(w->ListView->count(), anzahl);
        for (int i = 0; i < anzahl; ++i) {
            EXPECT_EQ(TListView::ItemData(w->ListView->item(i)), bereich->Child(i)->Data());
            EXPECT_EQ(w->ListView->item(i)->text(), bereich->Child(i)->text(0));
        }
    };
    // The detector itself is selected, so its delete has to move the selection to the area while
    // the list is filled.
    w->Tree->setCurrentItem(bereich->Child(0));
    DeliverPostedMessages();
    ASSERT_TRUE(f.DM->Execute(TDM::AMelderLoeschen));
    DeliverPostedMessages();
    ASSERT_NO_FATAL_FAILURE(wieDerBaum(0));

    f.Main->SetDeviceDialoge(std::make_unique<TEinMelder>());
    ASSERT_TRUE(f.DM->Execute(TDM::AMelderHinzufuegen));
    DeliverPostedMessages();
    ASSERT_NO_FATAL_FAILURE(wieDerBaum(1));
}

TEST(FormMainBefehleOhneFenster, WithoutAWindowTheCommandsDoNothing) {
    TTestFormMain f;
    // Counts every print that would go to the PDF; none may come without a window.
    TPdfDrucker drucker(TestOrdner("befehle-ohne") / "a.pdf");
    TModalDriverScope keiner([](TModalDialog &) { return 1; });
    for (TDM::TAktion a :
         {TDM::APrint, TDM::APrintPreview, TDM::AQuickHelp, TDM::ACollapseAll, TDM::AExpandAll,
          TDM::AExpand, TDM::ACollapse, TDM::AProjektierungsfenster, TDM::AEreignisspeicherAuslesen,
          TDM::ASetDateTime, TDM::AUeberlappend, TDM::ANebeneinander, TDM::AUebereinander,
          TDM::ASymbole})
        EXPECT_TRUE(f.DM->Execute(a)) << TDM::AktionTabelle()[a].Name;
    // Called directly, as no action reaches them without a window.
    f.Main->LinkToGrpAdr();
    EXPECT_EQ(f.Main->MelderHinzufuegen(), 0);
    EXPECT_FALSE(f.Main->MelderLoeschen());
    EXPECT_EQ(keiner.Count(), 0);
    EXPECT_EQ(drucker.Aufrufe, 0);
    EXPECT_TRUE(f.Main->FormVerwList().empty());
    EXPECT_TRUE(f.Boxen.Boxes().empty());
    // Reset: the question, then nothing without a device.
    f.Boxen.Answer(IDYES);
    EXPECT_TRUE(f.DM->Execute(TDM::ADefault));
    EXPECT_EQ(f.BoxTexte().size(), 1u);
}

// ---- Printing

TEST_F(FormMainBefehle, TheFullPanelPrintsPageByPage) {
    if (!PdfWerkzeuge())
        GTEST_SKIP() << "pdftotext and pdfinfo are missing";
    // An old file is removed first, so a PDF from an earlier run cannot pass the checks.
    const auto pdf = BildOrdner() / "vollespanel.pdf";
    std::filesystem::remove(pdf);
    // Printing goes to this PDF, and each print call is counted with its owner.
    TPdfDrucker drucker(pdf);
    ASSERT_TRUE(DM().Execute(TDM::APrint));
    EXPECT_EQ(drucker.Aufrufe, 1);
    EXPECT_EQ(drucker.Owner, F.Main->GetHandle());
    ASSERT_NE(F.Main->Druck(), nullptr);
    TVumaReport *report = F.Main->Druck()->Report();
    // The report stays with the printing object after the print, so its page count and its preview
    // flag can be compared.
    ASSERT_NE(report, nullptr) << "the report object stays";
    EXPECT_FALSE(report->Info().Vorschau);

    // The device's bus tool information, which PruefeSeiten checks on the pages.
    TDeviceInstanz::TDeviceEtsInfo ets;
    F.Main->AktDevInst()->GetDeviceEtsInfo(ets);
    const int seiten = PdfSeiten(pdf);
    EXPECT_EQ(seiten, report->Seiten());
    ASSERT_GE(seiten, 5);
    // PruefeSeiten returns the text of all pages; every tree caption, folded or not, must occur in
    // it.
    const std::string alles = PruefeSeiten(pdf, seiten, ets);
    for (QTreeWidgetItemIterator it(W->Tree); *it; ++it)
        EXPECT_NE(alles.find((*it)->text(0).toStdString()), std::string::npos)
            << (*it)->text(0).toStdString();
    // The first page as a picture, to look at.
    const std::string cmd = "pdftoppm -r 60 -png -f 1 -l 1 '" + pdf.string() + "' '" +
                            (BildOrdner() / "druckseite").string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(FormMainBefehle, PrintingTwiceDeletesTheFirstReportAndThePreviewShows) {
    std::vector<std::string> log;
    // Logs "+n" when a report is made and "-n" when it is deleted.
    F.Main->SetDrucken(std::make_unique<TZaehlDrucken>(log));
    {
        TPdfDrucker drucker(TestOrdner("befehle-zweimal") / "a.pdf");
        ASSERT_TRUE(DM().Execute(TDM::APrint));
        EXPECT_EQ(log, (std::vector<std::string>{"+1"}));
        ASSERT_TRUE(DM().Execute(TDM::APrint));
        // The second print deletes the first report before making the second.
        EXPECT_EQ(log, (std::vector<std::string>{"+1", "-1", "+2"}));
        EXPECT_EQ(drucker.Aufrufe, 2);
    }
    // Catches the preview and saves its picture instead of showing it.
    TVorschauFoto foto(BildOrdner() / "vorschau.png");
    // The preview must not print, so this printer must see no call.
    TPdfDrucker nie(TestOrdner("befehle-vorschau") / "nie.pdf");
    ASSERT_TRUE(DM().Execute(TDM::APrintPreview));
    EXPECT_EQ(log, (std::vector<std::string>{"+1", "-1", "+2", "-2", "+3"}));
    EXPECT_EQ(foto.Gezeigt, 1);
    EXPECT_TRUE(foto.Gespeichert);
    EXPECT_EQ(nie.Aufrufe, 0);
    EXPECT_TRUE(F.Main->Druck()->Report()->Info().Vorschau);
    // Ending the main window deletes the third report, the one the preview left.
    F.Main.reset();
    EXPECT_EQ(log.back(), "-3") << "the main window's end deletes the last one";
}

// ---- Pictures

TEST_F(FormMainBefehle, PicturesOfEveryMainMenu) {
    // The tools menu shows with ToolAccess and what the settings list.
    WritePrivateProfileString(RegSecOptions, RegKeyToolAccess, "1", DM().IniFile.c_str());
    WritePrivateProfileString(RegSecTools, "ToolName0", "Editor", DM().IniFile.c_str());
    WritePrivateProfileString(RegSecTools, "ToolName1", "Rechner", DM().IniFile.c_str());
    F.Main->GetRegData();
    ASSERT_EQ(F.Main->MTool->actions().size(), 2);
    F.Main->resize(900, 600);
    F.Main->ShowMainWindow();
    ASSERT_NE(F.Main->CreateFormVerw(), nullptr);
    DeliverPostedMessages();
    // An area is selected so that Projektierung's items show an area's state in its picture.
    Waehle(KnotenTyp(W->Tree, 6127)->Data());
    QApplication::processEvents();
    const std::pair<const char *, QMenu *> menus[] = {{"datei", F.Main->MDatei},
                                                      {"projektierung", F.Main->MProjektierung},
                                                      {"einstellung", F.Main->MEinstellung},
                                                      {"rekonstruktion", F.Main->M_Rekonstruktion},
                                                      {"tool", F.Main->MTool},
                                                      {"fenster", F.Main->MFenster},
                                                      {"hilfe", F.Main->MHilfe}};
    for (const auto &[name, menu] : menus) {
        SCOPED_TRACE(name);
        QAction *titel = menu->menuAction();
        // Each menu opens under its title in the menu bar, where a click would open it.
        const QRect r = F.Main->menuBar()->actionGeometry(titel);
        menu->popup(F.Main->menuBar()->mapToGlobal(r.bottomLeft()));
        QApplication::processEvents();
        EXPECT_TRUE(menu->isVisible());
        const auto datei = BildOrdner() / (std::string("menu-") + name + ".png");
        EXPECT_TRUE(menu->grab().save(QString::fromStdString(datei.string())));
        menu->hide();
    }
    // The main window with its two project windows, as a picture.
    EXPECT_TRUE(F.Main->grab().save(QString::fromStdString((BildOrdner() / "main.png").string())));
}

} // namespace
