// pultor: the editor, started by the bus tool with the module name as its first argument.
// Without a project or an event connection it says why in a box and ends with 1.
#include "deviceinstance/dialogs/TDlgMelderHinzufuegen.h"
#include "deviceinstance/dialogs/TDlgNewGrpAddrName.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/log/Log.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageBoxQt.h"
#include "platform/win/System.h"
#include "shell/OhneBildschirm.h"
#include "shell/ProgrammDialoge.h"
#include "shell/ProgrammHilfe.h"
#include "shell/QtUebersetzung.h"
#include "shell/TDM.h"
#include "shell/TFormMain.h"
#include "shell/TFormVerw.h"

#include <QApplication>

#include <exception>
#include <memory>

int main(int argc, char **argv) {
    LOG_FKT("main");
    QApplication app(argc, argv);
    // Closing the last window does not by itself end the event loop started below.
    app.setQuitOnLastWindowClosed(false);
    InstallQtUebersetzung();
    InstallQtMessageBox();
    InstallDetailMessageBox();
    InstallOhneBildschirm();
    InstallProgrammHilfe();
    // The data module is created before the main form, which takes it by reference. It is reset
    // only after the form at the end, so it outlives the form.
    auto dm = std::make_unique<TDM>(GetProgramFileName());
    std::unique_ptr<TFormMain> main;
    try {
        // No main window exists yet if this throws, so the error box has no parent. The program
        // then ends with 1.
        main = std::make_unique<TFormMain>(*dm, TFormMain::ModuleNameFromArgs(argc, argv));
    } catch (const std::exception &e) {
        MessageBox(nullptr, e.what(), "pultor", MB_ICONERROR);
        return 1;
    }
    // This check runs only after the form exists, so its error box can be parented on the main
    // window.
    if (!main->Cdi()->Events()) {
        MessageBox(main->GetHandle(),
                   AnsiString("Keine Verbindung zum Bus-Tool: ") +
                       TEts2Cdi_Extended1::kEventsVariable + " fehlt.",
                   "pultor", MB_ICONERROR);
        return 1;
    }
    // The program's dialogs are given the main window as their owner only after both checks have
    // passed.
    InstallProgrammDialoge(main->GetHandle());
    main->NewFormVerw();
    AnsiString name;
    auto fortschritt = std::make_unique<TDlgFortschrittMelderHinzufuegen>(main.get());
    // The dialog receives 'name', which is declared before it and so is destroyed after it.
    auto neuerName = std::make_unique<TDlgNewGrpAddrName>(main.get(), "", "", name);
    const int code = app.exec();
    // The teardown order is explicit: both dialogs first, then the main form, then the data
    // module. All of this happens while the QApplication is still alive.
    neuerName.reset();
    fortschritt.reset();
    main.reset();
    dm.reset();
    return code;
}
