// The configuration data block: read from the bus tool into the data stream and built into
// records and objects; written back from the records; split into its tagged sections.
#include "deviceinstance/TDeviceInstanz.h"

#include "deviceinstance/TFormMainDienste.h"
#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/busobjects/TGrpAdrOrdner.h"
#include "platform/busobjects/TVumaEtsDevice.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/dialogs/DlgProgressGuard.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/vcl/TStringList.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

bool TDeviceInstanz::GetDataFromServer(int creation, bool refresh, bool *neuesPanel) {
    LOG_FKT("DeviceInstanz::GetDataFromServer");
    TEts2Cdi *cdi = Cdi();
    if (!cdi)
        return false;
    unsigned char *data = nullptr;
    unsigned long size = 0;
    // A device without a block reads as size 0 and gets a new panel. A failed read says
    // nothing about the stored block: a new panel written over it would lose the user's
    // configuration, so nothing is made and nothing written.
    if (!cdi->BlobRead(&data, &size, FDeviceId)) {
        MessageBox(MainHandle(), "Can't read data (BLOB): 1",
                   "Error: TDeviceInstanz::GetDataFromServer", MB_OK);
        return false;
    }
    if (neuesPanel)
        *neuesPanel = size == 0;
    if (size == 0) {
        // A new panel that could not be made whole (its boxes said what failed) is not stored:
        // the next load tries again instead of finding a truncated panel. The new panel is the
        // whole of what the bus tool holds for the device: a block without objects, detectors
        // or links the bus tool has would disagree with it for good.
        if (!CreateNewDevice(creation) || !KonfigurationInDenBusTool(TLinks::Konfiguration) ||
            !WriteBlob())
            return false;
        if (!cdi->BlobRead(&data, &size, FDeviceId)) {
            MessageBox(MainHandle(), "Can't read data (BLOB): 2",
                       "Error: TDeviceInstanz::GetDataFromServer", MB_OK);
            return false;
        }
        if (size == 0)
            return false;
    }

    TMemoryStream block;
    block.WriteBuffer(data, static_cast<long long>(size));
    return BlockLaden(block, refresh, true);
}

bool TDeviceInstanz::BlockLaden(TMemoryStream &block, bool refresh, bool debugKopie) {
    LOG_FKT("DeviceInstanz::BlockLaden");
    FDatenStream->Clear();
    FDatenStream->WriteBuffer(block.Memory(), block.Size());
    FDatenStream->SetPosition(0);
    if (debugKopie)
        DebugKopie(RegKeyWriteReadBlob, RegKeyReadBlob);

    if (!InitData())
        return false;
    GetGrpAdrFromServer();
    if (!DatenAbgleich(true, false)) {
        MessageBox(MainHandle(), SprText(9091), SprText(9041), MB_ICONWARNING);
        return false;
    }
    if (refresh)
        AnsichtenNeuAufbauen();
    if (FRoot) {
        RootPhysAdrSchreiben();
        if (FMain)
            FMain->UpdateObjektAnzahl(FRoot->GetName(true), static_cast<int>(FObjekte.size()));
    }
    return true;
}

void TDeviceInstanz::AnsichtenNeuAufbauen() {
    LOG_FKT("DeviceInstanz::AnsichtenNeuAufbauen");
    if (!FMain)
        return;
    for (TFormVerwDienste *verw : FMain->GetFormVerwList())
        AnsichtNeuAufbauen(*verw);
}

void TDeviceInstanz::AnsichtNeuAufbauen(TFormVerwDienste &verw) {
    LOG_FKT("DeviceInstanz::AnsichtNeuAufbauen");
    verw.DeleteGrpAdr();
    verw.InitData(FObjekte, MainHandle());
    verw.InitGrpAdr(MainHandle(), FGrpAdrOrdner.get(), FMainGroups, FMidSubGroups);
}

void TDeviceInstanz::RootPhysAdrSchreiben() {
    LOG_FKT("DeviceInstanz::RootPhysAdrSchreiben");
    if (!FRoot)
        return;
    // An address that cannot be read now is no new address: the root keeps the one it has.
    int bereich = 0;
    long linie = 0, teilnehmer = 0;
    auto *device = dynamic_cast<TVumaEtsDevice *>(FRoot);
    if (device && LiesPhysAdr(FDeviceId, bereich, linie, teilnehmer))
        device->SetPhysAdrText(PhysAdrText(bereich, linie, teilnehmer));
    FRoot->Write(*GetDatenSatz(FRoot));
}

void TDeviceInstanz::KonfigurationInStore(TDatenManager<TDatenStruktur> &store) {
    LOG_FKT("DeviceInstanz::KonfigurationInStore");
    TMemoryStream stream;
    KonfigurationInStream(store, stream);
}

void TDeviceInstanz::KonfigurationInStream(TDatenManager<TDatenStruktur> &store,
                                           TMemoryStream &stream) {
    LOG_FKT("DeviceInstanz::KonfigurationInStream");
    const uint8_t quelle = FDataSrc;
    FDataSrc = dsStream;
    try {
        CopyStrukturDatenToDB(&store, &stream);
    } catch (...) {
        FDataSrc = quelle;
        throw;
    }
    FDataSrc = quelle;
}

bool TDeviceInstanz::WriteBlob() {
    LOG_FKT("DeviceInstanz::WriteBlob");
    if (FRoot)
        FRoot->Write(*GetDatenSatz(FRoot));
    CopyStrukturDatenToDB(nullptr, FDatenStream.get());
    // The bus tool takes the bytes from a buffer of its own, not from the stream.
    std::vector<unsigned char> buffer(FDatenStream->Memory(),
                                      FDatenStream->Memory() + FDatenStream->Size());
    TEts2Cdi *cdi = Cdi();
    const bool stored =
        cdi && cdi->BlobWrite(buffer.data(), static_cast<unsigned long>(buffer.size()), FDeviceId);
    if (!stored)
        MessageBox(MainHandle(), SprText(9125), SprText(9041), MB_ICONWARNING);
    DebugKopie(RegKeyWriteSaveBlob, RegKeySaveBlob);
    return stored;
}

namespace {
// The type of the panel's own record, which every configuration has.
constexpr int32_t kSystemTyp = 105;

// Where one tagged section of a data block lies. The writer puts every tag at the start of a
// line, so only there does a tag count: a record text that holds one ("</DB>", "<CompData>") is
// no section border. The component data follow the records, so their section starts only
// behind the end of the "DB" section; inside, they are raw bytes and end at the first closing
// tag.
size_t TagSuchen(std::string_view data, const AnsiString &tag, size_t from, bool lineStart) {
    for (size_t pos = data.find(tag, from); pos != std::string_view::npos;
         pos = data.find(tag, pos + 1))
        if (!lineStart || pos == 0 || data[pos - 1] == '\n' || data[pos - 1] == '\r')
            return pos;
    return std::string_view::npos;
}

TAbschnittLage AbschnittSuchen(std::string_view data, const AnsiString &name, size_t from,
                               bool rohdaten) {
    const AnsiString open = "<" + name + ">";
    const AnsiString close = "</" + name + ">";
    TAbschnittLage abschnitt;
    abschnitt.Laenge = data.size();
    const size_t tag = TagSuchen(data, open, from, true);
    if (tag == std::string_view::npos)
        return abschnitt;
    size_t begin = tag + open.size();
    if (begin < data.size() && data[begin] == '\r') {
        ++begin;
        if (begin < data.size() && data[begin] == '\n')
            ++begin;
    }
    abschnitt.Zustand = TAbschnittLage::Offen;
    abschnitt.Anfang = begin;
    const size_t closing = TagSuchen(data, close, begin, !rohdaten);
    if (closing == std::string_view::npos)
        return abschnitt;
    size_t end = closing;
    if (end > begin && data[end - 1] == '\n') {
        --end;
        if (end > begin && data[end - 1] == '\r')
            --end;
    }
    abschnitt.Zustand = TAbschnittLage::Ganz;
    abschnitt.Ende = std::max(begin, end);
    return abschnitt;
}

std::string_view Text(TMemoryStream &stream) {
    return {reinterpret_cast<const char *>(stream.Memory()), static_cast<size_t>(stream.Size())};
}
} // namespace

TAbschnittLage TDeviceInstanz::Abschnitt(TMemoryStream &input, const AnsiString &name) {
    LOG_FKT("DeviceInstanz::Abschnitt");
    const std::string_view data = Text(input);
    const bool compData = name == FSecCompData;
    size_t from = 0;
    if (compData) {
        const TAbschnittLage db = AbschnittSuchen(data, FSecDB, 0, false);
        if (db.Zustand == TAbschnittLage::Ganz)
            from = TagSuchen(data, FTagDBClose, db.Ende, true) + FTagDBClose.size();
    }
    return AbschnittSuchen(data, name, from, compData);
}

void TDeviceInstanz::ParseData(TMemoryStream &input, TMemoryStream &output,
                               const AnsiString &name) {
    LOG_FKT("DeviceInstanz::ParseData");
    const TAbschnittLage lage = Abschnitt(input, name);
    if (lage.Zustand == TAbschnittLage::Ganz && lage.Ende > lage.Anfang)
        output.WriteBuffer(input.Memory() + lage.Anfang,
                           static_cast<long long>(lage.Ende - lage.Anfang));
}

AnsiString TDeviceInstanz::BlockSchaden(TMemoryStream &block) {
    LOG_FKT("DeviceInstanz::BlockSchaden");
    if (block.Size() == 0)
        return {};
    if (Abschnitt(block, FSecDB).Zustand != TAbschnittLage::Ganz)
        return Utf8ToAnsi("Der Abschnitt ") + FTagDBOpen + Utf8ToAnsi(" ist nicht vollständig.");
    // Raw component data without their end may have lost any part of themselves; a section
    // that opens on nothing lost nothing.
    const TAbschnittLage comp = Abschnitt(block, FSecCompData);
    if (comp.Zustand == TAbschnittLage::Offen && comp.Anfang < comp.Laenge)
        return Utf8ToAnsi("Der Abschnitt ") + FTagCompDataOpen +
               Utf8ToAnsi(" ist nicht vollständig.");
    return {};
}

bool TDeviceInstanz::BlockGanz(TMemoryStream &block) {
    LOG_FKT("DeviceInstanz::BlockGanz");
    const AnsiString schaden = BlockSchaden(block);
    if (!schaden.empty())
        BeschaedigtBox(schaden);
    return schaden.empty();
}

void TDeviceInstanz::BeschaedigtBox(const AnsiString &schaden, const AnsiString &zusatz) {
    LOG_FKT("DeviceInstanz::BeschaedigtBox");
    if (FSchadenZiel) {
        *FSchadenZiel = schaden;
        return;
    }
    MeldeAbbruch(Utf8ToAnsi("Die Daten der Alarmzentrale sind unvollständig oder beschädigt:\n") +
                     schaden +
                     Utf8ToAnsi("\nSie werden nicht geladen, und nichts wird mit ihnen "
                                "überschrieben.\n\nDie Projektierung lässt sich durch eine "
                                "Rekonstruktion aus der Alarmzentrale oder durch den Import "
                                "eines Exports wiederherstellen.") +
                     (zusatz.empty() ? AnsiString() : "\n\n" + zusatz),
                 SprText(9041), MB_ICONERROR);
}

AnsiString TDeviceInstanz::GetBlockVersion(TMemoryStream &block) {
    LOG_FKT("DeviceInstanz::GetBlockVersion");
    TMemoryStream section;
    ParseData(block, section, FSecVersion);
    TStringList lines;
    lines.SetText(std::string_view(reinterpret_cast<const char *>(section.Memory()),
                                   static_cast<size_t>(section.Size())));
    return lines.Values("Version");
}

bool TDeviceInstanz::VersionLesbar(TMemoryStream &block) {
    LOG_FKT("DeviceInstanz::VersionLesbar");
    const AnsiString version = GetBlockVersion(block);
    if (version.empty() || VersionCheck(version, true) || KonvertiereVersion(&block, version))
        return true;
    MeldeAbbruch(SprText(9108) + "\n\n" + SprText(9129) + ": " + GetVersion() + "\n" +
                     SprText(9212) + ": " + version + "\n\n" + SprText(9192),
                 SprText(9041), MB_ICONSTOP);
    return false;
}

std::unique_ptr<TDatenManager<TDatenStruktur>>
TDeviceInstanz::DBAbschnittLesen(TMemoryStream &block, bool leerIstNeu) {
    LOG_FKT("DeviceInstanz::DBAbschnittLesen");
    if (!BlockGanz(block))
        return nullptr;
    // Only the device's own empty block is a new panel: data from elsewhere without a byte
    // (a device whose making failed, an empty file) are no configuration.
    if (block.Size() == 0 && !leerIstNeu) {
        BeschaedigtBox(Utf8ToAnsi("Die Daten sind leer."));
        return nullptr;
    }
    TMemoryStream db;
    ParseData(block, db, FSecDB);
    db.SetPosition(0);
    std::unique_ptr<TDatenManager<TDatenStruktur>> store;
    try {
        store = std::make_unique<TDatenManager<TDatenStruktur>>(&db);
    } catch (const E_DatenManager &e) {
        DatenFehlerBox(e.Message);
        return nullptr;
    } catch (...) {
        MessageBox(MainHandle(), "Unknown Error occured", SprText(9041), MB_OK);
        return nullptr;
    }
    // Records without the panel's own are no panel: a new one made over them would wipe the
    // last trace of the configuration from the bus tool. Only an empty block is a new panel.
    // What counts is the system record the maps keep: one they leave out would be missing
    // from the next block written.
    if (block.Size() > 0) {
        const AnsiString schaden = SystemsatzSchaden(*store);
        if (!schaden.empty()) {
            BeschaedigtBox(schaden);
            return nullptr;
        }
    }
    return store;
}

AnsiString TDeviceInstanz::SystemsatzSchaden(TDatenManager<TDatenStruktur> &store) {
    LOG_FKT("DeviceInstanz::SystemsatzSchaden");
    // The maps keep the first record of a handle in the order of the types (the load sorts
    // by type before it fills them): of the records that share a handle, one of the smallest
    // type is kept.
    std::map<int32_t, int32_t> kleinsterTyp;
    bool vorhanden = false;
    for (TDatenStruktur *r = store.GetFirst(); r; r = store.GetNext()) {
        const auto [it, neu] = kleinsterTyp.emplace(r->Handle, r->Typ);
        if (!neu)
            it->second = std::min<int32_t>(it->second, r->Typ);
        vorhanden = vorhanden || r->Typ == kSystemTyp;
    }
    if (!vorhanden)
        return Utf8ToAnsi("Der Systemdatensatz fehlt.");
    for (const auto &[handle, typ] : kleinsterTyp)
        if (typ == kSystemTyp)
            return {};
    return Utf8ToAnsi("Der Systemdatensatz teilt seinen Handle mit einem anderen Datensatz, "
                      "der ihn verdrängt.");
}

void TDeviceInstanz::DatenFehlerBox(const AnsiString &message) {
    LOG_FKT("DeviceInstanz::DatenFehlerBox");
    MessageBox(MainHandle(), SprText(9121) + FDataFileName + "\n" + message, SprText(9041), MB_OK);
}

void TDeviceInstanz::MeldeAbbruch(const AnsiString &text, const AnsiString &caption,
                                  unsigned style) {
    LOG_FKT("DeviceInstanz::MeldeAbbruch");
    if (FLaufenderFortschritt)
        FLaufenderFortschritt->Stop();
    MessageBox(MainHandle(), text, caption, style);
}

void TDeviceInstanz::ClearDatenStream() {
    LOG_FKT("DeviceInstanz::ClearDatenStream");
    FDatenStream->SetSize(0);
    FDatenStream->SetPosition(0);
}
