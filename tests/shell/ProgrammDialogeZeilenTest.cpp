// The line breaks of the program's detailed error box and progress form: the system's texts
// break their lines with "\n\r" (some with "\r\n"), which each form shows as one break; the
// progress form also ends a line at a lone CR.
#include "platform/vcl/Cp1252.h"
#include "shell/ProgrammDialoge.h"

#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A form's text as the system's (Windows-1252), so that a failure shows it readably.
AnsiString Ansi(const QString &text) {
    return Utf8ToAnsi(text.toStdString());
}

TEST(DetailBoxZeilen, EachLineBreakPairOfItsTextsIsOneBreak) {
    TDetailMessageBox box;
    box.Text =
        Utf8ToAnsi("Beim Laden ist ein Fehler aufgetreten.\n\rDie Datei wird nicht geöffnet.");
    box.Caption = "Az";
    box.Detail = "Id not found: 12\n\rRecord 7\r\nBlock 2";
    box.Methode = "TDeviceInstanz::Laden";
    box.Icon = 16;
    const std::unique_ptr<QMessageBox> message = CreateDetailMessageBox(box);
    EXPECT_EQ(Ansi(message->text()),
              Utf8ToAnsi("Beim Laden ist ein Fehler aufgetreten.\nDie Datei wird nicht geöffnet."));
    EXPECT_EQ(Ansi(message->detailedText()),
              "Id not found: 12\nRecord 7\nBlock 2\nTDeviceInstanz::Laden");
    EXPECT_EQ(Ansi(message->windowTitle()), "Az");
    EXPECT_EQ(message->icon(), QMessageBox::Critical);

    message->show();
    const std::filesystem::path datei = std::filesystem::current_path() / "detailbox.png";
    EXPECT_TRUE(message->grab().save(QString::fromStdString(datei.string()), "PNG"));
}

TEST(FortschrittZeilen, EachLineBreakOfTheTextIsOneBreak) {
    const std::pair<const char *, const char *> faelle[] = {
        {"Daten werden gespeichert\n\rSchritt 3", "Daten werden gespeichert\nSchritt 3"},
        {"a\r\nb", "a\nb"},
        {"a\n\r\n\rb", "a\n\nb"},
        {"a\nb", "a\nb"},
        // A lone CR ends its line, as in the library's line rule; the words stay apart.
        {"Import\rSchritt 2", "Import\nSchritt 2"},
        {"", ""},
    };
    for (const auto &[text, erwartet] : faelle) {
        TDlgProgressDaten daten;
        daten.Caption = "Bitte warten";
        daten.Text = text;
        daten.Max = 4;
        TDlgProgressForm form(daten, nullptr);
        EXPECT_EQ(Ansi(form.Text->text()), erwartet) << text;
        form.Setze(2, daten);
        EXPECT_EQ(Ansi(form.Text->text()), erwartet) << text;
    }
}

} // namespace
