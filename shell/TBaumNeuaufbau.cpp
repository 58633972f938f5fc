/*
 * The constructor opens the tree-rebuild bracket over the main window's project windows and the
 * destructor closes it; FFenster carries the windows whose update began between the two.
 */
#include "shell/TBaumNeuaufbau.h"

#include "platform/log/Log.h"
#include "shell/TCtrlTree.h"
#include "shell/TFormMain.h"
#include "shell/TFormVerw.h"

#include <algorithm>

TBaumNeuaufbau::TBaumNeuaufbau(TFormMain &main, TGitter gitter, TBaum baum) : FMain(main) {
    LOG_FKT("TBaumNeuaufbau::TBaumNeuaufbau");
    TFormVerw *aktiv = FMain.GetActiveFormVerw();
    // Without an active window FFenster stays empty, so Aktiv() is false and the destructor
    // touches nothing.
    if (!aktiv)
        return;
    for (TFormVerw *w : FMain.FormVerwList()) {
        w->Grid.DeleteZellenKomponente();
        if (gitter == GitterLeeren)
            w->Grid.Clear();
        w->BeginTreeUpdate();
        FFenster.push_back(w);
    }
    aktiv->Grid.DeleteZellenKomponente();
    if (baum != BaumBehalten)
        aktiv->DeleteTreeViewNodes();
    if (baum == AlleLeeren)
        for (TFormVerw *w : FFenster)
            if (w != aktiv)
                w->DeleteAllNodes();
}

TBaumNeuaufbau::~TBaumNeuaufbau() {
    LOG_FKT("TBaumNeuaufbau::~TBaumNeuaufbau");
    const std::vector<TFormVerw *> &liste = FMain.FormVerwList();
    for (TFormVerw *w : FFenster) {
        // A window closed during the command is only compared against the current list, never
        // dereferenced.
        if (std::find(liste.begin(), liste.end(), w) == liste.end())
            continue;
        w->EndTreeUpdate();
        w->CtrlTree()->SortAll();
    }
}
