#include "shell/TGeraeteMarken.h"

#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"
#include "platform/log/Log.h"
#include "platform/vcl/TStringList.h"
#include "platform/win/Profile.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {
// A mark's values: set, and (for a project) found whole after a mark that names no project.
constexpr char kGesetzt[] = "1";
constexpr char kGefunden[] = "0";

// A list of the options as the file holds it, whole: the open list, the older marks' list.
TStringList Liste(const AnsiString &iniFile, const char *key) {
    LOG_FKT("GeraeteMarken::Liste");
    AnsiString text;
    TRegIni().ReadLongString(iniFile, RegSecOptions, key, text, "");
    TStringList liste;
    liste.SetCommaText(text);
    return liste;
}

// The mark as its keys read: the device's own, else the one that names no project.
bool Gesetzt(const AnsiString &iniFile, const TGeraetImProjekt &geraet) {
    LOG_FKT("GeraeteMarken::Gesetzt");
    const TRegIni ini;
    AnsiString wert;
    ini.ReadString(iniFile, RegSecBusToolIncomplete, geraet.Schluessel(), wert, "");
    if (wert.empty())
        ini.ReadString(iniFile, RegSecBusToolIncomplete, geraet.OhneProjekt(), wert, "");
    return wert == kGesetzt;
}

// An entry of the older list that is a device id: decimal digits, a positive 32-bit value.
bool GeraeteId(const AnsiString &eintrag) {
    LOG_FKT("GeraeteMarken::GeraeteId");
    if (eintrag.empty() || eintrag.size() > 10 ||
        eintrag.find_first_not_of("0123456789") != AnsiString::npos)
        return false;
    const long long wert = std::stoll(eintrag);
    return wert > 0 && wert <= INT32_MAX;
}
} // namespace

AnsiString TGeraetImProjekt::Schluessel() const {
    LOG_FKT("TGeraetImProjekt::Schluessel");
    return std::to_string(Projekt) + "." + std::to_string(Geraet);
}

AnsiString TGeraetImProjekt::OhneProjekt() const {
    LOG_FKT("TGeraetImProjekt::OhneProjekt");
    return std::to_string(Geraet);
}

TGeraeteMarken::TGeraeteMarken(AnsiString iniFile) : FIniFile(std::move(iniFile)) {
    LOG_FKT("TGeraeteMarken::TGeraeteMarken");
}

bool TGeraeteMarken::AlteListeUebernehmen() const {
    LOG_FKT("TGeraeteMarken::AlteListeUebernehmen");
    const TRegIni ini;
    if (!ini.ValueExists(FIniFile, RegSecOptions, RegKeyBusToolIncomplete))
        return true;
    // Only what the older version wrote there, device ids, becomes a key: any other entry (a
    // hand's edit) could make a line read as a heading, or name a project's device.
    const TStringList liste = Liste(FIniFile, RegKeyBusToolIncomplete);
    for (int i = 0; i < liste.Count(); ++i)
        if (GeraeteId(liste[i]) &&
            !ini.WriteString(FIniFile, RegSecBusToolIncomplete, liste[i], kGesetzt))
            return false;
    return ini.DeleteKey(FIniFile, RegSecOptions, RegKeyBusToolIncomplete);
}

std::optional<bool> TGeraeteMarken::Markiert(const TGeraetImProjekt &geraet) const {
    LOG_FKT("TGeraeteMarken::Markiert");
    const TProfilSperre sperre(FIniFile.c_str());
    const TRegIni ini;
    if (!ini.Readable(FIniFile))
        return std::nullopt;
    AnsiString wert;
    ini.ReadString(FIniFile, RegSecBusToolIncomplete, geraet.Schluessel(), wert, "");
    if (!wert.empty())
        return wert == kGesetzt;
    // A settings file that cannot be written keeps the older list: it is read as it is.
    if (!AlteListeUebernehmen() &&
        Liste(FIniFile, RegKeyBusToolIncomplete).IndexOf(geraet.OhneProjekt()) >= 0)
        return true;
    return Gesetzt(FIniFile, geraet);
}

bool TGeraeteMarken::Markieren(const TGeraetImProjekt &geraet) const {
    LOG_FKT("TGeraeteMarken::Markieren");
    const TProfilSperre sperre(FIniFile.c_str());
    return sperre.Gehalten() &&
           TRegIni().WriteString(FIniFile, RegSecBusToolIncomplete, geraet.Schluessel(), kGesetzt);
}

bool TGeraeteMarken::MarkeLoeschen(const TGeraetImProjekt &geraet) const {
    LOG_FKT("TGeraeteMarken::MarkeLoeschen");
    const TProfilSperre sperre(FIniFile.c_str());
    const TRegIni ini;
    if (!sperre.Gehalten() || !AlteListeUebernehmen())
        return false;
    // A hand may have written the key more than once: every line of it goes (a delete takes
    // the first), so that no later one reads as the mark again.
    const AnsiString schluessel = geraet.Schluessel();
    while (ini.ValueExists(FIniFile, RegSecBusToolIncomplete, schluessel))
        if (!ini.DeleteKey(FIniFile, RegSecBusToolIncomplete, schluessel))
            return false;
    // A mark that names no project still counts for the other projects: this one is found
    // whole on its own key.
    if (ini.ValueExists(FIniFile, RegSecBusToolIncomplete, geraet.OhneProjekt()) &&
        !ini.WriteString(FIniFile, RegSecBusToolIncomplete, schluessel, kGefunden))
        return false;
    // Cleared is what reads as cleared.
    return !Gesetzt(FIniFile, geraet);
}

std::optional<TGeraeteMarken::TEintrag>
TGeraeteMarken::Offen(const TGeraetImProjekt &geraet) const {
    LOG_FKT("TGeraeteMarken::Offen");
    const TProfilSperre sperre(FIniFile.c_str());
    if (!TRegIni().Readable(FIniFile))
        return std::nullopt;
    const TStringList liste = Liste(FIniFile, RegKeyNotClosed);
    if (liste.IndexOf(geraet.Schluessel()) >= 0)
        return TEintrag::Eigener;
    if (liste.IndexOf(geraet.OhneProjekt()) >= 0)
        return TEintrag::OhneProjekt;
    return TEintrag::Keiner;
}

bool TGeraeteMarken::OffenEintragen(const TGeraetImProjekt &geraet, int hoechstens) const {
    LOG_FKT("TGeraeteMarken::OffenEintragen");
    const TProfilSperre sperre(FIniFile.c_str());
    if (!sperre.Gehalten())
        return false;
    TStringList liste = Liste(FIniFile, RegKeyNotClosed);
    const AnsiString eigener = geraet.Schluessel();
    // Listed already: nothing to write (a file that takes no write still keeps the entry).
    if (liste.IndexOf(eigener) >= 0 && liste.Count() <= hoechstens)
        return true;
    // The oldest entry goes, but never the device's own: it stays while its editor is open.
    if (liste.Count() > hoechstens) {
        for (int i = 0; i < liste.Count(); ++i) {
            if (liste[i] != eigener) {
                liste.Delete(i);
                break;
            }
        }
    }
    if (liste.IndexOf(eigener) < 0)
        liste.Add(eigener);
    return TRegIni().WriteString(FIniFile, RegSecOptions, RegKeyNotClosed, liste.CommaText());
}

bool TGeraeteMarken::OffenAustragen(const TGeraetImProjekt &geraet) const {
    LOG_FKT("TGeraeteMarken::OffenAustragen");
    const TProfilSperre sperre(FIniFile.c_str());
    if (!sperre.Gehalten())
        return false;
    TStringList liste = Liste(FIniFile, RegKeyNotClosed);
    const int vorher = liste.Count();
    for (int i = liste.Count() - 1; i >= 0; --i)
        if (liste[i] == geraet.Schluessel() || liste[i] == geraet.OhneProjekt())
            liste.Delete(i);
    return liste.Count() == vorher ||
           TRegIni().WriteString(FIniFile, RegSecOptions, RegKeyNotClosed, liste.CommaText());
}
