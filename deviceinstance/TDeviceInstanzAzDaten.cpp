// The panel's configuration data block: its version text and check, the records read from its
// "DB" section, and the block written from the record tree.
#include "deviceinstance/TDeviceInstanzAz.h"

#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/vcl/TStringList.h"
#include "platform/win/MessageBox.h"

#include <cstdio>
#include <vector>

// Fills FVersionFormat with major, minor and type, in that order, so the format must take two ints
// and then a string. A result longer than 127 characters is cut off.
AnsiString TDeviceInstanzAz::GetVersion() {
    LOG_FKT("DeviceInstanzAz::GetVersion");
    char text[128];
    std::snprintf(text, sizeof(text), FVersionFormat.c_str(), FVersionMajor, FVersionMinor,
                  FVersionTyp.c_str());
    return text;
}

// Parses the stored text with the same FVersionFormat and compares it to GetVersion. The checks
// run in order: empty or "0", unparsable, major, minor, type. The first mismatch returns false
// and, when show is set, opens a box naming the expected version.
bool TDeviceInstanzAz::VersionCheck(AnsiString version, bool show) {
    LOG_FKT("DeviceInstanzAz::VersionCheck");
    const AnsiString expected = GetVersion();
    auto fehler = [&](const AnsiString &text) {
        if (show)
            MessageBox(MainHandle(), text, SprText(9209), MB_ICONEXCLAMATION);
        return false;
    };
    if (version.empty() || version == "0")
        return fehler(SprText(9112) + "\n" + SprText(9210) + ":\n" + expected);
    int major = 0;
    int minor = 0;
    // Sized to the whole input plus its terminator, so the string field cannot outgrow the buffer
    // whatever the type part holds.
    std::vector<char> typ(version.size() + 1, 0);
    // Fewer than three assigned fields, such as a missing type part, counts as unreadable text.
    if (std::sscanf(version.c_str(), FVersionFormat.c_str(), &major, &minor, typ.data()) < 3)
        return fehler(SprText(9124) + "\n" + version + "\n" + SprText(9210) + ":\n" + expected);
    // Only major and minor go into the message, because the type mismatch is reported separately.
    const AnsiString stored = std::to_string(major) + "." + std::to_string(minor);
    if (major != FVersionMajor)
        return fehler(SprText(9110) + ": " + stored + "\n" + SprText(9210) + ":" + expected);
    if (minor != FVersionMinor)
        return fehler(SprText(9111) + ": " + stored + "\n" + SprText(9210) + ":\n" + expected);
    if (AnsiString(typ.data()) != FVersionTyp)
        return fehler(SprText(9123) + "\n" + SprText(9210) + ":\n" + expected);
    return true;
}

// Reads the stream's DB section into records, sorts them by Typ, rebuilds the data maps, and
// appends each record's handle to handles in that sorted order. It returns false when the source
// is not a stream or any check or read fails.
bool TDeviceInstanzAz::CopyDBDatenToStruktur(std::list<int> &handles) {
    LOG_FKT("DeviceInstanzAz::CopyDBDatenToStruktur");
    if (FDataSrc == dsFile) {
        MeldeAbbruch("Import type dsFile is not implemented",
                     "TDeviceInstanz::CopyDBDatenToStruktur", MB_OK);
        return false;
    }
    if (FDataSrc != dsStream) {
        MeldeAbbruch("Unbekannte Datenquelle", "Initialisierungsfehler", MB_OK);
        return false;
    }
    // A block that names another version answers with its version first (another version
    // may lay out its sections otherwise). A block that lost its end is refused before a
    // missing version is: a silent refusal would say nothing of the damage.
    if (!VersionLesbar(*FDatenStream) || !BlockGanz(*FDatenStream))
        return false;
    // Only a non-empty stream must name a block version. An empty one goes on to the section read.
    if (FDatenStream->Size() > 0 && GetBlockVersion(*FDatenStream).empty())
        return false;

    // A record that does not read leaves the device as it was: the box, and false.
    std::unique_ptr<TDatenManager<TDatenStruktur>> store = DBAbschnittLesen(*FDatenStream, true);
    if (!store)
        return false;

    // Emptied and rewound so that ParseData writes the component section from offset zero and no
    // bytes from an earlier load remain.
    FCompDataStream->Clear();
    FCompDataStream->SetPosition(0);
    ParseData(*FDatenStream, *FCompDataStream, FSecCompData);

    store->Sort("Typ");
    // The maps are cleared only after the read has succeeded, so a failed load keeps the old maps.
    ClearDataMaps();
    for (TDatenStruktur *record = store->GetFirst(); record; record = store->GetNext()) {
        handles.push_back(record->Handle);
        FillDataMaps(*record);
    }
    return true;
}

// The version lines and the opening DB tag go in before, and the closing DB tag goes in after, so
// the saved records land inside the DB section.
void TDeviceInstanzAz::DatenBlockRahmen(TStringList &before, TStringList &after) {
    LOG_FKT("DeviceInstanzAz::DatenBlockRahmen");
    before.Add(FTagVersionOpen);
    before.Add("Version=" + GetVersion());
    before.Add(FTagVersionClose);
    before.Add(FTagDBOpen);
    after.Add(FTagDBClose);
}

// Gathers every record of FDatenTree into store, or into a temporary store when store is null. For
// a stream target it saves the records framed by DatenBlockRahmen and then appends the component
// data between its tags.
void TDeviceInstanzAz::CopyStrukturDatenToDB(TDatenManager<TDatenStruktur> *store,
                                             TMemoryStream *stream) {
    LOG_FKT("DeviceInstanzAz::CopyStrukturDatenToDB");
    TStringList before;
    TStringList after;
    DatenBlockRahmen(before, after);

    // Declared before own, so the temporary store built on it is destroyed first.
    TMemoryStream empty;
    std::unique_ptr<TDatenManager<TDatenStruktur>> own;
    if (!store) {
        own = std::make_unique<TDatenManager<TDatenStruktur>>(&empty);
        store = own.get();
    }
    store->LoadFromStream(&empty);
    for (const auto &[system, inner] : FDatenTree)
        for (const auto &[parent, record] : *inner)
            store->Add(record);

    switch (FDataSrc) {
    case dsStream:
        if (stream) {
            store->SaveToStream(stream, &before, &after);
            // Moves to the end so that the component block follows the saved DB text.
            stream->Seek(0, soFromEnd);
            const AnsiString open = FTagCompDataOpen + "\r\n";
            const AnsiString close = "\r\n" + FTagCompDataClose + "\r\n";
            stream->WriteBuffer(open.data(), static_cast<long long>(open.size()));
            // Writes the bytes ParseData captured, raw and unchanged.
            stream->WriteBuffer(FCompDataStream->Memory(), FCompDataStream->Size());
            stream->WriteBuffer(close.data(), static_cast<long long>(close.size()));
        }
        break;
    case dsFile:
        MessageBox(MainHandle(),
                   Utf8ToAnsi("DataSrc = dsFile wird z.Zt micht unterstützt --> testen"),
                   "TDeviceInstanzAz::CopyStrukturDatenToDB", MB_OK);
        store->SaveToFile(FDataFileName, &before, &after);
        break;
    default:
        MessageBox(MainHandle(), Utf8ToAnsi("Unbekannte Speicherfläche"), "Speichern", MB_OK);
        break;
    }
}
