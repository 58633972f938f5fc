/*
 * Snapshots a device's state in the bus tool through TEts2Cdi and writes it back. Lesen fills
 * FParameter, FFlags, FLinks and FGruppen through the private readers Parameter, Flags, Links and
 * Gruppenadressen. GleicherStand compares two snapshots member by member. Zurueck reads the
 * present state with the same readers and writes only what differs from the kept one.
 * NeueGruppenadressen reads the sub groups again and compares their ids against FGruppen, so Lesen
 * must run first for any of the others to mean something.
 */
#include "shell/TBusToolStand.h"

#include "platform/bustool/DalAufzaehlen.h"
#include "platform/bustool/GroupAddressText.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/bustool/TEtsDeviceParam.h"
#include "platform/bustool/TEtsGruppenAdressen.h"
#include "platform/log/Log.h"

TBusToolStand::TBusToolStand(TEts2Cdi &cdi, long deviceId) : FCdi(cdi), FDeviceId(deviceId) {
    LOG_FKT("TBusToolStand::TBusToolStand");
}

bool TBusToolStand::Lesen(bool mitGruppen) {
    LOG_FKT("TBusToolStand::Lesen");
    // Links are read only for the objects Flags found, and FLinks[objekt] makes the entry before
    // the read, so FLinks gets one entry per device object; a failure midway leaves the members
    // partly filled.
    if (!Parameter(FParameter) || !Flags(FFlags))
        return false;
    for (const auto &[objekt, flags] : FFlags)
        if (!Links(objekt, FLinks[objekt]))
            return false;
    if (!mitGruppen)
        return true;
    std::vector<std::pair<int32_t, AnsiString>> gruppen;
    if (!Gruppenadressen(gruppen))
        return false;
    // Only the ids are kept; NeueGruppenadressen builds the texts again from its own read.
    for (const auto &[id, text] : gruppen)
        FGruppen.insert(id);
    return true;
}

bool TBusToolStand::GleicherStand(const TBusToolStand &vorher) const {
    LOG_FKT("TBusToolStand::GleicherStand");
    // FGruppen takes no part: an address the command made does not count as a changed state.
    return FDeviceId == vorher.FDeviceId && FParameter == vorher.FParameter &&
           FFlags == vorher.FFlags && FLinks == vorher.FLinks;
}

// Every parameter that differs (all of them when the present ones cannot be read), every flag
// that differs (likewise), then the links of every object whose links differ, in their former
// order and with their former send flags. False when the bus tool refused any of it.
bool TBusToolStand::Zurueck() {
    LOG_FKT("TBusToolStand::Zurueck");
    bool ok = true;
    std::map<int32_t, int32_t> jetzt;
    {
        std::vector<std::pair<int32_t, int32_t>> gelesen;
        if (Parameter(gelesen))
            jetzt.insert(gelesen.begin(), gelesen.end());
    }
    // Parameter ids are narrowed to int16_t for the write.
    TEtsDeviceParam param(&FCdi, static_cast<int32_t>(FDeviceId));
    for (const auto &[id, wert] : FParameter) {
        const auto it = jetzt.find(id);
        // The write comes before "&& ok", so it is still made after an earlier refusal: with ok
        // already false, every remaining differing parameter is still sent.
        if (it == jetzt.end() || it->second != wert)
            ok = param.SetDeviceParamData(static_cast<int16_t>(id), wert) ==
                     TEtsDeviceParam::kDone &&
                 ok;
    }
    std::map<long, TFlags> flagsJetzt;
    // The result is ignored: a failed read leaves flagsJetzt empty, and every kept flag of every
    // object is then written.
    Flags(flagsJetzt);
    for (const auto &[objekt, vorher] : FFlags) {
        const auto it = flagsJetzt.find(objekt);
        for (size_t i = 0; i < vorher.size(); ++i) {
            // One index selects both the kept value and its entry in kDalObjektFlags, so TFlags
            // follows that table's order.
            const TDalObjektFlag &flag = kDalObjektFlags[i];
            // Setzen is a member function pointer on TEts2Cdi; only a result of 1 counts as done.
            if (it == flagsJetzt.end() || it->second[i] != vorher[i])
                ok = (FCdi.*flag.Setzen)(objekt, vorher[i] != 0) == 1 && ok;
        }
    }
    for (const auto &[objekt, vorher] : FLinks) {
        std::vector<TLink> links;
        const bool gelesen = Links(objekt, links);
        // Only an exact match in order and send flags leaves an object's links alone.
        if (gelesen && links == vorher)
            continue;
        // Links the bus tool cannot list are not known to be gone: only the kept ones are made.
        if (gelesen)
            for (const TLink &link : links)
                ok = FCdi.CoUnlinkObjectFromSubGroup(objekt, link.SubGroupId, true) && ok;
        else
            ok = false;
        for (const TLink &link : vorher) {
            // Each former link is made again in its former order with its former send flag; an id
            // of 0 or less counts as refused.
            const int id = FCdi.CoLinkObjectToSubGroup(objekt, link.SubGroupId, link.Sendet ? 1 : 0,
                                                       false, true, true);
            // On the path where the present links could not be read, a link that did not send also
            // has its send flag cleared through the new id.
            if (id <= 0)
                ok = false;
            else if (!gelesen && !link.Sendet)
                ok = FCdi.SqlSetSubGroupToObjectSendFlag(id, false) == 1 && ok;
        }
    }
    return ok;
}

// Keeps, in reading order, the texts of sub groups whose id Lesen did not see; after Lesen(false)
// FGruppen is empty, so every address comes back as new.
std::optional<std::vector<AnsiString>> TBusToolStand::NeueGruppenadressen() {
    LOG_FKT("TBusToolStand::NeueGruppenadressen");
    std::vector<std::pair<int32_t, AnsiString>> gruppen;
    if (!Gruppenadressen(gruppen))
        return std::nullopt;
    std::vector<AnsiString> neu;
    for (const auto &[id, text] : gruppen)
        if (!FGruppen.count(id))
            neu.push_back(text);
    return neu;
}

// The device's parameters (id, value) in the bus tool's order.
bool TBusToolStand::Parameter(std::vector<std::pair<int32_t, int32_t>> &out) {
    LOG_FKT("TBusToolStand::Parameter");
    std::vector<DAL_DEVICE_PARAM> params;
    // The read counts only when the enumeration ends with DAL_END; any other end makes the whole
    // read fail with out untouched.
    if (DalAufzaehlen(params, [&](int mode, DAL_DEVICE_PARAM &r) {
            return FCdi.DalGetDeviceParamData(mode, -1, FDeviceId, &r);
        }) != DAL_END)
        return false;
    // The records are packed: their fields are copied, never bound to a reference.
    for (const DAL_DEVICE_PARAM &p : params)
        out.emplace_back(int32_t{p.parameterId}, int32_t{p.value});
    return true;
}

// The flags of each device object of the device, by its id.
bool TBusToolStand::Flags(std::map<long, TFlags> &out) {
    LOG_FKT("TBusToolStand::Flags");
    std::vector<DAL_DEVICE_OBJECT> objekte;
    if (DalAufzaehlen(objekte, [&](int mode, DAL_DEVICE_OBJECT &r) {
            return FCdi.DalGetDeviceObjectData(mode, -1, FDeviceId, &r);
        }) != DAL_END)
        return false;
    for (const DAL_DEVICE_OBJECT &objekt : objekte) {
        // out[] makes the object's entry; an object listed twice keeps the flags of its last
        // record.
        TFlags &flags = out[objekt.deviceObjectId];
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = kDalObjektFlags[i].Wert(objekt);
    }
    return true;
}

// The links of one device object in their order.
bool TBusToolStand::Links(long objekt, std::vector<TLink> &out) {
    LOG_FKT("TBusToolStand::Links");
    std::vector<DAL_SUB_TO_OBJECT> links;
    if (!DalLinksAufzaehlen(FCdi, objekt, links))
        return false;
    // A send flag of 1 or more counts as sending, anything lower as not sending.
    for (const DAL_SUB_TO_OBJECT &link : links)
        out.push_back({link.subGroupId, link.sendFlag >= 1});
    return true;
}

bool TBusToolStand::Gruppenadressen(std::vector<std::pair<int32_t, AnsiString>> &out) {
    LOG_FKT("TBusToolStand::Gruppenadressen");
    TEtsGruppenAdressen leser(&FCdi, static_cast<int32_t>(FDeviceId));
    // The address text follows the program's level setting.
    leser.ThreeLevel = GroupAddressThreeLevel();
    if (!leser.Einlesen(static_cast<int32_t>(FDeviceId)))
        return false;
    // Walks main, middle and sub groups through the reader's first/next cursors; each text is the
    // formatted address, a space, then the sub group's name.
    for (TEtsMainGroup *haupt = leser.GetMainGroupFirst(); haupt; haupt = leser.GetMainGroupNext())
        for (TEtsMiddleGroup *mitte = haupt->GetMiddleGroupFirst(); mitte;
             mitte = haupt->GetMiddleGroupNext())
            for (TEtsSubGroup *unter = mitte->GetSubGroupFirst(); unter;
                 unter = mitte->GetSubGroupNext())
                out.emplace_back(unter->GetGroupId(),
                                 leser.GrpAddrString(unter->GetGroupId()) + " " + unter->GetName());
    return true;
}
