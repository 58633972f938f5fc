// Commands that replace the current device's configuration (the template import, the restore
// of an autosave copy, the reconstructions, the reset) are whole or not at all: what the bus
// tool holds of the device and the configuration in memory are kept before the command, and a
// command that fails (or throws) gets both back, with the project windows showing the
// configuration again. Before the bus tool is touched the device is marked beside the program:
// a give-back the bus tool refuses, or a program that dies on the way, leaves the mark, and the
// device's next event makes the bus tool hold the stored block.
#include "shell/TFormMain.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/log/Log.h"
#include "platform/win/MessageBox.h"
#include "shell/TBusToolStand.h"
#include "shell/TDM.h"
#include "shell/TFormVerw.h"

#include <optional>
#include <vector>

TFormMain::TErsetzt TFormMain::KonfigurationErsetzen(const std::function<bool()> &befehl,
                                                     TZurueck zurueck, bool *unveraendert) {
    LOG_FKT("TFormMain::KonfigurationErsetzen");
    if (!FAktDevInst)
        return TErsetzt::Nein;
    // A value being typed belongs to the configuration that is kept. A device that never
    // loaded has none to give back: the next load reads its block again.
    DeactivateActiveGridCell();
    std::optional<TMemoryStream> vorher;
    if (zurueck == TZurueck::Vorher && FAktDevInst->GetDevice()) {
        vorher.emplace();
        TDatenManager<TDatenStruktur> store(&*vorher);
        FAktDevInst->KonfigurationInStream(store, *vorher);
    }
    // The configuration as it was; false when it did not load. The windows are built anew only
    // where one shows the device: a bus-tool event outside an edit leaves them empty.
    const auto konfigurationZurueck = [&] {
        if (!vorher && zurueck != TZurueck::GespeicherterBlock)
            return true;
        const bool fenster = FensterZeigtGeraet();
        const bool ok = ObjekteLaden(fenster, [&](bool refresh) {
            if (!vorher)
                return FAktDevInst->GetDataFromServer(0, refresh);
            vorher->SetPosition(0);
            return FAktDevInst->BlockLaden(*vorher, refresh);
        });
        if (fenster && FAktivFormVerw) {
            AbgleichFormVerw(FAktivFormVerw);
            FAktivFormVerw->AktualisiereAnsicht(nullptr, 1, 0);
        }
        return ok;
    };
    // What cannot be given back is not begun: its box is the only one.
    const auto nichtBegonnen = [&](const AnsiString &warum) {
        ShowMessageBox(warum + "\n" + SprText(30000), SprText(9041), MB_ICONERROR);
        if (zurueck == TZurueck::GespeicherterBlock)
            konfigurationZurueck();
        return TErsetzt::NichtBegonnen;
    };
    const int id = static_cast<int>(FAktDevInst->GetDeviceId());
    TBusToolStand stand(*FCdi, id);
    if (!stand.Lesen())
        return nichtBegonnen(SprText(30007));
    // The mark is written before the bus tool is touched; a mark that was there before stays,
    // whatever the command does (a push is no proof that the bus tool keeps it: the rule of
    // the marks says what is).
    const std::optional<bool> markiert = FMarken.Markiert(id);
    if (!markiert)
        return nichtBegonnen(EinstellungenUnlesbarText());
    const bool eigeneMarke = !*markiert;
    if (eigeneMarke && !FMarken.Markieren(id))
        return nichtBegonnen(Einsetzen(SprText(30006), FDM.IniFile));
    // Whatever the command did to the bus tool, a later comparison of this event proves
    // nothing; a push found holding the block already (unveraendert) wrote nothing.
    const auto festhalten = [&](TErsetzt ergebnis) {
        if (ergebnis != TErsetzt::Ja || !unveraendert || !*unveraendert)
            FMarken.Geschrieben(id);
        return ErsetztFesthalten(ergebnis, eigeneMarke);
    };
    // The bus tool cannot delete a group address: those the command made are named.
    const auto zurueckgeben = [&] {
        const bool busTool = stand.Zurueck();
        const bool ok = konfigurationZurueck() && busTool;
        const std::optional<std::vector<AnsiString>> neu = stand.NeueGruppenadressen();
        AnsiString text;
        if (!neu)
            text = SprText(30011);
        else if (!neu->empty())
            text = SprText(30012);
        for (const AnsiString &adresse : neu.value_or(std::vector<AnsiString>{}))
            text += "\n" + adresse;
        if (!text.empty())
            ShowMessageBox(text, SprText(9012), MB_ICONWARNING);
        return ok;
    };
    if (unveraendert)
        *unveraendert = false;
    bool ok = false;
    try {
        ok = befehl();
    } catch (...) {
        festhalten(zurueckgeben() ? TErsetzt::Nein : TErsetzt::Halb);
        throw;
    }
    if (!ok)
        return festhalten(zurueckgeben() ? TErsetzt::Nein : TErsetzt::Halb);
    // Found holding it already: the bus tool holds now what it held before the command (a
    // refused read tells nothing, and leaves it false).
    if (unveraendert) {
        TBusToolStand nachher(*FCdi, id);
        *unveraendert = nachher.Lesen(false) && nachher.GleicherStand(stand);
    }
    return festhalten(TErsetzt::Ja);
}

TFormMain::TErsetzt TFormMain::ErsetztFesthalten(TErsetzt ergebnis, bool eigeneMarke) {
    LOG_FKT("TFormMain::ErsetztFesthalten");
    // What is left half replaced is written as no copy: the last copy is the state to go back
    // to. A configuration replaced whole is one again; one given back whole is as it was, and
    // the mark the command set goes (where it cannot, the next load finds the bus tool whole).
    // The mark of a half replaced one outlives the event and the program.
    const int id = static_cast<int>(FAktDevInst->GetDeviceId());
    switch (ergebnis) {
    case TErsetzt::Halb:
        FHalbErsetzt.insert(id);
        FDM.StartTimerAutoSave(false);
        break;
    case TErsetzt::Ja:
        FHalbErsetzt.erase(id);
        [[fallthrough]];
    case TErsetzt::Nein:
        if (eigeneMarke)
            FMarken.EigeneMarkeLoeschen(id);
        break;
    case TErsetzt::NichtBegonnen:
        break;
    }
    return ergebnis;
}

void TFormMain::HalbErsetztMelden(TErsetzt ergebnis, const AnsiString &caption) {
    LOG_FKT("TFormMain::HalbErsetztMelden");
    // The device is half replaced: the user is told to look at it, and what comes of it.
    if (ergebnis != TErsetzt::Halb || !FAktDevInst)
        return;
    const AnsiString nichtGespeichert =
        MarkeNichtGespeichertText(static_cast<int>(FAktDevInst->GetDeviceId()));
    ShowMessageBox(SprText(9149) + "\n\n" + SprText(30010) +
                       (nichtGespeichert.empty() ? AnsiString() : "\n\n" + nichtGespeichert),
                   caption, MB_ICONERROR);
}

void TFormMain::ImportFehlerMelden(TErsetzt ergebnis) {
    LOG_FKT("TFormMain::ImportFehlerMelden");
    // An import that did not begin changed nothing: its own box was all.
    if (ergebnis == TErsetzt::Halb)
        HalbErsetztMelden(ergebnis, SprText(9013));
    else if (ergebnis == TErsetzt::Nein)
        ShowMessageBox(SprText(9149), SprText(9013), MB_ICONWARNING);
}
