// Links between the device's communication objects and the project's group addresses, kept
// in step on the object (its link list, written into its record) and in the bus tool; the
// objects' questions about a sub group's address; the five flags of a device object.
#include "deviceinstance/TDeviceInstanz.h"

#include "deviceinstance/TDeviceDialoge.h"
#include "deviceinstance/TFormMainDienste.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/RObjektFlag.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/DalAufzaehlen.h"
#include "platform/bustool/DalObjektFlags.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/bustool/TEtsGruppenAdressen.h"
#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/vcl/Exception.h"
#include "platform/win/CursorHourGlass.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The flag kinds of the objects' requests and the device-object flags they name.
struct TFlagArt {
    // Kind is the request's RObjektFlag value; Flag holds the members Setzen and Wert used to set
    // and read that flag.
    int32_t Kind;
    TDalObjektFlag Flag;
};
// One entry for each of the five flags that requests can name.
constexpr TFlagArt kFlags[] = {
    {RObjektFlag::Kommunikation, kDalKommFlag},
    {RObjektFlag::Lesen, kDalLeseFlag},
    {RObjektFlag::Schreiben, kDalSchreibFlag},
    {RObjektFlag::Uebertragen, kDalUebertragFlag},
    {RObjektFlag::Aktualisieren, kDalAktualisierFlag},
};
// Linear look-up; null for any kind not in the table, which includes RObjektFlag::Keins.
const TFlagArt *FlagArt(int32_t kind) {
    for (const TFlagArt &f : kFlags)
        if (f.Kind == kind)
            return &f;
    return nullptr;
}

constexpr char kLinkCaption[] = "Error: TDeviceInstanz::LinkToSubGroup";
constexpr char kFlagCaption[] = "Error: TDeviceInstanz::CheckObjektFlag";

// Shows the text in the flag check's box and raises the exception.
[[noreturn]] void FlagFehler(HWND owner, const AnsiString &box, const AnsiString &exception) {
    // The box is shown before the throw, so the user sees it whatever catches the exception.
    MessageBox(owner, box, kFlagCaption, MB_OK);
    throw Exception(exception);
}

} // namespace

// Writes the object into the record GetDatenSatz returns for it; the object must not be null.
void TDeviceInstanz::SchreibeDatensatz(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::SchreibeDatensatz");
    object->Write(*GetDatenSatz(object));
}

// Does nothing without a window or without a node for the object; otherwise all three node images
// take the object's icon.
void TDeviceInstanz::KnotenIconErneuern(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::KnotenIconErneuern");
    if (!FVerw)
        return;
    if (TTreeNode *node = FVerw->GetNodeFromData(object)) {
        const int icon = object->GetIcon();
        FVerw->SetNodeImages(node, icon, icon, icon);
    }
}

// Loads the tree first. The map holds middle as well as sub objects, so a middle group's id also
// answers true; callers check the type.
bool TDeviceInstanz::GetGrpAdrDataPointer(long subGroupId, TDataBasis *&node) {
    LOG_FKT("DeviceInstanz::GetGrpAdrDataPointer");
    GetGrpAdrOrdner();
    const auto it = FMidSubGroups.find(static_cast<int>(subGroupId));
    if (it == FMidSubGroups.end())
        return false;
    node = it->second.get();
    return true;
}

// Finds both ends of a link: the object by handle, the sub object by group id. melden decides
// whether each of the three failures shows a box.
bool TDeviceInstanz::LinkPartner(long subGroupId, int handle, TEtsObjekt *&object,
                                 TVumaGrpAdrSub *&sub, bool melden) {
    LOG_FKT("DeviceInstanz::LinkPartner");
    auto fehler = [&](const char *text) {
        if (melden)
            MessageBox(MainHandle(), text, kLinkCaption, MB_OK);
        return false;
    };
    TDataBasis *data = nullptr;
    if (!GetDataPointer(handle, data) || !data)
        return fehler("Object not found.\nAbort function");
    TDataBasis *node = nullptr;
    if (!GetGrpAdrDataPointer(subGroupId, node))
        return fehler("Group Address not found.\nAbort function");
    object = dynamic_cast<TEtsObjekt *>(data);
    sub = dynamic_cast<TVumaGrpAdrSub *>(node);
    if (!object || !sub)
        return fehler("Invalid DataPointer");
    return true;
}

// The object is checked for an existing link and for resources, and with inEts is linked in the
// bus tool, before it records the link itself, so the object never holds a link the bus tool
// refused.
bool TDeviceInstanz::LinkToSubGroup(long subGroupId, int handle, bool inEts) {
    LOG_FKT("DeviceInstanz::LinkToSubGroup");
    TEtsObjekt *object = nullptr;
    TVumaGrpAdrSub *sub = nullptr;
    if (!LinkPartner(subGroupId, handle, object, sub, true))
        return false;
    // A second link to the same sub group is refused with a warning.
    if (object->ExistSubGroupId(subGroupId)) {
        MessageBox(MainHandle(), SprText(9065), SprText(9066), MB_ICONWARNING);
        return false;
    }
    TCursorHourGlass hourGlass;
    if (!DeviceRessourceCheckVerbindungen(object, subGroupId, true))
        return false;
    if (inEts && !VerbindeImBusTool(object, sub, subGroupId, -1))
        return false;
    // A further address listens: the object's first one keeps sending.
    TrageLinkEin(object, subGroupId, false);
    return true;
}

// Enters on the object a link the bus tool should hold; silent on failure, and true when the
// object already holds the link.
bool TDeviceInstanz::BusToolLinkNachtragen(long subGroupId, int handle) {
    LOG_FKT("DeviceInstanz::BusToolLinkNachtragen");
    TEtsObjekt *object = nullptr;
    TVumaGrpAdrSub *sub = nullptr;
    if (!LinkPartner(subGroupId, handle, object, sub, false))
        return false;
    if (object->ExistSubGroupId(subGroupId))
        return true;
    // As the bus tool made it: sending only where the object sends on nothing else.
    const bool sendet = object->GetSubGroupLinks().empty();
    if (!VerbindeImBusTool(object, sub, subGroupId, sendet ? 1 : 0))
        return false;
    TrageLinkEin(object, subGroupId, sendet);
    return true;
}

// 0 (no link) and 1 (unlinked) both count as done; only -1 shows the error box.
bool TDeviceInstanz::BusToolUnlinkNachtragen(long subGroupId, long deviceObjectId) {
    LOG_FKT("DeviceInstanz::BusToolUnlinkNachtragen");
    if (UnLinkImBusTool(subGroupId, deviceObjectId) >= 0)
        return true;
    MessageBox(MainHandle(), SprText(9099), SprText(9041), MB_ICONERROR);
    return false;
}

// send==1 passes true as the fourth argument and any other send true as the fifth: send -1 and 0
// give false and true, send 1 gives true and false. Answers -1 and -2 are refusals, any other
// answer success.
bool TDeviceInstanz::VerbindeImBusTool(TEtsObjekt *object, TVumaGrpAdrSub *sub, long subGroupId,
                                       short send) {
    LOG_FKT("DeviceInstanz::VerbindeImBusTool");
    TEts2Cdi *cdi = Cdi();
    const int result = cdi ? cdi->CoLinkObjectToSubGroup(object->GetDeviceObjectId(), subGroupId,
                                                         send, send == 1, send != 1, true)
                           : -1;
    if (result == -1 || result == -2) {
        MessageBox(MainHandle(), SprText(result == -1 ? 9044 : 9067), SprText(9066),
                   MB_ICONWARNING);
        return false;
    }
    // On success the sub group takes the object's type, which KonvertEtsGAId later compares object
    // types against.
    if (sub)
        sub->SetSubAdrTyp(object->GetEtsObjektTyp());
    return true;
}

// The word stays 0 when the tree cannot be read; the link is then written into the record and the
// icon refreshed.
void TDeviceInstanz::TrageLinkEin(TEtsObjekt *object, long subGroupId, bool sendet) {
    LOG_FKT("DeviceInstanz::TrageLinkEin");
    uint16_t word = 0;
    if (TEtsGruppenAdressen *reader = GetGrpAdrOrdner())
        word = reader->GetGrpAddr(static_cast<int32_t>(subGroupId));
    object->AddSubGroupLink(subGroupId, word, sendet);
    SchreibeDatensatz(object);
    KnotenIconErneuern(object);
}

// Answers 1 when unlinked, 0 without a Cdi or when the object has no link to the sub group, and -1
// when the listing or the unlink fails.
int TDeviceInstanz::UnLinkImBusTool(long subGroupId, long deviceObjectId) {
    LOG_FKT("DeviceInstanz::UnLinkImBusTool");
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return 0;
    // A listing that broke off does not say the link is not there: that is a refusal.
    std::vector<DAL_SUB_TO_OBJECT> links;
    if (!DalLinksAufzaehlen(*cdi, deviceObjectId, links))
        return -1;
    for (const DAL_SUB_TO_OBJECT &link : links)
        if (link.subGroupId == subGroupId)
            return cdi->CoUnlinkObjectFromSubGroup(deviceObjectId, subGroupId, true) ? 1 : -1;
    return 0;
}

bool TDeviceInstanz::UnLinkFromSubGroup(long subGroupId, long deviceObjectId) {
    LOG_FKT("DeviceInstanz::UnLinkFromSubGroup");
    const int result = UnLinkImBusTool(subGroupId, deviceObjectId);
    // The object loses the link whatever the bus tool answered; the result only says whether the
    // bus tool agreed or had no link.
    RemoveObjektVerbindung(subGroupId, deviceObjectId);
    return result >= 0;
}

// Unknown device objects are ignored; the icon is refreshed even when the object held no such
// link.
void TDeviceInstanz::RemoveObjektVerbindung(long subGroupId, long deviceObjectId) {
    LOG_FKT("DeviceInstanz::RemoveObjektVerbindung");
    TEtsObjekt *object = GetObjectFromDeviceObjectId(deviceObjectId);
    if (!object)
        return;
    // The record is written again, so that the next data block no longer carries the link.
    if (object->DeleteSubGroupLink(subGroupId))
        SchreibeDatensatz(object);
    KnotenIconErneuern(object);
}

int TDeviceInstanz::UnLinkAllSubGroups(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::UnLinkAllSubGroups");
    auto *bus = dynamic_cast<TEtsObjekt *>(object);
    if (!bus)
        return 0;
    // A copy, since each UnLinkFromSubGroup takes the link off the object's own list while the
    // loop runs.
    const std::vector<TObjektBasis::RecGrpAdrId> links = bus->GetSubGroupLinks();
    const long deviceObjectId = bus->GetDeviceObjectId();
    // The first, sending link goes last: no other is made the sending one on its way out.
    for (auto link = links.rbegin(); link != links.rend(); ++link)
        if (!UnLinkFromSubGroup(link->SubGroupId, deviceObjectId))
            return 0;
    return 1;
}

// Throws for anything that is not a bus object; otherwise 1 when it holds at least one link.
int TDeviceInstanz::CheckObjectVerbunden(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::CheckObjectVerbunden");
    const auto *bus = dynamic_cast<const TEtsObjekt *>(object);
    if (!bus)
        throw Exception("TDeviceInstanz::CheckObjectVerbunden : Object not exist");
    return bus->GetSubGroupLinks().empty() ? 0 : 1;
}

namespace {
// First match in map order; both the type tag and the cast must agree.
template <class F> TEtsObjekt *FindBusObject(const TObjektMap &objects, F match) {
    for (const auto &[handle, object] : objects)
        if (object->GetTyp() == TEtsObjekt::Typ)
            if (auto *bus = dynamic_cast<TEtsObjekt *>(object.get()); bus && match(*bus))
                return bus;
    return nullptr;
}
} // namespace

TEtsObjekt *TDeviceInstanz::GetObjectFromDeviceObjectId(long deviceObjectId) const {
    LOG_FKT("DeviceInstanz::GetObjectFromDeviceObjectId");
    return FindBusObject(FObjekte, [deviceObjectId](const TEtsObjekt &o) {
        return o.GetDeviceObjectId() == deviceObjectId;
    });
}

TEtsObjekt *TDeviceInstanz::GetObjectFromObjectNr(long objectNumber) const {
    LOG_FKT("DeviceInstanz::GetObjectFromObjectNr");
    return FindBusObject(FObjekte, [objectNumber](const TEtsObjekt &o) {
        return o.GetObjectNumber() == objectNumber;
    });
}

// Null unless the id names a sub object, so middle ids give no address text or number.
TEtsGruppenAdressen *TDeviceInstanz::SubGroupReader(long subGroupId) {
    LOG_FKT("DeviceInstanz::SubGroupReader");
    TDataBasis *node = nullptr;
    if (!GetGrpAdrDataPointer(subGroupId, node) || node->GetTyp() != TVumaGrpAdrSub::Typ)
        return nullptr;
    return FGruppenAdressen.get();
}

bool TDeviceInstanz::GetGrpAdrNr(long subGroupId, AnsiString &text) {
    LOG_FKT("DeviceInstanz::GetGrpAdrNr");
    TEtsGruppenAdressen *reader = SubGroupReader(subGroupId);
    if (!reader)
        return false;
    text = reader->GrpAddrString(static_cast<int32_t>(subGroupId));
    return true;
}

bool TDeviceInstanz::GetGrpAdrNrAsZahl(long subGroupId, int &value) {
    LOG_FKT("DeviceInstanz::GetGrpAdrNrAsZahl");
    TEtsGruppenAdressen *reader = SubGroupReader(subGroupId);
    if (!reader)
        return false;
    value = reader->GetGrpAddr(static_cast<int32_t>(subGroupId));
    return true;
}

// Keins succeeds without the bus tool. An unknown kind or a missing Cdi leaves outcome 0 and shows
// a box; a setter's answer other than 0 or 1 fails silently.
bool TDeviceInstanz::ChangeObjektFlag(const RObjektFlag &request) {
    LOG_FKT("DeviceInstanz::ChangeObjektFlag");
    int outcome = 0;
    if (request.Kind == RObjektFlag::Keins) {
        outcome = 1;
    } else if (const TFlagArt *art = FlagArt(request.Kind)) {
        TEts2Cdi *cdi = Cdi();
        outcome = cdi ? (cdi->*art->Flag.Setzen)(request.DeviceObjectId, request.Value != 0) : 0;
    }
    if (outcome == 1)
        return true;
    if (outcome == 0)
        MessageBox(MainHandle(), "Setting flag: " + std::to_string(request.Kind),
                   "Error: TDeviceInstanz::ChangeObjektFlag", MB_ICONWARNING);
    return false;
}

// Reads the device object's record and compares one flag to the requested value. Every read result
// other than DAL_OK, and an unknown kind, shows a box and throws.
bool TDeviceInstanz::CheckObjektFlag(const RObjektFlag &request) {
    LOG_FKT("DeviceInstanz::CheckObjektFlag");
    TEts2Cdi *cdi = Cdi();
    DAL_DEVICE_OBJECT record{};
    record.size = sizeof(record);
    const int result =
        cdi ? cdi->DalGetDeviceObjectData(DAL_BY_ID, request.DeviceObjectId, FDeviceId, &record)
            : DAL_ERR;
    switch (result) {
    case DAL_OK: {
        const TFlagArt *art = FlagArt(request.Kind);
        if (!art) {
            const AnsiString text = "unknown flag: " + std::to_string(request.Kind);
            FlagFehler(MainHandle(), text, text);
        }
        return art->Flag.Wert(record) == request.Value;
    }
    case DAL_END:
        FlagFehler(MainHandle(), "DAL_END: DalGetDeviceObjectData",
                   "Error DAL_END at DalGetDeviceObjectData");
    case DAL_ERR:
        FlagFehler(MainHandle(), "DAL_ERR: DalGetDeviceObjectData",
                   "Error DALE_ERR at DalGetDeviceObjectData");
    default:
        FlagFehler(MainHandle(), "unknown return value",
                   "Error unknown value at DalGetDeviceObjectData");
    }
}

bool TDeviceInstanz::OpenDlgGrpAdrToObject(TDataBasis *data) {
    LOG_FKT("DeviceInstanz::OpenDlgGrpAdrToObject");
    auto *object = dynamic_cast<TEtsObjekt *>(data);
    if (!object) {
        MessageBox(MainHandle(), "Invalid DataPointer",
                   "Error: TDeviceInstanz::OpenDlgGrpAdrToObject", MB_OK);
        return false;
    }
    // links is edited by the dialog; alt keeps the old list, and after the loop below holds only
    // the links the user deselected.
    std::vector<TObjektBasis::RecGrpAdrId> links = object->GetSubGroupLinks();
    std::vector<TObjektBasis::RecGrpAdrId> alt = links;

    TCursorHourGlass hourGlass;
    // A tree that cannot be read leaves the dialog empty; it opens all the same, so that the
    // user sees that there is nothing to choose.
    TEtsGruppenAdressen *reader = GetGrpAdrOrdner();
    std::list<int> melder;
    GetGrpAdrUsedFromMelder(melder);
    std::list<int> benutzt;
    GetAllUsedGAIds(benutzt);
    auto enthalten = [](const std::list<int> &ids, long id) {
        return std::find(ids.begin(), ids.end(), static_cast<int>(id)) != ids.end();
    };
    // An object that takes one address is offered those no object uses; others are offered all not
    // listed as used by a Melder. Its own links are offered in both cases.
    const bool eine = object->GetNumberSelectableGrpAdr() == 1;
    std::map<long, TVumaGrpAdrSub *> angebot;
    for (const auto &[id, node] : FMidSubGroups)
        if (auto *sub = dynamic_cast<TVumaGrpAdrSub *>(node.get())) {
            const bool frei = eine ? !enthalten(benutzt, id) : !enthalten(melder, id);
            if (frei || object->ExistSubGroupId(id))
                angebot.emplace(id, sub);
        }
    TDeviceDialoge *dialoge = FMain ? FMain->GetDeviceDialoge() : nullptr;
    // The hourglass is released before the modal dialog opens.
    hourGlass.Release();
    if (!dialoge)
        return false;
    // Any answer but 1 (a cancel) changes nothing and still counts as success.
    if (dialoge->SelGrpAddr(this, FMain->GetGrpAdrLevels(), object, links, angebot, reader) != 1)
        return true;

    // Each chosen link is struck from alt, and new ones are linked in the bus tool; a failure
    // stops here, keeping the links made so far and doing no unlinks.
    for (const TObjektBasis::RecGrpAdrId &link : links) {
        const auto it = std::find_if(
            alt.begin(), alt.end(), [&](const auto &a) { return a.SubGroupId == link.SubGroupId; });
        if (it != alt.end())
            alt.erase(it);
        if (!object->ExistSubGroupId(link.SubGroupId) &&
            !LinkToSubGroup(link.SubGroupId, object->GetHandle(), true))
            return false;
    }
    // Without the tree the dialog could show none of the object's links: none of them was
    // deselected, and an OK must not drop them.
    if (!reader)
        alt.clear();
    // An unlink that answers false has taken the link off the object and written its record
    // all the same (RemoveObjektVerbindung): the bus tool refused the unlink or the next link's
    // sending, and its box said so.
    for (const TObjektBasis::RecGrpAdrId &link : alt)
        if (UnLinkFromSubGroup(link.SubGroupId, object->GetDeviceObjectId())) {
            object->DeleteSubGroupLink(link.SubGroupId);
            SchreibeDatensatz(object);
        }
    // Posted only after an OK, so the windows rename their tree nodes once all links are changed.
    AzMsg::Post(MainHandle(), AzMsg::UpdateTreeNames{});
    return true;
}
