/*
 * Serves a device instance as its main window in the tests. It registers as a message target,
 * points DM's main-window handle at it, and answers TFormMainDienste calls from DM, the temporary
 * project and the windows in Fenster. Fenster is filled and emptied only by the register and
 * unregister messages, so posted messages must be delivered before a new window is listed. WndProc
 * offers each message first to the device instance (Ziel while set, else Device), then to its own
 * cases, logging all in Log and the unhandled in Andere. LadeVollesPanel stores the panel's block
 * and group addresses in the project and loads a new instance from them.
 */
#include "TTestHaupt.h"

#include "AzVollesPanel.h"
#include "deviceinstance/DeviceMessages.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/objectbase/TDataBasis.h"
#include "shell/TCtrlTree.h"

#include <algorithm>
#include <stdexcept>

// Made in the initializer list so its handle exists when DM is given it below.
TTestHaupt::TTestHaupt() : FRegistration(std::make_unique<TMessageTargetRegistration>(this)) {
    DM = std::make_unique<TDM>((Project.Dir() / "pultor").string());
    // Messages posted to the main window's handle thereby reach WndProc.
    DM->MainWindowHandle = FRegistration->Handle();
}

TTestHaupt::~TTestHaupt() {
    // Owned windows go first and the messages they post while closing are delivered while Device
    // still exists; the instance goes last.
    FEigene.clear();
    DeliverPostedMessages();
    Device.reset();
}

TFormVerw *TTestHaupt::NeuesFenster() {
    FEigene.push_back(std::make_unique<TFormVerw>(*DM));
    TFormVerw *window = FEigene.back().get();
    // Device may still be null here, before LadeVollesPanel.
    window->SetDeviceInstanz(Device.get());
    // Delivers the window's registration so it is in Fenster before it becomes active.
    Zustellen();
    Aktiv = window;
    return window;
}

void TTestHaupt::Schliesse(TFormVerw *window) {
    // A pointer the test does not own matches nothing; Fenster is not touched here, only by the
    // window's unregister message.
    std::erase_if(FEigene, [&](const auto &w) { return w.get() == window; });
}

void TTestHaupt::LadeVollesPanel() {
    // The project's group addresses: two main groups, three middle groups, six addresses.
    TProjectDatabase &db = Project.Database();
    db.AddMainGroup(0, "Zentrale");
    db.AddMainGroup(1, "Licht");
    db.AddMiddleGroup(0, 0, "Melder");
    db.AddMiddleGroup(0, 1, "Alarm");
    db.AddMiddleGroup(1, 0, "EG");
    db.AddGroupAddress(0, 0, 1, "Melder 1");
    db.AddGroupAddress(0, 0, 2, "Melder 2");
    db.AddGroupAddress(0, 0, 3, "Melder 3");
    db.AddGroupAddress(0, 1, 1, "Sirene");
    db.AddGroupAddress(1, 0, 1, "Flur");
    db.AddGroupAddress(1, 0, 2, "Treppe");
    DAL_DEVICE record{};
    record.size = sizeof(record);
    Project.Cdi().DalGetDeviceData(DAL_BY_ID, Project.PanelId(), -1, -1, -1, -1, &record);
    // The callback sets Ziel to the instance being built, so instance messages sent during the
    // build go to it instead of Device.
    const AnsiString block =
        VollesPanelBlock(*this, nullptr, record, [this](TDeviceInstanz *d) { Ziel = d; });
    // Throws before any device is built when the project does not hold the block.
    if (!Project.Cdi().BlobWrite(
            reinterpret_cast<unsigned char *>(const_cast<char *>(block.data())),
            static_cast<unsigned long>(block.size()), Project.PanelId()))
        throw std::runtime_error("the block is not stored");
    // The new instance replaces the old one, and every registered window gets it before the load,
    // so the load can build their trees.
    Device = std::make_unique<TDeviceInstanzAz>(this, &record, Aktiv);
    for (TFormVerw *w : Fenster)
        w->SetDeviceInstanz(Device.get());
    if (!Device->GetDataFromServer(0, true))
        throw std::runtime_error("the panel does not load");
    Zustellen();
}

void TTestHaupt::Zustellen() {
    DeliverPostedMessages();
}

HWND TTestHaupt::GetHandle() const {
    return FRegistration->Handle();
}

TEts2Cdi *TTestHaupt::GetEts2Cdi() {
    return &Project.Cdi();
}

void TTestHaupt::GetModuleName(AnsiString &path) {
    DM->GetModuleName(path);
}

AnsiString TTestHaupt::GetIniFile() {
    return DM->IniFile;
}

void TTestHaupt::SetStatusPanel(int panel, const AnsiString &text) {
    // at throws std::out_of_range for a panel outside 0 to 3.
    Panels.at(static_cast<size_t>(panel)) = text;
}

void TTestHaupt::UpdateObjektAnzahl(const AnsiString &, int) {}

std::vector<TFormVerwDienste *> TTestHaupt::GetFormVerwList() {
    return {Fenster.begin(), Fenster.end()};
}

TFormVerwDienste *TTestHaupt::GetActiveFormVerv() {
    return Aktiv;
}

int TTestHaupt::GetGrpAdrLevels() {
    return DM->GetGrpAdrLevels();
}

TTreeNode *TTestHaupt::GetGrpAdrOrdner() {
    return Aktiv ? Aktiv->CtrlTree()->GrpAdrFolderNode() : nullptr;
}

bool TTestHaupt::MakeNode(TDataBasis *object, TDataBasis *parent) {
    // False without an active window or when it made no node.
    return Aktiv && Aktiv->AddChildNode2Data(parent, object, true) != nullptr;
}

void TTestHaupt::CreateGroupAddressNodes(TDataBasis *main, TDataBasis *middle, TDataBasis *sub) {
    for (TFormVerw *w : Fenster)
        w->CreateGroupAddressNodes(main, middle, sub, w == Aktiv);
}

TDeviceDialoge *TTestHaupt::GetDeviceDialoge() {
    return &Dialoge;
}

TDataBasis *TTestHaupt::GetSelTreeData() {
    return Aktiv ? Aktiv->GetSelData() : nullptr;
}

void TTestHaupt::ProcessMessages() {
    DeliverPostedMessages();
}

void TTestHaupt::SetKeepCellEditor(bool keep) {
    DM->VarianteAendern = keep;
}

LRESULT TTestHaupt::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged before dispatch, so Log also holds the messages the device instance takes; those
    // never reach Andere.
    Log.push_back(msg);
    LRESULT result = 0;
    if (DeviceMessages::Dispatch(Ziel ? Ziel : Device.get(), msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case AzMsg::SetModified::Id:
        DM->Modified = true;
        return 0;
    case AzMsg::AktualisiereAnsicht::Id:
        return AzMsg::Answer<AzMsg::AktualisiereAnsicht>(wParam, lParam, [&](const auto &m) {
            for (TFormVerw *w : Fenster)
                w == Aktiv ? w->AktualisiereAnsicht(nullptr, m.Col, m.Row)
                           : w->AktualisiereAnsicht(nullptr, -1, -1);
        });
    case AzMsg::ActivateCell::Id:
        return AzMsg::Answer<AzMsg::ActivateCell>(wParam, lParam, [&](const auto &m) {
            if (Aktiv)
                Aktiv->ZelleAktivieren(m.Col, m.Row);
        });
    case AzMsg::UpdateTreeNames::Id:
        for (TFormVerw *w : Fenster)
            w->UpdateTreeNamesAndIcon();
        // Handled and still recorded in Andere.
        Andere.push_back(msg);
        return 0;
    case AzMsg::RegisterFormVerw::Id:
        return AzMsg::Answer<AzMsg::RegisterFormVerw>(
            wParam, lParam, [&](const auto &m) { Fenster.push_back(m.Pointer); });
    case AzMsg::UnregisterFormVerw::Id:
        return AzMsg::Answer<AzMsg::UnregisterFormVerw>(wParam, lParam, [&](const auto &m) {
            // std::erase removes every entry of the pointer; an active window that leaves leaves
            // Aktiv null.
            std::erase(Fenster, m.Pointer);
            if (Aktiv == m.Pointer)
                Aktiv = nullptr;
            Andere.push_back(msg);
        });
    case AzMsg::ActivateFormVerw::Id:
        return AzMsg::Answer<AzMsg::ActivateFormVerw>(wParam, lParam, [&](const auto &m) {
            // An activation for a window not in Fenster is ignored.
            if (std::find(Fenster.begin(), Fenster.end(), m.Pointer) != Fenster.end())
                Aktiv = m.Pointer;
        });
    case AzMsg::RefreshOtherWindows::Id:
        for (TFormVerw *w : Fenster)
            if (w != Aktiv)
                w->AktualisiereAnsicht(nullptr, -1, -1);
        return 0;
    case AzMsg::AbgleichFormVerw::Id:
        for (TFormVerw *w : Fenster)
            w->Abgleich(Aktiv);
        return 0;
    case AzMsg::LoadColor::Id:
        for (TFormVerw *w : Fenster)
            w->LoadColor(DM->ColorGridCommon, DM->ColorGridCell, DM->ColorGridTitle,
                         DM->ColorGridCellReadOnly, DM->Gitternetzlinien);
        return 0;
    case AzMsg::LoadSize::Id:
        for (TFormVerw *w : Fenster)
            w->LoadSize(DM->GridAutoSize, DM->GridColDefSize);
        return 0;
    case AzMsg::CheckGrpAdrOrdner::Id:
        // Counted on every call. With CheckGrpAdrOrdnerAntwort 0 the answer is 0 even when the
        // device has its folder; at -1 it is 1 only when Device exists and has it.
        ++CheckGrpAdrOrdnerAnzahl;
        if (CheckGrpAdrOrdnerAntwort >= 0)
            return CheckGrpAdrOrdnerAntwort;
        return Device && Device->GetGrpAdrOrdner() ? 1 : 0;
    default:
        // Any other message is answered 0 and recorded by id.
        Andere.push_back(msg);
        return 0;
    }
}
