/*
 * Gives every tree object its shared behaviour: it exchanges its record with the main window
 * through AzMsg messages, draws handles from a borrowed handle table, keeps chains of secondary
 * records and builds parameter-grid rows. The device instance calls KonvertHandle first, so that a
 * new object has a handle before any record is looked up by it. WriteDatensatz fetches the record
 * and hands it to the virtual Write, which also marks the device modified. For chained records,
 * GetNewNebenDatensatz appends one, NaechsterNebenDatensatz walks the chain with a gang set of
 * taken handles, and DeleteNebenDatensaetze cuts the chain and has the rest deleted. Every row
 * builder goes through BeginRow, and most then fill their two cells through WertZeile.
 */
#include "platform/objectbase/TDataBasis.h"

#include "foundation/TDatenManager.h"
#include "platform/grid/TDrawGridSE.h"
#include "platform/log/Log.h"
#include "platform/objectbase/E_Basis.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/objectbase/RDeviceRequest.h"
#include "platform/objectbase/TEibHandle.h"
#include "platform/vcl/TStringList.h"

#include <string>

// The name is taken by value and moved in; position id, help offset and both flags start at 0 from
// their in-class initializers. A handle of 0 marks an object that KonvertHandle still has to
// number.
TDataBasis::TDataBasis(HWND window, int system, int parent, AnsiString name, int handle)
    : FWindow(window), FSystem(system), FParent(parent), FName(std::move(name)), FHandle(handle) {
    LOG_FKT("TDataBasis::TDataBasis");
}

TDataBasis::~TDataBasis() {
    LOG_FKT("TDataBasis::~TDataBasis");
}

int TDataBasis::GetQuickHelpIndexOffset() const {
    LOG_FKT("TDataBasis::GetQuickHelpIndexOffset");
    return FHelpOffset;
}

// The flags are stored as 0 or 1 in a uint8_t; GetFlagA and GetFlagB report any non-zero value as
// true.
void TDataBasis::SetFlagA() {
    LOG_FKT("TDataBasis::SetFlagA");
    FFlagA = 1;
}

void TDataBasis::ClearFlagA() {
    LOG_FKT("TDataBasis::ClearFlagA");
    FFlagA = 0;
}

void TDataBasis::SetFlagB() {
    LOG_FKT("TDataBasis::SetFlagB");
    FFlagB = 1;
}

void TDataBasis::ClearFlagB() {
    LOG_FKT("TDataBasis::ClearFlagB");
    FFlagB = 0;
}

// The bool argument is ignored here; the base always answers the stored name.
AnsiString TDataBasis::GetName(bool) const {
    LOG_FKT("TDataBasis::GetName");
    return FName;
}

void TDataBasis::SetName(const AnsiString &name) {
    LOG_FKT("TDataBasis::SetName");
    FName = name;
}

void TDataBasis::SetParent(int parent) {
    LOG_FKT("TDataBasis::SetParent");
    FParent = parent;
}

int TDataBasis::GetParent() const {
    LOG_FKT("TDataBasis::GetParent");
    return FParent;
}

HWND TDataBasis::GetWindowHandle() const {
    LOG_FKT("TDataBasis::GetWindowHandle");
    return FWindow;
}

void TDataBasis::KonvertHandle(TEibHandle *table) {
    LOG_FKT("TDataBasis::KonvertHandle");
    // The table is kept even when the object already has a handle, because GetNewNebenDatensatz
    // later draws chained-record handles from it; a null table also clears it, after which
    // GetNewNebenDatensatz answers null.
    FHandleTable = table;
    if (!table || FHandle != 0)
        return;
    const int handle = table->GetNewHandle();
    // The throw comes before the assignment, so FHandle stays 0 and a later call may try again.
    if (handle == 0)
        throw E_Basis(1, "KonvertHandle: no free handle for " + FName, "", __FILE__, __LINE__,
                      "E_Basis");
    FHandle = handle;
}

bool TDataBasis::SetObjFkt(uint8_t) {
    LOG_FKT("TDataBasis::SetObjFkt");
    return false;
}

bool TDataBasis::IsVisible() const {
    LOG_FKT("TDataBasis::IsVisible");
    return true;
}

// Next is left alone, so the chain behind a rewritten record stays attached. GetTyp is narrowed to
// int16_t to fit Typ. SetModified goes out on every call, whether or not any field differed.
void TDataBasis::Write(TDatenStruktur &record) {
    LOG_FKT("TDataBasis::Write");
    record.Name = FName;
    record.Handle = FHandle;
    record.Typ = static_cast<int16_t>(GetTyp());
    record.Parent = FParent;
    record.System = FSystem;
    record.Param1 = FPosId;
    AzMsg::Send(FWindow, AzMsg::SetModified{});
}

void TDataBasis::SetPosId(int posId) {
    LOG_FKT("TDataBasis::SetPosId");
    FPosId = posId;
}

// With a null pointer FPosId keeps its current value.
void TDataBasis::SetPosId(TDataBasis *other) {
    LOG_FKT("TDataBasis::SetPosId");
    if (other)
        FPosId = other->GetPosId();
}

bool TDataBasis::DatenAbgleich(bool, bool) {
    LOG_FKT("TDataBasis::DatenAbgleich");
    return true;
}

int TDataBasis::GetSubObjectCount(bool) const {
    LOG_FKT("TDataBasis::GetSubObjectCount");
    return 0;
}

TDataBasis *TDataBasis::GetSubObject(int, bool) const {
    LOG_FKT("TDataBasis::GetSubObject");
    return nullptr;
}

void TDataBasis::UpdateViews(TDrawGridSE *, TListView *) {
    LOG_FKT("TDataBasis::UpdateViews");
}

// Typ and Next are not read: the type comes from the class through GetTyp, and the chain stays
// with the record.
void TDataBasis::InitFromDB(TDatenStruktur &record) {
    LOG_FKT("TDataBasis::InitFromDB");
    FName = record.Name;
    FHandle = record.Handle;
    FParent = record.Parent;
    FSystem = record.System;
    FPosId = record.Param1;
}

// The map is walked in ascending key order and the first record of this type wins; for example,
// keys 3 (Typ 5) and 7 (Typ 9) with GetTyp 9 use key 7. The copy gets this object's identity
// fields, so the base fields end up unchanged and only a derived InitFromDB override takes the
// copied settings; Next is set to 0 so that no chain of the copy is followed.
bool TDataBasis::Einfuegen(std::map<int, TDatenStruktur> &records) {
    LOG_FKT("TDataBasis::Einfuegen");
    for (const auto &[key, source] : records) {
        if (source.Typ != GetTyp())
            continue;
        TDatenStruktur copy = source;
        copy.Name = FName;
        copy.Handle = FHandle;
        copy.Parent = FParent;
        copy.System = FSystem;
        copy.Param1 = FPosId;
        copy.Next = 0;
        InitFromDB(copy);
        return true;
    }
    return false;
}

bool TDataBasis::Paste(TDatenManager<TDatenStruktur> *store, AnsiString &) {
    LOG_FKT("TDataBasis::Paste");
    if (!store)
        return false;
    // The scan stops at the first record whose Typ matches; none of its fields are read.
    for (const TDatenStruktur *r = store->GetFirst(); r; r = store->GetNext())
        if (r->Typ == GetTyp())
            return true;
    return false;
}

TDatenStruktur *TDataBasis::FetchDatensatz() {
    LOG_FKT("TDataBasis::FetchDatensatz");
    return AzMsg::Send(FWindow, AzMsg::GetDatenSatz{FSystem, FParent, FHandle});
}

// Write is virtual, so a derived class's fields are written into the same record.
bool TDataBasis::WriteDatensatz() {
    LOG_FKT("TDataBasis::WriteDatensatz");
    TDatenStruktur *record = FetchDatensatz();
    if (!record)
        return false;
    Write(*record);
    return true;
}

TDatenStruktur *TDataBasis::GetDatensatz(int system, int handle) {
    LOG_FKT("TDataBasis::GetDatensatz");
    return AzMsg::Send(FWindow, AzMsg::GetDatenSatzSystem{system, handle});
}

// The record is requested under this object's handle as parent, the same system and parent under
// which DeleteNebenDatensaetze later asks for the chain to be deleted. previous.Next is set only
// after every step has succeeded.
TDatenStruktur *TDataBasis::GetNewNebenDatensatz(TDatenStruktur &previous) {
    LOG_FKT("TDataBasis::GetNewNebenDatensatz");
    if (!FHandleTable)
        return nullptr;
    const int handle = FHandleTable->GetNewHandle();
    if (handle == 0)
        return nullptr;
    TDatenStruktur *record = AzMsg::Send(FWindow, AzMsg::GetDatenSatz{FSystem, FHandle, handle});
    if (!record)
        return nullptr;
    record->Handle = handle;
    record->Parent = FHandle;
    record->System = FSystem;
    record->Typ = TypNebenDatensatz;
    previous.Next = handle;
    return record;
}

void TDataBasis::DeleteNebenDatensaetze(TDatenStruktur &record) {
    LOG_FKT("TDataBasis::DeleteNebenDatensaetze");
    // Cut first: stored data may chain the rest back to this very record.
    const int rest = record.Next;
    record.Next = 0;
    if (rest > 0)
        AzMsg::Send(FWindow, AzMsg::DeleteNextDatenSatz{FSystem, FHandle, rest});
}

// imGang also tests the record's own handle, so a chain that loops straight back to the record is
// cut even when gang lacks that handle.
void TDataBasis::DeleteNebenDatensaetze(TDatenStruktur &record, const std::set<int> &gang) {
    LOG_FKT("TDataBasis::DeleteNebenDatensaetze");
    const auto imGang = [&](int handle) {
        return handle == record.Handle || gang.count(handle) != 0;
    };
    if (imGang(record.Next))
        record.Next = 0;
    // The device deletes the rest as it finds it under this object, link after link: where the
    // rest runs back into the walk, it is cut, so that no record of the walk goes with it.
    std::set<int> gesehen;
    // gesehen stops the walk at a loop in the rest: for 12 → 15 → 12 the second insert of 12 fails
    // and the loop ends. A missing record, or one under another parent, ends it too, since the
    // device deletes only what it finds under this object.
    for (int next = record.Next; next > 0 && gesehen.insert(next).second;) {
        TDatenStruktur *sub = GetDatensatz(FSystem, next);
        if (!sub || sub->Parent != FHandle)
            break;
        if (imGang(sub->Next))
            sub->Next = 0;
        next = sub->Next;
    }
    // The unary overload then cuts record.Next and asks for deletion of whatever chain is still
    // left behind it.
    DeleteNebenDatensaetze(record);
}

bool TDataBasis::ModifyObject(int value, int parameter, int base, bool confirm) {
    LOG_FKT("TDataBasis::ModifyObject");
    // Parameter goes into Wert2, value into Wert3, base into Wert4, and confirm becomes Variante 1
    // or 0; any non-zero answer counts as done.
    RDeviceRequest request(*this, RDeviceRequest::CodeEtsObjektHinzufuegen);
    request.Wert2 = parameter;
    request.Wert3 = value;
    request.Wert4 = base;
    request.Variante = confirm ? 1 : 0;
    return request.Send(AzMsg::DeviceRequest2::Id) != 0;
}

bool TDataBasis::DatenAbgleichDefaultName() {
    LOG_FKT("TDataBasis::DatenAbgleichDefaultName");
    // The request starts from the object's own name, so that an answer that gives no name
    // leaves it as it was.
    AnsiString name = FName;
    RDeviceRequest request(*this, RDeviceRequest::CodeDefaultName);
    request.Text = &name;
    if (request.Send(AzMsg::DeviceRequest2::Id) == 0)
        return false;
    // SetName is virtual, so a derived override sees the name the device answered.
    SetName(name);
    return true;
}

TDatenStruktur *TDataBasis::NaechsterNebenDatensatz(TDatenStruktur &previous, std::set<int> &gang) {
    LOG_FKT("TDataBasis::NaechsterNebenDatensatz");
    // A Next of 0 or below ends the chain without touching previous.
    if (previous.Next <= 0)
        return nullptr;
    TDatenStruktur *sub = GetDatensatz(FSystem, previous.Next);
    // The insert into gang comes last, so a record that fails the type or parent test never enters
    // gang.
    if (sub && sub->Typ == TypNebenDatensatz && sub->Parent == FHandle &&
        gang.insert(sub->Handle).second)
        return sub;
    // Cutting previous.Next here lets the caller's next GetNewNebenDatensatz(previous) attach a
    // fresh record in place of the rejected link.
    previous.Next = 0;
    return nullptr;
}

void TDataBasis::BuildGridOhneZeilen(TDrawGridSE *grid, int col, int row) {
    LOG_FKT("TDataBasis::BuildGridOhneZeilen");
    if (!grid)
        return;
    // Two columns, matching the caption and value cells the row builders fill.
    grid->InitGrid(2);
    if (col >= 0 || row >= 0)
        AzMsg::Post(FWindow, AzMsg::ActivateCell{col, row});
}

int TDataBasis::HelpNumber(int rowId, int helpIndex) const {
    LOG_FKT("TDataBasis::HelpNumber");
    // Example: help offset 100, row id 5: helpIndex 0 gives 105 and helpIndex 42 gives 42; a
    // negative helpIndex also falls back to the offset.
    return helpIndex > 0 ? helpIndex : GetQuickHelpIndexOffset() + rowId;
}

int TDataBasis::BeginRow(TDrawGridSE *grid, int rowId, int helpIndex, bool newRow) {
    LOG_FKT("TDataBasis::BeginRow");
    // The grid must not be null; the builders check it first. With newRow false the grid must
    // already hold a row, otherwise the index would be -1.
    const int row = newRow ? grid->AddRow() : grid->RowCount() - 1;
    const int help = HelpNumber(rowId, helpIndex);
    // Every column is cleared, so nothing from a previous use of a reused row survives.
    for (int col = 0; col < grid->ColCount(); ++col) {
        TCell &cell = grid->Cells(col, row);
        cell.Clear();
        cell.RowId = rowId;
        cell.HelpIndex = help;
        cell.Data = this;
    }
    return row;
}

int TDataBasis::AddRowCaption(TDrawGridSE *grid, int rowId, const AnsiString &caption,
                              const AnsiString &text, TCell::TEnumGroupTitleState state,
                              bool newRow) {
    LOG_FKT("TDataBasis::AddRowCaption");
    if (!grid)
        return -1;
    // Caption rows pass helpIndex 0, so their help number is always the help offset plus the row
    // id.
    const int row = BeginRow(grid, rowId, 0, newRow);
    TCell &title = grid->Cells(0, row);
    title.Kind = TCell::ckGroupTitle;
    title.Text = caption;
    title.GroupState = state;
    TCell &value = grid->Cells(1, row);
    value.Kind = TCell::ckGroupTitle;
    value.Text = text;
    value.GroupState = state;
    return row;
}

namespace {
// A value row: the caption in column 0, a cell of that kind showing text in column 1, which
// the builder then completes.
TCell &WertZeile(TDrawGridSE *grid, int row, const AnsiString &caption, TCell::TEnumCellKind kind,
                 const AnsiString &text) {
    TCell &titel = grid->Cells(0, row);
    titel.Kind = TCell::ckCaption;
    titel.Text = caption;
    TCell &cell = grid->Cells(1, row);
    cell.Kind = kind;
    cell.Text = text;
    return cell;
}
} // namespace

int TDataBasis::AddRowEditFeld(TDrawGridSE *grid, const AnsiString &caption, int rowId,
                               const AnsiString &value, int helpIndex, bool newRow, int maxLength) {
    LOG_FKT("TDataBasis::AddRowEditFeld");
    if (!grid)
        return -1;
    const int row = BeginRow(grid, rowId, helpIndex, newRow);
    WertZeile(grid, row, caption, TCell::ckEdit, value).MaxLength = maxLength;
    return row;
}

int TDataBasis::AddRowTextFeld(TDrawGridSE *grid, const AnsiString &caption, int rowId,
                               const AnsiString &value, int helpIndex, bool newRow) {
    LOG_FKT("TDataBasis::AddRowTextFeld");
    if (!grid)
        return -1;
    const int row = BeginRow(grid, rowId, helpIndex, newRow);
    WertZeile(grid, row, caption, TCell::ckText, value);
    return row;
}

int TDataBasis::AddRowEllipse(TDrawGridSE *grid, const AnsiString &caption, int rowId,
                              const AnsiString &value, int helpIndex, bool newRow) {
    LOG_FKT("TDataBasis::AddRowEllipse");
    if (!grid)
        return -1;
    const int row = BeginRow(grid, rowId, helpIndex, newRow);
    WertZeile(grid, row, caption, TCell::ckEllipse, value);
    return row;
}

int TDataBasis::AddRowSpinEdit(TDrawGridSE *grid, const AnsiString &caption, int rowId, int maximum,
                               int minimum, int step, int value, int helpIndex, bool newRow) {
    LOG_FKT("TDataBasis::AddRowSpinEdit");
    if (!grid)
        return -1;
    const int row = BeginRow(grid, rowId, helpIndex, newRow);
    // The value is shown as decimal text and also kept as the number in Value.
    TCell &cell = WertZeile(grid, row, caption, TCell::ckSpinEdit, std::to_string(value));
    cell.MaxValue = maximum;
    cell.MinValue = minimum;
    cell.Increment = step;
    cell.Value = value;
    return row;
}

int TDataBasis::AddRowComboBox(TDrawGridSE *grid, const AnsiString &caption, int rowId,
                               const TStringList *items, int index, int helpIndex, bool newRow) {
    LOG_FKT("TDataBasis::AddRowComboBox");
    if (!grid)
        return -1;
    const int row = BeginRow(grid, rowId, helpIndex, newRow);
    TCell &cell = WertZeile(grid, row, caption, TCell::ckComboBox, "");
    cell.Style = csDropDownList;
    // The items are copied into the cell, so the caller's list may go away after the call. A null
    // list leaves the combo empty, and then no index selects anything.
    if (items)
        cell.Items.assign(items->begin(), items->end());
    // An index outside the items, -1 included, leaves ItemIndex and Text as Clear left them.
    if (index >= 0 && index < static_cast<int>(cell.Items.size())) {
        cell.ItemIndex = index;
        cell.Text = cell.Items[static_cast<size_t>(index)];
    }
    return row;
}

int TDataBasis::AddRowComboBox(TDrawGridSE *grid, const AnsiString &caption, int rowId,
                               const std::list<TComboWert> &werte, int selectedValue, int helpIndex,
                               bool newRow) {
    LOG_FKT("TDataBasis::AddRowComboBox");
    if (!grid)
        return -1;
    const int row = BeginRow(grid, rowId, helpIndex, newRow);
    TCell &cell = WertZeile(grid, row, caption, TCell::ckComboBox, "");
    cell.Style = csDropDownList;
    cell.Werte = werte;
    for (const TComboWert &w : werte) {
        // ItemIndex is taken from the size before push_back, so it equals the pair's position:
        // with pairs (0,"Aus"), (1,"Ein"), (1,"An") and selectedValue 1 it becomes 1 with text
        // "Ein". The ItemIndex < 0 test keeps the first match, which relies on Clear leaving
        // ItemIndex negative.
        if (cell.ItemIndex < 0 && w.Wert == selectedValue) {
            cell.ItemIndex = static_cast<int>(cell.Items.size());
            cell.Text = w.Text;
        }
        cell.Items.push_back(w.Text);
    }
    return row;
}

int TDataBasis::AddRowComboBoxYes(TDrawGridSE *grid, const AnsiString &caption, int rowId,
                                  T_DB_EnumDataBasis::TEnumBool value, int helpIndex, bool newRow) {
    LOG_FKT("TDataBasis::AddRowComboBoxYes");
    // The enum values 0 and 1 are used directly as indices, so the order Nein, Ja must stay. The
    // local list only has to outlive the call, because AddRowComboBox copies it.
    TStringList items;
    items.Add("Nein");
    items.Add("Ja");
    return AddRowComboBox(grid, caption, rowId, &items, value, helpIndex, newRow);
}

bool TDataBasis::ChangeGroupTitleState(TCell::TEnumGroupTitleState &state) {
    LOG_FKT("TDataBasis::ChangeGroupTitleState");
    switch (state) {
    case TCell::gtsCollapsed:
        state = TCell::gtsExpanded;
        return true;
    case TCell::gtsExpanded:
        state = TCell::gtsCollapsed;
        return true;
    // The hot variants keep their hotness and only flip folding; any other state is left unchanged
    // and false is returned.
    case TCell::gtsCollapsedHot:
        state = TCell::gtsExpandedHot;
        return true;
    case TCell::gtsExpandedHot:
        state = TCell::gtsCollapsedHot;
        return true;
    default:
        return false;
    }
}
