/*
 * Applies the rule of a device's mark on top of a TGeraeteMarken store. Ereignis records which
 * devices this process has named and which the current event may still prove whole; Geschrieben
 * and GanzGefunden withdraw that proof, and DarfLoeschen reads it. Marks go to the settings file
 * through FSpeicher, and marks the file refused are kept in FImSpeicher and read as set by
 * Markiert. ProjektGelesen has to come before any key is built, because Geraet puts FProjekt into
 * every key.
 */
#include "shell/TMarkenRegel.h"

#include "platform/log/Log.h"

#include <utility>

bool TMarkenRegel::Beweist(TEreignis art) {
    LOG_FKT("TMarkenRegel::Beweist");
    // Edit, object edit, download, export and reconstruction return true; link, unlink, create,
    // import, copy and delete break out and return false.
    switch (art) {
    case TEreignis::Bearbeiten:
    case TEreignis::ObjektBearbeiten:
    case TEreignis::Download:
    case TEreignis::Export:
    case TEreignis::Rekonstruktion:
        return true;
    case TEreignis::Link:
    case TEreignis::Unlink:
    case TEreignis::Anlegen:
    case TEreignis::Import:
    case TEreignis::Kopie:
    case TEreignis::Loeschen:
        break;
    }
    return false;
}

TMarkenRegel::TMarkenRegel(AnsiString iniFile) : FSpeicher(std::move(iniFile)) {
    LOG_FKT("TMarkenRegel::TMarkenRegel");
}

void TMarkenRegel::Ereignis(TEreignis art, std::initializer_list<long> geraete) {
    LOG_FKT("TMarkenRegel::Ereignis");
    // Each event starts from an empty set, so proof never carries over from an earlier event.
    // Example: Ereignis(Download, {5}) leaves 5 provable; a later Ereignis(Bearbeiten, {5}) clears
    // the set and, since 5 is already named, leaves it empty.
    FBeweisbar.clear();
    for (const long geraet : geraete) {
        // A device listed twice in one event stays provable, because its first mention already
        // inserted it.
        if (Beweist(art) && FBenannt.count(geraet) == 0)
            FBeweisbar.insert(geraet);
        FBenannt.insert(geraet);
    }
}

void TMarkenRegel::Geschrieben(long geraet) {
    LOG_FKT("TMarkenRegel::Geschrieben");
    FBeweisbar.erase(geraet);
}

bool TMarkenRegel::DarfLoeschen(long geraet) const {
    LOG_FKT("TMarkenRegel::DarfLoeschen");
    return FBeweisbar.count(geraet) != 0;
}

void TMarkenRegel::ProjektGelesen(int32_t projekt) {
    LOG_FKT("TMarkenRegel::ProjektGelesen");
    FProjekt = projekt;
}

TGeraetImProjekt TMarkenRegel::Geraet(long geraet) const {
    LOG_FKT("TMarkenRegel::Geraet");
    return {FProjekt, static_cast<int32_t>(geraet)};
}

std::optional<bool> TMarkenRegel::Markiert(long geraet) const {
    LOG_FKT("TMarkenRegel::Markiert");
    // A mark held only in memory answers true without reading the file, so it holds even when the
    // file cannot be read.
    if (NurImSpeicher(geraet))
        return true;
    return FSpeicher.Markiert(Geraet(geraet));
}

bool TMarkenRegel::Markieren(long geraet) {
    LOG_FKT("TMarkenRegel::Markieren");
    return FSpeicher.Markieren(Geraet(geraet));
}

bool TMarkenRegel::Nachtragen(long geraet) {
    LOG_FKT("TMarkenRegel::Nachtragen");
    if (Markieren(geraet))
        return true;
    // The key carries the project that is current now.
    FImSpeicher.insert(Geraet(geraet).Schluessel());
    return false;
}

bool TMarkenRegel::NurImSpeicher(long geraet) const {
    LOG_FKT("TMarkenRegel::NurImSpeicher");
    return FImSpeicher.count(Geraet(geraet).Schluessel()) != 0;
}

void TMarkenRegel::EigeneMarkeLoeschen(long geraet) {
    LOG_FKT("TMarkenRegel::EigeneMarkeLoeschen");
    // Where the file keeps it, the device's next first event of a process finds the bus tool
    // whole and tries once more.
    FImSpeicher.erase(Geraet(geraet).Schluessel());
    // The store's result is not used here; the memory copy is gone either way.
    FSpeicher.MarkeLoeschen(Geraet(geraet));
}

bool TMarkenRegel::GanzGefunden(long geraet) {
    LOG_FKT("TMarkenRegel::GanzGefunden");
    // The proof is read before it is erased, so a second call in the same event returns false and
    // leaves the file alone.
    const bool beweis = DarfLoeschen(geraet);
    FBeweisbar.erase(geraet);
    if (!beweis)
        return false;
    FImSpeicher.erase(Geraet(geraet).Schluessel());
    return FSpeicher.MarkeLoeschen(Geraet(geraet));
}
