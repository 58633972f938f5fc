// Commands that replace the current device's configuration (the template import, the restore
// of an autosave copy, the reconstructions, the reset) are whole or not at all: what the bus
// tool holds of the device and the configuration in memory are kept before the command, and a
// command that fails gets both back, with the project windows showing the configuration again.
#include "shell/TFormMain.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBox.h"
#include "shell/TBaumNeuaufbau.h"
#include "shell/TBusToolStand.h"
#include "shell/TFormVerw.h"

#include <optional>

TFormMain::TErsetzt TFormMain::KonfigurationErsetzen(const std::function<bool()> &befehl) {
    LOG_FKT("TFormMain::KonfigurationErsetzen");
    if (!FAktDevInst)
        return TErsetzt::Nein;
    TBusToolStand stand(*FCdi, FAktDevInst->GetDeviceId());
    if (!stand.Lesen()) {
        // What cannot be given back is not begun.
        ShowMessageBox(Utf8ToAnsi("Was die ETS vom Gerät hält, konnte nicht gelesen werden.\n"
                                  "Es wurde nichts geändert."),
                       SprText(9041), MB_ICONERROR);
        return TErsetzt::Nein;
    }
    // A device that never loaded has no configuration to give back: the next load reads its
    // block again.
    std::optional<TMemoryStream> vorher;
    if (FAktDevInst->GetDevice()) {
        vorher.emplace();
        TDatenManager<TDatenStruktur> store(&*vorher);
        FAktDevInst->KonfigurationInStream(store, *vorher);
    }
    if (befehl())
        return TErsetzt::Ja;

    bool zurueck = stand.Zurueck();
    if (vorher) {
        {
            TBaumNeuaufbau neuaufbau(*this, TBaumNeuaufbau::GitterLeeren,
                                     TBaumNeuaufbau::AlleLeeren);
            vorher->SetPosition(0);
            zurueck = FAktDevInst->BlockLaden(*vorher, true) && zurueck;
        }
        if (FAktivFormVerw) {
            AbgleichFormVerw(FAktivFormVerw);
            FAktivFormVerw->AktualisiereAnsicht(nullptr, 1, 0);
        }
    }
    return zurueck ? TErsetzt::Nein : TErsetzt::Halb;
}

void TFormMain::HalbErsetztMelden(TErsetzt ergebnis, const AnsiString &caption) {
    LOG_FKT("TFormMain::HalbErsetztMelden");
    // The device is half replaced: the user is told to look at it.
    if (ergebnis == TErsetzt::Halb)
        ShowMessageBox(SprText(9149), caption, MB_ICONERROR);
}
