/*
 * Lets the user choose the wanted group address for one row of the address check, using a tree of
 * main, middle and sub groups. The tree is built on first show from the main-group map, the
 * middle/sub-group map and the shared new-address list. Each node keeps its key, type, word and
 * image in item data roles, and nodes are found among their siblings by key. A typed address is
 * looked up by btnSearchAddClick; if it is missing and the user confirms, it is created, appended
 * to the shared list and selected. OK is enabled for a selected sub group whose type Fits accepts,
 * or after No address, and it writes the chosen word into the caller's int.
 */
#include "deviceinstance/dialogs/TFDlgGrpAddrChange.h"

#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/TGrpAddrText.h"
#include "deviceinstance/dialogs/TDlgNewGrpAddrName.h"
#include "deviceinstance/dialogs/TGrpAddrKeyFilter.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/vcl/Exception.h"
#include "platform/win/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {
// Item data roles of a tree node; the root, main and middle nodes hold word 0.
enum : int { kKey = Qt::UserRole, kType, kWord, kImage, kOverlay };

// The tree's images from the style; the overlay (a small warning sign in the lower right
// corner) marks a sub group whose type does not fit.
QIcon Bild(int image, bool overlay) {
    // The image argument indexes this table, so image numbers must lie in 0..4; entry 0 also
    // supplies the overlay sign.
    static const QStyle::StandardPixmap kBilder[] = {
        QStyle::SP_MessageBoxWarning, QStyle::SP_DriveNetIcon, QStyle::SP_DirClosedIcon,
        QStyle::SP_DirOpenIcon, QStyle::SP_FileIcon};
    QStyle *style = QApplication::style();
    const QIcon icon = style->standardIcon(kBilder[image]);
    if (!overlay)
        return icon;
    // The 9 by 9 sign drawn at 7,7 reaches the lower right corner of the 16 by 16 icon, since 7 +
    // 9 = 16.
    QPixmap pixmap = icon.pixmap(16, 16);
    QPainter painter(&pixmap);
    painter.drawPixmap(7, 7, style->standardIcon(kBilder[0]).pixmap(9, 9));
    return QIcon(pixmap);
}

// pattern must take exactly one int; longer results are cut to 63 characters.
AnsiString Nummer(const char *pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}
} // namespace

TFDlgGrpAddrChange::TFDlgGrpAddrChange(QWidget *owner, int &resultWord,
                                       std::vector<RecNewGroupAddr> &newAddresses, bool threeLevel,
                                       const TObjektMap &mainGroups, const TObjektMap &midSubGroups,
                                       const TRecGroupAddrInfo *row)
    : TModalDialog(owner, 3), FResultWord(resultWord), FNewAddresses(newAddresses),
      FThreeLevel(threeLevel), FMainGroups(mainGroups), FMidSubGroups(midSubGroups) {
    LOG_FKT("TFDlgGrpAddrChange::TFDlgGrpAddrChange");
    // Without row data there is nothing to show, so construction fails with an exception.
    if (!row)
        throw Exception(
            "TFDlgGrpAddrChange::TFDlgGrpAddrChange: FEHLER, Gruppenadress-Daten sind leer!");
    // FRow is a copy, so later changes to the check list's entry do not reach this dialog.
    FRow = *row;
    setWindowTitle(QtText("Gruppenadresse wechseln"));
    setMinimumSize(440, 506);
    TreeView = new QTreeWidget(this);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gbIstGroupAddr = new QGroupBox(QtText("Ist-Gruppenadresse"), this);
    lblIstGa = new QLabel(
        QtText(Einsetzen("Adresse: %s", TGrpAddrText::GrpAddrString(FRow.IstWord, threeLevel))),
        gbIstGroupAddr);
    lblSatusIstGa = new QLabel(QtText(Einsetzen("Status: %s", FRow.StatusText)), gbIstGroupAddr);
    gbSollGroupAddr = new QGroupBox(QtText("Soll-Gruppenadresse"), this);
    lblGrpAddrEditText =
        new QLabel(QtText(Einsetzen("Adresse (Typ: %s):", FRow.TypText)), gbSollGroupAddr);
    EditSollGa = new QLineEdit(gbSollGroupAddr);
    btnSearchAdd = new QPushButton(QtText(Utf8ToAnsi("Suchen/Hinzufügen")), gbSollGroupAddr);
    btnNoGroupAddr = new QPushButton(QtText("Kei&ne Adresse"), gbSollGroupAddr);
    ButtonOk = new QPushButton(QtText(SprText(9009)), this);
    ButtonCancel = new QPushButton(QtText(SprText(9007)), this);

    auto *ist = new QVBoxLayout(gbIstGroupAddr);
    ist->addWidget(lblIstGa);
    ist->addWidget(lblSatusIstGa);
    auto *soll = new QGridLayout(gbSollGroupAddr);
    soll->addWidget(lblGrpAddrEditText, 0, 0, 1, 2);
    soll->addWidget(EditSollGa, 1, 0);
    soll->addWidget(btnSearchAdd, 1, 1);
    soll->addWidget(btnNoGroupAddr, 2, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(10);
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonOk);
    knoepfe->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbIstGroupAddr);
    layout->addWidget(TreeView, 1);
    layout->addWidget(gbSollGroupAddr);
    layout->addLayout(knoepfe);

    connect(TreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { TreeViewChange(node); });
    connect(btnSearchAdd, &QPushButton::clicked, this, [this] { btnSearchAddClick(); });
    connect(btnNoGroupAddr, &QPushButton::clicked, this, [this] { btnNoGroupAddrClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // The search button is usable only while the field holds text, including text set by selecting
    // a tree node.
    connect(EditSollGa, &QLineEdit::textChanged, this,
            [this](const QString &text) { btnSearchAdd->setEnabled(!text.isEmpty()); });
    // The filter is parented to the field. Enter runs the search, while every key except the ones
    // that only move, and every paste, disables OK; a typed address must therefore be searched
    // for, or a node picked, before OK works again.
    new TGrpAddrKeyFilter(
        EditSollGa, [this] { btnSearchAddClick(); }, [this] { ButtonOk->setEnabled(false); });
    btnSearchAdd->setEnabled(false);
    // OK starts enabled; with nothing selected it returns word 0.
    ButtonOk->setEnabled(true);
}

TFDlgGrpAddrChange::~TFDlgGrpAddrChange() {
    LOG_FKT("TFDlgGrpAddrChange::~TFDlgGrpAddrChange");
}

// The tree is built when the dialog is shown, and InitTreeView returns early once the tree has
// items.
void TFDlgGrpAddrChange::FormShow() {
    LOG_FKT("TFDlgGrpAddrChange::FormShow");
    InitTreeView();
}

// The key is the number a node is sorted and searched by among its siblings: its main, middle or
// sub group number.
int TFDlgGrpAddrChange::Key(const QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::Key");
    return node->data(0, kKey).toInt();
}

int TFDlgGrpAddrChange::AddrType(const QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::AddrType");
    return node->data(0, kType).toInt();
}

int TFDlgGrpAddrChange::Word(const QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::Word");
    return node->data(0, kWord).toInt();
}

int TFDlgGrpAddrChange::Image(const QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::Image");
    return node->data(0, kImage).toInt();
}

bool TFDlgGrpAddrChange::Overlay(const QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::Overlay");
    return node->data(0, kOverlay).toBool();
}

// The root is the first top-level node InitTreeView adds; before that, this returns null.
QTreeWidgetItem *TFDlgGrpAddrChange::Root() const {
    LOG_FKT("TFDlgGrpAddrChange::Root");
    return TreeView->topLevelItem(0);
}

QTreeWidgetItem *TFDlgGrpAddrChange::AddNode(QTreeWidgetItem *parent, const AnsiString &caption,
                                             int image, int key, int addrType, int word) {
    LOG_FKT("TFDlgGrpAddrChange::AddNode");
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
    // Only sub group nodes whose address type Fits rejects get the warning overlay; main and
    // middle nodes pass type -1 and are never marked.
    const bool overlay = image == ImageSub && !Fits(addrType);
    node->setText(0, QtText(caption));
    node->setData(0, kKey, key);
    node->setData(0, kType, addrType);
    node->setData(0, kWord, word);
    node->setData(0, kImage, image);
    node->setData(0, kOverlay, overlay);
    node->setIcon(0, Bild(image, overlay));
    return node;
}

// Searches only the direct children and returns the first one with the key; a null node gives
// null, so a chain of lookups ends quietly.
QTreeWidgetItem *TFDlgGrpAddrChange::GetChildTreeNode(QTreeWidgetItem *node, int key) {
    LOG_FKT("TFDlgGrpAddrChange::GetChildTreeNode");
    if (!node)
        return nullptr;
    for (int i = 0; i < node->childCount(); ++i)
        if (Key(node->child(i)) == key)
            return node->child(i);
    return nullptr;
}

// A main group missing from the project gets a placeholder node, e.g. key 3 becomes "[3] Neue
// Hauptgruppe", so an address below it still has a parent.
QTreeWidgetItem *TFDlgGrpAddrChange::MainNode(int main) {
    LOG_FKT("TFDlgGrpAddrChange::MainNode");
    QTreeWidgetItem *node = GetChildTreeNode(Root(), main);
    return node ? node
                : AddNode(Root(), Nummer("[%d] Neue Hauptgruppe", main), ImageMain, main, -1, 0);
}

QTreeWidgetItem *TFDlgGrpAddrChange::GroupNode(int main, int middle) {
    LOG_FKT("TFDlgGrpAddrChange::GroupNode");
    QTreeWidgetItem *node = MainNode(main);
    // With two levels, sub groups hang directly under the main group.
    if (!FThreeLevel)
        return node;
    QTreeWidgetItem *mid = GetChildTreeNode(node, middle);
    return mid ? mid
               : AddNode(node, Nummer("[%d] Neue Mittelgruppe", middle), ImageMiddle, middle, -1,
                         0);
}

void TFDlgGrpAddrChange::SortTree(QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::SortTree");
    // The children are taken out, sorted by key and put back, and then each subtree is sorted the
    // same way; stable_sort keeps nodes with equal keys in insertion order.
    QList<QTreeWidgetItem *> children = node->takeChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](const auto *a, const auto *b) { return Key(a) < Key(b); });
    node->addChildren(children);
    for (QTreeWidgetItem *child : children)
        SortTree(child);
}

void TFDlgGrpAddrChange::InitTreeView() {
    LOG_FKT("TFDlgGrpAddrChange::InitTreeView");
    // Prevents a second build when the search runs before or after the first show.
    if (TreeView->topLevelItemCount() > 0)
        return;
    // The root has key 0 and word 0, so selecting it disables OK in TreeViewChange.
    QTreeWidgetItem *root = AddNode(nullptr, SprText(9141), ImageRoot, 0, -1, 0);
    for (const auto &[id, object] : FMainGroups)
        if (const auto *main = dynamic_cast<const TVumaGrpAdrMain *>(object.get()))
            AddNode(root, "[" + std::to_string(main->GetNumber()) + "] " + main->GetName(true),
                    ImageMain, main->GetNumber(), -1, 0);
    // Middle groups first: the sub groups hang below them.
    if (FThreeLevel)
        for (const auto &[id, object] : FMidSubGroups)
            if (const auto *middle = dynamic_cast<const TVumaGrpAdrMiddle *>(object.get())) {
                // The main group number comes from bits 11 to 14 of the middle group's address
                // word; e.g. 0x1A00 shifted right by 11 gives 3.
                QTreeWidgetItem *main = MainNode((middle->GetGrpAddr() >> 11) & 0xF);
                // Each middle group number is added only once under its main group.
                if (!GetChildTreeNode(main, middle->GetNumber()))
                    AddNode(main,
                            "[" + std::to_string(middle->GetNumber()) + "] " +
                                middle->GetName(true),
                            ImageMiddle, middle->GetNumber(), -1, 0);
            }
    // Splits the word into its levels and hangs the node under the matching main or middle node,
    // creating placeholders as needed. A sub number already present there is skipped, so the first
    // entry for an address wins.
    auto addSub = [&](int word, const AnsiString &caption, int addrType) {
        uint16_t main = 0, middle = 0, sub = 0;
        TDeviceInstanzAz::GetMainMiddleAndSubGroupAddr(word, FThreeLevel, main, middle, sub);
        QTreeWidgetItem *parent = GroupNode(main, middle);
        if (!GetChildTreeNode(parent, sub))
            AddNode(parent, caption, ImageSub, sub, addrType, word);
    };
    for (const auto &[id, object] : FMidSubGroups)
        if (const auto *sub = dynamic_cast<const TVumaGrpAdrSub *>(object.get()))
            addSub(sub->GetGrpAddr(),
                   "[" + std::to_string(sub->GetNumber()) + "] " + sub->GetName(true),
                   sub->GetSubAdrTyp());
    // New addresses come after the project's sub groups, so an address present in both shows the
    // project's name.
    for (const RecNewGroupAddr &address : FNewAddresses) {
        uint16_t main = 0, middle = 0, sub = 0;
        TDeviceInstanzAz::GetMainMiddleAndSubGroupAddr(address.Word, FThreeLevel, main, middle,
                                                       sub);
        addSub(address.Word, "[" + std::to_string(sub) + "]" + address.Name, address.AddrType);
    }
    SortTree(root);
    root->setExpanded(true);
    // Preselects the current wanted address, which through Select also fills the field and sets
    // OK; with SollWord 0 or no match, nothing is selected.
    if (FRow.SollWord != 0)
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if (Image(*it) == ImageSub && Word(*it) == FRow.SollWord) {
                Select(*it);
                break;
            }
}

void TFDlgGrpAddrChange::Select(QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::Select");
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    TreeView->setCurrentItem(node);
    TreeView->scrollToItem(node);
    // Also called directly, because setCurrentItem emits no change signal when the node is already
    // current.
    TreeViewChange(node);
}

void TFDlgGrpAddrChange::TreeViewChange(QTreeWidgetItem *node) {
    LOG_FKT("TFDlgGrpAddrChange::TreeViewChange");
    if (!node)
        return;
    // Nodes without an address (root, main, middle) leave the field as it is and disable OK.
    if (Word(node) == 0) {
        ButtonOk->setEnabled(false);
        return;
    }
    // setText does not emit textEdited, so filling the field here does not trigger the key
    // filter's disabling of OK.
    EditSollGa->setText(QtText(TGrpAddrText::GrpAddrString(Word(node), FThreeLevel)));
    ButtonOk->setEnabled(Fits(AddrType(node)));
}

void TFDlgGrpAddrChange::btnSearchAddClick() {
    LOG_FKT("TFDlgGrpAddrChange::btnSearchAddClick");
    int main = 0, middle = 0, sub = 0;
    // Text that does not parse leaves the tree and the buttons as they are.
    if (!TGrpAddrText::StringToGrpAddr(AnsiText(EditSollGa->text()), FThreeLevel, main, middle,
                                       sub))
        return;
    InitTreeView();
    // Two levels: the key of a sub group is its whole 11-bit number.
    const int key = FThreeLevel ? sub : middle * 256 + sub;
    // Example key with two levels: middle 5 and sub 10 give 5 * 256 + 10 = 1290. The walk goes
    // from the root to the main node and, with three levels, to the middle node by key.
    QTreeWidgetItem *parent = GetChildTreeNode(Root(), main);
    if (FThreeLevel)
        parent = GetChildTreeNode(parent, middle);
    // A missing level leaves parent null, so found is null too. An existing node is selected even
    // if its type does not fit, and TreeViewChange then sets OK accordingly.
    if (QTreeWidgetItem *found = GetChildTreeNode(parent, key)) {
        Select(found);
        TreeView->setFocus();
        return;
    }
    const AnsiString text = TGrpAddrText::SearchText(main, middle, sub, FThreeLevel);
    if (MessageBox(nullptr,
                   Einsetzen("Die Gruppenadresse [%s] wurde nicht gefunden!\n\nSoll diese "
                             "angelegt werden?",
                             text),
                   SprText(9012), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // Declining leaves OK disabled, so the unresolved text cannot be confirmed.
        ButtonOk->setEnabled(false);
        return;
    }
    AnsiString name;
    TDlgNewGrpAddrName dialog(this, "Gruppenadresse anlegen",
                              "Geben Sie den Namen der Gruppenadresse ein.", name);
    if (dialog.ShowModal() != 1) {
        ButtonOk->setEnabled(false);
        return;
    }
    // An empty name is replaced by a default caption.
    if (name.empty())
        name = "Neue Untergruppe";
    const int word = TGrpAddrText::GetCompleteGroupAddress(main, middle, FThreeLevel, sub);
    // GroupNode creates placeholder main or middle nodes for levels the project lacks.
    QTreeWidgetItem *node = AddNode(GroupNode(main, middle), "[" + std::to_string(key) + "]" + name,
                                    ImageSub, key, WantedType(), word);
    // Appending to the shared list keeps the address for later openings of this dialog, whose
    // InitTreeView adds it again.
    FNewAddresses.push_back({word, name, WantedType()});
    // The whole tree is re-sorted, since placeholder parents may have been added as well.
    SortTree(Root());
    Select(node);
    TreeView->setFocus();
}

void TFDlgGrpAddrChange::btnNoGroupAddrClick() {
    LOG_FKT("TFDlgGrpAddrChange::btnNoGroupAddrClick");
    // Clearing the field emits textChanged, which disables the search button.
    EditSollGa->clear();
    TreeView->setCurrentItem(nullptr);
    TreeView->clearSelection();
    // FResultWord is set at once; the caller reads it only after OK, which with nothing selected
    // yields 0 again.
    FResultWord = 0;
    ButtonOk->setEnabled(true);
}

void TFDlgGrpAddrChange::ButtonOkClick() {
    LOG_FKT("TFDlgGrpAddrChange::ButtonOkClick");
    const QList<QTreeWidgetItem *> selected = TreeView->selectedItems();
    // With no selection, as after No address, the result is word 0.
    FResultWord = selected.isEmpty() ? 0 : Word(selected.front());
    SetModalResult(1);
}

void TFDlgGrpAddrChange::ButtonCancelClick() {
    LOG_FKT("TFDlgGrpAddrChange::ButtonCancelClick");
    SetModalResult(3);
}
