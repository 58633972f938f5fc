/*
 * Checks whether the bus tool's project holds a device's configuration the way its stored block
 * writes it. BusToolUnterschiede loads the block into a TDeviceInstanzAz through a main window
 * built for the load on a temporary project. It takes a snapshot of the bus tool's parameters,
 * switched-on objects and links with Lies, then compares objects, links and missing detectors
 * against that snapshot. Finally it lets the device write its data and compares the parameters
 * read again. Every difference becomes one English line, so an empty result means the bus tool
 * holds the configuration. Datensatzunterschiede separately lists the record lines two blocks do
 * not share.
 */
#include "BusToolHaeltKonfiguration.h"
#include "AbgebrocheneDialoge.h"

#include "deviceinstance/DeviceMessages.h"
#include "deviceinstance/TDeviceDialoge.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/TFormMainDienste.h"
#include "objectmodel/AzMelderParameter.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/GroupAddressText.h"
#include "platform/bustool/TProjectDatabase.h"
#include "platform/win/MessageBox.h"
#include "tests/platform/bustool/TempProject.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

namespace {

// Highest detector number FehlendeMelder checks: detectors 1 through 160 are each looked up in the
// loaded device.
constexpr int kMelder = 160;

// The main window as a load needs it, on a copy of the project, without project windows: the
// instance's messages go to the instance. In its special state the load checks no switching
// devices against the project (which would ask questions and may change the configuration).
class TPruefHaupt : public TFormMainDienste, public TMessageTarget {
public:
    // Registers itself as a message target so that messages posted to GetHandle's window reach
    // WndProc; the project is opened for the given device id.
    TPruefHaupt(const std::filesystem::path &projekt, int32_t deviceId)
        : Project(projekt, deviceId),
          FRegistration(std::make_unique<TMessageTargetRegistration>(this)) {}
    ~TPruefHaupt() override = default;
    TPruefHaupt(const TPruefHaupt &) = delete;
    TPruefHaupt &operator=(const TPruefHaupt &) = delete;

    HWND GetHandle() const override { return FRegistration->Handle(); }
    TEts2Cdi *GetEts2Cdi() override { return &Project.Cdi(); }
    void GetModuleName(AnsiString &path) override { path = (Project.Dir() / "pultor").string(); }
    AnsiString GetIniFile() override { return (Project.Dir() / "pultor.ini").string(); }
    void SetStatusPanel(int, const AnsiString &) override {}
    void UpdateObjektAnzahl(const AnsiString &, int) override {}
    std::vector<TFormVerwDienste *> GetFormVerwList() override { return {}; }
    TFormVerwDienste *GetActiveFormVerv() override { return nullptr; }
    int GetGrpAdrLevels() override { return Project.Database().BusToolInfo().groupAddressLevels; }
    TTreeNode *GetGrpAdrOrdner() override { return nullptr; }
    bool MakeNode(TDataBasis *, TDataBasis *) override { return false; }
    void CreateGroupAddressNodes(TDataBasis *, TDataBasis *, TDataBasis *) override {}
    TDeviceDialoge *GetDeviceDialoge() override { return &FDialoge; }
    TDataBasis *GetSelTreeData() override { return nullptr; }
    void ProcessMessages() override {}
    void SetKeepCellEditor(bool) override {}
    bool GetSonderzustand() override { return true; }
    void BusToolHaeltWeniger(long) override {}
    // Messages the instance posts to this window are handed to DeviceMessages::Dispatch for
    // Device; the result starts at 0 and is whatever Dispatch leaves in it.
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        DeviceMessages::Dispatch(Device, msg, wParam, lParam, result);
        return result;
    }

    TTempProject Project;
    // Set by BusToolUnterschiede once the instance exists and cleared before the instance is
    // destroyed, so WndProc dispatches to the current instance.
    TDeviceInstanz *Device = nullptr;

private:
    std::unique_ptr<TMessageTargetRegistration> FRegistration;
    TAbgebrocheneDialoge FDialoge;
};

// What the bus tool holds of the device.
struct TStand {
    // By parameter id: name and value, every parameter of the device.
    std::map<int32_t, std::pair<std::string, int32_t>> Parameter;
    // By object number: the device object switched on.
    std::map<int, int32_t> Objekte;
    // By object number: the words linked, and the sending ones.
    struct TLinks {
        // A multiset, so the same word linked twice counts twice and a doubled link shows as a
        // difference.
        std::multiset<uint16_t> Worte;
        // Kept in the order the bus tool lists them; LinksVergleichen expects exactly one entry,
        // equal to the object's first link.
        std::vector<uint16_t> Sendend;
    };
    std::map<int, TLinks> Links;
};

// Snapshot of the bus tool's device: every parameter from SQL, each switched-on object with its
// device object id (-1 when the bus tool gives none), and links grouped by object number with the
// sending ones kept apart.
TStand Lies(TProjectDatabase &db, int32_t geraet) {
    TStand s;
    // All of them in one read (the project's listing gives only those off their defaults).
    TSqlStatement st(db.Sql(), "SELECT p.parameter_id, p.name, dp.value FROM device_parameters dp "
                               "JOIN parameters p ON p.reference = dp.reference "
                               "WHERE dp.device_id = ?");
    for (st.Bind(1, geraet); st.Step();)
        s.Parameter[st.Int32(0)] = {st.Text(1), st.Int32(2)};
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
    // Joins with commas: two words give "{a, b}", and an empty set gives "{}".
    for (const uint16_t w : worte)
        text += (text.empty() ? "" : ", ") + Wort(w);
    return "{" + text + "}";
}

std::string ParameterText(const TStand &stand, int32_t id) {
    const auto it = stand.Parameter.find(id);
    // Id 12 with name X gives 12 "X"; an id the snapshot lacks gives the bare number.
    return std::to_string(id) +
           (it == stand.Parameter.end() ? "" : " \"" + it->second.first + "\"");
}

// The parameters WriteDataToDb changed: the bus tool did not hold them as the configuration
// writes them.
void ParameterVergleichen(const TStand &vorher, const TStand &nachher,
                          std::vector<std::string> &out) {
    // Walks the parameters after the write: one the bus tool lacked before, or whose value
    // changed, is reported; a parameter present only before is not.
    for (const auto &[id, p] : nachher.Parameter) {
        const auto alt = vorher.Parameter.find(id);
        if (alt == vorher.Parameter.end() || alt->second.second != p.second)
            out.push_back("parameter " + ParameterText(nachher, id) + ": the bus tool holds " +
                          (alt == vorher.Parameter.end() ? std::string("none")
                                                         : std::to_string(alt->second.second)) +
                          ", the configuration writes " + std::to_string(p.second));
    }
}

// The word and text parameters of the detectors the configuration lacks are 0.
void FehlendeMelder(TDeviceInstanzAz &device, const TStand &stand, std::vector<std::string> &out) {
    std::vector<std::pair<std::string, TAzMelderParamIds>> melder;
    // The wired input when the device has none, and each detector number without an installed
    // detector, get their parameter ids from AzMelderParamIds.
    if (!device.GetPointerVerdrahteterMelder())
        melder.emplace_back("the wired input", AzMelderParamIds(T_DB_EnumAzMelder::eVerdrahtet, 0));
    for (int n = 1; n <= kMelder; ++n)
        if (!device.GetPointerInstMelder(n))
            melder.emplace_back("detector " + std::to_string(n),
                                AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, n));
    // Checks the word parameter and four text parameters, Text to Text+3; only a value other than
    // 0 in the bus tool is reported, and a parameter the bus tool lacks is not.
    for (const auto &[name, ids] : melder)
        for (const int16_t id :
             {ids.Wort, ids.Text, static_cast<int16_t>(ids.Text + 1),
              static_cast<int16_t>(ids.Text + 2), static_cast<int16_t>(ids.Text + 3)}) {
            const auto it = stand.Parameter.find(static_cast<uint16_t>(id));
            if (it != stand.Parameter.end() && it->second.second != 0)
                out.push_back(name + ", which the configuration lacks: parameter " +
                              ParameterText(stand, it->first) + " is " +
                              std::to_string(it->second.second) + " in the bus tool");
        }
}

std::vector<const TEtsObjekt *> Kommunikationsobjekte(const TDeviceInstanz &device) {
    std::vector<const TEtsObjekt *> out;
    // Only the device's objects that are TEtsObjekt count; other object kinds are skipped.
    for (const auto &[handle, object] : device.GetObjekte())
        if (const auto *o = dynamic_cast<const TEtsObjekt *>(object.get()))
            out.push_back(o);
    return out;
}

// Whether the product switches the device's object of that number on with that value (read
// from the project file, not from the editor's code).
bool SchaltetEin(TProjectDatabase &db, int32_t geraet, int nummer, int32_t wert) {
    TSqlStatement st(db.Sql(),
                     "SELECT c.on_from, c.on_to FROM device_objects o JOIN comm_objects "
                     "c ON c.id = o.comm_object_id WHERE o.device_id = ? AND c.number = ?");
    st.Bind(1, geraet).Bind(2, nummer);
    // Without a row the object counts as switched on; with one, the value must lie in
    // on_from..on_to inclusive, e.g. range 1..3 switches on for 2 but not for 0.
    return !st.Step() || (wert >= st.Int32(0) && wert <= st.Int32(1));
}

// The objects its own switching value holds off (a detector without an area) are off, and
// their links stay in the configuration: the bus tool links no object that is off.
// They leave the list; their numbers come back.
std::set<int> AusgeschalteteVergleichen(TProjectDatabase &db, int32_t geraet,
                                        std::vector<const TEtsObjekt *> &objekte,
                                        const TStand &stand, std::vector<std::string> &out) {
    std::set<int> aus;
    // Removes from objekte each object whose own value does not switch it on, records its number
    // in aus, and reports it if the bus tool has it switched on. The caller runs this before
    // ObjekteVergleichen and LinksVergleichen, which then see only objects that are on.
    std::erase_if(objekte, [&](const TEtsObjekt *o) {
        const int nummer = static_cast<int>(o->GetObjectNumber());
        if (SchaltetEin(db, geraet, nummer, o->GetParameterWert()))
            return false;
        aus.insert(nummer);
        if (stand.Objekte.count(nummer))
            out.push_back("object " + std::to_string(nummer) + " \"" + o->GetName(true) +
                          "\", which its switching value " + std::to_string(o->GetParameterWert()) +
                          " holds off, is switched on in the bus tool");
        return true;
    });
    return aus;
}

void ObjekteVergleichen(const std::vector<const TEtsObjekt *> &objekte, const std::set<int> &aus,
                        const TStand &stand, std::vector<std::string> &out) {
    std::map<int, const TEtsObjekt *> konfiguration;
    for (const TEtsObjekt *o : objekte) {
        const int nummer = static_cast<int>(o->GetObjectNumber());
        // The first object with a number is kept for the comparison; each further one is reported.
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
    // Bus tool objects with no configuration object are reported, unless the configuration holds
    // them off, since those were already judged in AusgeschalteteVergleichen.
    for (const auto &[nummer, id] : stand.Objekte)
        if (!konfiguration.count(nummer) && !aus.count(nummer))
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
        // Every link must name a sub group at level 3 whose word equals the link's word; a missing
        // group and a mismatched word give different lines.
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
        // An object without links in the bus tool compares against an empty entry.
        const TStand::TLinks leer;
        const TStand::TLinks &bus = it == stand.Links.end() ? leer : it->second;
        if (bus.Worte != worte)
            out.push_back(objekt + ": the configuration links " + Worte(worte) + ", the bus tool " +
                          Worte(bus.Worte));
        // Sending is checked only for linked objects: the bus tool must mark exactly one link as
        // sending, and it must be the object's first.
        if (o->GetSubGroupLinks().empty())
            continue;
        const uint16_t erster = o->GetSubGroupLinks().front().GrpAdr;
        if (bus.Sendend.size() != 1 || bus.Sendend.front() != erster)
            out.push_back(objekt + ": the configuration sends on " + Wort(erster) +
                          ", the bus tool on " +
                          Worte(std::multiset<uint16_t>(bus.Sendend.begin(), bus.Sendend.end())));
    }
    // Links the bus tool holds for numbers not in the list, including objects held off, are
    // reported.
    for (const auto &[nummer, links] : stand.Links)
        if (!gesehen.count(nummer))
            out.push_back("object " + std::to_string(nummer) +
                          ", which the configuration lacks, is linked to " + Worte(links.Worte) +
                          " in the bus tool");
}

} // namespace

std::string Datensatzunterschiede(const std::string &block, const std::string &anderer,
                                  const std::string &name, const std::string &andererName) {
    // Collects the lines between a line starting with <DB> and one starting with </DB>; the marker
    // lines themselves are skipped, and z[1] is '/' only for the closing one.
    const auto zeilen = [](const std::string &text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        bool db = false;
        for (std::string z; std::getline(in, z);) {
            if (z.rfind("<DB>", 0) == 0 || z.rfind("</DB>", 0) == 0)
                db = z[1] != '/';
            else if (db)
                out.push_back(z);
        }
        return out;
    };
    const std::vector<std::string> a = zeilen(block), b = zeilen(anderer);
    const std::multiset<std::string> inA(a.begin(), a.end()), inB(b.begin(), b.end());
    std::string out;
    // For each distinct line, writes one "only" line per surplus copy: a record found 3 times in
    // one block and once in the other gives two lines.
    const auto nur = [&](const std::vector<std::string> &zeilen,
                         const std::multiset<std::string> &in,
                         const std::multiset<std::string> &nichtIn, const std::string &wo) {
        for (const std::string &z : std::set<std::string>(zeilen.begin(), zeilen.end()))
            for (size_t n = in.count(z); n > nichtIn.count(z); --n)
                out += "  only " + wo + ": " + z + "\n";
    };
    nur(a, inA, inB, name);
    nur(b, inB, inA, andererName);
    // No surplus either way but different sequences means the same records in a different order.
    if (out.empty() && a != b)
        return "  the same records in another order\n";
    // The first lines say enough.
    size_t gezeigt = 0;
    // On the 20th line, mehr counts the lines after it: with 25 lines the result is the first 20
    // plus "... 5 more"; with exactly 20, mehr is 0 and everything is returned.
    for (size_t p = out.find('\n'); p != std::string::npos; p = out.find('\n', p + 1))
        if (++gezeigt == 20) {
            const size_t mehr = static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) - 20;
            if (mehr > 0)
                return out.substr(0, p + 1) + "  ... " + std::to_string(mehr) + " more\n";
        }
    return out;
}

int32_t GeraetAn(const std::filesystem::path &projekt, uint16_t physAdr) {
    // -1 when the project has no device at that physical address.
    return TProjectDatabase(projekt).DeviceByAddress(physAdr).value_or(-1);
}

std::vector<std::string> BusToolUnterschiede(const std::filesystem::path &projekt, int32_t deviceId,
                                             const TBusToolPruefung &pruefung) {
    std::vector<std::string> out;
    TMessageBoxRecorder boxen;
    TPruefHaupt haupt(projekt, deviceId);
    TProjectDatabase &db = haupt.Project.Database();
    // The copy is thrown away: its writes need not wait for the disk.
    db.Sql().Execute("PRAGMA synchronous = OFF");
    if (!db.Device(deviceId))
        return {"the project has no device " + std::to_string(deviceId)};
    // A given block replaces the stored block in the copy before anything is read, so a block can
    // be checked without storing it in the project.
    if (pruefung.Block) {
        const std::string &block = *pruefung.Block;
        db.WriteDataBlock(deviceId, reinterpret_cast<const unsigned char *>(block.data()),
                          block.size());
    }
    const std::optional<std::vector<unsigned char>> block = db.ReadDataBlock(deviceId);
    if (!block || block->empty())
        return {"the device has no stored block"};
    // Snapshot taken before the device loads and writes; every comparison below measures against
    // it.
    const TStand vorher = Lies(db, deviceId);

    // size is set to the struct's size before the call; a non-zero result ends the check.
    DAL_DEVICE record{};
    record.size = sizeof(record);
    if (haupt.Project.Cdi().DalGetDeviceData(DAL_BY_ID, deviceId, -1, -1, -1, -1, &record) != 0)
        return {"the bus tool does not give the device's record"};
    auto device = std::make_unique<TDeviceInstanzAz>(&haupt, &record, nullptr);
    haupt.Device = device.get();
    // Declared after device, so it is destroyed first on every return and clears haupt.Device
    // before the instance goes away.
    struct TLoesen {
        TPruefHaupt &Haupt;
        ~TLoesen() { Haupt.Device = nullptr; }
    } loesen{haupt};
    // A failed load reports every box recorded during it, with caption and text.
    if (!device->GetDataFromServer(0, false)) {
        std::string text = "the stored block does not load whole";
        for (const auto &b : boxen.Boxes())
            text += "\n    box \"" + b.caption + "\": " + b.text;
        return {text};
    }
    std::vector<const TEtsObjekt *> objekte = Kommunikationsobjekte(*device);
    const std::set<int> aus = AusgeschalteteVergleichen(db, deviceId, objekte, vorher, out);
    ObjekteVergleichen(objekte, aus, vorher, out);
    // Links are compared only when the check does not leave them to the bus tool.
    if (!pruefung.LinksBeimBusTool)
        LinksVergleichen(db, objekte, vorher, out);
    FehlendeMelder(*device, vorher, out);
    // WriteDataToDb runs after the snapshot comparisons; Lies then reads the parameters as it
    // wrote them, and ParameterVergleichen reports each one that changed.
    if (!device->WriteDataToDb())
        out.push_back("the bus tool refused a parameter the configuration writes");
    ParameterVergleichen(vorher, Lies(db, deviceId), out);
    return out;
}
