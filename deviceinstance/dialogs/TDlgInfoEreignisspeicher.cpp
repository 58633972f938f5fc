/*
 * Plain dialog that only shows a centred two-line notice that the event memory is being read and
 * that this takes some minutes; it has no buttons and sets no result of its own.
 */
#include "deviceinstance/dialogs/TDlgInfoEreignisspeicher.h"

#include "platform/dialogs/TModalDialog.h"
#include "platform/log/Log.h"
#include "platform/vcl/TextLines.h"

#include <QLabel>
#include <QVBoxLayout>

TDlgInfoEreignisspeicher::TDlgInfoEreignisspeicher(QWidget *owner) : QDialog(owner) {
    LOG_FKT("TDlgInfoEreignisspeicher::TDlgInfoEreignisspeicher");
    setWindowTitle(QStringLiteral("Ereignisspeicher"));
    Label = new QLabel(QtText(EinZeilenumbruch("Der Ereignisspeicher wird ausgelesen.\n\r"
                                               "Dieser Vorgang dauert einige Minuten.")),
                       this);
    Label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->addWidget(Label);
}

TDlgInfoEreignisspeicher::~TDlgInfoEreignisspeicher() {
    LOG_FKT("TDlgInfoEreignisspeicher::~TDlgInfoEreignisspeicher");
}
