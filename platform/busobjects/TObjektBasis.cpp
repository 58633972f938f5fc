/*
 * Keeps an object's group-address links as an ordered list. The first link is stored in the
 * object's own record and each further one in a sub record chained after it. InitFromDB collects
 * the chain into FLinks, and Write reuses or creates sub records in the same order and deletes the
 * ones left over. The grid lists the links, and its button opens the selection dialog through
 * messages to the main window. The link functions edit FLinks in memory only, so the list reaches
 * the records at the next Write.
 */
#include "platform/busobjects/TObjektBasis.h"

#include "foundation/SprTexte.h"
#include "platform/bustool/GroupAddressText.h"
#include "platform/grid/TDrawGridSE.h"
#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <set>
#include <string>

namespace {
// The link a record carries, if any. A word without a sub-group id is a link whose sub group
// is not known yet (a reconstruction read only the words from the panel); the conversion to
// this project's sub groups finds it by the word.
void TakeLink(const TDatenStruktur &record, std::vector<TObjektBasis::RecGrpAdrId> &links) {
    // A link is taken when the sub-group id is positive or the word is nonzero. A record with both
    // at zero carries none.
    if (record.Param14 > 0 || record.Param15 != 0)
        links.push_back({record.Param14, static_cast<uint16_t>(record.Param15)});
}
void PutLink(TDatenStruktur &record, const TObjektBasis::RecGrpAdrId *link) {
    // A null link writes zeros, which TakeLink reads back as no link.
    record.Param14 = link ? static_cast<int32_t>(link->SubGroupId) : 0;
    record.Param15 = link ? link->GrpAdr : 0;
}
} // namespace

TObjektBasis::TObjektBasis(HWND window, int system, int parent, AnsiString name, int handle)
    : TDataBasis(window, system, parent, std::move(name), handle) {
    LOG_FKT("TObjektBasis::TObjektBasis");
}

TObjektBasis::~TObjektBasis() {
    LOG_FKT("TObjektBasis::~TObjektBasis");
}

void TObjektBasis::InitFromDB(TDatenStruktur &record) {
    LOG_FKT("TObjektBasis::InitFromDB");
    TDataBasis::InitFromDB(record);
    // The lambda looks up records of the object's own system by handle.
    FLinks = KettenLinks(record, [this](int handle) { return GetDatensatz(GetSystem(), handle); });
}

std::vector<TObjektBasis::RecGrpAdrId>
TObjektBasis::KettenLinks(const TDatenStruktur &record,
                          const std::function<const TDatenStruktur *(int handle)> &datensatz) {
    LOG_FKT("TObjektBasis::KettenLinks");
    std::vector<RecGrpAdrId> links;
    TakeLink(record, links);
    // Stored data may chain back into itself: each record of the chain is read once.
    std::set<int> seen{record.Handle};
    // The walk stops at a handle of 0 or less, at a handle already seen, at a missing record, or
    // at a record that is not a sub record. For example, 5 → 7 → 5 reads record 7 once and then
    // stops.
    for (int next = record.Next; next > 0 && seen.insert(next).second;) {
        const TDatenStruktur *sub = datensatz(next);
        if (!sub || sub->Typ != TypNebenDatensatz)
            break;
        TakeLink(*sub, links);
        next = sub->Next;
    }
    return links;
}

void TObjektBasis::Write(TDatenStruktur &record) {
    LOG_FKT("TObjektBasis::Write");
    TDataBasis::Write(record);
    // The own record holds the first link, or zeros when there are none.
    PutLink(record, FLinks.empty() ? nullptr : &FLinks.front());
    TDatenStruktur *previous = &record;
    std::set<int> gang{record.Handle};
    for (size_t i = 1; i < FLinks.size(); ++i) {
        TDatenStruktur *sub = NaechsterNebenDatensatz(*previous, gang);
        // An existing sub record after previous is reused; otherwise a new one is chained after
        // it.
        if (!sub)
            sub = GetNewNebenDatensatz(*previous);
        if (!sub) {
            MessageBox(GetWindowHandle(),
                       Utf8ToAnsi("Der Datensatz für die Gruppenadresse ") +
                           std::to_string(FLinks[i].GrpAdr) + " von \"" + GetName(true) +
                           Utf8ToAnsi("\" konnte nicht angelegt werden.\nDiese und die folgenden "
                                      "Verknüpfungen werden nicht gespeichert."),
                       "TObjektBasis::Write", MB_ICONWARNING);
            // The return skips DeleteNebenDatensaetze, so the links from i on are not stored and
            // no sub record is removed.
            return;
        }
        PutLink(*sub, &FLinks[i]);
        previous = sub;
    }
    // Everything chained after the last record used is deleted. With zero or one link, that is
    // every sub record.
    DeleteNebenDatensaetze(*previous, gang);
}

void TObjektBasis::BuildInfoWindow(TDrawGridSE *grid, TListView *, bool, int col, int row) {
    LOG_FKT("TObjektBasis::BuildInfoWindow");
    if (!grid)
        return;
    grid->InitGrid(2);
    grid->OnEllipseClick = [this](TObject *, TCell &cell, int c, int r) {
        GridEllipseClick(cell, c, r);
    };
    // The linked addresses one below the other in link order; the first row carries the
    // button that opens the selection, also while there is no link.
    AddRowEllipse(grid, SprText(9141), RowGruppenadressen,
                  FLinks.empty() ? AnsiString() : GrpAdrText(FLinks.front()), 0, false);
    // The further links are read-only rows with ids RowGruppenadressen + i.
    for (size_t i = 1; i < FLinks.size(); ++i)
        AddRowTextFeld(grid, "", RowGruppenadressen + static_cast<int>(i), GrpAdrText(FLinks[i]), 0,
                       true);
    // A cell is activated only when at least one coordinate is given.
    if (col >= 0 || row >= 0)
        AzMsg::Post(FWindow, AzMsg::ActivateCell{col, row});
}

void TObjektBasis::GridEllipseClick(TCell &cell, int col, int row) {
    LOG_FKT("TObjektBasis::GridEllipseClick");
    if (cell.RowId != RowGruppenadressen)
        return;
    AzMsg::Send(FWindow, AzMsg::OpenDlgGrpAdrToObject{this});
    // The choice may have changed the links: every window shows them anew, this cell active.
    AzMsg::Post(FWindow, AzMsg::AktualisiereAnsicht{col, row});
}

AnsiString TObjektBasis::GrpAdrText(const RecGrpAdrId &link) const {
    LOG_FKT("TObjektBasis::GrpAdrText");
    AnsiString text;
    // A nonzero answer means the main window has filled in the text.
    if (AzMsg::Send(FWindow, AzMsg::GetGrpAdrNr{link.SubGroupId, &text}) != 0)
        return text;
    // A sub group the device does not know (a link read from the panel): its word as stored,
    // in the program's form.
    return GroupAddressText(link.GrpAdr, GroupAddressThreeLevel());
}

// An id already present only gets the new word. A new id is appended, or put first when sendet is
// set. With sendet, an existing link is also moved to the front while the others keep their order;
// for example, A, B, C with B sending becomes B, A, C.
void TObjektBasis::AddSubGroupLink(long subGroupId, unsigned short grpAdr, bool sendet) {
    LOG_FKT("TObjektBasis::AddSubGroupLink");
    auto it = std::find_if(FLinks.begin(), FLinks.end(), [subGroupId](const RecGrpAdrId &l) {
        return l.SubGroupId == subGroupId;
    });
    if (it == FLinks.end())
        it = FLinks.insert(sendet ? FLinks.begin() : FLinks.end(), {subGroupId, grpAdr});
    it->GrpAdr = grpAdr;
    if (sendet)
        std::rotate(FLinks.begin(), it, it + 1);
}

// Only the first link with this id is removed.
bool TObjektBasis::DeleteSubGroupLink(long subGroupId) {
    LOG_FKT("TObjektBasis::DeleteSubGroupLink");
    const auto it = std::find_if(FLinks.begin(), FLinks.end(), [subGroupId](const RecGrpAdrId &l) {
        return l.SubGroupId == subGroupId;
    });
    if (it == FLinks.end())
        return false;
    FLinks.erase(it);
    return true;
}

void TObjektBasis::ClearAllSubGroupLink() {
    LOG_FKT("TObjektBasis::ClearAllSubGroupLink");
    FLinks.clear();
}

bool TObjektBasis::ExistSubGroupId(long subGroupId) const {
    LOG_FKT("TObjektBasis::ExistSubGroupId");
    return std::any_of(FLinks.begin(), FLinks.end(),
                       [subGroupId](const RecGrpAdrId &l) { return l.SubGroupId == subGroupId; });
}

int TObjektBasis::GetNumberSelectableGrpAdr() const {
    LOG_FKT("TObjektBasis::GetNumberSelectableGrpAdr");
    return FNumberSelectableGrpAdr;
}

void TObjektBasis::SetNumberSelectableGrpAdr(int number) {
    LOG_FKT("TObjektBasis::SetNumberSelectableGrpAdr");
    FNumberSelectableGrpAdr = number;
}

// All links are visited. Each id the main window does not know keeps its old word and adds a line
// to detail, and the result is then false.
bool TObjektBasis::UpdateAssociatedAddress(AnsiString &detail) {
    LOG_FKT("TObjektBasis::UpdateAssociatedAddress");
    bool ok = true;
    for (RecGrpAdrId &link : FLinks) {
        int word = 0;
        if (AzMsg::Send(FWindow, AzMsg::GetGrpAdrNrAsZahl{link.SubGroupId, &word}) != 0) {
            link.GrpAdr = static_cast<uint16_t>(word);
        } else {
            detail += "\nSubGroupId not found: " + std::to_string(link.SubGroupId);
            ok = false;
        }
    }
    return ok;
}
