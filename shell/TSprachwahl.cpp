/*
 * Builds the language dialog's data from the settings file's language section and the program's
 * texts, runs the dialog, and shows the about box. Every value read there is written straight
 * back, so that the keys exist afterwards, with an empty text or zero where they were missing.
 */
#include "shell/TSprachwahl.h"

#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "foundation/TRegIni.h"
#include "platform/dialogs/DlgInfo.h"
#include "platform/log/Log.h"
#include "shell/TDM.h"

#include <string>

namespace {
// The write-back creates a missing key with an empty value.
AnsiString LiesUndSchreib(const TRegIni &ini, const AnsiString &iniFile, const AnsiString &key) {
    LOG_FKT("TSprachwahl::LiesUndSchreib");
    AnsiString value;
    ini.ReadString(iniFile, RegSecSprache, key, value, "");
    ini.WriteString(iniFile, RegSecSprache, key, value);
    return value;
}
} // namespace

TRecSpracheinstellung SprachDaten(const AnsiString &iniFile) {
    LOG_FKT("TSprachwahl::SprachDaten");
    TRecSpracheinstellung d;
    const TRegIni ini;
    int32_t count = 0;
    // A missing count reads as 0, and a count of 0 or below runs the loop no times; a count of 2
    // reads the name and extension keys with the suffixes "0" and "1".
    ini.ReadInteger(iniFile, RegSecSprache, RegKeyCount, count, 0);
    ini.WriteInteger(iniFile, RegSecSprache, RegKeyCount, count);
    for (int i = 0; i < count; ++i) {
        const AnsiString name = LiesUndSchreib(ini, iniFile, RegKeySprache + std::to_string(i));
        const AnsiString ext = LiesUndSchreib(ini, iniFile, RegKeySprachExt + std::to_string(i));
        // Two entries with the same name keep the later one's extension.
        d.Sprachen[name] = ext;
    }
    d.Caption = SprText(9087);
    d.BtnOk = SprText(9009);
    d.BtnAbbrechen = SprText(9007);
    d.Prompt = SprText(9151);
    d.TextNeustart = SprText(9088);
    d.TextGeaendert = SprText(9089);
    d.TextFehlgeschlagen = SprText(9122);
    d.TextFehler = SprText(9041);
    d.TextNichtEingetragen = SprText(9126);
    d.TextNichtGeoeffnet = SprText(9118);
    d.Wert = 1;
    return d;
}

bool SpracheEinstellen(TDM &dm) {
    LOG_FKT("TSprachwahl::SpracheEinstellen");
    // The dialog is told the settings file before it starts.
    SetSpracheinstellungIniFile(dm.IniFile);
    const bool gespeichert = _StartDlgSpracheinstellung(SprachDaten(dm.IniFile));
    if (gespeichert)
        dm.CloseInsteadOfHide = true;
    return gespeichert;
}

AnsiString InfoBild(const TDM &dm) {
    LOG_FKT("TSprachwahl::InfoBild");
    // The relative path is appended as is, so ProgramFolder has to end with a separator.
    return dm.ProgramFolder + "Az/AboutImage/Az.bmp";
}

void InfoZeigen(const TDM &dm) {
    LOG_FKT("TSprachwahl::InfoZeigen");
    _StartDlgInfo(SprText(9027), SprText(9208), "", InfoBild(dm));
}
