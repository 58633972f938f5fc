#include "BusToolHaeltKonfiguration.h"

#include "FakeDienste.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "objectmodel/AzMelderParameter.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/TProjectDatabase.h"
#include "platform/win/MessageBox.h"

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

namespace {

constexpr int kMelder = 160;

// What the bus tool holds of the device.
struct TStand {
    // By parameter id: name and value, of the parameters off their defaults.
    std::map<int32_t, std::pair<std::string, int32_t>> Parameter;
    // By object number: the device object switched on.
    std::map<int, int32_t> Objekte;
    // By object number: the words linked, and the sending one (0: none).
    struct TLinks {
        std::multiset<uint16_t> Worte;
        std::vector<uint16_t> Sendend;
    };
    std::map<int, TLinks> Links;
};

TStand Lies(TProjectDatabase &db, int32_t geraet) {
    TStand s;
    for (const auto &p : db.ChangedParameters(geraet))
        s.Parameter[p.id] = {p.name, p.value};
    for (const int nummer : db.ActiveObjectNumbers(geraet))
        s.Objekte[nummer] = db.DeviceObjectId(geraet, nummer).value_or(-1);
    for (const TLinkRow &l : db.Links(geraet)) {
        TStand::TLinks &links = s.Links[l.objectNumber];
        links.Worte.insert(l.groupAddress);
        if (l.sending)
            links.Sendend.push_back(l.groupAddress);
    }
    return s;
}

std::string Wort(uint16_t wort) {
    return GroupAddressText(wort, true);
}

std::string Worte(const std::multiset<uint16_t> &worte) {
    std::string text;
    for (const uint16_t w : worte)
        text += (text.empty() ? "" : ", ") + Wort(w);
    return "{" + text + "}";
}

std::string ParameterText(const TStand &stand, int32_t id) {
    const auto it = stand.Parameter.find(id);
    return std::to_string(id) +
           (it == stand.Parameter.end() ? "" : " \"" + it->second.first + "\"");
}

// The parameters WriteDataToDb changed: the bus tool did not hold them as the configuration
// writes them.
void ParameterVergleichen(const TStand &vorher, const TStand &nachher,
                          std::vector<std::string> &out) {
    std::set<int32_t> ids;
    for (const auto &[id, p] : vorher.Parameter)
        ids.insert(id);
    for (const auto &[id, p] : nachher.Parameter)
        ids.insert(id);
    for (const int32_t id : ids) {
        const auto a = vorher.Parameter.find(id);
        const auto b = nachher.Parameter.find(id);
        const auto wert = [](const auto &it, const auto &map) {
            return it == map.end() ? std::string("its default") : std::to_string(it->second.second);
        };
        if (a != vorher.Parameter.end() && b != nachher.Parameter.end() &&
            a->second.second == b->second.second)
            continue;
        out.push_back("parameter " +
                      ParameterText(b == nachher.Parameter.end() ? vorher : nachher, id) +
                      ": the bus tool holds " + wert(a, vorher.Parameter) +
                      ", the configuration writes " + wert(b, nachher.Parameter));
    }
}

// The word and text parameters of the detectors the configuration lacks are 0.
void FehlendeMelder(TDeviceInstanzAz &device, const TStand &vorher, std::vector<std::string> &out) {
    std::vector<std::pair<std::string, TAzMelderParamIds>> melder;
    if (!device.GetPointerVerdrahteterMelder())
        melder.emplace_back("the wired input", AzMelderParamIds(T_DB_EnumAzMelder::eVerdrahtet, 0));
    for (int n = 1; n <= kMelder; ++n)
        if (!device.GetPointerInstMelder(n))
            melder.emplace_back("detector " + std::to_string(n),
                                AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, n));
    for (const auto &[name, ids] : melder)
        for (const int16_t id :
             {ids.Wort, ids.Text, static_cast<int16_t>(ids.Text + 1),
              static_cast<int16_t>(ids.Text + 2), static_cast<int16_t>(ids.Text + 3)}) {
            const auto it = vorher.Parameter.find(static_cast<uint16_t>(id));
            if (it != vorher.Parameter.end() && it->second.second != 0)
                out.push_back(name + ", which the configuration lacks: parameter " +
                              ParameterText(vorher, it->first) + " is " +
                              std::to_string(it->second.second) + " in the bus tool");
        }
}

std::vector<const TEtsObjekt *> Kommunikationsobjekte(const TDeviceInstanz &device) {
    std::vector<const TEtsObjekt *> out;
    for (const auto &[handle, object] : device.GetObjekte())
        if (const auto *o = dynamic_cast<const TEtsObjekt *>(object.get()))
            out.push_back(o);
    return out;
}

void ObjekteVergleichen(const std::vector<const TEtsObjekt *> &objekte, const TStand &stand,
                        std::vector<std::string> &out) {
    std::map<int, const TEtsObjekt *> konfiguration;
    for (const TEtsObjekt *o : objekte) {
        const int nummer = static_cast<int>(o->GetObjectNumber());
        if (!konfiguration.emplace(nummer, o).second)
            out.push_back("the configuration holds object " + std::to_string(nummer) + " twice");
    }
    for (const auto &[nummer, o] : konfiguration) {
        const auto it = stand.Objekte.find(nummer);
        if (it == stand.Objekte.end())
            out.push_back("object " + std::to_string(nummer) + " \"" + o->GetName(true) +
                          "\" of the configuration is switched off in the bus tool");
        else if (it->second != o->GetDeviceObjectId())
            out.push_back("object " + std::to_string(nummer) +
                          ": the configuration names device object " +
                          std::to_string(o->GetDeviceObjectId()) + ", the bus tool's is " +
                          std::to_string(it->second));
    }
    for (const auto &[nummer, id] : stand.Objekte)
        if (!konfiguration.count(nummer))
            out.push_back("object " + std::to_string(nummer) + " (device object " +
                          std::to_string(id) +
                          ") is switched on in the bus tool; the configuration has no such object");
}

void LinksVergleichen(TProjectDatabase &db, const std::vector<const TEtsObjekt *> &objekte,
                      const TStand &stand, std::vector<std::string> &out) {
    std::set<int> gesehen;
    for (const TEtsObjekt *o : objekte) {
        const int nummer = static_cast<int>(o->GetObjectNumber());
        gesehen.insert(nummer);
        const std::string objekt = "object " + std::to_string(nummer);
        std::multiset<uint16_t> worte;
        for (const TObjektBasis::RecGrpAdrId &link : o->GetSubGroupLinks()) {
            worte.insert(link.GrpAdr);
            const std::optional<TGroupRow> gruppe = db.Group(static_cast<int32_t>(link.SubGroupId));
            if (!gruppe || gruppe->level != 3)
                out.push_back(objekt + ": the configuration's link to " + Wort(link.GrpAdr) +
                              " names sub group " + std::to_string(link.SubGroupId) +
                              ", which the bus tool does not have");
            else if (gruppe->word != link.GrpAdr)
                out.push_back(objekt + ": the configuration's link to " + Wort(link.GrpAdr) +
                              " names sub group " + std::to_string(link.SubGroupId) +
                              ", which is " + Wort(gruppe->word) + " in the bus tool");
        }
        const auto it = stand.Links.find(nummer);
        const TStand::TLinks leer;
        const TStand::TLinks &bus = it == stand.Links.end() ? leer : it->second;
        if (bus.Worte != worte)
            out.push_back(objekt + ": the configuration links " + Worte(worte) + ", the bus tool " +
                          Worte(bus.Worte));
        if (o->GetSubGroupLinks().empty())
            continue;
        const uint16_t erster = o->GetSubGroupLinks().front().GrpAdr;
        if (bus.Sendend.size() != 1 || bus.Sendend.front() != erster)
            out.push_back(objekt + ": the configuration sends on " + Wort(erster) +
                          ", the bus tool on " +
                          Worte(std::multiset<uint16_t>(bus.Sendend.begin(), bus.Sendend.end())));
    }
    for (const auto &[nummer, links] : stand.Links)
        if (!gesehen.count(nummer))
            out.push_back("object " + std::to_string(nummer) +
                          ", which the configuration lacks, is linked to " + Worte(links.Worte) +
                          " in the bus tool");
}

} // namespace

int32_t GeraetAn(const std::filesystem::path &projekt, uint16_t physAdr) {
    return TProjectDatabase(projekt).DeviceByAddress(physAdr).value_or(-1);
}

std::vector<std::string> BusToolUnterschiede(const std::filesystem::path &projekt, int32_t deviceId,
                                             const TBusToolPruefung &pruefung) {
    std::vector<std::string> out;
    TMessageBoxRecorder boxen;
    TFakeDienste dienste(projekt, deviceId);
    TProjectDatabase &db = dienste.Project().Database();
    if (!db.Device(deviceId))
        return {"the project has no device " + std::to_string(deviceId)};
    if (pruefung.Block) {
        const std::string &block = *pruefung.Block;
        db.WriteDataBlock(deviceId, reinterpret_cast<const unsigned char *>(block.data()),
                          block.size());
    }
    const std::optional<std::vector<unsigned char>> block = db.ReadDataBlock(deviceId);
    if (!block || block->empty())
        return {"the device has no stored block"};
    const TStand vorher = Lies(db, deviceId);

    const DAL_DEVICE record = dienste.PanelRecord();
    auto device = std::make_unique<TDeviceInstanzAz>(&dienste, &record, &dienste);
    dienste.SetDevice(device.get());
    struct TLoesen {
        TFakeDienste &Dienste;
        ~TLoesen() { Dienste.SetDevice(nullptr); }
    } loesen{dienste};
    if (!device->GetDataFromServer(0, false)) {
        std::string text = "the stored block does not load whole";
        for (const auto &b : boxen.Boxes())
            text += "\n    box \"" + b.caption + "\": " + b.text;
        return {text};
    }
    const std::vector<const TEtsObjekt *> objekte = Kommunikationsobjekte(*device);
    ObjekteVergleichen(objekte, vorher, out);
    if (!pruefung.LinksBeimBusTool)
        LinksVergleichen(db, objekte, vorher, out);
    FehlendeMelder(*device, vorher, out);
    if (!device->WriteDataToDb())
        out.push_back("the bus tool refused a parameter the configuration writes");
    ParameterVergleichen(vorher, Lies(db, deviceId), out);
    return out;
}
