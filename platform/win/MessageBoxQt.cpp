/*
 * Shows the program's message boxes as Qt dialogs. CreateQtMessageBox builds a QMessageBox from
 * Windows-1252 text, a caption and the MB_ style bits, and stores each button's ID code in its
 * "WinId" property. QtMessageBoxResult reads that property back from the clicked button.
 * InstallQtMessageBox registers a handler that runs both around a modal exec.
 */
#include "platform/win/MessageBoxQt.h"

#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/vcl/TextLines.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <memory>
#include <vector>

namespace {
// One button: the ID code the box answers, a Windows-1252 label in which '&' marks the mnemonic
// letter, and its Qt role.
struct TKnopf {
    int Id;
    const char *Text; // Windows-1252
    QMessageBox::ButtonRole Rolle;
};
constexpr TKnopf kJa = {IDYES, "&Ja", QMessageBox::YesRole};
constexpr TKnopf kNein = {IDNO, "&Nein", QMessageBox::NoRole};
constexpr TKnopf kOk = {IDOK, "OK", QMessageBox::AcceptRole};
constexpr TKnopf kAbbrechen = {IDCANCEL, "&Abbrechen", QMessageBox::RejectRole};
constexpr TKnopf kWiederholen = {IDRETRY, "&Wiederholen", QMessageBox::AcceptRole};
constexpr TKnopf kIgnorieren = {IDIGNORE, "&Ignorieren", QMessageBox::AcceptRole};
constexpr TKnopf kBeenden = {IDABORT, "&Beenden", QMessageBox::RejectRole};

// The buttons of each button style, in the order of the box.
std::vector<TKnopf> KnoepfeFuer(unsigned style) {
    LOG_FKT("MessageBoxQt::KnoepfeFuer");
    // The low four bits choose the button set; MB_OK and any unknown value get OK alone.
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        return {kOk, kAbbrechen};
    case MB_ABORTRETRYIGNORE:
        return {kBeenden, kWiederholen, kIgnorieren};
    case MB_YESNOCANCEL:
        return {kJa, kNein, kAbbrechen};
    case MB_YESNO:
        return {kJa, kNein};
    case MB_RETRYCANCEL:
        return {kWiederholen, kAbbrechen};
    default:
        return {kOk};
    }
}

QMessageBox::Icon SymbolFuer(unsigned style) {
    LOG_FKT("MessageBoxQt::SymbolFuer");
    // The icon bits form the next four bits; an unknown value shows no icon.
    switch (style & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString AlsQt(const AnsiString &text) {
    LOG_FKT("MessageBoxQt::AlsQt");
    return QString::fromStdString(AnsiToUtf8(text));
}
} // namespace

QMessageBox *CreateQtMessageBox(const AnsiString &text, const AnsiString &caption, unsigned style) {
    LOG_FKT("CreateQtMessageBox");
    // The caller owns the box and must delete it.
    auto *box = new QMessageBox();
    box->setWindowTitle(AlsQt(caption));
    // Each "\r\n" or "\n\r" pair becomes one "\n" before conversion, so that a line break is not
    // doubled.
    box->setText(AlsQt(EinZeilenumbruch(text)));
    box->setIcon(SymbolFuer(style));
    const std::vector<TKnopf> knoepfe = KnoepfeFuer(style);
    for (size_t i = 0; i < knoepfe.size(); ++i) {
        QPushButton *b = box->addButton(AlsQt(knoepfe[i].Text), knoepfe[i].Rolle);
        b->setProperty("WinId", knoepfe[i].Id);
        // MB_DEFBUTTON2 makes the second button the default when there is one:
        // MB_YESNO|MB_DEFBUTTON2 selects "&Nein", but a lone OK stays the default.
        if (i == ((style & MB_DEFBUTTON2) && knoepfe.size() > 1 ? 1u : 0u))
            box->setDefaultButton(b);
    }
    return box;
}

int QtMessageBoxResult(const QMessageBox &box) {
    LOG_FKT("QtMessageBoxResult");
    const QAbstractButton *pressed = box.clickedButton();
    // A box closed without any button being clicked answers IDCANCEL.
    return pressed ? pressed->property("WinId").toInt() : IDCANCEL;
}

void InstallQtMessageBox() {
    LOG_FKT("InstallQtMessageBox");
    SetMessageBoxHandler(
        [](HWND, const AnsiString &text, const AnsiString &caption, unsigned style) {
            // The unique_ptr deletes the box once its result has been read.
            std::unique_ptr<QMessageBox> box(CreateQtMessageBox(text, caption, style));
            box->exec();
            return QtMessageBoxResult(*box);
        });
}
