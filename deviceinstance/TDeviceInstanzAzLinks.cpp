// The panel's own rules for links of its communication objects to group addresses: a group
// address of a detector input belongs to that input alone, a single-address object has its
// address replaced after a question, and the bus tool's own link event is checked against
// what the object may carry.
#include "deviceinstance/TDeviceInstanzAz.h"

#include "deviceinstance/TFormMainDienste.h"
#include "foundation/SprTexte.h"
#include "objectmodel/AzKlassen.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/log/Log.h"
#include "platform/win/CursorHourGlass.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <optional>

namespace {
constexpr long kMelderObjekteBis = 159; // object numbers 0-159: the detectors' inputs
} // namespace

bool TDeviceInstanzAz::LinkToSubGroup(long subGroupId, int handle, bool inEts) {
    LOG_FKT("DeviceInstanzAz::LinkToSubGroup");
    TEtsObjekt *object = nullptr;
    TVumaGrpAdrSub *sub = nullptr;
    if (!LinkPartner(subGroupId, handle, object, sub, true))
        return false;
    auto melderAdresse = [this](long id) {
        return std::find(FGrpAdrUsedFromMelder.begin(), FGrpAdrUsedFromMelder.end(),
                         static_cast<int>(id)) != FGrpAdrUsedFromMelder.end();
    };
    if (melderAdresse(subGroupId)) {
        MessageBox(MainHandle(), SprText(11094), SprText(11095), MB_OK);
        return false;
    }
    const bool istMelder =
        object->GetObjectNumber() >= 0 && object->GetObjectNumber() <= kMelderObjekteBis;
    const long objectId = object->GetDeviceObjectId();
    TEts2Cdi *cdi = Cdi();

    // The replaced address, taken away before the new one is asked for: a refusal below
    // gives it back, so the object never ends with none.
    std::optional<TObjektBasis::RecGrpAdrId> alt;
    if (object->GetNumberSelectableGrpAdr() == 1 && !object->GetSubGroupLinks().empty()) {
        const TObjektBasis::RecGrpAdrId bisher = object->GetSubGroupLinks().front();
        AnsiString altText, neuText;
        GetGrpAdrNr(bisher.SubGroupId, altText);
        GetGrpAdrNr(subGroupId, neuText);
        if (MessageBox(MainHandle(),
                       "Soll die Gruppenadresse " + altText + " durch die Gruppenadresse " +
                           neuText + " ersetzt werden?",
                       SprText(9066), MB_OKCANCEL) != IDOK)
            return false;
        if (UnLinkFromSubGroup(bisher.SubGroupId, objectId) &&
            object->DeleteSubGroupLink(bisher.SubGroupId))
            SchreibeDatensatz(object);
        alt = bisher;
    }
    auto ablehnen = [&]() {
        // The replaced address given back; where the bus tool refuses that too (its box says
        // so), the object keeps none, as the bus tool: the next load would drop it anyway.
        if (alt && (!cdi || VerbindeImBusTool(object, nullptr, alt->SubGroupId, 1))) {
            TrageLinkEin(object, alt->SubGroupId, true);
            if (istMelder && !melderAdresse(alt->SubGroupId))
                SetMelderGrpAdrToList(static_cast<int>(alt->SubGroupId));
        }
        return false;
    };
    if (object->ExistSubGroupId(subGroupId))
        return true;

    TCursorHourGlass hourGlass;
    if (!DeviceRessourceCheckVerbindungen(object, subGroupId, true))
        return ablehnen();
    // The address linked last is the one the object sends on: the bus tool makes it its only
    // sending link, and it goes first in the object's links, whose first one sends.
    if (inEts && !VerbindeImBusTool(object, sub, subGroupId, 1))
        return ablehnen();
    TrageLinkEin(object, subGroupId, inEts);
    if (istMelder)
        SetMelderGrpAdrToList(static_cast<int>(subGroupId));
    return true;
}

int TDeviceInstanzAz::LinkAzObjToEtsSubGroup(TDataBasis *data, long subGroupId) {
    LOG_FKT("DeviceInstanzAz::LinkAzObjToEtsSubGroup");
    TEtsObjekt *object = nullptr;
    TVumaGrpAdrSub *sub = nullptr;
    if (!data || !LinkPartner(subGroupId, data->GetHandle(), object, sub, false))
        return 0;
    // The bus tool's link event does not add its new link to the object: n counts those before.
    const auto &links = object->GetSubGroupLinks();
    const size_t n = links.size();
    const int m = object->GetNumberSelectableGrpAdr();
    if (m != 1)
        return m >= 0 && static_cast<size_t>(m) >= n ? 1 : 0;
    if (n != 1)
        return n == 0 ? 1 : 0;
    int neu = 0;
    if (!GetGrpAdrNrAsZahl(subGroupId, neu) || links.front().GrpAdr != neu)
        return 0;
    // A detector input's address belongs to it alone.
    for (const auto &[handle, other] : FObjekte) {
        auto *bus = dynamic_cast<TEtsObjekt *>(other.get());
        if (!bus || bus == object || bus->GetTyp() != TEtsObjekt::Typ)
            continue;
        TDataBasis *owner = FindHandle(bus->GetParent());
        if (!owner || owner->GetTyp() != AzKlasse::Melder.Typ)
            continue;
        for (const TObjektBasis::RecGrpAdrId &link : bus->GetSubGroupLinks())
            if (link.GrpAdr == neu)
                return 0;
    }
    return 1;
}

bool TDeviceInstanzAz::UnLinkFromSubGroup(long subGroupId, long deviceObjectId) {
    LOG_FKT("DeviceInstanzAz::UnLinkFromSubGroup");
    TEtsObjekt *object = GetObjectFromDeviceObjectId(deviceObjectId);
    const bool sendete = object && !object->GetSubGroupLinks().empty() &&
                         object->GetSubGroupLinks().front().SubGroupId == subGroupId;
    const int result = UnLinkImBusTool(subGroupId, deviceObjectId);
    RemoveObjektVerbindung(subGroupId, deviceObjectId);
    if (result == 1)
        ClearMelderGrpAdrFromList(static_cast<int>(subGroupId));
    // The object sent on the address it lost: the next one, now first, sends in the bus tool
    // too, or the bus tool would have it send on none and the next load put another first.
    // A refusal (after its box) fails the unlink, which is done all the same: the record
    // lacks the link, and the next one stays first in memory and in the record. The device is
    // marked, so that its next event makes the bus tool hold the stored block, and with it
    // send on that address.
    bool sendetWieder = true;
    if (result == 1 && sendete && !object->GetSubGroupLinks().empty()) {
        sendetWieder =
            VerbindeImBusTool(object, nullptr, object->GetSubGroupLinks().front().SubGroupId, 1);
        if (!sendetWieder && GetFormMain())
            GetFormMain()->BusToolHaeltWeniger(GetDeviceId());
    }
    return result >= 0 && sendetWieder;
}
