// Qt's own texts (the buttons and labels of its file, print and input dialogs) in German like
// the rest of the editor, from the translations Qt installs beside itself; and that language
// for what Qt words itself (a month's name), whatever the machine's locale.
#pragma once

#include <QLocale>

// The language of the program's texts.
QLocale ProgrammSprache();

// Makes the program's language Qt's default locale and installs the translations into the
// application; false when Qt's German file is not on this machine (the dialogs then keep Qt's
// English texts, their dates and numbers still German).
bool InstallQtUebersetzung();
