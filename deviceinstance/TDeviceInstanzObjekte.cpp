// The communication objects of the device: the bus tool switches them on and off through the
// device parameters that own them (the panel objects call the parameter id the display
// order); the instance mirrors them as TEtsObjekt objects under the panel object that owns
// the parameter, reads the bus tool's lists of device objects and parameters, and answers
// whether the configuration holds an object off (THaeltAus).
#include "deviceinstance/TDeviceInstanz.h"

#include "deviceinstance/TFlagFuerEinenAufruf.h"
#include "deviceinstance/TFormMainDienste.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/DalAufzaehlen.h"
#include "platform/bustool/RecordText.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/bustool/TEtsDeviceParam.h"
#include "platform/dialogs/DlgProgressGuard.h"
#include "platform/log/Log.h"
#include "platform/objectbase/E_Basis.h"
#include "platform/win/CursorHourGlass.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {
// The bus tool's object types run from 0 (1 bit) to 15 (variable data).
constexpr int kHoechsterObjektTyp = 15;

// The tree name of a communication object (the bus tool's entry of a switched object or its
// product record): its name, and its function in brackets.
template <class R> AnsiString TreeName(const R &entry) {
    LOG_FKT("DeviceInstanz::TreeName");
    const AnsiString name = GetRecordText(entry.name);
    const AnsiString function = GetRecordText(entry.function);
    // Without a function the name stands alone. For example, name "Switch" and function "On" give
    // "Switch [On]".
    return function.empty() ? name : name + " [" + function + "]";
}
} // namespace

bool TDeviceInstanz::AddEtsObjectByDisplayOrder(int16_t parameterId, int32_t value, int32_t base,
                                                TDataBasis *parent, bool confirm) {
    LOG_FKT("DeviceInstanz::AddEtsObjectByDisplayOrder");
    TCursorHourGlass hourGlass;
    // Without the bus tool's device parameters nothing is read or switched, and the call fails.
    TEtsDeviceParam *param = GetEtsDeviceParam();
    if (!param)
        return false;
    int32_t current = 0;
    std::vector<tagDAL_OBJECT_INFO> list;
    // This reads the parameter's current value and the objects it switches now. Any result other
    // than kDone aborts the call.
    if (!CheckObjectParamResult(param->GetDeviceParamData(parameterId, current, list), parameterId,
                                current))
        return false;
    const bool hadObjects = !list.empty();
    if (hadObjects) {
        // The value is already set, so nothing is switched. When FErzeugen is set, only the
        // objects not yet mirrored are created; otherwise the call succeeds as it is.
        if (current > 0 && current == value)
            return !FErzeugen || ObjekteDesNeuenPanels(list, base, parent, parameterId);
        // The caller's confirmation for this call; true again afterwards.
        TFlagFuerEinenAufruf bestaetigung(FBestaetigung, confirm, true);
        // Declining the confirmation returns 0, and the parameter is then left unchanged. The
        // flag's scope ends with this block, so it is reset to true before the parameter is set.
        if (DeleteObjektInstanzen(list) == 0)
            return false;
    }
    // No objects and value 0 leave nothing to remove or create.
    if (!hadObjects && value == 0)
        return true;
    list.clear();
    // Setting the value returns the objects switched by it. With value 0 and a null parent, as in
    // EtsObjekteEntfernen, this succeeds only if the list is empty, because CreateObjects fails at
    // the first entry that has no parent.
    if (!CheckObjectParamResult(param->SetDeviceParamData(parameterId, value, list), parameterId,
                                value))
        return false;
    return CreateObjects(list, base, parent, parameterId) == 1;
}

bool TDeviceInstanz::ObjekteDesNeuenPanels(const std::vector<tagDAL_OBJECT_INFO> &list,
                                           int32_t base, TDataBasis *parent, int16_t parameterId) {
    LOG_FKT("DeviceInstanz::ObjekteDesNeuenPanels");
    std::vector<tagDAL_OBJECT_INFO> fehlend;
    // Entries whose device object already has a TEtsObjekt are kept as they are. An empty
    // remainder makes CreateObjects return 1.
    std::copy_if(list.begin(), list.end(), std::back_inserter(fehlend),
                 [this](const tagDAL_OBJECT_INFO &entry) {
                     return !GetObjectFromDeviceObjectId(entry.deviceObjectId);
                 });
    return CreateObjects(fehlend, base, parent, parameterId) == 1;
}

bool TDeviceInstanz::GetEtsObjectByDisplayOrder(int16_t parameterId, int32_t *value,
                                                std::list<TEtsObjekt *> &out) {
    LOG_FKT("DeviceInstanz::GetEtsObjectByDisplayOrder");
    TCursorHourGlass hourGlass;
    TEtsDeviceParam *param = GetEtsDeviceParam();
    if (!param || !value)
        return false;
    std::vector<tagDAL_OBJECT_INFO> list;
    // This sets the parameter to *value, not only reads it, and then collects the mirrored objects
    // it switches. Entries without a local object are skipped, and out is appended to, not
    // cleared.
    if (!CheckObjectParamResult(param->SetDeviceParamData(parameterId, *value, list), parameterId,
                                *value))
        return false;
    for (const tagDAL_OBJECT_INFO &entry : list)
        if (TEtsObjekt *object = GetObjectFromDeviceObjectId(entry.deviceObjectId))
            out.push_back(object);
    return true;
}

int TDeviceInstanz::CreateObjects(const std::vector<tagDAL_OBJECT_INFO> &list, int32_t base,
                                  TDataBasis *parent, int16_t parameterId) {
    LOG_FKT("DeviceInstanz::CreateObjects");
    // The first failure returns 0. Objects created for earlier entries stay in the list and tree,
    // and an empty list returns 1.
    for (const tagDAL_OBJECT_INFO &entry : list) {
        const AnsiString name = TreeName(entry);
        if (!parent)
            return 0;
        auto object = std::make_unique<TEtsObjekt>(
            MainHandle(), FRoot ? FRoot->GetSystem() : parent->GetSystem(), parent->GetHandle(),
            name, entry.commObjectId, entry.deviceObjectId, entry.number, entry.reference,
            parameterId, entry.flags, 0, entry.type + 1, 2, 0, 0);
        object->SetParameterWert(entry.value);
        object->SetEtsDeviceId(entry.deviceId);
        try {
            object->KonvertHandle(FHandleTable.get());
        } catch (const E_Basis &e) {
            e.WriteMessage(MainHandle());
            return 0;
        }
        // A handle of 0 after the conversion means the table gave the object none.
        if (object->GetHandle() == 0) {
            MessageBox(MainHandle(), "No handle table for \"" + name + "\"",
                       "Error: TDeviceInstanz::CreateObjects", MB_OK);
            return 0;
        }
        // The position is offset by base. For example, object number 3 with base 100 gives
        // position 103.
        object->SetPosId(entry.number + base);
        // The raw pointer is kept before ownership moves. If SetPointer2List refuses the handle,
        // owner still holds the object and destroys it on return.
        TEtsObjekt *neu = object.get();
        std::unique_ptr<TDataBasis> owner = std::move(object);
        if (!SetPointer2List(owner))
            return 0;
        // The node is added to the view first; the object's data are then matched and its record
        // written.
        if (FVerw)
            FVerw->AddChildNode2Data(parent, neu, false);
        neu->DatenAbgleich(true, false);
        SchreibeDatensatz(neu);
    }
    return 1;
}

int TDeviceInstanz::DeleteObjektInstanzen(const std::vector<tagDAL_OBJECT_INFO> &list) {
    LOG_FKT("DeviceInstanz::DeleteObjektInstanzen");
    std::vector<TEtsObjekt *> objects;
    bool gefragt = false;
    // The first pass only collects and asks. A No answer returns 0 before any object is removed.
    for (const tagDAL_OBJECT_INFO &entry : list) {
        TEtsObjekt *object = GetObjectFromDeviceObjectId(entry.deviceObjectId);
        if (!object)
            continue;
        // Only one question is asked per call, at the first connected object. It is asked only
        // when FBestaetigung is set and FResetFlag is not.
        if (!gefragt && CheckObjectVerbunden(object) && FBestaetigung && !FResetFlag) {
            gefragt = true;
            if (MessageBox(MainHandle(), SprText(9036), SprText(9035),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
                return 0;
        }
        objects.push_back(object);
    }
    for (TEtsObjekt *object : objects) {
        UnLinkAllSubGroups(object);
        if (FVerw)
            FVerw->DeleteNode(nullptr, object);
        // The object's record goes with the records chained behind it (its further links).
        const int system = object->GetSystem();
        const int parent = object->GetParent();
        const int handle = object->GetHandle();
        // System, parent and handle were read beforehand because DeletePointerFromList destroys
        // the object.
        DeletePointerFromList(object);
        DeleteDatenSatzAndNext(system, parent, handle);
    }
    return 1;
}

std::vector<TDatenStruktur> TDeviceInstanz::BusObjektDatensaetze() {
    LOG_FKT("DeviceInstanz::BusObjektDatensaetze");
    TMemoryStream leer;
    // The configuration is written into a store over an empty memory stream. The filter then keeps
    // the records of type TEtsObjekt::Typ, and a null filter result yields an empty vector.
    TDatenManager<TDatenStruktur> store(&leer);
    KonfigurationInStore(store);
    std::vector<TDatenStruktur> out;
    const std::unique_ptr<TDatenManager<TDatenStruktur>> view(
        store.Filter("Typ", static_cast<int32_t>(TEtsObjekt::Typ)));
    if (view)
        for (TDatenStruktur *r = view->GetFirst(); r; r = view->GetNext())
            out.push_back(*r);
    return out;
}

bool TDeviceInstanz::EtsObjektDatensaetze(std::vector<TDatenStruktur> &out) {
    LOG_FKT("DeviceInstanz::EtsObjektDatensaetze");
    TEts2Cdi *cdi = Cdi();
    std::vector<DAL_DEVICE_PARAM> params;
    std::vector<DAL_DEVICE_OBJECT> objects;
    // The caller says what broke off.
    if (!cdi || !EtsObjekteLesen(objects) || !EtsParameterLesen(params))
        return false;
    // Only active device objects count. Each gives one record with its name, its number in Param4
    // and its switching parameter's id in Param16.
    for (const DAL_DEVICE_OBJECT &object : objects) {
        if (object.active <= 0)
            continue;
        DAL_COMM_OBJECT comm{};
        comm.size = sizeof(comm);
        if (cdi->DalGetCommunicationObjectData(DAL_BY_ID, object.commObjectId, -1, -1, &comm) !=
            DAL_OK)
            return false;
        // An object that no parameter of the device switches cannot be switched off.
        const auto param = std::find_if(params.begin(), params.end(), [&](const auto &p) {
            return p.reference == comm.reference;
        });
        if (param == params.end())
            return false;
        TDatenStruktur record;
        record.Typ = static_cast<int16_t>(TEtsObjekt::Typ);
        record.Name = TreeName(comm);
        record.Param4 = object.number;
        record.Param16 = param->parameterId;
        out.push_back(record);
    }
    return true;
}

bool TDeviceInstanz::EtsObjekteEntfernen(const std::vector<TDatenStruktur> &records,
                                         const AnsiString &name, const AnsiString &nummer,
                                         unsigned style) {
    LOG_FKT("DeviceInstanz::EtsObjekteEntfernen");
    bool ok = true;
    for (const TDatenStruktur &r : records)
        if (!AddEtsObjectByDisplayOrder(static_cast<int16_t>(r.Param16 & 0xFFFF), 0, 0, nullptr,
                                        false)) {
            MeldeAbbruch(SprText(9043) + "\n" + name + ": " + r.Name + "\n" + nummer + ": " +
                             std::to_string(r.Param4),
                         SprText(9013), style);
            ok = false;
        }
    return ok;
}

bool TDeviceInstanz::CheckObjectParamResult(int code, int16_t, int32_t) {
    LOG_FKT("DeviceInstanz::CheckObjectParamResult");
    // Only kDone counts as success; the parameter id and value are not used.
    return code == TEtsDeviceParam::kDone;
}

bool TDeviceInstanz::CreateEtsDBList(std::vector<DAL_DEVICE_PARAM> &params,
                                     std::vector<DAL_DEVICE_OBJECT> &objects) {
    LOG_FKT("DeviceInstanz::CreateEtsDBList");
    // The objects are read first. If that listing breaks off, the parameters are not read, and the
    // message names the list that failed.
    const char *abgebrochen = !EtsObjekteLesen(objects)    ? "objects"
                              : !EtsParameterLesen(params) ? "parameters"
                                                           : nullptr;
    if (!abgebrochen)
        return true;
    MeldeAbbruch(AnsiString("Can't list the device's ") + abgebrochen + " in the bus tool",
                 SprText(9041), MB_ICONERROR);
    return false;
}

bool TDeviceInstanz::EtsObjekteLesen(std::vector<DAL_DEVICE_OBJECT> &objects) {
    LOG_FKT("DeviceInstanz::EtsObjekteLesen");
    TEts2Cdi *cdi = Cdi();
    // Only a listing that ends with DAL_END counts as whole. The enumeration is limited to this
    // device, FDeviceId.
    return cdi && DalAufzaehlen(objects, [&](int mode, DAL_DEVICE_OBJECT &r) {
                      return cdi->DalGetDeviceObjectData(mode, -1, FDeviceId, &r);
                  }) == DAL_END;
}

bool TDeviceInstanz::EtsParameterLesen(std::vector<DAL_DEVICE_PARAM> &params) {
    LOG_FKT("DeviceInstanz::EtsParameterLesen");
    TEts2Cdi *cdi = Cdi();
    return cdi && DalAufzaehlen(params, [&](int mode, DAL_DEVICE_PARAM &r) {
                      return cdi->DalGetDeviceParamData(mode, -1, FDeviceId, &r);
                  }) == DAL_END;
}

bool TDeviceInstanz::GetEtsIdFromObjNr(const std::vector<DAL_DEVICE_PARAM> &params,
                                       const std::vector<DAL_DEVICE_OBJECT> &objects, int number,
                                       int type, long &commObjectId, long &deviceObjectId,
                                       long &parameterId, bool *verweigert) {
    LOG_FKT("DeviceInstanz::GetEtsIdFromObjNr");
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return false;
    for (const DAL_DEVICE_OBJECT &object : objects) {
        // Inactive objects and objects of another type are passed over.
        if (object.number != number || object.active <= 0 || object.type != type)
            continue;
        DAL_COMM_OBJECT comm{};
        comm.size = sizeof(comm);
        if (cdi->DalGetCommunicationObjectData(DAL_BY_ID, object.commObjectId, -1, -1, &comm) !=
            DAL_OK) {
            // Not read is not missing.
            if (verweigert)
                *verweigert = true;
            return false;
        }
        // The first parameter with the comm object's reference gives the ids. An object without
        // one is passed over, and the search goes on. The out values are written only on success.
        for (const DAL_DEVICE_PARAM &param : params)
            if (param.reference == comm.reference) {
                commObjectId = object.commObjectId;
                deviceObjectId = object.deviceObjectId;
                parameterId = param.parameterId;
                return true;
            }
    }
    return false;
}

TDeviceInstanz::THaeltAus::THaeltAus(TDeviceInstanz &device,
                                     const std::vector<DAL_DEVICE_OBJECT> &objects)
    : FDevice(device), FObjekte(objects), FListe(TListe::Ganz) {
    LOG_FKT("DeviceInstanz::THaeltAus::THaeltAus");
}

TDeviceInstanz::THaeltAus::THaeltAus(TDeviceInstanz &device, std::function<void()> abgebrochen)
    : FDevice(device), FObjekte(FEigene), FAbgebrochen(std::move(abgebrochen)),
      FListe(TListe::Offen) {
    LOG_FKT("DeviceInstanz::THaeltAus::THaeltAus");
}

TDeviceInstanz::TGehalten TDeviceInstanz::THaeltAus::NachNummer(int number, int type, int32_t wert,
                                                                DAL_COMM_OBJECT *comm) {
    LOG_FKT("DeviceInstanz::THaeltAus::NachNummer");
    // The list is read before the search. If no object matches, NichtGelistet is returned; the
    // pointer then is null, and otherwise it points into FObjekte.
    Gelistet();
    for (const DAL_DEVICE_OBJECT &object : FObjekte)
        if (object.number == number && object.type == type)
            return {Bereich(object.commObjectId, wert, comm), &object};
    return {THalten::NichtGelistet, nullptr};
}

TDeviceInstanz::TGehalten TDeviceInstanz::THaeltAus::NachNummer(const TEtsObjekt &object,
                                                                DAL_COMM_OBJECT *comm) {
    LOG_FKT("DeviceInstanz::THaeltAus::NachNummer");
    // The object type is stored plus 1 and is turned back here.
    return NachNummer(static_cast<int>(object.GetObjectNumber()), object.GetObjectType() - 1,
                      object.GetParameterWert(), comm);
}

TDeviceInstanz::THalten TDeviceInstanz::THaeltAus::NachKommObjekt(long commObjectId, int32_t wert) {
    LOG_FKT("DeviceInstanz::THaeltAus::NachKommObjekt");
    // The product's range decides whenever it can be read. Only an unreadable comm object falls
    // back to the listing.
    const THalten halten = Bereich(commObjectId, wert, nullptr);
    if (halten != THalten::Unbekannt)
        return halten;
    // A listing that broke off does not tell that the device lacks the id.
    if (!Gelistet())
        return THalten::Unbekannt;
    return std::none_of(FObjekte.begin(), FObjekte.end(),
                        [&](const auto &o) { return o.commObjectId == commObjectId; })
               ? THalten::NichtGelistet
               : THalten::Unbekannt;
}

bool TDeviceInstanz::THaeltAus::Abgebrochen() const {
    LOG_FKT("DeviceInstanz::THaeltAus::Abgebrochen");
    return FListe == TListe::Abgebrochen;
}

bool TDeviceInstanz::THaeltAus::Gelistet() {
    LOG_FKT("DeviceInstanz::THaeltAus::Gelistet");
    // Only the first call reads; later calls return the kept state. The callback runs at most
    // once.
    if (FListe == TListe::Offen) {
        FListe = FDevice.EtsObjekteLesen(FEigene) ? TListe::Ganz : TListe::Abgebrochen;
        if (FListe == TListe::Abgebrochen && FAbgebrochen)
            FAbgebrochen();
    }
    return FListe == TListe::Ganz;
}

TDeviceInstanz::THalten TDeviceInstanz::THaeltAus::Bereich(long commObjectId, int32_t wert,
                                                           DAL_COMM_OBJECT *comm) {
    LOG_FKT("DeviceInstanz::THaeltAus::Bereich");
    TEts2Cdi *cdi = FDevice.Cdi();
    if (!cdi)
        return THalten::Unbekannt;
    // The range is the product's: what the bus tool has switched is not asked.
    DAL_COMM_OBJECT gelesen{};
    gelesen.size = sizeof(gelesen);
    if (cdi->DalGetCommunicationObjectData(DAL_BY_ID, commObjectId, -1, -1, &gelesen) != DAL_OK)
        return THalten::Unbekannt;
    if (comm)
        *comm = gelesen;
    // The range is inclusive. For example, with onFrom 1 and onTo 4, value 0 gives Aus and value 4
    // gives An. comm is filled only after a successful read.
    return wert < gelesen.onFrom || wert > gelesen.onTo ? THalten::Aus : THalten::An;
}

bool TDeviceInstanz::HaltenUnbekannt(const std::vector<long> &objectNumbers) {
    LOG_FKT("DeviceInstanz::HaltenUnbekannt");
    // An empty list needs no message and counts as success.
    if (objectNumbers.empty())
        return true;
    // One box for all of them: a bus tool that refuses one read often refuses every.
    AnsiString nummern;
    for (const long n : objectNumbers)
        nummern += (nummern.empty() ? "" : ", ") + std::to_string(n);
    MeldeAbbruch((objectNumbers.size() == 1 ? "Can't read the communication object of object "
                                            : "Can't read the communication objects of objects ") +
                     nummern + ": whether " + (objectNumbers.size() == 1 ? "it is" : "they are") +
                     " held off is not known",
                 SprText(9041), MB_ICONERROR);
    return false;
}

bool TDeviceInstanz::KommObjektVerweigert(long objectNumber) {
    LOG_FKT("DeviceInstanz::KommObjektVerweigert");
    MeldeAbbruch("Can't read the communication object of object " + std::to_string(objectNumber) +
                     " in the bus tool",
                 SprText(9041), MB_ICONERROR);
    return false;
}

bool TDeviceInstanz::GetObjectNrFromParameterId(long reference, long,
                                                const std::vector<DAL_DEVICE_OBJECT> &objects,
                                                int &number, bool *verweigert) {
    LOG_FKT("DeviceInstanz::GetObjectNrFromParameterId");
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return false;
    DAL_COMM_OBJECT comm{};
    comm.size = sizeof(comm);
    int ergebnis = DAL_OK;
    // The comm objects with this reference are enumerated, DAL_FIRST then DAL_NEXT. The first one
    // that matches a device object in objects gives the number; the second parameter is not used.
    for (int mode = DAL_FIRST;
         (ergebnis = cdi->DalGetCommunicationObjectData(mode, -1, reference, -1, &comm)) == DAL_OK;
         mode = DAL_NEXT)
        for (const DAL_DEVICE_OBJECT &object : objects)
            if (object.commObjectId == comm.commObjectId) {
                number = object.number;
                return true;
            }
    // A listing that broke off does not say that no object of the device has the parameter.
    if (ergebnis != DAL_END && verweigert)
        *verweigert = true;
    return false;
}

int TDeviceInstanz::EtsObjektCheck() {
    LOG_FKT("DeviceInstanz::EtsObjektCheck");
    TDlgProgressGuard fortschritt(SprText(9045), SprText(9153), 3, MainHandle());
    fortschritt.Set(1, SprText(9155));

    // The check has three phases: sorting the configuration's objects, looking each one up in the
    // bus tool, and switching off surplus parameters. It returns 1 whatever the outcome.
    const std::vector<TDatenStruktur> datensaetze = BusObjektDatensaetze();
    std::vector<DAL_DEVICE_PARAM> params;
    std::vector<DAL_DEVICE_OBJECT> objects;
    if (!CreateEtsDBList(params, objects)) {
        // A listing that broke off tells nothing of what is missing or surplus: nothing is
        // looked for and nothing corrected.
        fortschritt.Stop();
        MessageBox(MainHandle(), SprText(9098), SprText(9045), MB_ICONERROR);
        return 1;
    }
    // A failure stays a failure: a correction found after it does not make the check succeed.
    enum class TErgebnis { Keins, Korrigiert, Fehler } ergebnis = TErgebnis::Keins;

    // The objects the configuration holds on are looked for; one its own switching value holds
    // off (a detector without an area) is rightly off in the bus tool, and on there is surplus.
    // One of which that cannot be told is neither looked for nor corrected: the check fails.
    std::vector<int> nummern;
    std::set<int> ausgehalten;
    std::vector<long> unbekannt;
    THaeltAus haeltAus(*this, objects);
    for (const TDatenStruktur &r : datensaetze) {
        // Param4 holds the object number, Param8 the stored type (plus 1) and Param17 the
        // switching value tested against the range.
        switch (haeltAus.NachNummer(r.Param4, r.Param8 - 1, r.Param17).Halten) {
        case THalten::Aus:
            ausgehalten.insert(r.Param4);
            break;
        case THalten::Unbekannt:
            unbekannt.push_back(r.Param4);
            ergebnis = TErgebnis::Fehler;
            break;
        case THalten::An:
        case THalten::NichtGelistet:
            nummern.push_back(r.Param4);
            break;
        }
    }
    HaltenUnbekannt(unbekannt);
    // Sorting and then unique leave each object number once, so a number held by several records
    // is looked up once.
    std::sort(nummern.begin(), nummern.end());
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    fortschritt.SetMax(3 + static_cast<int>(nummern.size()));
    fortschritt.Set(2, SprText(9015));

    // An unknown parameter id gives 0, so the object it switches counts as not present.
    auto wert = [&params](long parameterId) {
        for (const DAL_DEVICE_PARAM &p : params)
            if (p.parameterId == parameterId)
                return static_cast<int32_t>(p.value);
        return int32_t{0};
    };
    for (const int nummer : nummern) {
        bool vorhanden = false;
        bool verweigert = false;
        // Types 0 to 15 are tried in turn, stopping at the first match or at a refused read. For
        // example, an active object 5 of type 1 whose parameter has value 2 is found at typ 1.
        for (int typ = 0; typ <= kHoechsterObjektTyp && !vorhanden && !verweigert; ++typ) {
            long commObjectId = 0, deviceObjectId = 0, parameterId = 0;
            vorhanden = GetEtsIdFromObjNr(params, objects, nummer, typ, commObjectId,
                                          deviceObjectId, parameterId, &verweigert) &&
                        wert(parameterId) > 0;
        }
        if (verweigert) {
            KommObjektVerweigert(nummer);
            ergebnis = TErgebnis::Fehler;
        } else if (!vorhanden) {
            MessageBox(MainHandle(),
                       SprText(9104) + std::to_string(nummer) + "\n\n" + SprText(9098),
                       SprText(9041), MB_ICONERROR);
            ergebnis = TErgebnis::Fehler;
        }
    }

    fortschritt.Set(3, SprText(9015));
    TEts2Cdi *cdi = Cdi();
    for (const DAL_DEVICE_PARAM &p : params) {
        if (p.value <= 0)
            continue;
        int nummer = 0;
        bool verweigert = false;
        if (!GetObjectNrFromParameterId(p.reference, p.value, objects, nummer, &verweigert)) {
            // Not listed whole: whether the parameter is surplus is not known.
            if (verweigert) {
                MeldeAbbruch("Can't list the communication objects of parameter " +
                                 std::to_string(p.parameterId) + " in the bus tool",
                             SprText(9041), MB_ICONERROR);
                ergebnis = TErgebnis::Fehler;
            }
            continue;
        }
        // A parameter whose object is mirrored and not held off is in place. One whose object is
        // not mirrored, or is held off, is surplus and is set to 0 below.
        if (GetObjectFromObjectNr(nummer) && ausgehalten.count(nummer) == 0)
            continue;
        AnsiString text = SprText(9103) + std::to_string(nummer);
        // Without a bus tool connection the answer is 0, which counts as a failed correction. Only
        // the answers 1 and 2 count as corrected.
        const int antwort =
            cdi ? cdi->CoSetDeviceParameterValueLong(p.parameterId, 0, false, false) : 0;
        if (antwort == 1 || antwort == 2) {
            MessageBox(MainHandle(), text + "\n\n" + SprText(9023), SprText(9045), MB_ICONWARNING);
            if (ergebnis == TErgebnis::Keins)
                ergebnis = TErgebnis::Korrigiert;
        } else {
            MessageBox(MainHandle(), text + "\n\n" + SprText(9098), SprText(9041), MB_ICONERROR);
            ergebnis = TErgebnis::Fehler;
        }
    }

    // The progress dialog is closed before the final message box, which follows the result.
    fortschritt.Stop();
    switch (ergebnis) {
    case TErgebnis::Keins:
        MessageBox(MainHandle(), SprText(9021), SprText(9045), MB_OK);
        break;
    case TErgebnis::Korrigiert:
        MessageBox(MainHandle(), SprText(9022), SprText(9045), MB_ICONWARNING);
        break;
    case TErgebnis::Fehler:
        MessageBox(MainHandle(), SprText(9098), SprText(9045), MB_ICONERROR);
        break;
    }
    return 1;
}
