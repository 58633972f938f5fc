// The group-address check of an import: collecting the imported words, the look-up in the
// project, the status pass, the list and its sorting, changing a row through the change
// dialog, OK and cancel.
#include "DialogTestHilfen.h"

#include "deviceinstance/dialogs/TDeviceDialogeQt.h"
#include "deviceinstance/dialogs/TFDlgGaCheck.h"
#include "deviceinstance/dialogs/TFDlgGrpAddrChange.h"
#include "platform/vcl/Cp1252.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Builds an imported object record of kind 806 through Datensatz, with the object number in
// Param4, the object type in Param8 and its group-address word in Param15. The tests show type 1
// as "1 Bit" and type 8 as "1 Byte".
TDatenStruktur Objekt(int handle, int nummer, const char *name, int typ, int word) {
    TDatenStruktur r = Datensatz(handle, 806, 1, 1, 0, name);
    r.Param4 = nummer;
    r.Param8 = typ;
    r.Param15 = word;
    return r;
}

// Builds a chained link record under the object with handle parent. Typ is set to 0 and the linked
// word goes in Param15. The check counts such a link for its parent object and takes that object's
// type; a word of 0 is never collected.
TDatenStruktur Kette(int handle, int parent, int word) {
    TDatenStruktur r = Datensatz(handle, 806, parent, 1);
    r.Typ = 0;
    r.Param15 = word;
    return r;
}

class GaCheck : public TDialogFixture {
protected:
    // Each test starts from the project tree that Baum builds. KonvertEtsGAId looks the words up
    // in that tree.
    GaCheck() { Baum(); }
    std::unique_ptr<TFDlgGaCheck> Dialog() {
        // The tests read NewAddresses and Map after each call, so the dialog fills and changes the
        // fixture's own Map.
        return std::make_unique<TFDlgGaCheck>(nullptr, NewAddresses, Map, true,
                                              Device->GetMainGroups(), Device->GetMidSubGroups());
    }
    // A store of the records, keyed in their order.
    static std::unique_ptr<TDatenManager<TDatenStruktur>>
    Store(const std::vector<TDatenStruktur> &records) {
        // The store is given an empty name and 0, and the records are added in the order given.
        auto store = std::make_unique<TDatenManager<TDatenStruktur>>("", 0);
        for (const TDatenStruktur &r : records)
            store->Add(r);
        return store;
    }
    // An import: object 3 on 1/0/1 (fits) with a chained link to 2/0/7 (fits), a link of 0;
    // object 5 (1 byte) and object 6 (1 bit) on the missing 1/2/5.
    static std::unique_ptr<TDatenManager<TDatenStruktur>> Import() {
        // The words decode as main = word >> 11, middle = (word >> 8) & 7 and sub = the low byte,
        // so 0x0801 is 1/0/1, 0x1007 is 2/0/7 and 0x0A05 is 1/2/5. Record 40, of kind 6124,
        // carries no word and adds nothing.
        return Store({Objekt(10, 3, "Alarm", 1, 0x0801), Kette(11, 10, 0x1007), Kette(12, 10, 0),
                      Objekt(20, 5, "Status", 8, 0x0A05), Objekt(30, 6, "Quittung", 1, 0x0A05),
                      Datensatz(40, 6124, 1, 1, 0, "Melder 1")});
    }

    std::vector<RecNewGroupAddr> NewAddresses;
    std::map<int, TRecGroupAddrInfo> Map;
};

TEST_F(GaCheck, CollectsEveryWordOnceTypedAfterTheFirstObject) {
    auto dialog = Dialog();
    TModalDriverScope driver([](TModalDialog &) { return 3; });
    auto store = Import();
    // The import has a missing address, so the list is shown. The driver's 3 comes back as the
    // result of CheckGaConsistence.
    EXPECT_EQ(dialog->CheckGaConsistence(store.get()), 3);
    // There are three words: 0x0801, 0x1007 and 0x0A05. The chained link with word 0 adds no
    // entry.
    ASSERT_EQ(Map.size(), 3u);
    const TRecGroupAddrInfo &fehlt = Map.at(0x0A05);
    EXPECT_EQ(fehlt.IstWord, 0x0A05);
    // Both objects 5 (type 8) and 6 (type 1) use 0x0A05. The entry keeps the type of the first
    // object met, so ObjTyp is 8.
    EXPECT_EQ(fehlt.ObjTyp, 8);
    EXPECT_EQ(fehlt.TypText, "1 Byte");
    // The object list is joined with \r\n and converted to the ANSI code page. The list's tooltip
    // later shows it with \n.
    EXPECT_EQ(fehlt.ObjekteText,
              Utf8ToAnsi("Im Gerät verknüpfte Objekte:\r\nObjekt5: Status\r\nObjekt6: Quittung"));
    EXPECT_EQ(Map.at(0x1007).ObjekteText,
              Utf8ToAnsi("Im Gerät verknüpfte Objekte:\r\nObjekt3: Alarm"))
        << "a chained link counts for its object";
    EXPECT_EQ(Map.at(0x1007).ObjTyp, 1);
    EXPECT_EQ(Map.count(0), 0u);
}

// One look-up case: the word, the object type to check it against, and the status KonvertEtsGAId
// should return (0 Ok, 1 wrong type, 2 missing).
struct TLookFall {
    int word;
    int type;
    int status;
};

class KonvertEtsGAId : public GaCheck, public ::testing::WithParamInterface<TLookFall> {};

TEST_P(KonvertEtsGAId, TellsTheStateOfAWordForAType) {
    const TLookFall &c = GetParam();
    auto dialog = Dialog();
    int id = 0;
    EXPECT_EQ(dialog->KonvertEtsGAId(c.word, c.type, id), c.status);
    // Only a word that fits gets an id from the project tree; other statuses leave id unchecked.
    if (c.status == TFDlgGaCheck::StatusOk) {
        EXPECT_NE(id, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, KonvertEtsGAId,
                         ::testing::Values(TLookFall{0x0801, 1, 0}, // untyped fits any
                                           TLookFall{0x0801, 8, 0},
                                           TLookFall{0x1008, 8, 0}, // 1 byte on 1 byte
                                           TLookFall{0x1008, 1, 1}, // 1 byte on 1 bit
                                           TLookFall{0x0A05, 1, 2}, TLookFall{0x0808, 1, 2}));

TEST_F(GaCheck, TheStatusPassWithAndWithoutTakeOver) {
    auto dialog = Dialog();
    // The Status already stored is not trusted: 0x0801 starts as 2 and the pass turns it Ok.
    Map[0x0801] = {0x0801, 1, "1 Bit", 2, "", "", 0};
    Map[0x1008] = {0x1008, 1, "1 Bit", 0, "", "", 0};
    Map[0x0A05] = {0x0A05, 1, "1 Bit", 0, "", "", 0};
    Map[0x0A06] = {0x0A06, 1, "1 Bit", 2, "", "", 0x0801}; // chosen by the user
    // The pass returns false while any row is not Ok. With take-over off, it only sets Status and
    // StatusText.
    EXPECT_FALSE(dialog->AbgleichStatusUsedGroupAddr(Map, false));
    EXPECT_EQ(Map[0x0801].StatusText, "Ok");
    EXPECT_EQ(Map[0x0801].SollWord, 0) << "no take-over";
    EXPECT_EQ(Map[0x1008].Status, 1);
    EXPECT_EQ(Map[0x1008].StatusText, "falscher Typ");
    EXPECT_EQ(Map[0x0A05].Status, 2);
    EXPECT_EQ(Map[0x0A05].StatusText, "fehlt");
    EXPECT_EQ(Map[0x0A06].StatusText, "Ok");
    // With take-over on, each Ok row gets its own word as SollWord. A missing row stays at 0.
    EXPECT_FALSE(dialog->AbgleichStatusUsedGroupAddr(Map, true));
    EXPECT_EQ(Map[0x0801].SollWord, 0x0801);
    EXPECT_EQ(Map[0x0A05].SollWord, 0);
    Map.erase(0x1008);
    Map.erase(0x0A05);
    // Once only Ok rows remain, 0x0801 itself and 0x0A06 through its chosen 0x0801, the pass
    // reports true.
    EXPECT_TRUE(dialog->AbgleichStatusUsedGroupAddr(Map, false));
}

TEST_F(GaCheck, AllFittingGoesOnWithoutADialog) {
    auto dialog = Dialog();
    TModalDriverScope driver([](TModalDialog &) { return 3; });
    auto store = Store({Objekt(10, 3, "Alarm", 1, 0x0801), Kette(11, 10, 0x1007),
                        Objekt(20, 4, "Wert", 8, 0x1008)});
    // Every word fits, so the check returns 1 without opening the list. The driver therefore
    // counts no dialog, and each SollWord is taken over.
    EXPECT_EQ(dialog->CheckGaConsistence(store.get()), 1);
    EXPECT_EQ(driver.Count(), 0);
    for (const auto &[word, info] : Map)
        EXPECT_EQ(info.SollWord, word) << "taken over";
    // A null store also returns 1 with no dialog.
    EXPECT_EQ(dialog->CheckGaConsistence(nullptr), 1);
    Map.clear();
    auto ohne = Store({Datensatz(40, 6124, 1, 1, 0, "Melder 1")});
    // A store whose records carry no word leaves the cleared Map empty and still returns 1.
    EXPECT_EQ(dialog->CheckGaConsistence(ohne.get()), 1);
    EXPECT_TRUE(Map.empty());
}

TEST_F(GaCheck, TheListShowsOneRowPerWord) {
    auto dialog = Dialog();
    auto store = Import();
    std::vector<std::string> rows;
    TModalDriverScope driver([&](TModalDialog &d) {
        auto &check = dynamic_cast<TFDlgGaCheck &>(d);
        // The driver runs inside the modal check and reads the header, each row's four columns and
        // its image number into rows.
        EXPECT_EQ(check.windowTitle().toStdString(), "Gruppenadressen prüfen");
        EXPECT_EQ(check.ButtonChange->text().toStdString(), "&Adresse ändern");
        for (int column = 0; column < 4; ++column)
            rows.push_back(check.ListView->headerItem()->text(column).toStdString());
        for (int i = 0; i < check.ListView->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = check.ListView->topLevelItem(i);
            for (int column = 0; column < 4; ++column)
                rows.push_back(row->text(column).toStdString());
            rows.push_back(std::to_string(TFDlgGaCheck::RowImage(row)));
        }
        EXPECT_EQ(check.ListView->topLevelItem(0)->toolTip(0).toStdString(),
                  "Im Gerät verknüpfte Objekte:\nObjekt3: Alarm");
        EXPECT_GE(check.ListView->columnWidth(3), 100);
        // OK sets the modal result to 1, which CheckGaConsistence passes on.
        check.ButtonOkClick();
        return check.ModalResult();
    });
    EXPECT_EQ(dialog->CheckGaConsistence(store.get()), 1);
    // The " *" marks the sort column. Rows come in ascending word order: 0x0801, 0x0A05, 0x1007.
    // Image 3 marks Ok and 5 marks missing, and a missing row has an empty Soll column.
    EXPECT_EQ(rows, (std::vector<std::string>{"Ist-Adresse *", "Soll-Adresse", "Typ", "Status",
                                              "1/0/1", "1/0/1", "1 Bit", "Ok", "3", //
                                              "1/2/5", "", "1 Byte", "fehlt", "5",  //
                                              "2/0/7", "2/0/7", "1 Bit", "Ok", "3"}));
}

TEST_F(GaCheck, AChangedRowTurnsOkAndNoAddressChecksItAgain) {
    auto dialog = Dialog();
    auto store = Import();
    Map.clear();
    int schritte = 0;
    TModalDriverScope driver([&](TModalDialog &d) {
        // The same driver answers the change dialog, which EditGroupAddress opens from inside the
        // check.
        if (auto *change = dynamic_cast<TFDlgGrpAddrChange *>(&d)) {
            // First time 1/0/1 (untyped, fits 1 byte), then no address.
            if (schritte++ == 0)
                change->TreeView->setCurrentItem(TFDlgGrpAddrChange::GetChildTreeNode(
                    TFDlgGrpAddrChange::GetChildTreeNode(
                        TFDlgGrpAddrChange::GetChildTreeNode(change->Root(), 1), 0),
                    1));
            else
                change->btnNoGroupAddrClick();
            change->ButtonOkClick();
            return change->ModalResult();
        }
        auto &check = dynamic_cast<TFDlgGaCheck &>(d);
        // Row 1 is the missing 1/2/5 in the word-sorted list.
        QTreeWidgetItem *row = check.ListView->topLevelItem(1);
        check.ListView->setCurrentItem(row);
        // After the change dialog's OK, the row's text, status, image and stored copy are renewed,
        // and so is the Map entry under the row's IstWord.
        check.EditGroupAddress();
        EXPECT_EQ(row->text(1).toStdString(), "1/0/1");
        EXPECT_EQ(row->text(3).toStdString(), "Ok");
        EXPECT_EQ(TFDlgGaCheck::RowImage(row), TFDlgGaCheck::ImageOk);
        EXPECT_EQ(TFDlgGaCheck::RowData(row)->SollWord, 0x0801) << "the row's copy is renewed";
        EXPECT_EQ(Map.at(0x0A05).SollWord, 0x0801);
        // The second change picks no address, which sets SollWord back to 0 and the row back to
        // missing.
        check.EditGroupAddress();
        EXPECT_EQ(row->text(1).toStdString(), "");
        EXPECT_EQ(row->text(3).toStdString(), "fehlt");
        EXPECT_EQ(TFDlgGaCheck::RowImage(row), TFDlgGaCheck::ImageFehlt);
        EXPECT_EQ(Map.at(0x0A05).SollWord, 0);
        // Cancel gives modal result 3 as the check's result, even with a row changed before.
        check.ButtonCancelClick();
        return check.ModalResult();
    });
    EXPECT_EQ(dialog->CheckGaConsistence(store.get()), 3);
    EXPECT_EQ(schritte, 2);
}

TEST_F(GaCheck, WithoutASelectedRowChangeDoesNothing) {
    auto dialog = Dialog();
    Map[0x0A05] = {0x0A05, 1, "1 Bit", 2, "fehlt", "", 0};
    // InitListView has to set up the columns before FillListView adds the Map's rows.
    dialog->InitListView();
    dialog->FillListView();
    dialog->ListView->clearSelection();
    TModalDriverScope driver([](TModalDialog &) { return 1; });
    // Without a current row, EditGroupAddress opens no change dialog, so the driver stays at 0.
    dialog->EditGroupAddress();
    EXPECT_EQ(driver.Count(), 0);
}

TEST_F(GaCheck, ColumnsSortStablyBothWays) {
    auto dialog = Dialog();
    Map[0x0801] = {0x0801, 8, "1 Byte", 0, "Ok", "", 0x0801};
    Map[0x0A05] = {0x0A05, 1, "1 Bit", 2, "fehlt", "", 0};
    Map[0x1008] = {0x1008, 1, "1 Bit", 1, "falscher Typ", "", 0};
    Map[0x1009] = {0x1009, 1, "1 Bit", 2, "fehlt", "", 0};
    dialog->InitListView();
    dialog->FillListView();
    QTreeWidget *list = dialog->ListView;
    // The default sort is ascending by IstWord: 0x0801, 0x0A05, 0x1008, 0x1009.
    EXPECT_EQ(Zeilen(list), (std::vector<std::string>{"1/0/1", "1/2/5", "2/0/8", "2/0/9"}));
    // A second click on the sort column turns it descending.
    dialog->ColumnClick(0);
    EXPECT_EQ(Zeilen(list), (std::vector<std::string>{"2/0/9", "2/0/8", "1/2/5", "1/0/1"}));
    // A new column sorts ascending by status: Ok (0), wrong type (1), then the two missing rows.
    // These keep their descending order, 2/0/9 before 1/2/5.
    dialog->ColumnClick(3);
    EXPECT_EQ(Zeilen(list), (std::vector<std::string>{"1/0/1", "2/0/8", "2/0/9", "1/2/5"}))
        << "equal statuses keep their order";
    EXPECT_EQ(list->headerItem()->text(3).toStdString(), "Status *");
    EXPECT_EQ(list->headerItem()->text(0).toStdString(), "Ist-Adresse");
    // Descending by status is a stable sort, not a reversal of the list. The missing pair stays as
    // 2/0/9, 1/2/5.
    dialog->ColumnClick(3);
    EXPECT_EQ(Zeilen(list), (std::vector<std::string>{"2/0/9", "1/2/5", "2/0/8", "1/0/1"}));
    // By type text, "1 Bit" sorts before "1 Byte", so the only 1-byte row, 1/0/1, comes last.
    dialog->ColumnClick(2);
    EXPECT_EQ(Zeilen(list).back(), "1/0/1");
    // By Soll-Adresse, the empty texts come first and 1/0/1 last. A click on a new column resets
    // the sort to ascending.
    dialog->ColumnClick(1);
    EXPECT_EQ(Zeilen(list).back(), "1/0/1");
    EXPECT_TRUE(dialog->Sort().Ascending);
}

// Shown as a window, the check takes Return as its OK whichever button has the focus: the import
// goes on, and the change dialog does not open. Space on "Adresse ändern", or a click, opens
// it; after its change Return confirms the check.
TEST_F(GaCheck, ReturnConfirmsWithOkAndTheCaptionsKeepTheirKeys) {
    {
        const auto dialog = Dialog();
        // The captions keep their & accelerator marks.
        EXPECT_EQ(dialog->ButtonOk->text(), QString::fromUtf8("&Ok"));
        EXPECT_EQ(dialog->ButtonCancel->text(), QString::fromUtf8("&Abbrechen"));
        EXPECT_EQ(dialog->ButtonChange->text(), QString::fromUtf8("&Adresse ändern"));
    }
    // Any change dialog that opens is noted, given 1/0/1 and confirmed.
    int geaendert = 0;
    QTimer wache;
    // Polls every 20 ms for an active modal change dialog, since that dialog runs its own event
    // loop inside the check.
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (auto *change = dynamic_cast<TFDlgGrpAddrChange *>(QApplication::activeModalWidget())) {
            ++geaendert;
            change->TreeView->setCurrentItem(TFDlgGrpAddrChange::GetChildTreeNode(
                TFDlgGrpAddrChange::GetChildTreeNode(
                    TFDlgGrpAddrChange::GetChildTreeNode(change->Root(), 1), 0),
                1));
            change->ButtonOkClick();
        }
    });
    wache.start(20);
    // What the person does on the change button before Return.
    enum TAenderung { Keine, Leertaste, Klick };
    struct TFall {
        const char *Name;
        // Tabs: the number of Tab presses before the change is made.
        int Tabs; // Tab presses after the dialog shows
        // Aenderung: what is done on the change button before Return.
        TAenderung Aenderung;
        // Geaendert: how many change dialogs should open.
        int Geaendert;
    };
    const TFall faelle[] = {
        {"Return at once", 0, Keine, 0},
        {"Return on the change button", 1, Keine, 0},
        {"Return after Space on the change button and its change", 1, Leertaste, 1},
        {"Return after a click on the change button and its change", 0, Klick, 1},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        Map.clear();
        geaendert = 0;
        std::string fokus;
        bool okStandard = false;
        // Once the check shows: the keys as a person types them; Escape ends it when Return
        // did not.
        QTimer::singleShot(0, [&] {
            // Waits until the check is both the modal widget and the active window, since the key
            // clicks go to its window handle.
            QWidget *d = QApplication::activeModalWidget();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                d = QApplication::activeModalWidget();
                return d && dynamic_cast<TFDlgGaCheck *>(d) && d->isActiveWindow();
            }));
            auto *check = static_cast<TFDlgGaCheck *>(d);
            // A change goes to the missing 1/2/5.
            check->ListView->setCurrentItem(check->ListView->topLevelItem(1));
            for (int i = 0; i < f.Tabs; ++i)
                QTest::keyClick(check->windowHandle(), Qt::Key_Tab);
            if (f.Aenderung == Leertaste)
                QTest::keyClick(check->windowHandle(), Qt::Key_Space);
            else if (f.Aenderung == Klick)
                QTest::mouseClick(check->ButtonChange, Qt::LeftButton);
            // Records whether OK is the default button just before Return, whichever control has
            // the focus.
            okStandard = check->ButtonOk->isDefault();
            // The focused control's name and caption or class are kept only to explain a failure.
            if (QWidget *w = QApplication::focusWidget())
                fokus = w->objectName().toStdString() + " " +
                        (qobject_cast<QPushButton *>(w)
                             ? static_cast<QPushButton *>(w)->text().toStdString()
                             : std::string(w->metaObject()->className()));
            QTest::keyClick(check->windowHandle(), Qt::Key_Return);
            // Escape closes a check that Return left open, so that CheckGaConsistence returns
            // instead of hanging.
            if (check->isVisible())
                QTest::keyClick(check->windowHandle(), Qt::Key_Escape);
        });
        auto store = Import();
        const auto dialog = Dialog();
        // Each case must end with OK's result 1, not Escape's.
        EXPECT_EQ(dialog->CheckGaConsistence(store.get()), 1) << fokus;
        EXPECT_EQ(geaendert, f.Geaendert) << fokus;
        EXPECT_TRUE(okStandard);
        if (f.Geaendert) {
            // After a change, OK keeps the chosen 1/0/1 as the missing 1/2/5's SollWord.
            EXPECT_EQ(Map.at(0x0A05).SollWord, 0x0801) << "the change holds";
        }
    }
}

TEST_F(GaCheck, TheSeamRunsTheCheck) {
    // The Qt seam opens the same dialogs as the direct calls. Here the driver cancels the check
    // and rejects the two others.
    TDeviceDialogeQt qt;
    auto store = Import();
    TModalDriverScope driver([](TModalDialog &d) {
        if (auto *check = dynamic_cast<TFDlgGaCheck *>(&d))
            check->ButtonCancelClick();
        else
            static_cast<QDialog &>(d).reject(); // the other dialogs of the seam: closed
        return d.ModalResult();
    });
    // GaCheck through the seam passes on the check's cancel result 3 and fills the same Map.
    EXPECT_EQ(qt.GaCheck(store.get(), NewAddresses, Map, true, Device->GetMainGroups(),
                         Device->GetMidSubGroups()),
              3);
    EXPECT_EQ(Map.size(), 3u);
    int count = 0;
    uint32_t variante = 0;
    // A rejected dialog gives 2 through the seam.
    EXPECT_EQ(qt.DefinitionAlarmzentrale(variante, ""), 2);
    EXPECT_EQ(qt.MelderHinzufuegen(count, 5, ""), 2);
    // The rejected dialog leaves count at 0.
    EXPECT_EQ(count, 0);
    // The driver saw exactly three modal dialogs, one for each seam call.
    EXPECT_EQ(driver.Count(), 3);
}

} // namespace
