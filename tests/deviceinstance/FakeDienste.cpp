/*
 * A test double for the main window and the project window. Most service calls append one text
 * line to FCalls. Tree calls keep TTreeNode objects in FKnoten. Dialog calls go to TFakeDialoge,
 * which records each one and answers through the test's script function or a fixed modal result.
 * Window messages arrive at WndProc through the registration made in the constructor: device
 * messages go to the instance set by SetDevice, SetModified only raises a counter, and the rest
 * are recorded by number. ProcessMessages delivers posted messages before it runs the test's hook.
 */
#include "FakeDienste.h"

#include "AzVollesPanel.h"

#include "deviceinstance/DeviceMessages.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/objectbase/TDataBasis.h"

#include "platform/objectbase/MainWindowMessages.h"
#include <algorithm>
#include <cstdio>

// FProject is declared before FRegistration, so the temporary project already exists when the body
// derives ModulePath from its folder. That path overrides the empty default from the header.
TFakeDienste::TFakeDienste() : FRegistration(std::make_unique<TMessageTargetRegistration>(this)) {
    ModulePath = (FProject.Dir() / "pultor").string();
}

TFakeDienste::~TFakeDienste() = default;

// The record is zero-initialised and its size field is set before the bus tool fills it by the
// panel's id. The call's return value is not checked, so a failed lookup hands back the zeroed
// record.
DAL_DEVICE TFakeDienste::PanelRecord() {
    DAL_DEVICE device{};
    device.size = sizeof(device);
    FProject.Cdi().DalGetDeviceData(DAL_BY_ID, FProject.PanelId(), -1, -1, -1, -1, &device);
    return device;
}

HWND TFakeDienste::GetHandle() const {
    return FRegistration->Handle();
}

TEts2Cdi *TFakeDienste::GetEts2Cdi() {
    return &FProject.Cdi();
}

void TFakeDienste::GetModuleName(AnsiString &path) {
    path = ModulePath;
}

AnsiString TFakeDienste::GetIniFile() {
    return (FProject.Dir() / "pultor.ini").string();
}

// at() throws std::out_of_range for a panel outside 0..3, so a wrong index stops the test instead
// of writing past the four texts.
void TFakeDienste::SetStatusPanel(int panel, const AnsiString &text) {
    FPanels.at(static_cast<size_t>(panel)) = text;
}

void TFakeDienste::UpdateObjektAnzahl(const AnsiString &rootName, int objectCount) {
    FCalls.push_back("UpdateObjektAnzahl " + rootName + " " + std::to_string(objectCount));
}

// Both window look-ups answer this same object while FormVerwOffen holds, so the instance's tree
// calls land in this fake's FKnoten and FCalls.
std::vector<TFormVerwDienste *> TFakeDienste::GetFormVerwList() {
    if (!FormVerwOffen)
        return {};
    return {this};
}

TFormVerwDienste *TFakeDienste::GetActiveFormVerv() {
    return FormVerwOffen ? this : nullptr;
}

void TFakeDienste::DeleteGrpAdr() {
    FCalls.push_back("DeleteGrpAdr");
}

// Clearing destroys every node, so pointers handed out earlier by AddChildNode2Data or
// GetNodeFromData are no longer valid afterwards.
void TFakeDienste::DeleteAllNodes() {
    FCalls.push_back("DeleteAllNodes");
    FKnoten.clear();
}

void TFakeDienste::InitData(const TObjektMap &objects, HWND) {
    FCalls.push_back("InitData " + std::to_string(objects.size()));
}

void TFakeDienste::InitGrpAdr(HWND, TDataBasis *, const TObjektMap &, const TObjektMap &) {
    FCalls.push_back("InitGrpAdr");
}

int TFakeDialoge::SelGrpAddr(TDeviceInstanz *device, int levels, TObjektBasis *object,
                             std::vector<TObjektBasis::RecGrpAdrId> &links,
                             const std::map<long, TVumaGrpAdrSub *> &offered,
                             TEtsGruppenAdressen *reader) {
    // The record copies links as the caller passed them, before the script can change the caller's
    // vector. Offered keeps only the map keys, in ascending key order.
    TSelGrpAddr call{levels, object, links, {}, reader, device};
    for (const auto &entry : offered)
        call.Offered.push_back(entry.first);
    SelGrpAddrAufrufe.push_back(std::move(call));
    // Without a script the answer is 2, the cancelled result, and links stay as they came in.
    return SelGrpAddrSkript ? SelGrpAddrSkript(links) : 2;
}

namespace {
// "0x" plus eight upper-case hex digits is ten characters and the terminator, which fits in 16
// bytes. For example, 0x11330000 prints as "0x11330000".
std::string Hex(uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "0x%08X", v);
    return buffer;
}
} // namespace

int TFakeDialoge::DefinitionAlarmzentrale(uint32_t &variante, const AnsiString &descriptionFile) {
    Aufrufe.push_back("DefinitionAlarmzentrale " + Hex(variante) + " " + descriptionFile);
    // The variant is recorded before the script may overwrite it, so Aufrufe shows the value the
    // dialog was opened with.
    return VarianteSkript ? VarianteSkript(variante) : 2;
}

int TFakeDialoge::SelPhysAdrSe(RPhysAdr &current, const std::vector<RPhysAdr> &candidates,
                               const std::list<int> &used) {
    // The current text and address are logged before PhysAdrSkript can change them; only the
    // counts of candidates and used addresses go into the line.
    Aufrufe.push_back("SelPhysAdrSe " + current.Text + " " + std::to_string(current.PhysAdr) + " " +
                      std::to_string(candidates.size()) + " " + std::to_string(used.size()));
    // Only the candidates of the most recent call are kept; each call overwrites the last set.
    PhysAdrKandidaten = candidates;
    return PhysAdrSkript ? PhysAdrSkript(current.Text, current.PhysAdr) : 2;
}

int TFakeDialoge::Anzeige(int32_t &mask, uint32_t variante, const AnsiString &caption,
                          const AnsiString &label) {
    Aufrufe.push_back("Anzeige " + std::to_string(mask) + " " + Hex(variante) + " " + caption +
                      " " + label);
    return AnzeigeSkript ? AnzeigeSkript(mask) : 2;
}

int TFakeDialoge::MelderHinzufuegen(int &count, int maximum, const AnsiString &caption) {
    Aufrufe.push_back("MelderHinzufuegen " + std::to_string(maximum) + " " + caption);
    return MelderSkript ? MelderSkript(count, maximum) : 2;
}

int TFakeDialoge::GaCheck(TDatenManager<TDatenStruktur> *store,
                          std::vector<RecNewGroupAddr> &newAddresses,
                          std::map<int, TRecGroupAddrInfo> &wordMap, bool threeLevels,
                          const TObjektMap &mainGroups, const TObjektMap &midSubGroups) {
    Aufrufe.push_back("GaCheck " + std::to_string(threeLevels) + " " +
                      std::to_string(mainGroups.size()) + " " +
                      std::to_string(midSubGroups.size()));
    // Unlike the other dialogs, the default here is 1 rather than 2, so an import check without a
    // script lets every address through.
    return GaCheckSkript ? GaCheckSkript(store, newAddresses, wordMap) : 1;
}

// The notice is always answered true, whichever way it was asked.
bool TFakeDialoge::InfoEreignisspeicher(bool zeigen) {
    Aufrufe.push_back(zeigen ? "InfoEreignisspeicher 1" : "InfoEreignisspeicher 0");
    return true;
}

int TFakeDialoge::Ereignisspeicher(const TStringList &lines, const AnsiString &title,
                                   const AnsiString &label, const AnsiString &pcTime,
                                   const AnsiString &panelTime) {
    Aufrufe.push_back("Ereignisspeicher " + std::to_string(lines.Count()));
    // The lines are copied into a vector so the test can read them after the caller's string list
    // is gone.
    EreignisspeicherAufrufe.push_back(
        {std::vector<AnsiString>(lines.begin(), lines.end()), title, label, pcTime, panelTime});
    return 2;
}

namespace {
// A null object prints as "-", so a call line such as "MakeNode Alarm < Mittelgruppe 5/1" still
// has three parts for a missing parent.
std::string Name(const TDataBasis *object) {
    return object ? object->GetName(true) : "-";
}
} // namespace

int TFakeDienste::GetGrpAdrLevels() {
    return Levels;
}

TTreeNode *TFakeDienste::GetGrpAdrOrdner() {
    // The folder node is a member, so every call answers the same address. Clearing
    // GrpAdrOrdnerKnoten makes the instance see a window without the group-address folder.
    return GrpAdrOrdnerKnoten ? &FOrdnerKnoten : nullptr;
}

// The call is recorded even when MakeNodeGelingt is false, but only a successful call adds a node.
bool TFakeDienste::MakeNode(TDataBasis *object, TDataBasis *parent) {
    FCalls.push_back("MakeNode " + Name(object) + " < " + Name(parent));
    if (!MakeNodeGelingt)
        return false;
    FKnoten.push_back(std::make_unique<TTreeNode>(TTreeNode{object, parent}));
    return true;
}

void TFakeDienste::CreateGroupAddressNodes(TDataBasis *main, TDataBasis *middle, TDataBasis *sub) {
    FCalls.push_back("CreateGroupAddressNodes " + Name(main) + " / " + Name(middle) + " / " +
                     Name(sub));
}

TDeviceDialoge *TFakeDienste::GetDeviceDialoge() {
    // A set AndereDialoge takes precedence over the scripted Dialoge member.
    return AndereDialoge ? AndereDialoge : &Dialoge;
}

TDataBasis *TFakeDienste::GetSelTreeData() {
    return Selektiert;
}

// The hook runs after posted messages are delivered, so it sees their effects. A test can set a
// cancel flag there that the instance reads on its next loop.
void TFakeDienste::ProcessMessages() {
    ++ProcessMessagesCount;
    DeliverPostedMessages();
    if (ProcessMessagesHook)
        ProcessMessagesHook();
}

void TFakeDienste::SetKeepCellEditor(bool keep) {
    FCalls.push_back(keep ? "KeepCellEditor 1" : "KeepCellEditor 0");
    KeepCellEditor = keep;
}

void TFakeDienste::BusToolHaeltWeniger(long deviceId) {
    FCalls.push_back("BusToolHaeltWeniger " + std::to_string(deviceId));
}

// Nesting is counted without a limit. An unbalanced EndTreeUpdate drives TreeUpdateTiefe below
// zero, which a test can detect.
void TFakeDienste::BeginTreeUpdate() {
    ++TreeUpdateTiefe;
}

void TFakeDienste::EndTreeUpdate() {
    --TreeUpdateTiefe;
}

// makeVisible is ignored. The returned pointer stays valid while the vector grows, because each
// node lives in its own unique_ptr.
TTreeNode *TFakeDienste::AddChildNode2Data(TDataBasis *parent, TDataBasis *object, bool) {
    FCalls.push_back("AddChildNode2Data " + Name(object) + " < " + Name(parent));
    FKnoten.push_back(std::make_unique<TTreeNode>(TTreeNode{object, parent}));
    return FKnoten.back().get();
}

// The given node is removed, and so is every other node that shows the same object when object is
// not null. With a null object only the node itself goes.
void TFakeDienste::DeleteNode(TTreeNode *node, TDataBasis *object) {
    FCalls.push_back("DeleteNode " + Name(object));
    std::erase_if(FKnoten,
                  [&](const auto &k) { return k.get() == node || (object && k->Data == object); });
}

// The first node in insertion order that shows the object is returned; null means no node shows
// it.
TTreeNode *TFakeDienste::GetNodeFromData(TDataBasis *object) {
    for (const auto &k : FKnoten)
        if (k->Data == object)
            return k.get();
    return nullptr;
}

// node is dereferenced without a check, so callers must pass a node this fake handed out.
void TFakeDienste::SetNodeImages(TTreeNode *node, int image, int state, int selected) {
    node->Image = image;
    node->State = state;
    node->Selected = selected;
}

void TFakeDienste::UpdateTreeNamesAndIcon() {
    FCalls.push_back("UpdateTreeNamesAndIcon");
}

// DeviceMessages gets the first look. Only when it does not handle msg is SetModified counted (and
// not logged in FCalls); every other message is logged by its decimal number and answered 0.
LRESULT TFakeDienste::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (DeviceMessages::Dispatch(FDevice, msg, wParam, lParam, result))
        return result;
    if (msg == AzMsg::SetModified::Id) {
        ++FModified;
        return 0;
    }
    FCalls.push_back(std::to_string(msg));
    return 0;
}

// The same fake serves as both service interfaces. The callback points the fake's message dispatch
// at the instance that VollesPanelBlock creates, so that instance's messages reach it.
AnsiString VollesPanelBlock(TFakeDienste &dienste) {
    const DAL_DEVICE record = dienste.PanelRecord();
    return VollesPanelBlock(dienste, &dienste, record,
                            [&](TDeviceInstanz *device) { dienste.SetDevice(device); });
}
