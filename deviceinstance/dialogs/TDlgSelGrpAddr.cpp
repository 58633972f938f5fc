/*
 * Lets the user choose which group addresses a communication object is linked to, by moving rows
 * between a list of selectable addresses and a list of assigned ones. MakeAdrList turns FNodes
 * into owned GrpAddrListEntry records, keeping those whose type fits the object and marking those
 * already in FIds. Each list row holds a raw pointer to its record, so FEntries must not be
 * rebuilt while rows exist. Moves update an entry's Assigned flag and respect the object's limit.
 * The search field finds an address or, after a yes and a name, creates one. OK rewrites FIds from
 * the assigned list.
 */
#include "deviceinstance/dialogs/TDlgSelGrpAddr.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "deviceinstance/TGrpAddrText.h"
#include "deviceinstance/dialogs/TDlgNewGrpAddrName.h"
#include "deviceinstance/dialogs/TGrpAddrKeyFilter.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/TEtsGruppenAdressen.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBox.h"
#include "platform/win/System.h"
#include "platform/win/WinHelp.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {
// Role under which column 0 of each row holds the address of its entry.
constexpr int kEntryRole = Qt::UserRole;

// Names compared without their case, byte by byte as Windows-1252.
bool NameLess(const AnsiString &a, const AnsiString &b) {
    // Each byte is folded with LowerCp1252 and compared unsigned, so bytes from 0x80 up sort after
    // ASCII. A name that is a prefix of another sorts first.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerCp1252(x)) <
               static_cast<unsigned char>(LowerCp1252(y));
    });
}

// Collected in row order, top to bottom. MoveSelected relies on the first being the topmost moved
// row.
std::vector<QTreeWidgetItem *> SelectedRows(QTreeWidget *list) {
    std::vector<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            rows.push_back(list->topLevelItem(i));
    return rows;
}

QTreeWidget *MakeList(QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt's own sorting stays off: header clicks go to ColumnClick and TListSort, which sort by
    // entry data, not by shown text.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->setColumnWidth(0, 90);
    list->setMinimumSize(260, 280);
    return list;
}
} // namespace

TDlgSelGrpAddr::TDlgSelGrpAddr(QWidget *owner, int levels, TObjektBasis *object,
                               std::vector<TObjektBasis::RecGrpAdrId> &ids,
                               const std::map<long, TVumaGrpAdrSub *> &nodes,
                               TEtsGruppenAdressen *reader, TDeviceInstanz *device)
    : TModalDialog(owner, 3), FLevels(levels), FObject(object), FIds(ids), FNodes(nodes),
      FReader(reader), FDevice(device) {
    LOG_FKT("TDlgSelGrpAddr::TDlgSelGrpAddr");
    LabelGrpAddr = new QLabel(this);
    EditGrpAddr = new QLineEdit(this);
    btnSearchAdd = new QPushButton(this);
    gbSource = new QGroupBox(this);
    gbDest = new QGroupBox(this);
    ListViewSource = MakeList(gbSource);
    ListViewDest = MakeList(gbDest);
    btnRight = new QPushButton(">", this);
    btnAllRight = new QPushButton(">>", this);
    btnLeft = new QPushButton("<", this);
    btnAllLeft = new QPushButton("<<", this);
    ButtonOk = new QPushButton(this);
    ButtonCancel = new QPushButton(this);
    ButtonHelp = new QPushButton(this);

    auto *suche = new QHBoxLayout;
    suche->addWidget(LabelGrpAddr);
    suche->addWidget(EditGrpAddr, 1);
    suche->addWidget(btnSearchAdd);
    for (auto [box, list] : {std::pair{gbSource, ListViewSource}, {gbDest, ListViewDest}})
        (new QVBoxLayout(box))->addWidget(list);
    auto *pfeile = new QVBoxLayout;
    pfeile->addStretch();
    for (QPushButton *b : {btnRight, btnAllRight, btnLeft, btnAllLeft}) {
        b->setFixedWidth(40);
        pfeile->addWidget(b);
    }
    pfeile->addStretch();
    auto *listen = new QHBoxLayout;
    listen->addWidget(gbSource, 1);
    listen->addLayout(pfeile);
    listen->addWidget(gbDest, 1);
    // The three buttons stay right-aligned, 10 pixels apart.
    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(10);
    knoepfe->addStretch();
    for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp})
        knoepfe->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(suche);
    layout->addLayout(listen, 1);
    layout->addLayout(knoepfe);

    connect(btnRight, &QPushButton::clicked, this, [this] { btnRightClick(); });
    connect(btnAllRight, &QPushButton::clicked, this, [this] { btnAllRightClick(); });
    connect(btnLeft, &QPushButton::clicked, this, [this] { btnLeftClick(); });
    connect(btnAllLeft, &QPushButton::clicked, this, [this] { btnAllLeftClick(); });
    connect(btnSearchAdd, &QPushButton::clicked, this, [this] { btnSearchAddClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    // Editing the field re-checks whether Search/Add may be enabled.
    connect(EditGrpAddr, &QLineEdit::textChanged, this, [this] { SetButtons(); });
    // The key filter on the address field starts the same search as the button.
    new TGrpAddrKeyFilter(EditGrpAddr, [this] { btnSearchAddClick(); });
    for (QTreeWidget *list : {ListViewSource, ListViewDest}) {
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { SetButtons(); });
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this, list] { ListDoubleClick(list); });
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, list](int column) { ColumnClick(list, column); });
    }

    // Order matters: entries must exist before the lists are filled, and rows before sorting and
    // button states.
    LadeTexte();
    MakeAdrList();
    FillListViewSource();
    FillListViewDest();
    SortList(ListViewSource);
    SortList(ListViewDest);
    SetButtons();
}

TDlgSelGrpAddr::~TDlgSelGrpAddr() {
    LOG_FKT("TDlgSelGrpAddr::~TDlgSelGrpAddr");
}

void TDlgSelGrpAddr::LadeTexte() {
    LOG_FKT("TDlgSelGrpAddr::LadeTexte");
    setWindowTitle(QtText(SprText(9141)));
    gbSource->setTitle(QtText(Utf8ToAnsi("Auswählbare Gruppenadressen")));
    gbDest->setTitle(QtText("Zugewiesene Gruppenadressen"));
    LabelGrpAddr->setText(QtText("Gruppenadresse:"));
    btnSearchAdd->setText(QtText(Utf8ToAnsi("Suchen/Hinzufügen")));
    ListViewSource->setToolTip(QtText(Utf8ToAnsi(
        "Diese Gruppenadressen können zur Verbindung mit dem Komm.-Objekt ausgewählt werden.")));
    ListViewDest->setToolTip(QtText(Utf8ToAnsi(
        "Diese Gruppenadressen wurden bereits zur Verbindung mit dem Komm.-Objekt ausgewählt.")));
    ButtonOk->setText(QtText(SprText(9009)));
    ButtonCancel->setText(QtText(SprText(9007)));
    ButtonHelp->setText(QtText(SprText(9008)));
    FSortSource.SetzeUeberschriften(ListViewSource, {"Adresse", "Name"});
    FSortDest.SetzeUeberschriften(ListViewDest, {"Adresse", "Name"});
}

void TDlgSelGrpAddr::MakeAdrList() {
    LOG_FKT("TDlgSelGrpAddr::MakeAdrList");
    FEntries.clear();
    // Without an object or reader, both lists stay empty.
    if (!FObject || !FReader)
        return;
    // The sub group's type fits when it is the object's or none yet.
    const int objektTyp = FObject->GetEtsObjektTyp();
    for (const auto &[id, node] : FNodes) {
        if (!node)
            continue;
        const int t = node->GetSubAdrTyp();
        // A type of -1 marks a sub group with no type yet.
        if (t != objektTyp && t != -1)
            continue;
        auto entry = std::make_unique<GrpAddrListEntry>();
        entry->Id = node->GetGroupId();
        entry->Name = node->GetName(true);
        entry->AdrText = FReader->GrpAddrString(entry->Id);
        // Raw 16-bit address, used as the sort key for the address column.
        entry->Word = static_cast<int16_t>(node->GetGrpAddr());
        entry->TypText = node->GetSubAdrTypText();
        // Assigned when any link in FIds names this group id.
        entry->Assigned = std::any_of(FIds.begin(), FIds.end(), [&](const auto &link) {
            return link.SubGroupId == entry->Id;
        });
        FEntries.push_back(std::move(entry));
    }
}

QTreeWidgetItem *TDlgSelGrpAddr::AddRow(QTreeWidget *list, GrpAddrListEntry *entry) {
    LOG_FKT("TDlgSelGrpAddr::AddRow");
    auto *row = new QTreeWidgetItem(list, {QtText(entry->AdrText), QtText(entry->Name)});
    // The row stores only the entry's address as an integer; FEntries keeps ownership.
    row->setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
    return row;
}

GrpAddrListEntry *TDlgSelGrpAddr::Entry(const QTreeWidgetItem *row) {
    LOG_FKT("TDlgSelGrpAddr::Entry");
    // A null row, or one without stored data, gives a null entry.
    return row ? reinterpret_cast<GrpAddrListEntry *>(row->data(0, kEntryRole).value<quintptr>())
               : nullptr;
}

void TDlgSelGrpAddr::Fill(QTreeWidget *list, bool assigned) {
    LOG_FKT("TDlgSelGrpAddr::Fill");
    list->clear();
    for (const auto &entry : FEntries)
        if (entry->Assigned == assigned)
            AddRow(list, entry.get());
    // The first row becomes current without being selected, so the arrow buttons stay disabled
    // until the user selects.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

void TDlgSelGrpAddr::FillListViewSource() {
    LOG_FKT("TDlgSelGrpAddr::FillListViewSource");
    Fill(ListViewSource, false);
}

void TDlgSelGrpAddr::FillListViewDest() {
    LOG_FKT("TDlgSelGrpAddr::FillListViewDest");
    Fill(ListViewDest, true);
}

int TDlgSelGrpAddr::Limit() const {
    LOG_FKT("TDlgSelGrpAddr::Limit");
    // A result of 0 or less means no limit, as SetButtons and MoveSelected treat it.
    return FObject ? FObject->GetNumberSelectableGrpAdr() : 0;
}

void TDlgSelGrpAddr::SetButtons() {
    LOG_FKT("TDlgSelGrpAddr::SetButtons");
    const int n = Limit();
    // Example: limit 4 with four assigned rows leaves no room, so > and >> are disabled. Limit 0
    // never blocks, and moves to the left are never blocked.
    const bool platz = n <= 0 || ListViewDest->topLevelItemCount() < n;
    btnRight->setEnabled(!ListViewSource->selectedItems().isEmpty() && platz);
    btnAllRight->setEnabled(ListViewSource->topLevelItemCount() > 0 && platz);
    btnLeft->setEnabled(!ListViewDest->selectedItems().isEmpty());
    btnAllLeft->setEnabled(ListViewDest->topLevelItemCount() > 0);
    btnSearchAdd->setEnabled(!EditGrpAddr->text().isEmpty());
}

// Moves the selected rows of from to the end of to, stopping at limit, then re-sorts to and
// selects a neighbouring row in from.
void TDlgSelGrpAddr::MoveSelected(QTreeWidget *from, QTreeWidget *to, int limit) {
    LOG_FKT("TDlgSelGrpAddr::MoveSelected");
    const std::vector<QTreeWidgetItem *> rows = SelectedRows(from);
    if (rows.empty())
        return;
    // Remembered so that the row now at this position can be selected after removal.
    const int alterIndex = from->indexOfTopLevelItem(rows.front());
    to->clearSelection();
    QTreeWidgetItem *letzte = nullptr;
    for (QTreeWidgetItem *row : rows) {
        // Rows past the limit stay in from. Example: limit 3, two assigned, two selected: the
        // first moves, the second triggers the message.
        if (limit > 0 && to->topLevelItemCount() >= limit) {
            MessageBox(nullptr, "Die maximale Anzahl an zuweisbaren\nGruppenadressen ist erreicht!",
                       "Achtung", MB_ICONSTOP);
            break;
        }
        from->takeTopLevelItem(from->indexOfTopLevelItem(row));
        row->setSelected(false);
        to->addTopLevelItem(row);
        if (GrpAddrListEntry *entry = Entry(row))
            entry->Assigned = to == ListViewDest;
        letzte = row;
    }
    if (letzte)
        to->setCurrentItem(letzte, 0, QItemSelectionModel::NoUpdate);
    from->clearSelection();
    // The row at the first moved row's old index, or the last row if the list got shorter, becomes
    // current and selected. Example: five rows with rows 2 and 3 moved gives alterIndex 2 and
    // three left, so the old row 4, now at index 2, is selected.
    if (const int count = from->topLevelItemCount(); count > 0) {
        QTreeWidgetItem *next = from->topLevelItem(std::min(alterIndex, count - 1));
        from->setCurrentItem(next);
        next->setSelected(true);
    }
    // Only the target is re-sorted; removing rows leaves the source's order intact.
    SortList(to);
    SetButtons();
}

void TDlgSelGrpAddr::btnRightClick() {
    LOG_FKT("TDlgSelGrpAddr::btnRightClick");
    MoveSelected(ListViewSource, ListViewDest, Limit());
}

void TDlgSelGrpAddr::btnLeftClick() {
    LOG_FKT("TDlgSelGrpAddr::btnLeftClick");
    MoveSelected(ListViewDest, ListViewSource, 0);
}

void TDlgSelGrpAddr::btnAllRightClick() {
    LOG_FKT("TDlgSelGrpAddr::btnAllRightClick");
    MoveAll(ListViewSource, ListViewDest, Limit());
}

void TDlgSelGrpAddr::btnAllLeftClick() {
    LOG_FKT("TDlgSelGrpAddr::btnAllLeftClick");
    MoveAll(ListViewDest, ListViewSource, 0);
}

// Selects everything and moves it, so limit and message apply as for single moves. Afterwards the
// target's first row in sort order is selected and focused.
void TDlgSelGrpAddr::MoveAll(QTreeWidget *from, QTreeWidget *to, int limit) {
    LOG_FKT("TDlgSelGrpAddr::MoveAll");
    from->selectAll();
    MoveSelected(from, to, limit);
    Zeige(to, to->topLevelItem(0));
    SetButtons();
}

// Makes row the only selected and current row, scrolls it into view and focuses its list. A null
// row changes nothing.
void TDlgSelGrpAddr::Zeige(QTreeWidget *list, QTreeWidgetItem *row) {
    LOG_FKT("TDlgSelGrpAddr::Zeige");
    if (!row)
        return;
    list->clearSelection();
    list->setCurrentItem(row);
    row->setSelected(true);
    list->scrollToItem(row);
    list->setFocus();
}

// Exact match on the entry's AdrText; returns null when no row matches.
QTreeWidgetItem *TDlgSelGrpAddr::FindCaption(QTreeWidget *list, const AnsiString &caption) const {
    LOG_FKT("TDlgSelGrpAddr::FindCaption");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (const GrpAddrListEntry *entry = Entry(list->topLevelItem(i)))
            if (entry->AdrText == caption)
                return list->topLevelItem(i);
    return nullptr;
}

// Walks every main, middle and sub group the reader holds, formatting each address in the dialog's
// level form. True at the first match equal to text; false when there is no reader or no match.
bool TDlgSelGrpAddr::SearchAllGrpAddr(TEtsGruppenAdressen *reader, const AnsiString &text) {
    LOG_FKT("TDlgSelGrpAddr::SearchAllGrpAddr");
    if (!reader)
        return false;
    for (TEtsMainGroup *m = reader->GetMainGroupFirst(); m; m = reader->GetMainGroupNext())
        for (TEtsMiddleGroup *mi = reader->GetMiddleGroupFirst(m); mi;
             mi = reader->GetMiddleGroupNext(m))
            for (TEtsSubGroup *s = reader->GetSubGroupFirst(mi); s; s = reader->GetSubGroupNext(mi))
                if (TGrpAddrText::GrpAddrString(s->GetGrpAddr(), ThreeLevel()) == text)
                    return true;
    return false;
}

void TDlgSelGrpAddr::btnSearchAddClick() {
    LOG_FKT("TDlgSelGrpAddr::btnSearchAddClick");
    // The device is needed to create addresses and the reader to format them.
    if (!FDevice || !FReader)
        return;
    ListViewSource->clearSelection();
    const AnsiString typed = AnsiText(EditGrpAddr->text());
    int main = 0, middle = 0, sub = 0;
    // Unparsable text does nothing and shows no message.
    if (!TGrpAddrText::StringToGrpAddr(typed, ThreeLevel(), main, middle, sub))
        return;
    // Trimmed only after parsing; setting the text also fires textChanged and so SetButtons.
    EditGrpAddr->setText(EditGrpAddr->text().trimmed());
    // Searched as the device writes the numbers, so that 01/2/3 finds 1/2/3.
    const AnsiString text = TGrpAddrText::SearchText(main, middle, sub, ThreeLevel());
    // The source list is searched first, then the assigned one. A found row is shown in whichever
    // list holds it.
    for (QTreeWidget *list : {ListViewSource, ListViewDest})
        if (QTreeWidgetItem *row = FindCaption(list, text)) {
            Zeige(list, row);
            SetButtons();
            return;
        }
    // A detector's address is in the project but never offered: the detector check comes
    // before the search of the whole project, which would call it of the wrong type.
    if (FDevice->CheckGrpAddrUsedFromMelder(text, ThreeLevel() ? 3 : 2))
        return;
    // Present in the project yet absent from both lists, so MakeAdrList dropped it for its type.
    if (SearchAllGrpAddr(FReader, text)) {
        MessageBox(
            nullptr,
            Einsetzen("Die Gruppenadresse [%s] ist fuer diesen Objekt-Typ nicht geeignet!", text),
            SprText(9012), MB_ICONINFORMATION);
        EditGrpAddr->setFocus();
        return;
    }
    if (MessageBox(nullptr,
                   Einsetzen("Die Gruppenadresse [%s] wurde nicht gefunden!\n\nSoll diese "
                             "angelegt werden?",
                             text),
                   SprText(9012), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    AnsiString name;
    TDlgNewGrpAddrName dialog(this, "Gruppenadresse anlegen",
                              "Geben Sie den Namen der Gruppenadresse ein.", name);
    // A result of 1 means the name was confirmed.
    if (dialog.ShowModal() != 1)
        return;
    TVumaGrpAdrSub *node = FDevice->CreateGrpAddr(
        static_cast<short>(main), static_cast<short>(middle), static_cast<short>(sub), name);
    if (!node) {
        MessageBox(nullptr, Einsetzen(SprText(9140), text), SprText(9012), MB_ICONQUESTION);
        EditGrpAddr->setFocus();
        return;
    }
    auto entry = std::make_unique<GrpAddrListEntry>();
    entry->Id = node->GetGroupId();
    entry->Name = node->GetName(true);
    entry->AdrText = FReader->GrpAddrString(entry->Id);
    entry->TypText = node->GetSubAdrTypText();
    entry->Word = static_cast<int16_t>(node->GetGrpAddr());
    // The row takes the pointer before FEntries takes ownership. Moving the unique_ptr leaves the
    // object in place, so the pointer stays valid. The new row goes unsorted to the end of the
    // selectable list.
    QTreeWidgetItem *row = AddRow(ListViewSource, entry.get());
    FEntries.push_back(std::move(entry));
    Zeige(ListViewSource, row);
    SetButtons();
}

const TListSort &TDlgSelGrpAddr::Sort(const QTreeWidget *list) const {
    LOG_FKT("TDlgSelGrpAddr::Sort");
    // Any list other than the assigned one uses the source sort state.
    return list == ListViewDest ? FSortDest : FSortSource;
}

void TDlgSelGrpAddr::SortList(QTreeWidget *list) {
    LOG_FKT("TDlgSelGrpAddr::SortList");
    const TListSort &sort = Sort(list);
    // Column 0 compares Word, the numeric address, not the shown text; column 1 compares names
    // without case. Every row comes from AddRow, so Entry is never null here.
    sort.Sortiere(list, [column = sort.Column](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const GrpAddrListEntry *x = Entry(a);
        const GrpAddrListEntry *y = Entry(b);
        return column == 0 ? x->Word < y->Word : NameLess(x->Name, y->Name);
    });
}

void TDlgSelGrpAddr::ColumnClick(QTreeWidget *list, int column) {
    LOG_FKT("TDlgSelGrpAddr::ColumnClick");
    TListSort &sort = list == ListViewDest ? FSortDest : FSortSource;
    // Sort state changes first, so the captions and the new order both reflect the click.
    sort.Klick(column);
    sort.SetzeUeberschriften(list, {"Adresse", "Name"});
    SortList(list);
}

void TDlgSelGrpAddr::ListDoubleClick(QTreeWidget *list) {
    LOG_FKT("TDlgSelGrpAddr::ListDoubleClick");
    // Acts only with a selection and moves it to the other list as the single arrows do, including
    // the limit for moves to the right.
    if (list->selectedItems().isEmpty())
        return;
    if (list == ListViewSource)
        btnRightClick();
    else
        btnLeftClick();
}

void TDlgSelGrpAddr::ButtonOkClick() {
    LOG_FKT("TDlgSelGrpAddr::ButtonOkClick");
    // FIds is replaced entirely from the assigned list in its shown order, each link with 0 as its
    // second member.
    FIds.clear();
    for (int i = 0; i < ListViewDest->topLevelItemCount(); ++i)
        if (const GrpAddrListEntry *entry = Entry(ListViewDest->topLevelItem(i)))
            FIds.push_back({entry->Id, 0});
    SetModalResult(1);
}

void TDlgSelGrpAddr::ButtonCancelClick() {
    LOG_FKT("TDlgSelGrpAddr::ButtonCancelClick");
    // Leaves FIds as it was.
    SetModalResult(3);
}

void TDlgSelGrpAddr::ButtonHelpClick() {
    LOG_FKT("TDlgSelGrpAddr::ButtonHelpClick");
    const std::filesystem::path program = GetProgramFileName();
    // The help file is looked up beside the program; with no program path, the bare file name is
    // passed.
    const AnsiString folder = program.empty() ? "" : program.parent_path().string() + "/";
    WinHelp(nullptr, folder + SprText(11368), HELP_CONTEXT, HelpContext);
}

void TDlgSelGrpAddr::FormShow() {
    LOG_FKT("TDlgSelGrpAddr::FormShow");
    EditGrpAddr->setFocus();
}
