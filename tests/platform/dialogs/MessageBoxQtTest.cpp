// The program's message box in Qt: the system's texts break their lines with "\n\r", which
// the box shows as one line break each.
#include "DialogAnwendung.h"

#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBoxQt.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MessageBoxQt, EachLineBreakPairOfATextIsOneBreak) {
    Anwendung();
    const AnsiString text = Utf8ToAnsi(
        "Soll die Konfiguration der Sicherungsbereiche wirklich geändert werden?\n\rDurch die "
        "Änderung werden Sicherungsbereiche mit allen untergeordneten\n\rEingängen gelöscht.");
    const std::unique_ptr<QMessageBox> box(
        CreateQtMessageBox(text, "Frage", MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(box->text(),
              QString::fromUtf8("Soll die Konfiguration der Sicherungsbereiche wirklich geändert "
                                "werden?\nDurch die Änderung werden Sicherungsbereiche mit allen "
                                "untergeordneten\nEingängen gelöscht."));
    EXPECT_FALSE(box->text().contains('\r'));
    EXPECT_TRUE(Bildschirmfoto(*box, "MessageBoxZeilen"));
}

} // namespace
