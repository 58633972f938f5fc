// The reset: the device's bus objects and detector data go from the bus tool, the configuration
// is replaced by a new panel's default tree, the bus tool made to hold it, and every project
// window shows it anew.
#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/TFormMainDienste.h"
#include "foundation/SprTexte.h"
#include "platform/dialogs/DlgProgressGuard.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"

int TDeviceInstanzAz::Reset(bool zeigen) {
    LOG_FKT("DeviceInstanzAz::Reset");
    TDlgProgressGuard fortschritt(SprText(9200), SprText(9200), 18, MainHandle(), zeigen);
    const TLaufenderFortschritt laufend(FLaufenderFortschritt, fortschritt);
    const auto schritt = [&](const AnsiString &text) {
        fortschritt.Next(AnsiString("Importiere Daten...") + "\n" + text);
    };
    FResetFlag = true;

    // A removal the bus tool refused would leave old objects on beside the new panel: the
    // reset fails there, and its caller gives back what it changed.
    schritt(Utf8ToAnsi("Lösche Ets Objekte"));
    bool ergebnis = KonfigurationAusDemBusTool("Objektname", "Nummer", 0);

    if (ergebnis) {
        schritt("Lade Daten");
        ergebnis = CreateNewDevice(0) != 0 && // the tree takes the main window itself
                   KonfigurationInDenBusTool(TLinks::Konfiguration);
        RootPhysAdrSchreiben();

        schritt("Aktualisiere Ansicht");
        AnsichtenNeuAufbauen();
    }
    // The lists of the old tree go with it; the question before removing a linked bus object
    // is asked again once the reset is over.
    for (auto &list : FSaboMelder)
        list.clear();
    for (auto &list : FPhysAdrUsed)
        list.clear();
    FResetFlag = false;
    return ergebnis ? 1 : 0;
}
