#include "QtUebersetzung.h"

#include "platform/log/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale ProgrammSprache() {
    LOG_FKT("ProgrammSprache");
    return QLocale(QLocale::German, QLocale::Germany);
}

bool InstallQtUebersetzung() {
    LOG_FKT("InstallQtUebersetzung");
    // What Qt words itself in its dialogs (a file's date, a month's name) goes by the default
    // locale, not by the translation: the program's language too, whatever the machine's.
    QLocale::setDefault(ProgrammSprache());
    // The application keeps the translator until it ends.
    auto *uebersetzung = new QTranslator(QCoreApplication::instance());
    if (!uebersetzung->load(ProgrammSprache(), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzung;
        return false;
    }
    return QCoreApplication::installTranslator(uebersetzung);
}
