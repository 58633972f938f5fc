// The bus tool made to hold a configuration: the one operation that every making, load over an
// empty block, import, copy, reconstruction, recovery and reset ends with, and its removal half,
// which runs before a configuration from elsewhere is switched on. Both go by what the bus tool
// lists, never by what the configuration in memory assumes it holds: after a load that failed,
// a making that broke off or the bus tool's copy of another device's parameters, the two differ.
#include "deviceinstance/TDeviceInstanz.h"

#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/bustool/TEtsDeviceParam.h"
#include "platform/log/Log.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {
constexpr int kDetektor = 6124;
constexpr char kCaption[] = "Error: TDeviceInstanz::KonfigurationInDenBusTool";

// The device objects the bus tool lists as switched on.
std::set<long> Eingeschaltet(const std::vector<DAL_DEVICE_OBJECT> &objects) {
    std::set<long> an;
    for (const DAL_DEVICE_OBJECT &o : objects)
        if (o.active > 0)
            an.insert(o.deviceObjectId);
    return an;
}
} // namespace

bool TDeviceInstanz::ListeAbgebrochen(const char *was) {
    LOG_FKT("DeviceInstanz::ListeAbgebrochen");
    MeldeAbbruch(AnsiString("Can't list the device's ") + was, kCaption, MB_OK);
    return false;
}

bool TDeviceInstanz::KonfigurationInDenBusTool(TLinks links) {
    LOG_FKT("DeviceInstanz::KonfigurationInDenBusTool");
    // The parameters first: a detector word cleared or written may switch its object, and the
    // switching below is then checked against what the bus tool lists at its end. The first
    // refusal ends it: its caller gives back what was done.
    if (!ClearDbDataFehlendeMelder() || !WriteDataToDb()) {
        MeldeAbbruch(SprText(9102), SprText(9041), MB_ICONWARNING);
        return false;
    }
    // The links last: an object switched on only now has none.
    std::set<const TEtsObjekt *> aus;
    return ObjekteWieKonfiguration(aus) && (links == TLinks::BusTool || LinksInDenBusTool(aus));
}

bool TDeviceInstanz::KonfigurationAusDemBusTool(const AnsiString &name, const AnsiString &nummer,
                                                unsigned style) {
    LOG_FKT("DeviceInstanz::KonfigurationAusDemBusTool");
    std::vector<TDatenStruktur> alt;
    if (!EtsObjektDatensaetze(alt))
        return ListeAbgebrochen("objects");
    if (!EtsObjekteEntfernen(alt, name, nummer, style))
        return false;
    // The held detectors clear their own parameters; those the bus tool holds of any other
    // detector go as well, so that nothing of the old configuration is left.
    if (!ClearDbDataExistingMelder() || !ClearDbDataFehlendeMelder()) {
        MeldeAbbruch(SprText(9102), SprText(9041), MB_ICONWARNING);
        return false;
    }
    return true;
}

bool TDeviceInstanz::ObjekteWieKonfiguration(std::set<const TEtsObjekt *> &aus) {
    LOG_FKT("DeviceInstanz::ObjekteWieKonfiguration");
    TEtsDeviceParam *param = GetEtsDeviceParam();
    std::vector<DAL_DEVICE_OBJECT> objects;
    if (!param || !EtsObjekteLesen(objects))
        return ListeAbgebrochen("objects");
    // Held on are the objects whose own switching values switch them on (a detector without
    // an area holds its object off). Never what the bus tool lists after the writes below: a
    // switch it refused would then pass unnoticed. One of which that cannot be told is
    // neither switched nor linked on a guess.
    std::set<long> gehalten;
    THaeltAus haeltAus(*this, objects);
    for (const auto &[handle, basis] : FObjekte) {
        const auto *object = dynamic_cast<const TEtsObjekt *>(basis.get());
        if (!object)
            continue;
        switch (haeltAus.NachNummer(*object).Halten) {
        case THalten::Aus:
            aus.insert(object);
            break;
        case THalten::Unbekannt:
            return HaltenUnbekannt({object->GetObjectNumber()});
        case THalten::An:
        case THalten::NichtGelistet:
            gehalten.insert(object->GetDeviceObjectId());
            break;
        }
    }
    // After a clean making or load every object is where it belongs, and the longer listing of
    // the parameters is not needed.
    if (Eingeschaltet(objects) == gehalten)
        return true;

    std::vector<DAL_DEVICE_PARAM> params;
    if (!EtsParameterLesen(params))
        return ListeAbgebrochen("parameters");
    // Off: each parameter whose objects are all foreign to the configuration. A parameter with
    // one held object keeps its value: it switches that one.
    bool abgeschaltet = true;
    for (const DAL_DEVICE_PARAM &p : params) {
        if (p.value == 0)
            continue;
        const auto id = static_cast<int16_t>(p.parameterId & 0xFFFF);
        int32_t current = 0;
        std::vector<tagDAL_OBJECT_INFO> list;
        if (!CheckObjectParamResult(param->GetDeviceParamData(id, current, list), id, current)) {
            abgeschaltet = false;
            continue;
        }
        const bool fremd = std::none_of(list.begin(), list.end(), [&](const auto &entry) {
            return gehalten.count(entry.deviceObjectId) != 0;
        });
        if (!list.empty() && fremd &&
            !CheckObjectParamResult(param->SetDeviceParamData(id, 0), id, 0))
            abgeschaltet = false;
    }
    if (!abgeschaltet)
        MeldeAbbruch(SprText(9043), SprText(9041), MB_ICONWARNING);

    // On: each held object the bus tool has off, by its parameter's switching value; one
    // write switches every object of a parameter.
    const std::set<long> an = Eingeschaltet(objects);
    std::set<int16_t> geschrieben;
    bool ein = true;
    for (const auto &[handle, basis] : FObjekte) {
        const auto *object = dynamic_cast<const TEtsObjekt *>(basis.get());
        if (!object || aus.count(object) != 0 || an.count(object->GetDeviceObjectId()) != 0)
            continue;
        const auto id = static_cast<int16_t>(object->GetParameterId() & 0xFFFF);
        if (!geschrieben.insert(id).second)
            continue;
        const int32_t wert = object->GetParameterWert();
        std::vector<tagDAL_OBJECT_INFO> list;
        ein = CheckObjectParamResult(param->SetDeviceParamData(id, wert, list), id, wert) && ein;
    }

    // What counts is what the bus tool lists now, not what it answered.
    objects.clear();
    if (!EtsObjekteLesen(objects))
        return ListeAbgebrochen("objects");
    const bool stimmt = Eingeschaltet(objects) == gehalten;
    if (abgeschaltet && !stimmt)
        MeldeAbbruch(SprText(9102), SprText(9041), MB_ICONWARNING);
    return abgeschaltet && ein && stimmt;
}

bool TDeviceInstanz::LinksInDenBusTool(const std::set<const TEtsObjekt *> &aus) {
    LOG_FKT("DeviceInstanz::LinksInDenBusTool");
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return false;
    // An object held off keeps its links in the block only, as one the bus tool switched off.
    for (const auto &[handle, basis] : FObjekte) {
        auto *object = dynamic_cast<TEtsObjekt *>(basis.get());
        if (!object || aus.count(object) != 0)
            continue;
        if (UnlinkUnknownGA(object) == 0)
            return false;
        // The object's first link is the one it sends on, in the bus tool too; the others
        // listen. A link the bus tool holds keeps its place.
        bool erster = true;
        for (const TObjektBasis::RecGrpAdrId &link : object->GetSubGroupLinks()) {
            const short send = erster ? 1 : 0;
            erster = false;
            const int antwort = cdi->CoLinkObjectToSubGroup(
                object->GetDeviceObjectId(), link.SubGroupId, send, send == 1, send != 1, true);
            if (antwort == -1 || antwort == -2) {
                MeldeAbbruch(LinkVerweigertText(antwort, object->GetName(true),
                                                static_cast<short>(link.GrpAdr)),
                             SprText(9066), MB_ICONWARNING);
                return false;
            }
        }
    }
    return true;
}

bool TDeviceInstanz::BlockLinksAusgeschalteterObjekte() {
    LOG_FKT("DeviceInstanz::BlockLinksAusgeschalteterObjekte");
    TEts2Cdi *cdi = Cdi();
    unsigned char *data = nullptr;
    unsigned long size = 0;
    if (!cdi || !cdi->BlobRead(&data, &size, FDeviceId)) {
        MeldeAbbruch("Can't read data (BLOB)", kCaption, MB_OK);
        return false;
    }
    TMemoryStream block;
    block.WriteBuffer(data, static_cast<long long>(size));
    const std::unique_ptr<TDatenManager<TDatenStruktur>> store = DBAbschnittLesen(block);
    std::vector<DAL_DEVICE_OBJECT> objects;
    if (!store)
        return false;
    if (!EtsObjekteLesen(objects))
        return ListeAbgebrochen("objects");
    const std::set<long> an = Eingeschaltet(objects);
    // The block's records by handle, for the chains of further links.
    std::map<int, TDatenStruktur> records;
    for (TDatenStruktur *r = store->GetFirst(); r; r = store->GetNext())
        records.emplace(r->Handle, *r);
    const auto datensatz = [&records](int handle) -> const TDatenStruktur * {
        const auto it = records.find(handle);
        return it == records.end() ? nullptr : &it->second;
    };
    for (const auto &[handle, basis] : FObjekte) {
        auto *object = dynamic_cast<TEtsObjekt *>(basis.get());
        const TDatenStruktur *record = object ? datensatz(object->GetHandle()) : nullptr;
        if (!record || an.count(object->GetDeviceObjectId()) != 0)
            continue;
        object->ClearAllSubGroupLink();
        const TDataBasis *parent = FindHandle(object->GetParent());
        for (const TObjektBasis::RecGrpAdrId &link :
             TObjektBasis::KettenLinks(*record, datensatz)) {
            object->AddSubGroupLink(link.SubGroupId, link.GrpAdr, false);
            if (parent && parent->GetTyp() == kDetektor)
                SetMelderGrpAdrToList(link.SubGroupId);
        }
        SchreibeDatensatz(object);
    }
    SortiereListGrpAdrUsedFromMelder();
    return true;
}
