/*
 * Checks the group address words that device objects use against the project's sub groups. When
 * any of them does not fit, it shows the words in a list where the user chooses a wanted address
 * for each row. CheckGaConsistence collects every nonzero word from the records filtered by Typ
 * 806 and from their children into the caller's word map. AbgleichStatusUsedGroupAddr then gives
 * each entry a status, and only when some entry is not Ok does ShowDialog fill the list and run it
 * modally. Each row points at its own copy of its map entry, owned by FRowData, while a change
 * made through TFDlgGrpAddrChange is written into the map entry itself.
 */
#include "deviceinstance/dialogs/TFDlgGaCheck.h"

#include "deviceinstance/TGrpAddrText.h"
#include "deviceinstance/dialogs/DialogKnoepfe.h"
#include "deviceinstance/dialogs/TFDlgGrpAddrChange.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>

namespace {
// Item data roles of a row: kDataRole holds the address of the row's TRecGroupAddrInfo copy as a
// quintptr, and kImageRole holds the status image number.
enum : int { kDataRole = Qt::UserRole, kImageRole };
// Column captions in the order SetRow fills the columns: actual address, wanted address, type,
// status; they are built once, on first use.
const std::vector<AnsiString> &Ueberschriften() {
    static const std::vector<AnsiString> captions = {SprText(8000), "Soll-Adresse", "Typ",
                                                     "Status"};
    return captions;
}
// Looked up with a row's Status as index, so position 0 is the Ok text, 1 is wrong type and 2 is
// missing; Status must stay within 0..2 here.
const char *const kStatusText[] = {"Ok", "falscher Typ", "fehlt"};

// The rows' images by status, from the style.
QIcon Bild(int status) {
    // Indexed like kStatusText; SetRow clamps the status to 0..2 before calling.
    static const QStyle::StandardPixmap kBilder[] = {
        QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
    return QApplication::style()->standardIcon(kBilder[status]);
}

QString Tooltip(const AnsiString &text) {
    QString tip = QtText(text);
    // ObjekteText joins its lines with CRLF in CheckAndSaveGroupAddr, so the tooltip converts them
    // to plain line feeds.
    tip.replace("\r\n", "\n");
    return tip;
}
} // namespace

// Keeps references to the caller's new-address list, word map and group maps, so edits made in
// this dialog land in the caller's containers; the list itself is filled later, by ShowDialog.
TFDlgGaCheck::TFDlgGaCheck(QWidget *owner, std::vector<RecNewGroupAddr> &newAddresses,
                           std::map<int, TRecGroupAddrInfo> &wordMap, bool threeLevel,
                           const TObjektMap &mainGroups, const TObjektMap &midSubGroups)
    : TModalDialog(owner, 3), FNewAddresses(newAddresses), FWordMap(wordMap),
      FThreeLevel(threeLevel), FMainGroups(mainGroups), FMidSubGroups(midSubGroups) {
    LOG_FKT("TFDlgGaCheck::TFDlgGaCheck");
    setWindowTitle(QtText(Utf8ToAnsi("Gruppenadressen prüfen")));
    ListView = new QTreeWidget(this);
    ListView->setColumnCount(4);
    ListView->setRootIsDecorated(false);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->header()->setSectionsClickable(true);
    ListView->setMinimumSize(460, 260);
    ButtonChange = new QPushButton(QtText(Utf8ToAnsi("&Adresse ändern")), this);
    ButtonOk = new QPushButton(QtText(SprText(9009)), this);
    ButtonCancel = new QPushButton(QtText(SprText(9007)), this);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(10);
    knoepfe->addWidget(ButtonChange);
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonOk);
    knoepfe->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListView, 1);
    layout->addLayout(knoepfe);
    // Return confirms the list, also after a change; a change opens by its own button (a click
    // or Space) or a double click.
    ReturnDrueckt(*this, ButtonOk);
    connect(ButtonChange, &QPushButton::clicked, this, [this] { EditGroupAddress(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditGroupAddress(); });
    // A header click re-sorts by that column; FSort keeps the sort state between clicks.
    connect(ListView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ColumnClick(column); });
}

TFDlgGaCheck::~TFDlgGaCheck() {
    LOG_FKT("TFDlgGaCheck::~TFDlgGaCheck");
}

// Returns 1 at once when there is no store or when every address is already Ok; otherwise it
// returns the modal result of the list, which the buttons set to 1 for OK and 3 for Cancel.
int TFDlgGaCheck::CheckGaConsistence(TDatenManager<TDatenStruktur> *store) {
    LOG_FKT("TFDlgGaCheck::CheckGaConsistence");
    if (!store)
        return 1;
    std::vector<TDatenStruktur> objekte;
    {
        // The records are copied out of the filtered view, and the view is freed at the end of
        // this block, before the per-object Parent filters below run.
        const std::unique_ptr<TDatenManager<TDatenStruktur>> view(
            store->Filter("Typ", static_cast<int16_t>(806)));
        for (TDatenStruktur *r = view ? view->GetFirst() : nullptr; r; r = view->GetNext())
            objekte.push_back(*r);
    }
    for (const TDatenStruktur &objekt : objekte) {
        // An object is checked with itself as owner and each child record with the object as
        // owner, so a child's address is listed under, and typed by, its parent object.
        CheckAndSaveGroupAddr(FWordMap, objekt, objekt);
        const std::unique_ptr<TDatenManager<TDatenStruktur>> children(
            store->Filter("Parent", static_cast<int32_t>(objekt.Handle)));
        for (TDatenStruktur *r = children ? children->GetFirst() : nullptr; r;
             r = children->GetNext())
            CheckAndSaveGroupAddr(FWordMap, *r, objekt);
    }
    // With takeOver true, every word that matches a sub group of a fitting type gets itself as its
    // wanted address, so such rows need no choice from the user.
    if (AbgleichStatusUsedGroupAddr(FWordMap, true))
        return 1;
    return ShowDialog();
}

void TFDlgGaCheck::CheckAndSaveGroupAddr(std::map<int, TRecGroupAddrInfo> &wordMap,
                                         const TDatenStruktur &record,
                                         const TDatenStruktur &owner) {
    LOG_FKT("TFDlgGaCheck::CheckAndSaveGroupAddr");
    // Param15 holds the address word; zero means the record has no address and adds nothing.
    const int word = record.Param15;
    if (word == 0)
        return;
    const AnsiString line = "Objekt" + std::to_string(owner.Param4) + ": " + owner.Name;
    // try_emplace creates an entry only for a word seen for the first time. For a word already
    // present, only this owner's line is appended, so type and text header come from the first
    // owner. Example: two objects on word 2305 give one entry whose text lists both lines.
    const auto [it, neu] = wordMap.try_emplace(word);
    TRecGroupAddrInfo &info = it->second;
    if (!neu) {
        info.ObjekteText += "\r\n" + line;
        return;
    }
    info.IstWord = word;
    info.ObjTyp = owner.Param8;
    info.TypText = TGrpAddrText::GetObjTypText(owner.Param8);
    info.ObjekteText = Utf8ToAnsi("Im Gerät verknüpfte Objekte:") + "\r\n" + line;
    // SollWord 0 marks that no wanted address has been chosen yet.
    info.SollWord = 0;
}

// Scans FMidSubGroups for a sub group with this word. It returns StatusFehlt when none matches,
// StatusFalscherTyp as soon as a matching one has a type that does not fit, and otherwise StatusOk
// with that sub group's id in subGroupId.
int TFDlgGaCheck::KonvertEtsGAId(int word, int objectType, int &subGroupId) const {
    LOG_FKT("TFDlgGaCheck::KonvertEtsGAId");
    int status = StatusFehlt;
    for (const auto &[id, node] : FMidSubGroups) {
        const auto *sub = dynamic_cast<const TVumaGrpAdrSub *>(node.get());
        if (!sub || sub->GetGrpAddr() != word)
            continue;
        const int a = sub->GetSubAdrTyp();
        // A sub type fits when it is one less than the object type, e.g. sub type 2 for object
        // type 3; -1 fits every object type. The loop continues after a fit, so a later matching
        // sub group of another type still yields StatusFalscherTyp.
        if (a + 1 != objectType && a != -1)
            return StatusFalscherTyp;
        subGroupId = sub->GetGroupId();
        status = StatusOk;
    }
    return status;
}

// Returns true only when every entry ends up Ok, so an empty map counts as consistent. With
// takeOver false, which is used after a change, an Ok lookup leaves the wanted word as it is.
bool TFDlgGaCheck::AbgleichStatusUsedGroupAddr(std::map<int, TRecGroupAddrInfo> &wordMap,
                                               bool takeOver) {
    LOG_FKT("TFDlgGaCheck::AbgleichStatusUsedGroupAddr");
    bool alle = true;
    for (auto &[word, info] : wordMap) {
        // A wanted word is the address itself or one the user chose.
        if (info.SollWord == info.IstWord || info.SollWord != 0) {
            info.Status = StatusOk;
        } else {
            int id = 0;
            info.Status = KonvertEtsGAId(info.IstWord, info.ObjTyp, id);
            if (info.Status == StatusOk && takeOver)
                info.SollWord = info.IstWord;
        }
        info.StatusText = kStatusText[info.Status];
        alle = alle && info.Status == StatusOk;
    }
    return alle;
}

AnsiString TFDlgGaCheck::GrpAddrString(int word) const {
    LOG_FKT("TFDlgGaCheck::GrpAddrString");
    return TGrpAddrText::GrpAddrString(word, FThreeLevel);
}

int TFDlgGaCheck::ShowDialog() {
    LOG_FKT("TFDlgGaCheck::ShowDialog");
    InitListView();
    FillListView();
    return ShowModal();
}

void TFDlgGaCheck::InitListView() {
    LOG_FKT("TFDlgGaCheck::InitListView");
    // A fresh TListSort drops any earlier column choice before the headers are set.
    FSort = TListSort();
    FSort.SetzeUeberschriften(ListView, Ueberschriften());
    ListView->setColumnWidth(0, 100);
    ListView->setColumnWidth(1, 100);
    ListView->setColumnWidth(2, 100);
    ListView->header()->setStretchLastSection(false);
    // The status column is sized to its longest text but kept at least 100 pixels wide, with
    // last-section stretching switched off so nothing overrides that width.
    ListView->resizeColumnToContents(3);
    ListView->setColumnWidth(3, std::max(ListView->columnWidth(3), 100));
}

TRecGroupAddrInfo *TFDlgGaCheck::Copy(const QTreeWidgetItem *row) {
    LOG_FKT("TFDlgGaCheck::Copy");
    // Reads back the pointer stored by SetRow. It stays valid while FRowData holds it, that is,
    // until FillListView clears both the list and the data.
    return row ? reinterpret_cast<TRecGroupAddrInfo *>(row->data(0, kDataRole).value<quintptr>())
               : nullptr;
}

const TRecGroupAddrInfo *TFDlgGaCheck::RowData(const QTreeWidgetItem *row) {
    LOG_FKT("TFDlgGaCheck::RowData");
    return Copy(row);
}

// Reads ImageOk plus the clamped status, as SetRow stores it; row must not be null.
int TFDlgGaCheck::RowImage(const QTreeWidgetItem *row) {
    LOG_FKT("TFDlgGaCheck::RowImage");
    return row->data(0, kImageRole).toInt();
}

void TFDlgGaCheck::SetRow(QTreeWidgetItem *row, const TRecGroupAddrInfo &info) {
    LOG_FKT("TFDlgGaCheck::SetRow");
    TRecGroupAddrInfo *copy = Copy(row);
    // A row that already carries data is updated in place, so its pointer stays the same; a new
    // row gets a copy owned by FRowData.
    if (copy) {
        *copy = info;
    } else {
        FRowData.push_back(std::make_unique<TRecGroupAddrInfo>(info));
        copy = FRowData.back().get();
        row->setData(0, kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(copy)));
    }
    row->setText(0, QtText(GrpAddrString(info.IstWord)));
    row->setText(1, QtText(GrpAddrString(info.SollWord)));
    row->setText(2, QtText(info.TypText));
    row->setText(3, QtText(info.StatusText));
    // Clamped so that Bild and the stored image number never go past the three statuses.
    const int status = std::clamp(info.Status, 0, 2);
    row->setData(0, kImageRole, ImageOk + status);
    row->setIcon(3, Bild(status));
    // The list of linked objects shows as the tooltip on every column of the row.
    for (int column = 0; column < 4; ++column)
        row->setToolTip(column, Tooltip(info.ObjekteText));
}

void TFDlgGaCheck::FillListView() {
    LOG_FKT("TFDlgGaCheck::FillListView");
    // The items are removed before the copies their pointers address are freed.
    ListView->clear();
    FRowData.clear();
    // Creates one row per word map entry, in the map's ascending word order, before sorting.
    for (const auto &[word, info] : FWordMap)
        SetRow(new QTreeWidgetItem(ListView), info);
    SortList();
    if (ListView->topLevelItemCount() > 0)
        ListView->setCurrentItem(ListView->topLevelItem(0));
}

void TFDlgGaCheck::SortList() {
    LOG_FKT("TFDlgGaCheck::SortList");
    // The column is captured when the sort starts. Each comparison reads the rows' copies: the
    // type column sorts by the ObjTyp number rather than its text, and any column other than 1 to
    // 3 sorts by the actual address.
    FSort.Sortiere(ListView,
                   [column = FSort.Column](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
                       const TRecGroupAddrInfo *x = RowData(a);
                       const TRecGroupAddrInfo *y = RowData(b);
                       switch (column) {
                       case 1:
                           return x->SollWord < y->SollWord;
                       case 2:
                           return x->ObjTyp < y->ObjTyp;
                       case 3:
                           return x->Status < y->Status;
                       default:
                           return x->IstWord < y->IstWord;
                       }
                   });
}

void TFDlgGaCheck::ColumnClick(int column) {
    LOG_FKT("TFDlgGaCheck::ColumnClick");
    FSort.Klick(column);
    FSort.SetzeUeberschriften(ListView, Ueberschriften());
    SortList();
}

void TFDlgGaCheck::EditGroupAddress() {
    LOG_FKT("TFDlgGaCheck::EditGroupAddress");
    const QList<QTreeWidgetItem *> selected = ListView->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *row = selected.front();
    // The map is keyed by the actual word, so the row's IstWord finds the entry the row was made
    // from.
    const auto it = FWordMap.find(RowData(row)->IstWord);
    if (it == FWordMap.end())
        return;
    int word = it->second.SollWord;
    // word starts as the current wanted address and comes back holding the user's choice; the
    // entry is passed for its addresses and texts, which the change dialog copies.
    TFDlgGrpAddrChange dialog(this, word, FNewAddresses, FThreeLevel, FMainGroups, FMidSubGroups,
                              &it->second);
    // Nothing changes on Cancel or when the same word comes back, e.g. when No address is chosen
    // for a row whose wanted word is already 0.
    if (dialog.ShowModal() != 1 || word == it->second.SollWord)
        return;
    it->second.SollWord = word;
    // A nonzero wanted word makes the edited entry Ok, while with 0 its status is looked up again;
    // only the edited row is redrawn.
    AbgleichStatusUsedGroupAddr(FWordMap, false);
    SetRow(row, it->second);
}

void TFDlgGaCheck::ButtonOkClick() {
    LOG_FKT("TFDlgGaCheck::ButtonOkClick");
    SetModalResult(1);
}

void TFDlgGaCheck::ButtonCancelClick() {
    LOG_FKT("TFDlgGaCheck::ButtonCancelClick");
    SetModalResult(3);
}
