// The device's copy of the project's group-address tree: one object per main, middle and sub
// group, new group addresses, proposals, the words' texts and the look-ups by word.
#include "deviceinstance/TDeviceInstanz.h"

#include "deviceinstance/TFormMainDienste.h"
#include "deviceinstance/TGrpAddrText.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/busobjects/TGrpAdrOrdner.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/GroupAddressText.h"
#include "platform/bustool/RecordText.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/bustool/TEtsGruppenAdressen.h"
#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/win/CursorHourGlass.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <type_traits>

namespace {
// Upper bound for proposed words: GetNextHighestAndFreeGrpAdr proposes one above the highest known
// word only while that word is below 0x7FFF, so a proposal never sets the top bit that
// CreateGrpAddr rejects.
constexpr uint16_t kHoechsteAdresse = 0x7FFF;
constexpr uint16_t kFreiBis = 4095; // searched for a free word once the highest is taken
} // namespace

// Without a main form three levels are assumed; with one, only a level count of exactly 3 gives
// true, so 2 and any other value give the two-level format.
bool TDeviceInstanz::ThreeLevel() const {
    LOG_FKT("DeviceInstanz::ThreeLevel");
    return !FMain || FMain->GetGrpAdrLevels() == 3;
}

// The short is taken as uint16_t before formatting, so a negative word such as -1 is formatted as
// 0xFFFF rather than as a negative number.
AnsiString TDeviceInstanz::GetGroupAddressString(short word, bool threeLevel) {
    LOG_FKT("DeviceInstanz::GetGroupAddressString");
    return GroupAddressText(static_cast<uint16_t>(word), threeLevel);
}

// An answer of -1 selects text 9044 and any other answer text 9067; the name and the address, in
// the current level format, follow on their own lines.
AnsiString TDeviceInstanz::LinkVerweigertText(int antwort, const AnsiString &name, short word) {
    LOG_FKT("DeviceInstanz::LinkVerweigertText");
    return SprText(antwort == -1 ? 9044 : 9067) + "\n" + SprText(9135) + ": " + name + "\n" +
           GetGroupAddressString(word, ThreeLevel());
}

// Does nothing without a main form; otherwise every project window drops its group-address nodes,
// which GetGrpAdrFromServer needs before the maps that own the node data are cleared.
void TDeviceInstanz::GrpAdrKnotenEntfernen() {
    LOG_FKT("DeviceInstanz::GrpAdrKnotenEntfernen");
    if (FMain)
        for (TFormVerwDienste *verw : FMain->GetFormVerwList())
            verw->DeleteGrpAdr();
}

// Each window gets the folder and both maps to build its nodes from; the folder pointer can still
// be null when no read has ever succeeded.
void TDeviceInstanz::GrpAdrKnotenAufbauen() {
    LOG_FKT("DeviceInstanz::GrpAdrKnotenAufbauen");
    if (FMain)
        for (TFormVerwDienste *verw : FMain->GetFormVerwList())
            verw->InitGrpAdr(MainHandle(), FGrpAdrOrdner.get(), FMainGroups, FMidSubGroups);
}

// Rereads the whole tree from the bus tool into the reader, which is kept between calls and
// created only once, then rebuilds both maps from it; without a Cdi nothing changes and false is
// returned.
bool TDeviceInstanz::GetGrpAdrFromServer() {
    LOG_FKT("DeviceInstanz::GetGrpAdrFromServer");
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return false;
    if (!FGruppenAdressen)
        FGruppenAdressen = std::make_unique<TEtsGruppenAdressen>(cdi, FDeviceId);
    // The level count is set before Einlesen so that the read uses the format currently chosen in
    // the main form.
    FGruppenAdressen->ThreeLevel = ThreeLevel();
    const bool gelesen = FGruppenAdressen->Einlesen(FDeviceId);

    // Project windows hold nodes of the group objects: they let go of them before the objects
    // go and get the new ones afterwards.
    const bool knoten = !FMainGroups.empty() || !FMidSubGroups.empty();
    // knoten is taken before the maps are cleared, because afterwards it would always be false;
    // windows that never had nodes are left alone on both sides of the rebuild.
    if (knoten)
        GrpAdrKnotenEntfernen();
    FMainGroups.clear();
    FMidSubGroups.clear();
    // Cleared here so that a failed read leaves no claim that middle and sub objects exist; on
    // success it is set again after MakeMidSubAdrGrp.
    FGroupsBuilt = false;
    if (gelesen) {
        // The maps were just cleared, so each main group the reader yields gets a fresh object; a
        // repeated id keeps the first object because emplace does not overwrite.
        for (TEtsMainGroup *main = FGruppenAdressen->GetMainGroupFirst(); main;
             main = FGruppenAdressen->GetMainGroupNext())
            FMainGroups.emplace(
                main->GetGroupId(),
                std::make_unique<TVumaGrpAdrMain>(MainHandle(), 0, 0, main->GetName(), 1, main));
        // Middle and sub objects are made only after all main objects exist, since
        // MakeMidSubAdrGrp walks FMainGroups to find them.
        MakeMidSubAdrGrp();
        FGroupsBuilt = true;
        // The folder is made once and kept across rereads, so windows keep the same root; its
        // position id is fixed at 100.
        if (!FGrpAdrOrdner) {
            FGrpAdrOrdner = std::make_unique<TGrpAdrOrdner>(MainHandle(), 0, 0, SprText(9141), 1);
            FGrpAdrOrdner->SetPosId(100);
        }
    }
    // Nodes are rebuilt even after a failed read, then from empty maps, so windows show no stale
    // groups.
    if (knoten)
        GrpAdrKnotenAufbauen();
    if (!gelesen)
        FGruppenAdressen.reset(); // an empty tree is no tree: the next use reads again
    return gelesen;
}

// Lazy entry point: the first call reads from the server; a later call only builds middle and sub
// objects if that has not happened yet. Null only when there is no reader and a read fails.
TEtsGruppenAdressen *TDeviceInstanz::GetGrpAdrOrdner() {
    LOG_FKT("DeviceInstanz::GetGrpAdrOrdner");
    if (!FGruppenAdressen && !GetGrpAdrFromServer())
        return nullptr;
    if (!FGroupsBuilt) {
        MakeMidSubAdrGrp();
        FGroupsBuilt = true;
    }
    return FGruppenAdressen.get();
}

TGrpAdrOrdner *TDeviceInstanz::GetGrpAdrFolder() const {
    LOG_FKT("DeviceInstanz::GetGrpAdrFolder");
    return FGrpAdrOrdner.get();
}

// Two passes over the reader: first every middle group under each main object, then every sub
// group under each gathered middle. try_emplace keeps any object already held under an id (for
// instance one EnterGrpAdr made), so existing nodes stay valid. Middle and sub objects share one
// map keyed by group id.
void TDeviceInstanz::MakeMidSubAdrGrp() {
    LOG_FKT("DeviceInstanz::MakeMidSubAdrGrp");
    if (!FGruppenAdressen)
        return;
    std::vector<TVumaGrpAdrMiddle *> middles;
    for (auto &[id, object] : FMainGroups) {
        auto *main = dynamic_cast<TVumaGrpAdrMain *>(object.get());
        // Entries that are not main objects, or carry no bus-tool group, are skipped rather than
        // walked.
        if (!main || !main->GetGroup())
            continue;
        for (TEtsMiddleGroup *middle = FGruppenAdressen->GetMiddleGroupFirst(main->GetGroup());
             middle; middle = FGruppenAdressen->GetMiddleGroupNext(main->GetGroup())) {
            auto [it, neu] = FMidSubGroups.try_emplace(middle->GetGroupId());
            if (neu)
                it->second = std::make_unique<TVumaGrpAdrMiddle>(MainHandle(), 0, 0,
                                                                 middle->GetName(), 1, middle);
            // Only entries that really are middle objects are gathered; an id already held by
            // another kind of object contributes no sub groups.
            if (auto *object = dynamic_cast<TVumaGrpAdrMiddle *>(it->second.get()))
                middles.push_back(object);
        }
    }
    // The sub pass starts only after every middle group is gathered, so the middle walk and the
    // sub walk are not mixed.
    for (TVumaGrpAdrMiddle *middle : middles)
        for (TEtsSubGroup *sub = FGruppenAdressen->GetSubGroupFirst(middle->GetGroup()); sub;
             sub = FGruppenAdressen->GetSubGroupNext(middle->GetGroup())) {
            auto [it, neu] = FMidSubGroups.try_emplace(sub->GetGroupId());
            if (neu)
                it->second =
                    std::make_unique<TVumaGrpAdrSub>(MainHandle(), 0, 0, sub->GetName(), 1, sub);
        }
}

// Makes sure objects exist for the sub group and its middle and main group, and records in eintrag
// which were new. A null sub group, or one without a middle or main group, leaves eintrag empty
// and returns false.
bool TDeviceInstanz::EnterGrpAdr(TEtsSubGroup *subGroup, TGrpAdrEintrag &eintrag) {
    LOG_FKT("DeviceInstanz::EnterGrpAdr");
    eintrag = {};
    TEtsMiddleGroup *middleGroup = subGroup ? subGroup->GetMiddleGroup() : nullptr;
    TEtsMainGroup *mainGroup = middleGroup ? middleGroup->GetMainGroup() : nullptr;
    if (!mainGroup)
        return false;
    // Each level: the object held under the group's id, or a new one of the group.
    auto enter = [this](TObjektMap &map, auto *group, auto tag, bool &made) {
        using T = typename decltype(tag)::type;
        auto [it, inserted] = map.try_emplace(group->GetGroupId());
        if (inserted)
            it->second = std::make_unique<T>(MainHandle(), 0, 0, group->GetName(), 1, group);
        made = inserted;
        return dynamic_cast<T *>(it->second.get());
    };
    eintrag.Main =
        enter(FMainGroups, mainGroup, std::type_identity<TVumaGrpAdrMain>{}, eintrag.NeuMain);
    eintrag.Middle = enter(FMidSubGroups, middleGroup, std::type_identity<TVumaGrpAdrMiddle>{},
                           eintrag.NeuMiddle);
    eintrag.Sub =
        enter(FMidSubGroups, subGroup, std::type_identity<TVumaGrpAdrSub>{}, eintrag.NeuSub);
    // False when any level's id holds another kind of object; objects inserted on the way stay in
    // the maps, with their New flags set.
    return eintrag.Main && eintrag.Middle && eintrag.Sub;
}

// Creates the address in the bus tool, then the three objects and their nodes through FMain in one
// call, and returns the sub object.
TVumaGrpAdrSub *TDeviceInstanz::CreateGrpAddr(short a, short b, short c, const AnsiString &name) {
    LOG_FKT("DeviceInstanz::CreateGrpAddr");
    // A set top bit in any part (a negative short) is refused before anything is read;
    // GetGrpAdrOrdner also loads the tree when it is missing.
    if ((a | b | c) & 0x8000 || !GetGrpAdrOrdner())
        return nullptr;
    TEtsSubGroup *subGroup = nullptr;
    if (!FGruppenAdressen->CreateGroupAddress(subGroup, a, b, c, name) || !subGroup)
        return nullptr;
    const int32_t id = subGroup->GetGroupId();
    if (InsertGrpAddr(subGroup->GetGrpAddr(), subGroup)) {
        const auto it = FMidSubGroups.find(id);
        if (it != FMidSubGroups.end())
            if (auto *sub = dynamic_cast<TVumaGrpAdrSub *>(it->second.get()))
                return sub;
    }
    // Reached when the bus tool made the address but it could not be entered here; the address
    // then exists in the bus tool without an object.
    MessageBox(MainHandle(), "Gruppenadresse nicht erstellt, neu starten",
               "FEHLER: TDeviceInstanz::CreateGrpAddr", MB_OK);
    return nullptr;
}

// Creates the address, builds its nodes one by one, links the object to it and writes the object's
// record, then has the windows refresh.
void TDeviceInstanz::CreateGrpAdr(TObjektBasis *object, short a, short b, short c,
                                  const AnsiString &name) {
    LOG_FKT("DeviceInstanz::CreateGrpAdr");
    TEtsSubGroup *subGroup = nullptr;
    if (!GetGrpAdrOrdner() || !FGruppenAdressen->CreateGroupAddress(subGroup, a, b, c, name) ||
        !subGroup) {
        // The user asked for the link: a failure must not pass as done. The address is shown
        // as the dialogs write it.
        const AnsiString adresse = TGrpAddrText::SearchText(a, b, c, ThreeLevel());
        // snprintf cuts the formatted text at 255 characters, so a long text still fits the
        // buffer.
        char text[256];
        std::snprintf(text, sizeof(text), SprText(9140).c_str(), adresse.c_str());
        MessageBox(MainHandle(), text, SprText(9066), MB_ICONWARNING);
        return;
    }
    const int32_t id = subGroup->GetGroupId();
    // Without an object the address and its nodes are still made; only the link and the refresh
    // are left out.
    if (!InsertGrpAdr(subGroup->GetGrpAddr(), subGroup) || !object)
        return;
    const auto it = FMidSubGroups.find(id);
    if (it == FMidSubGroups.end() || !dynamic_cast<TVumaGrpAdrSub *>(it->second.get()))
        return;
    // An object already linked to the id skips the link but is still written and refreshed;
    // LinkToSubGroup with true also links in the bus tool.
    if (!object->ExistSubGroupId(id) && !LinkToSubGroup(id, object->GetHandle(), true))
        return;
    SchreibeDatensatz(object);
    AzMsg::Post(MainHandle(), AzMsg::AbgleichFormVerw{0, 0});
    AzMsg::Post(MainHandle(), AzMsg::AktualisiereAnsicht{2, 3});
    if (FVerw)
        FVerw->UpdateTreeNamesAndIcon();
}

// Builds the nodes for whatever EnterGrpAdr reports as new: a new main group goes under the
// folder, a middle group only in three-level mode, and the sub group under its middle group or,
// with two levels, straight under its main group.
bool TDeviceInstanz::InsertGrpAdr(uint16_t, TEtsSubGroup *subGroup) {
    LOG_FKT("DeviceInstanz::InsertGrpAdr");
    TGrpAdrEintrag e;
    if (!EnterGrpAdr(subGroup, e))
        return false;
    // Nodes for what is new; the middle level shows only with three levels.
    if (e.NeuMain) {
        // The main form's folder must exist before the first main node can be hung under it.
        if (!FMain || !FMain->GetGrpAdrOrdner()) {
            MessageBox(MainHandle(), "Gruppenadress-Ordner existiert nicht.",
                       "FEHLER: TDeviceInstanz::InsertGrpAdr", MB_OK);
            return false;
        }
        if (!FMain->MakeNode(e.Main, FGrpAdrOrdner.get()))
            return false;
    }
    const bool three = ThreeLevel();
    if (three && e.NeuMiddle && !FMain->MakeNode(e.Middle, e.Main))
        return false;
    if (e.NeuSub && !FMain->MakeNode(e.Sub, three ? static_cast<TDataBasis *>(e.Middle) : e.Main))
        return false;
    return true;
}

// Enters the objects, then leaves all node building to the main form in one call; without a main
// form only the map entries are made and true is still returned.
bool TDeviceInstanz::InsertGrpAddr(uint16_t, TEtsSubGroup *subGroup) {
    LOG_FKT("DeviceInstanz::InsertGrpAddr");
    TGrpAdrEintrag e;
    if (!EnterGrpAdr(subGroup, e))
        return false;
    if (FMain)
        FMain->CreateGroupAddressNodes(e.Main, e.Middle, e.Sub);
    return true;
}

// Finds the bus-tool groups holding a word by walking the reader's tree, not the maps; the out
// pointers are cleared first, so a miss leaves all three null, and the first match wins.
bool TDeviceInstanz::InsertGrpAdr(short word, TEtsMainGroup *&main, TEtsMiddleGroup *&middle,
                                  TEtsSubGroup *&sub) {
    LOG_FKT("DeviceInstanz::InsertGrpAdr");
    main = nullptr;
    middle = nullptr;
    sub = nullptr;
    TEtsGruppenAdressen *reader = GetGrpAdrOrdner();
    if (!reader)
        return false;
    // The word is compared whole: split into 4/3/8 it would miss every sub group of a
    // two-level project above number 255.
    const auto gesucht = static_cast<uint16_t>(word);
    for (TEtsMainGroup *m = reader->GetMainGroupFirst(); m; m = reader->GetMainGroupNext())
        for (TEtsMiddleGroup *mi = reader->GetMiddleGroupFirst(m); mi;
             mi = reader->GetMiddleGroupNext(m))
            for (TEtsSubGroup *s = reader->GetSubGroupFirst(mi); s; s = reader->GetSubGroupNext(mi))
                if (s->GetGrpAddr() == gesucht) {
                    main = m;
                    middle = mi;
                    sub = s;
                    return true;
                }
    return false;
}

// id stays 0 when the word is not found or the reader throws a std::exception.
bool TDeviceInstanz::GetGaIdFromGaWord(short word, int &id) {
    LOG_FKT("DeviceInstanz::GetGaIdFromGaWord");
    id = 0;
    try {
        TEtsMainGroup *main = nullptr;
        TEtsMiddleGroup *middle = nullptr;
        TEtsSubGroup *sub = nullptr;
        if (!InsertGrpAdr(word, main, middle, sub))
            return false;
        id = sub->GetGroupId();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Proposes a word for a new address: one above the highest word of any sub object, or word 1 when
// there is none. Example: subs on 1, 2 and 7 give 8. Once 0x7FFF is taken, the lowest gap from 1
// to 4095 is given, and an empty string when all of these are taken.
AnsiString TDeviceInstanz::GetNextHighestAndFreeGrpAdr(bool &threeLevel) {
    LOG_FKT("DeviceInstanz::GetNextHighestAndFreeGrpAdr");
    // Called for its side effect: it loads the tree and builds the sub objects whose words are
    // gathered below.
    GetGrpAdrOrdner();
    threeLevel = ThreeLevel();
    std::set<uint16_t> words;
    for (const auto &[id, object] : FMidSubGroups)
        if (const auto *sub = dynamic_cast<const TVumaGrpAdrSub *>(object.get()))
            words.insert(sub->GetGrpAddr());
    auto text = [&](uint16_t word) {
        return GetGroupAddressString(static_cast<short>(word), threeLevel);
    };
    if (words.empty())
        return text(1);
    const uint16_t highest = *words.rbegin();
    if (highest < kHoechsteAdresse)
        return text(static_cast<uint16_t>(highest + 1));
    for (uint16_t word = 1; word <= kFreiBis; ++word)
        if (!words.count(word))
            return text(word);
    return {};
}

// Checks that the word's sub group suits an object type. Every sub object with the word sets id,
// so the last match wins. A sub type of -1 accepts any object type; otherwise objectType must be
// the sub type plus one (type 2 needs 3). A mismatch fills message and returns false at once, with
// id already set to that sub.
bool TDeviceInstanz::KonvertEtsGAId(int &id, short word, AnsiString &message, int objectType) {
    LOG_FKT("DeviceInstanz::KonvertEtsGAId");
    GetGrpAdrOrdner();
    const auto gesucht = static_cast<uint16_t>(word);
    bool gefunden = false;
    for (const auto &[key, object] : FMidSubGroups) {
        const auto *sub = dynamic_cast<const TVumaGrpAdrSub *>(object.get());
        if (!sub || sub->GetGrpAddr() != gesucht)
            continue;
        const int t = sub->GetSubAdrTyp();
        id = sub->GetGroupId();
        if (objectType != t + 1 && t != -1) {
            message = SprText(9132) + " " + GetGroupAddressString(word, ThreeLevel()) + " " +
                      SprText(9213);
            return false;
        }
        gefunden = true;
    }
    return gefunden;
}

// Appends to ids without clearing it; a sub group linked by several objects appears once per link.
void TDeviceInstanz::GetAllUsedGAIds(std::list<int> &ids) {
    LOG_FKT("DeviceInstanz::GetAllUsedGAIds");
    for (const auto &[handle, object] : FObjekte)
        if (object->GetTyp() == TEtsObjekt::Typ)
            if (const auto *bus = dynamic_cast<const TObjektBasis *>(object.get()))
                for (const TObjektBasis::RecGrpAdrId &link : bus->GetSubGroupLinks())
                    ids.push_back(static_cast<int>(link.SubGroupId));
}

// Fills one row per device object linked to the sub group; always answers 1, also when nothing
// could be read.
int TDeviceInstanz::GetObjektDataFromSubGroup(TVumaGrpAdrSub *subGroup,
                                              std::list<TSubGroupObjekt> &rows) {
    LOG_FKT("DeviceInstanz::GetObjektDataFromSubGroup");
    TEts2Cdi *cdi = Cdi();
    if (!cdi || !subGroup)
        return 1;
    std::vector<long> objekte;
    DAL_SUB_TO_OBJECT link{};
    link.size = sizeof(link);
    // The link ids are gathered first, and each object's records are read only once the
    // enumeration is over.
    for (int mode = DAL_FIRST;
         cdi->DalGetSubgroupToObjectData(mode, -1, subGroup->GetGroupId(), -1, &link) == DAL_OK;
         mode = DAL_NEXT)
        objekte.push_back(link.deviceObjectId);
    const bool three = ThreeLevel();
    for (const long objectId : objekte) {
        DAL_DEVICE_OBJECT object{};
        object.size = sizeof(object);
        // An object whose record cannot be read gives no row; missing communication-object or
        // device data only leaves those fields empty.
        if (cdi->DalGetDeviceObjectData(DAL_BY_ID, objectId, -1, &object) != DAL_OK)
            continue;
        TSubGroupObjekt row;
        row.Kommunikation = object.commFlag != 0;
        row.Lesen = object.readFlag != 0;
        row.Schreiben = object.writeFlag != 0;
        row.Uebertragen = object.transFlag != 0;
        row.Aktualisieren = object.updateFlag != 0;
        row.Nummer = object.number;
        // The address text comes from the three-level or the two-level field, as the current
        // setting says.
        row.GrpAdr = GetRecordText(three ? object.groupAddress3 : object.groupAddress2);
        row.PhysAdr = GetPhysAdr(object.deviceId);
        row.TypText = ObjektTypText(object.type);
        DAL_COMM_OBJECT comm{};
        comm.size = sizeof(comm);
        if (cdi->DalGetCommunicationObjectData(DAL_BY_ID, object.commObjectId, -1, -1, &comm) ==
            DAL_OK) {
            row.ObjektName = GetRecordText(comm.name);
            row.Funktion = GetRecordText(comm.function);
        }
        DAL_DEVICE device{};
        device.size = sizeof(device);
        if (cdi->DalGetDeviceData(DAL_BY_ID, object.deviceId, -1, -1, -1, -1, &device) == DAL_OK) {
            row.ProduktText = GetRecordText(device.productText);
            row.GeraeteName = GetRecordText(device.name);
        }
        rows.push_back(std::move(row));
    }
    return 1;
}

// False when the handle names no object; otherwise the object's own answer to flag value 1 or 0.
bool TDeviceInstanz::SetObjFktToData(int handle, bool value) {
    LOG_FKT("DeviceInstanz::SetObjFktToData");
    TDataBasis *object = nullptr;
    if (!GetDataPointer(handle, object))
        return false;
    return object->SetObjFkt(value ? 1 : 0);
}

// Makes a link the sending one, or clears its send flag. The link must exist: it is read first,
// and without it nothing is changed.
bool TDeviceInstanz::GrpAdrSendend(long objectId, long subGroupId, bool sending) {
    LOG_FKT("DeviceInstanz::GrpAdrSendend");
    TCursorHourGlass hourGlass;
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return false;
    // One read: a database that keeps failing must not hold the editor in a loop.
    DAL_SUB_TO_OBJECT link{};
    link.size = sizeof(link);
    if (cdi->DalGetSubgroupToObjectData(DAL_FIRST, -1, subGroupId, objectId, &link) != DAL_OK)
        return false;
    if (sending) {
        // Sending is set by unlinking and linking again with send value 1.
        if (!cdi->CoUnlinkObjectFromSubGroup(objectId, subGroupId, true)) {
            MessageBox(MainHandle(), "Unlink geht nicht", "Fehler", MB_OK);
            return false;
        }
        const int result = cdi->CoLinkObjectToSubGroup(objectId, subGroupId, 1, false, true, true);
        if (result == -1 || result == -2) {
            MessageBox(MainHandle(), SprText(result == -1 ? 9044 : 9067), SprText(9066),
                       MB_ICONWARNING);
            // The link is given back as it was; where the bus tool refuses that too, the object
            // lets go of it as well: it keeps no link the bus tool does not hold.
            const int zurueck = cdi->CoLinkObjectToSubGroup(
                objectId, subGroupId, link.sendFlag >= 1 ? 1 : 0, false, true, true);
            if (zurueck == -1 || zurueck == -2)
                RemoveObjektVerbindung(subGroupId, objectId);
            return false;
        }
        // The object's first link is the one it sends on: in memory and in the block at once,
        // as the next load would have it.
        TEtsObjekt *object = GetObjectFromDeviceObjectId(objectId);
        if (object && object->ExistSubGroupId(subGroupId))
            TrageLinkEin(object, subGroupId, true);
        return true;
    }
    // The SQL call answers 1 for success; 0 shows a box, and any other answer returns false
    // without one.
    switch (cdi->SqlSetSubGroupToObjectSendFlag(link.linkId, false)) {
    case 1:
        return true;
    case 0:
        MessageBox(MainHandle(), "SubGroupId " + std::to_string(subGroupId),
                   "Error: TDeviceInstanz::GrpAdrSendend", MB_ICONWARNING);
        return false;
    default:
        return false;
    }
}
