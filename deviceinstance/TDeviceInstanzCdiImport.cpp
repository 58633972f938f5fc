// Import and copy through the bus tool: a data block written for another device of the bus
// tool (the bus tool's export, another device's block, a reconstruction) becomes this device's
// configuration, and its records take this device's ids: the root its device id, every
// communication object its communication-object, device-object and parameter ids (found by
// object number and type), and the group-address links the ids of this project's sub groups
// (found by word), or none after a copy.
#include "deviceinstance/TDeviceInstanz.h"

#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/busobjects/TVumaEtsDevice.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/DalAufzaehlen.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/bustool/TEtsDeviceParam.h"
#include "platform/bustool/TEtsProgressDialog.h"
#include "platform/log/Log.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The meter as these operations drive it: without a dialog nothing shows and nothing stops.
class TMeter {
public:
    explicit TMeter(TEtsProgressDialog *dialog) : FDialog(dialog) {
        LOG_FKT("DeviceInstanz::TMeter::TMeter");
    }
    void Text(int line, const AnsiString &text) {
        LOG_FKT("DeviceInstanz::TMeter::Text");
        if (!FDialog)
            return;
        if (line == 0)
            FDialog->EtsMeterSetText(text);
        else if (line == 1)
            FDialog->EtsMeterSetText1(text);
        else
            FDialog->EtsMeterSetText2(text);
    }
    // Sets the position; true when the check is asked for and the user wants to stop.
    bool Position(int position, bool pruefen = true) {
        LOG_FKT("DeviceInstanz::TMeter::Position");
        if (!FDialog)
            return false;
        FDialog->EtsMeterSetPosition(static_cast<uint16_t>(position));
        return pruefen && FDialog->EtsGetAbortFlag();
    }

private:
    TEtsProgressDialog *FDialog;
};

// The first sub group of the map with that word, or null.
const TVumaGrpAdrSub *SubGroupVomWort(const TObjektMap &midSubGroups, uint16_t word) {
    LOG_FKT("DeviceInstanz::SubGroupVomWort");
    for (const auto &[id, object] : midSubGroups)
        if (const auto *sub = dynamic_cast<const TVumaGrpAdrSub *>(object.get()))
            if (sub->GetGrpAddr() == word)
                return sub;
    return nullptr;
}
} // namespace

bool TDeviceInstanz::VumaCdiImport(TMemoryStream *source, TEtsProgressDialog *progress) {
    LOG_FKT("DeviceInstanz::VumaCdiImport");
    if (TMeter(progress).Position(10) || !source)
        return false;
    return BlockUebernehmen(*source, progress, kKonvertImport, true, true);
}

bool TDeviceInstanz::VumaCdiCopy(TMemoryStream *source, uint8_t, TEtsProgressDialog *progress) {
    LOG_FKT("DeviceInstanz::VumaCdiCopy");
    if (TMeter(progress).Position(10) || !source)
        return false;
    // A copy is stopped at its start or in the conversion only.
    return BlockUebernehmen(*source, progress, kKonvertKopie, false, true);
}

bool TDeviceInstanz::BlockUebernehmen(TMemoryStream &source, TEtsProgressDialog *progress, int mode,
                                      bool pruefen, bool baumNeuLesen) {
    LOG_FKT("DeviceInstanz::BlockUebernehmen");
    TMeter meter(progress);
    // A block that does not load whole leaves the device as it was; one of another version
    // says so before its sections are judged.
    if (!VersionLesbar(source) || !DBAbschnittLesen(source))
        return false;
    ClearDatenStream();
    FDatenStream->LoadFromStream(source);
    if (!InitData())
        return false;
    meter.Text(0, SprText(9156));
    if (meter.Position(15, pruefen))
        return false;
    if (baumNeuLesen) {
        // The import finds its links' addresses by word in the tree: without it every link
        // would be dropped. The copy drops them anyway.
        if (!GetGrpAdrFromServer() && mode == kKonvertImport) {
            MessageBox(MainHandle(), SprText(9109), SprText(9041), MB_ICONERROR);
            return false;
        }
        MakeMidSubAdrGrp();
    } else {
        GetGrpAdrOrdner();
    }
    meter.Text(0, SprText(9018));
    if (meter.Position(20, pruefen))
        return false;
    return KonvertEtsIds(mode, progress);
}

bool TDeviceInstanz::ReconstructionItToolImport(TMemoryStream *stream,
                                                TEtsProgressDialog *progress) {
    LOG_FKT("DeviceInstanz::ReconstructionItToolImport");
    TMeter meter(progress);
    meter.Text(0, SprText(9155));
    if (meter.Position(10) || !stream)
        return false;
    // The records are read before anything is removed: a block that does not read leaves the
    // device and the bus tool as they were.
    const std::unique_ptr<TDatenManager<TDatenStruktur>> records = DBAbschnittLesen(*stream);
    if (!records)
        return false;

    // What goes is what the bus tool holds, not what this device holds: after a load that
    // failed the two differ, and the rebuilt panel is to find nothing of the old one. A
    // removal that was refused leaves old objects or detectors behind: the import fails. A bus
    // tool that cannot tell which objects it has on changes nothing.
    if (!KonfigurationAusDemBusTool(SprText(1020), SprText(1019), MB_ICONWARNING))
        return false;
    TEtsDeviceParam *param = GetEtsDeviceParam();
    bool ergebnis = param != nullptr;
    if (param) {
        const std::unique_ptr<TDatenManager<TDatenStruktur>> busObjekte(
            records->Filter("Typ", static_cast<int32_t>(TEtsObjekt::Typ)));
        if (busObjekte)
            for (TDatenStruktur *r = busObjekte->GetFirst(); r; r = busObjekte->GetNext()) {
                const auto id = static_cast<int16_t>(r->Param16 & 0xFFFF);
                std::vector<tagDAL_OBJECT_INFO> list;
                if (!CheckObjectParamResult(param->SetDeviceParamData(id, r->Param17, list), id,
                                            r->Param17))
                    ergebnis = false;
            }
    }

    return BlockUebernehmen(*stream, progress, kKonvertImport, true, false) && ergebnis;
}

bool TDeviceInstanz::KonvertEtsIds(int mode, TEtsProgressDialog *progress) {
    LOG_FKT("DeviceInstanz::KonvertEtsIds");
    TMeter meter(progress);
    int position = 21;
    meter.Text(1, SprText(9025));
    if (meter.Position(position))
        return false;
    if (auto *root = dynamic_cast<TVumaEtsDevice *>(FRoot)) {
        root->SetDeviceId(FDeviceId);
        SchreibeDatensatz(root);
    }
    meter.Text(1, SprText(9193));
    if (meter.Position(++position))
        return false;

    const std::vector<TDatenStruktur> records = BusObjektDatensaetze();
    std::vector<DAL_DEVICE_PARAM> params;
    std::vector<DAL_DEVICE_OBJECT> objects;
    if (!records.empty() && !CreateEtsDBList(params, objects))
        return false;
    THaeltAus haeltAus(*this, objects);
    for (const TDatenStruktur &record : records) {
        TDataBasis *basis = nullptr;
        auto *object =
            GetDataPointer(record.Handle, basis) ? dynamic_cast<TEtsObjekt *>(basis) : nullptr;
        if (!object)
            continue;
        meter.Text(2, object->GetName(true));
        if (meter.Position(++position))
            return false;
        long commObjectId = 0;
        long deviceObjectId = 0;
        long parameterId = 0;
        bool verweigert = false;
        if (!GetEtsIdFromObjNr(params, objects, static_cast<int>(object->GetObjectNumber()),
                               object->GetObjectType() - 1, commObjectId, deviceObjectId,
                               parameterId, &verweigert)) {
            if (verweigert)
                return KommObjektVerweigert(object->GetObjectNumber());
            const THalten halten = AusgeschaltetIds(params, haeltAus, *object, commObjectId,
                                                    deviceObjectId, parameterId);
            if (halten == THalten::Unbekannt)
                return false;
            if (halten != THalten::Aus) {
                MessageBox(MainHandle(), SprText(9116) + "\n" + object->GetName(true),
                           SprText(9041), MB_OK);
                return false;
            }
        }
        object->SetCommObjectId(commObjectId);
        object->SetDeviceObjectId(deviceObjectId);
        object->SetParameterId(parameterId);

        bool weiter = true;
        if (mode == kKonvertImport) {
            bool fehlt = false;
            weiter =
                KonvertEtsGAIds(object, fehlt) != 0 && (!fehlt || UnlinkUnknownGA(object) != 0);
        } else if (mode == kKonvertKopie) {
            LinkEtsAssociationToObjekt(object);
        } else {
            MessageBox(MainHandle(),
                       "Groupaddress: Unknown convert.\nNumber: " + std::to_string(mode),
                       "TDeviceInstanz::KonvertEtsIds", MB_OK);
        }
        // The record follows the object also when the conversion stops here.
        SchreibeDatensatz(object);
        if (!weiter)
            return false;
    }
    return true;
}

TDeviceInstanz::THalten
TDeviceInstanz::AusgeschaltetIds(const std::vector<DAL_DEVICE_PARAM> &params, THaeltAus &haeltAus,
                                 const TEtsObjekt &object, long &commObjectId, long &deviceObjectId,
                                 long &parameterId) {
    LOG_FKT("DeviceInstanz::AusgeschaltetIds");
    // The bus tool lists an object its value holds off as off: it is this device's object all
    // the same, with the ids of its device object and of the parameter that would switch it.
    DAL_COMM_OBJECT comm{};
    const TGehalten gehalten = haeltAus.NachNummer(object, &comm);
    if (gehalten.Halten == THalten::Unbekannt) {
        HaltenUnbekannt({object.GetObjectNumber()});
        return THalten::Unbekannt;
    }
    if (gehalten.Halten != THalten::Aus)
        return gehalten.Halten;
    const auto param = std::find_if(params.begin(), params.end(),
                                    [&](const auto &p) { return p.reference == comm.reference; });
    if (param == params.end())
        return THalten::NichtGelistet;
    commObjectId = gehalten.Objekt->commObjectId;
    deviceObjectId = gehalten.Objekt->deviceObjectId;
    parameterId = param->parameterId;
    return THalten::Aus;
}

int TDeviceInstanz::KonvertEtsGAIds(TEtsObjekt *object, bool &missing) {
    LOG_FKT("DeviceInstanz::KonvertEtsGAIds");
    missing = false;
    if (!object)
        return 0;
    // The new links are added after every old one is gone: an old id may be another link's
    // new one.
    const std::vector<TObjektBasis::RecGrpAdrId> alt = object->GetSubGroupLinks();
    std::vector<TObjektBasis::RecGrpAdrId> neu;
    for (const TObjektBasis::RecGrpAdrId &link : alt) {
        if (const TVumaGrpAdrSub *sub = SubGroupVomWort(FMidSubGroups, link.GrpAdr)) {
            neu.push_back({sub->GetGroupId(), link.GrpAdr});
        } else {
            MessageBox(MainHandle(),
                       SprText(9132) + "\n" +
                           GetGroupAddressString(static_cast<short>(link.GrpAdr), ThreeLevel()) +
                           "\n" + SprText(9135) + ": " + object->GetName(true),
                       SprText(9041), MB_OK);
            missing = true;
        }
        object->DeleteSubGroupLink(link.SubGroupId);
    }
    for (const TObjektBasis::RecGrpAdrId &link : neu)
        object->AddSubGroupLink(link.SubGroupId, link.GrpAdr, false);
    return 1;
}

int TDeviceInstanz::UnlinkUnknownGA(TEtsObjekt *object) {
    LOG_FKT("DeviceInstanz::UnlinkUnknownGA");
    if (!object)
        return 0;
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return 1;
    const long deviceObjectId = object->GetDeviceObjectId();
    // The bus tool's links are read to the end before the first goes; a listing that broke
    // off would leave the links after it in place on a guess.
    std::vector<DAL_SUB_TO_OBJECT> links;
    if (!DalLinksAufzaehlen(*cdi, deviceObjectId, links)) {
        MeldeAbbruch("Can't list the links of\n" + object->GetName(true), SprText(9041),
                     MB_ICONERROR);
        return 0;
    }
    for (const DAL_SUB_TO_OBJECT &link : links) {
        if (object->ExistSubGroupId(link.subGroupId))
            continue;
        if (!UnLinkFromSubGroup(link.subGroupId, deviceObjectId)) {
            MeldeAbbruch(SprText(9099) + "\n" + object->GetName(true), SprText(9041), MB_ICONERROR);
            return 0;
        }
    }
    return 1;
}

bool TDeviceInstanz::LinkEtsAssociationToObjekt(TEtsObjekt *object) {
    LOG_FKT("DeviceInstanz::LinkEtsAssociationToObjekt");
    if (object)
        object->ClearAllSubGroupLink();
    return true;
}

bool TDeviceInstanz::WriteAll() {
    LOG_FKT("DeviceInstanz::WriteAll");
    for (const auto &[handle, object] : FObjekte)
        SchreibeDatensatz(object.get());
    return !FObjekte.empty();
}
