// Detectors: their numbers 1 to 160 (the smallest free one first, so that numbers freed by
// deletion are used again), making and deleting them one at a time or as the user adds several,
// the status bar's counts, the lists of the arming areas (sabotage inputs, switching-device
// addresses) and the group addresses that detectors use.
#include "deviceinstance/TDeviceDialoge.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/TFlagFuerEinenAufruf.h"
#include "deviceinstance/TFormMainDienste.h"
#include "deviceinstance/TGrpAddrText.h"
#include "foundation/SprTexte.h"
#include "objectmodel/AzMelderParameter.h"
#include "objectmodel/TAzMelder.h"
#include "objectmodel/TAzScharfschaltungSsb.h"
#include "objectmodel/TAzSystem.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/DalRecords.h"
#include "platform/bustool/TEtsDeviceParam.h"
#include "platform/dialogs/DlgProgressGuard.h"
#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {
// Highest detector number and the total the status bar counts down from; numbered detectors run
// from 1 to this value, and its bus-object parameter is the one exception in MelderObjektNr.
constexpr int kMaxMelder = 160;

// Name, position, area code and bus-object parameter of a detector by kind.
struct TMelderZeile {
    // Language-text id that names a new detector of this kind; ErzeugeMelder looks the row up with
    // the detector kind as its index.
    int TextId;
    // Passed on as the third argument of ErzeugeBusObjekte when the detector's bus objects are
    // made.
    int Bereich;
};
constexpr TMelderZeile kMelder[] = {
    {11307, 5}, {11308, 6}, {11309, 1}, {11303, 1}, {11304, 2}, {11305, 3}, {11306, 4},
};
// Position handed to Registriere for the wired detector, which takes no number and so cannot use
// its number as a position.
constexpr int kVerdrahtetPos = 3;
// Bus-object parameter of the wired detector, used both when it is made and when
// DeleteVerdrahteterMelder removes its objects.
constexpr int kVerdrahtetObjektNr = 1593;

// The parameter that switches detector n's bus objects (160 has 1591: 1600 is taken).
int MelderObjektNr(int n) {
    // For numbers below 160 the parameter is ten times the number, so detector 7 switches 70 and
    // detector 15 switches 150.
    return n == kMaxMelder ? 1591 : 10 * n;
}

// The detector kind that adding gives under a folder of that type; none for another type.
std::optional<int> KindVonOrdner(int typ) {
    // Only folder types 6123, 6125 and 6127 to 6130 give a kind; MelderHinzufuegen refuses to add
    // under any other selected folder.
    switch (typ) {
    case 6123:
        return T_DB_EnumAzMelder::eFeuermelder;
    case 6125:
        return T_DB_EnumAzMelder::eUeberfallmelder;
    case 6127:
    case 6128:
    case 6129:
    case 6130:
        // The four consecutive folder types map onto four consecutive kinds, so 6129 gives
        // eMelderSb1 + 2.
        return T_DB_EnumAzMelder::eMelderSb1 + (typ - 6127);
    default:
        return std::nullopt;
    }
}

// std::list::unique drops only neighbouring repeats, so sorting first leaves each value once, for
// example {3, 1, 3} becomes {1, 3}.
void SortiertOhneWiederholung(std::list<int> &list) {
    list.sort();
    list.unique();
}

// Arming areas 1 to 4 index the four-entry lists FSaboMelder and FPhysAdrUsed as bereich - 1;
// every list method checks this before indexing.
bool GueltigerBereich(int bereich) {
    return bereich >= 1 && bereich <= 4;
}

// The numbers of a normalised address ("1/2/3"); none when a part is no number.
std::optional<std::vector<int>> Zahlen(const AnsiString &text, char separator) {
    // Parts are cut at each separator from left to right, and the last part takes the rest of the
    // text, so "1/2/3" with '/' gives {1, 2, 3}.
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        const std::optional<int> zahl =
            TGrpAddrText::Zahl(text.substr(start, end == AnsiString::npos ? end : end - start));
        // A single part that TGrpAddrText::Zahl rejects rejects the whole address, so a half-read
        // address is never compared.
        if (!zahl)
            return std::nullopt;
        out.push_back(*zahl);
        if (end == AnsiString::npos)
            return out;
        start = end + 1;
    }
}
} // namespace

// --- Numbers and the status bar.

bool TDeviceInstanzAz::MelderParameterDerEtsLoeschen() {
    // For each detector slot with no object it zeroes the word and the four text parameters in the
    // bus tool; it returns false when the tool or its parameters cannot be read.
    LOG_FKT("DeviceInstanzAz::MelderParameterDerEtsLoeschen");
    TEtsDeviceParam *param = GetEtsDeviceParam();
    std::vector<DAL_DEVICE_PARAM> params;
    if (!param || !EtsParameterLesen(params))
        return false;
    std::map<uint16_t, int32_t> werte;
    for (const DAL_DEVICE_PARAM &p : params)
        werte[static_cast<uint16_t>(p.parameterId)] = p.value;
    std::vector<TAzMelderParamIds> melder;
    // The wired detector's parameters are listed only when no wired detector exists, and numbered
    // ones only for the numbers 1 to 160 that have no object.
    if (!GetPointerVerdrahteterMelder())
        melder.push_back(AzMelderParamIds(T_DB_EnumAzMelder::eVerdrahtet, 0));
    for (int n = 1; n <= kMaxMelder; ++n)
        if (!GetPointerInstMelder(n))
            melder.push_back(AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, n));
    bool ok = true;
    for (const TAzMelderParamIds &ids : melder)
        for (const int16_t id :
             {ids.Wort, ids.Text, static_cast<int16_t>(ids.Text + 1),
              static_cast<int16_t>(ids.Text + 2), static_cast<int16_t>(ids.Text + 3)})
            if (werte[static_cast<uint16_t>(id)] != 0)
                ok = param->SetDeviceParamData(id, 0) == TEtsDeviceParam::kDone && ok;
    return ok;
}

int TDeviceInstanzAz::GetNextFreeMelderNr() {
    LOG_FKT("DeviceInstanzAz::GetNextFreeMelderNr");
    // The smallest unused number wins, so with {1, 2, 4} in use the result is 3 and the list
    // becomes {1, 2, 3, 4}. The number is reserved at once, and the caller must give it back with
    // GibMelderNrFrei if making the detector fails.
    for (int n = 1; n <= kMaxMelder; ++n)
        if (std::find(FMelderNrUsed.begin(), FMelderNrUsed.end(), n) == FMelderNrUsed.end()) {
            FMelderNrUsed.push_back(n);
            FMelderNrUsed.sort();
            return n;
        }
    // 0 means all 160 numbers are taken; callers treat it as "too many".
    return 0;
}

void TDeviceInstanzAz::GibMelderNrFrei(int nummer) {
    LOG_FKT("DeviceInstanzAz::GibMelderNrFrei");
    // std::list::remove drops every copy of the number; a number not in the list, such as the
    // wired detector's 0, changes nothing.
    FMelderNrUsed.remove(nummer);
    FMelderNrUsed.sort();
}

void TDeviceInstanzAz::ModifyAzStatusleisteAnzahlMedler() {
    LOG_FKT("DeviceInstanzAz::ModifyAzStatusleisteAnzahlMedler");
    // Without a main window there is no status bar; the counts are recomputed each time and never
    // cached.
    if (!FMain)
        return;
    // Panel 2 shows the numbered detectors and panel 3 the free numbers, so 12 detectors show "12"
    // and "148".
    const int nummeriert = AnzahlNummerierteMelder();
    FMain->SetStatusPanel(2, std::to_string(nummeriert));
    FMain->SetStatusPanel(3, std::to_string(kMaxMelder - nummeriert));
}

int TDeviceInstanzAz::AnzahlNummerierteMelder() {
    LOG_FKT("DeviceInstanzAz::AnzahlNummerierteMelder");
    // A panel rebuilt from a memory without the wired input's word has none.
    return FAnzahlMelder - (GetPointerVerdrahteterMelder() ? 1 : 0);
}

// --- Making detectors.

TAzMelder *TDeviceInstanzAz::ErzeugeMelder(HWND window, TDataBasis *parent, bool tree, int kind,
                                           bool paste) {
    LOG_FKT("DeviceInstanzAz::ErzeugeMelder");
    // The kind indexes kMelder, which has seven rows, so only 0 to 6 are accepted.
    if (kind < 0 || kind > 6 || !parent)
        return nullptr;
    const bool verdrahtet = kind == T_DB_EnumAzMelder::eVerdrahtet;
    // The wired detector is never refused for a full panel, since it uses no number.
    const bool voll = !verdrahtet && AnzahlNummerierteMelder() >= kMaxMelder;
    auto zuViele = [this]() {
        MessageBox(MainHandle(), SprText(9006), SprText(9028), MB_ICONHAND);
        return nullptr;
    };
    if (voll)
        return zuViele();
    // ProcessMessages between the steps keeps the window responsive while many detectors are added
    // in a loop.
    if (FMain)
        FMain->ProcessMessages();
    int n = 0;
    if (!verdrahtet) {
        // Below the limit a number is free; 0 (a damaged list) refuses as the count does.
        n = GetNextFreeMelderNr();
        if (n == 0)
            return zuViele();
    }
    if (FMain)
        FMain->ProcessMessages();

    // Name, position and bus-object area come from the kind's row of kMelder.
    const TMelderZeile &z = kMelder[kind];
    auto object = NeuesObjekt(window, parent, AzKlasse::Melder.Typ, SprText(z.TextId));
    auto *melder = dynamic_cast<TAzMelder *>(object.get());
    if (melder && FMain)
        FMain->ProcessMessages();
    // A new wired detector takes the system's variant; a pasted one keeps the variant that comes
    // with the paste.
    if (melder && verdrahtet && !paste)
        if (const TAzSystem *system = GetPointerInstAzSystem())
            melder->SetVarianteAz(system->GetParamVarianteAz());
    // The reserved number is given back and the unregistered object discarded, so a failed make
    // leaves the free numbers as they were.
    if (!melder || !melder->SetMelderBereich(static_cast<TAzMelder::TEnumMelder>(kind))) {
        GibMelderNrFrei(n);
        Verwirf(std::move(object));
        return nullptr;
    }
    melder->SetMelderNr(n);
    // Registriere takes ownership of the object, so only the number is given back when it fails;
    // melder stays in use afterwards as the registered object.
    if (!Registriere(std::move(object), parent, verdrahtet ? kVerdrahtetPos : n, tree)) {
        GibMelderNrFrei(n);
        return nullptr;
    }
    // The count rises only after registration succeeds, which keeps it equal to the registered
    // detectors that DeleteAzMelder counts down.
    ++FAnzahlMelder;
    // Detector 5 gets parameter 50, and the wired one gets kVerdrahtetObjektNr.
    const int objektNr = verdrahtet ? kVerdrahtetObjektNr : MelderObjektNr(n);
    // A pasted detector's missing bus objects show nothing.
    ErzeugeBusObjekte(*melder, objektNr, z.Bereich, -100,
                      paste ? std::nullopt
                            : std::optional<TBusObjektBox>({SprText(11256), SprText(11257)}));
    if (TEtsObjekt *bus = GetObjectFromObjectNr(n - 1))
        bus->SetNumberSelectableGrpAdr(1);
    // The status bar is refreshed after each single detector, so it also stays current during
    // MelderHinzufuegen's loop.
    ModifyAzStatusleisteAnzahlMedler();
    return melder;
}

bool TDeviceInstanzAz::CreateAzMelder(HWND window, TDataBasis *parent, bool tree, int kind) {
    LOG_FKT("DeviceInstanzAz::CreateAzMelder");
    // This is the interactive path, with a new wired detector taking the system's variant and the
    // bus objects getting their boxes; only success or failure is reported.
    return ErzeugeMelder(window, parent, tree, kind, false) != nullptr;
}

TAzMelder *TDeviceInstanzAz::CreateAzMelderForPaste(HWND window, TDataBasis *parent, bool tree,
                                                    int kind) {
    LOG_FKT("DeviceInstanzAz::CreateAzMelderForPaste");
    // The paste path returns the detector so the paste can fill it, and it leaves out both the
    // variant and the bus-object boxes.
    return ErzeugeMelder(window, parent, tree, kind, true);
}

// --- Deleting detectors.

TAzScharfschaltungSsb *TDeviceInstanzAz::SaboSeHalter(const TAzMelder &melder) {
    LOG_FKT("DeviceInstanzAz::SaboSeHalter");
    // Only a sabotage-input detector can be held by a switching device; any other kind gives
    // nullptr at once.
    if (melder.GetMelderArt() != TAzMelder::eSabotageSchalteinrichtung)
        return nullptr;
    TAzScharfschaltungSsb *ssb =
        GetPointerInstScharfschaltungSsb(melder.GetSicherungsBereichMelder());
    // The switching device of the detector's own arming area is returned only when its sabotage
    // input is linked to this detector's number.
    return ssb && ssb->CheckMelderSaboSeLinked(melder.GetMelderNr()) ? ssb : nullptr;
}

bool TDeviceInstanzAz::SaboSeFreigabeBestaetigt() {
    LOG_FKT("DeviceInstanzAz::SaboSeFreigabeBestaetigt");
    // Only an explicit Yes allows the link to be dropped; closing the box counts as No.
    return MessageBox(MainHandle(), SprText(11100), SprText(11099), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

bool TDeviceInstanzAz::DeleteAzMelder(TAzMelder *melder) {
    LOG_FKT("DeviceInstanzAz::DeleteAzMelder");
    // A null detector is refused before anything changes.
    if (!melder)
        return false;
    const int n = melder->GetMelderNr();
    TDlgProgressGuard fortschritt(
        SprText(11360), SprText(11361) + std::to_string(n) + " " + SprText(11359), 5, MainHandle());
    // Kind, number and area are read while the detector still exists, because Entferne removes it
    // before the sabotage list is cleaned up.
    const bool sabotage = melder->GetMelderArt() == TAzMelder::eSabotageSchalteinrichtung;
    const int bereich = melder->GetSicherungsBereichMelder();
    if (TAzScharfschaltungSsb *ssb = SaboSeHalter(*melder)) {
        // A refused confirmation returns false before anything has been changed.
        if (!SaboSeFreigabeBestaetigt())
            return false;
        // The switching device must not keep a deleted detector as its sabotage input.
        ssb->UnlinkMelderNrSaboSe(n);
    }
    fortschritt.Next();
    // The detector's bus objects are removed through the parameter that MelderObjektNr gives for
    // its number.
    if (!melder->ModifyObject(0, MelderObjektNr(n), 0, true))
        return false;
    // Only a number held in the list is freed.
    if (std::find(FMelderNrUsed.begin(), FMelderNrUsed.end(), n) != FMelderNrUsed.end())
        GibMelderNrFrei(n);
    fortschritt.Next();
    melder->ClearDbParameter();
    fortschritt.Next();
    Entferne(melder);
    // The count falls by one, balancing the rise in ErzeugeMelder.
    --FAnzahlMelder;
    ModifyAzStatusleisteAnzahlMedler();
    // Only a sabotage detector is in an area's sabotage list, so only then is its number taken out
    // of that list.
    if (sabotage)
        ClearMelderSaboSeFromList(n, bereich);
    return true;
}

bool TDeviceInstanzAz::DeleteAzAlleMelderSb(TDataBasis *area) {
    LOG_FKT("DeviceInstanzAz::DeleteAzAlleMelderSb");
    std::vector<TAzMelder *> melder;
    // The detectors are gathered first, so none is deleted while the children of the area are
    // still being walked.
    for (TDataBasis *kind : GetKinder(area))
        if (auto *m = dynamic_cast<TAzMelder *>(kind))
            melder.push_back(m);
    bool alle = true;
    {
        TUpdateGuard update(FVerw);
        for (TAzMelder *m : melder)
            alle = DeleteAzMelder(m) && alle;
    }
    ModifyAzStatusleisteAnzahlMedler();
    // The status bar and the alignment message come once, after the update guard has closed.
    AzMsg::Post(MainHandle(), AzMsg::AbgleichFormVerw{0, 0});
    return alle;
}

bool TDeviceInstanzAz::DeleteVerdrahteterMelder(TAzMelder *melder) {
    LOG_FKT("DeviceInstanzAz::DeleteVerdrahteterMelder");
    // The wired detector has no number to free and no sabotage link, so only its bus objects,
    // parameters and object go.
    if (!melder || !melder->ModifyObject(0, kVerdrahtetObjektNr, 0, true))
        return false;
    melder->ClearDbParameter();
    Entferne(melder);
    --FAnzahlMelder;
    ModifyAzStatusleisteAnzahlMedler();
    AzMsg::Post(MainHandle(), AzMsg::AbgleichFormVerw{0, 0});
    return true;
}

// --- Adding and deleting as the user asks.

int TDeviceInstanzAz::MelderHinzufuegen() {
    LOG_FKT("DeviceInstanzAz::MelderHinzufuegen");
    // The flag refuses a second add while the add dialog is still open, for example when this
    // method is entered again from a message processed during the dialog.
    if (!FMain || FDialogMelderHinzufuegen)
        return false;
    TDataBasis *folder = FMain->GetSelTreeData();
    if (!folder)
        return false;
    const std::optional<int> kind = KindVonOrdner(folder->GetTyp());
    if (!kind)
        return false;
    TDeviceDialoge *dialoge = FMain->GetDeviceDialoge();
    if (!dialoge)
        return false;
    int count = 0;
    {
        TFlagFuerEinenAufruf offen(FDialogMelderHinzufuegen, true, false);
        // The dialog may offer at most the free numbers, so with 150 detectors the user can ask
        // for 10; any answer other than 1 is a cancel.
        if (dialoge->MelderHinzufuegen(count, kMaxMelder - AnzahlNummerierteMelder(),
                                       SprText(11098)) != 1)
            return false;
    }
    {
        TUpdateGuard update(FVerw);
        // Its cancel comes back as 1147 with this code, which sets the cancel flag.
        TDlgProgressGuard fortschritt(SprText(11358), std::to_string(count) + " " + SprText(11357),
                                      2 * count, MainHandle(), true,
                                      AzMsg::kAbbruchMelderHinzufuegen);
        for (int i = 1; i <= count; ++i) {
            fortschritt.Next();
            // The cancel flag is checked before each detector, so a detector already being made is
            // finished first.
            if (FMelderHinzufuegenAbbrechen)
                break;
            FMain->ProcessMessages();
            // The loop stops at the first detector that cannot be made, for example when the panel
            // fills up; the ones already made stay.
            if (!CreateAzMelder(MainHandle(), folder, true, *kind))
                break;
            fortschritt.Next();
            FMain->ProcessMessages();
        }
        fortschritt.Stop();
        // The cancel flag is reset so the next add does not stop at once.
        FMelderHinzufuegenAbbrechen = false;
        AzMsg::Post(MainHandle(), AzMsg::AbgleichFormVerw{0, 0});
    }
    return true;
}

bool TDeviceInstanzAz::MelderLoeschen() {
    LOG_FKT("DeviceInstanzAz::MelderLoeschen");
    TDataBasis *selected = FMain ? FMain->GetSelTreeData() : nullptr;
    auto *melder = dynamic_cast<TAzMelder *>(selected);
    // Only a selected detector object of the detector type is deleted; anything else selected
    // returns false.
    if (!melder || selected->GetTyp() != AzKlasse::Melder.Typ)
        return false;
    return DeleteAzMelder(melder);
}

void TDeviceInstanzAz::SetMelderHinzufuegenAbbrechen() {
    LOG_FKT("DeviceInstanzAz::SetMelderHinzufuegenAbbrechen");
    // This is set while the add loop runs, through its processed messages, and is read before each
    // detector.
    FMelderHinzufuegenAbbrechen = true;
}

// --- The lists of the arming areas.

bool TDeviceInstanzAz::SetMelderSaboSeToList(int nummer, int bereich) {
    LOG_FKT("DeviceInstanzAz::SetMelderSaboSeToList");
    if (!GueltigerBereich(bereich))
        return false;
    // Area 2 uses FSaboMelder[1]; the number is added without checking for one already present.
    std::list<int> &list = FSaboMelder[static_cast<size_t>(bereich - 1)];
    list.push_back(nummer);
    list.sort();
    if (TAzScharfschaltungSsb *ssb = GetPointerInstScharfschaltungSsb(bereich))
        ssb->UpdateListeMelderNrSaboSeSb(list);
    return true;
}

bool TDeviceInstanzAz::ClearMelderSaboSeFromList(int nummer, int bereich) {
    LOG_FKT("DeviceInstanzAz::ClearMelderSaboSeFromList");
    if (!GueltigerBereich(bereich))
        return false;
    std::list<int> &list = FSaboMelder[static_cast<size_t>(bereich - 1)];
    // Only the first copy is removed; false means a bad area or a number that is not in the list.
    const auto it = std::find(list.begin(), list.end(), nummer);
    if (it == list.end())
        return false;
    list.erase(it);
    if (TAzScharfschaltungSsb *ssb = GetPointerInstScharfschaltungSsb(bereich))
        ssb->UpdateListeMelderNrSaboSeSb(list);
    return true;
}

bool TDeviceInstanzAz::UpdatePhysAdrUsedSsbFromList(int neu, int alt, int bereich) {
    LOG_FKT("DeviceInstanzAz::UpdatePhysAdrUsedSsbFromList");
    if (!GueltigerBereich(bereich))
        return false;
    std::list<int> &list = FPhysAdrUsed[static_cast<size_t>(bereich - 1)];
    // The old address is swapped for the new one; a new address of 0 or below just removes the old
    // one, and an old one not in the list adds the new one only.
    if (const auto it = std::find(list.begin(), list.end(), alt); it != list.end())
        list.erase(it);
    if (neu > 0)
        list.push_back(neu);
    // The list is kept ascending and free of repeats, which CheckPhysAdrSeExist depends on when it
    // inserts with lower_bound.
    SortiertOhneWiederholung(list);
    return true;
}

AnsiString TDeviceInstanzAz::BereichsText(const std::array<bool, 4> &flags) {
    LOG_FKT("DeviceInstanzAz::BereichsText");
    AnsiString text;
    // Each set flag i adds text 11282 + i, joined by " / ", so flags {true, false, true, false}
    // give texts 11282 and 11284; with no flag set the text is empty.
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) {
            if (!text.empty())
                text += " / ";
            text += SprText(11282 + static_cast<int>(i));
        }
    return text;
}

AnsiString TDeviceInstanzAz::CreateStrUeGScharfUsedFromSsb(AnsiString &out) const {
    LOG_FKT("DeviceInstanzAz::CreateStrUeGScharfUsedFromSsb");
    // The text is written into out and returned as well; FQuittierungUeg holds one flag per arming
    // area.
    out = BereichsText(FQuittierungUeg);
    return out;
}

AnsiString TDeviceInstanzAz::CreateStrUeGEinbruchUsedFromAlarmierung(AnsiString &out) const {
    LOG_FKT("DeviceInstanzAz::CreateStrUeGEinbruchUsedFromAlarmierung");
    // Built the same way from FAlarmierungUeg's four flags.
    out = BereichsText(FAlarmierungUeg);
    return out;
}

// --- The group addresses of detectors.

std::list<int> *TDeviceInstanzAz::GetGrpAdrUsedFromMelder(std::list<int> &out) {
    LOG_FKT("DeviceInstanzAz::GetGrpAdrUsedFromMelder");
    // The caller's list is overwritten with a copy, and the returned pointer points to that list,
    // not to the member.
    out = FGrpAdrUsedFromMelder;
    return &out;
}

void TDeviceInstanzAz::ClearListGrpAdrUsedFromMelder() {
    LOG_FKT("DeviceInstanzAz::ClearListGrpAdrUsedFromMelder");
    FGrpAdrUsedFromMelder.clear();
}

void TDeviceInstanzAz::SortiereListGrpAdrUsedFromMelder() {
    LOG_FKT("DeviceInstanzAz::SortiereListGrpAdrUsedFromMelder");
    FGrpAdrUsedFromMelder.sort();
}

// Removes only the first copy of the id, since SetMelderGrpAdrToList adds without checking for
// repeats; false when the id is absent.
bool TDeviceInstanzAz::ClearMelderGrpAdrFromList(int subGroupId) {
    LOG_FKT("DeviceInstanzAz::ClearMelderGrpAdrFromList");
    const auto it =
        std::find(FGrpAdrUsedFromMelder.begin(), FGrpAdrUsedFromMelder.end(), subGroupId);
    if (it == FGrpAdrUsedFromMelder.end())
        return false;
    FGrpAdrUsedFromMelder.erase(it);
    return true;
}

bool TDeviceInstanzAz::SetMelderGrpAdrToList(int subGroupId) {
    LOG_FKT("DeviceInstanzAz::SetMelderGrpAdrToList");
    FGrpAdrUsedFromMelder.push_back(subGroupId);
    return true;
}

void TDeviceInstanzAz::StringToSearchGrpAddr(AnsiString text, const AnsiString &separator,
                                             AnsiString &result, int levels) {
    LOG_FKT("DeviceInstanzAz::StringToSearchGrpAddr");
    // Any of these characters separates the parts, so "1.2.3", "1-2-3" and "1 2 3" read alike.
    static const AnsiString kTrenner = "/ .,-";
    result.clear();
    const size_t first = text.find_first_not_of(' ');
    // A text of only spaces leaves the result empty.
    if (first == AnsiString::npos)
        return;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    auto abschneiden = [](AnsiString &rest, AnsiString &tail) {
        // Cutting starts at the last separator, so the rightmost part is the sub-group and
        // everything before it stays in rest.
        const size_t cut = rest.find_last_of(kTrenner);
        if (cut == AnsiString::npos) {
            tail = rest;
            rest.clear();
        } else {
            tail = rest.substr(cut + 1);
            rest = rest.substr(0, cut);
        }
    };
    AnsiString rest = text, sub, middle;
    abschneiden(rest, sub);
    // With 2 levels, "  12-300 " gives "12/300". With 3 levels, "1.2.3" gives "1/2/3". Any other
    // level count leaves the result empty.
    if (levels == 2) {
        result = rest + separator + sub;
    } else if (levels == 3) {
        abschneiden(rest, middle);
        result = rest + separator + middle + separator + sub;
    }
}

int TDeviceInstanzAz::CheckGrpAddrUsedFromMelder(AnsiString text, int levels) {
    LOG_FKT("DeviceInstanzAz::CheckGrpAddrUsedFromMelder");
    AnsiString normal;
    StringToSearchGrpAddr(std::move(text), "/", normal, levels);
    // Returns false for an empty text or a level count other than 2 or 3.
    if (normal.empty())
        return false;
    // The numbers are compared, not the texts: "01/2/3" is 1/2/3, and "x/2/3" is none.
    const std::optional<std::vector<int>> gesucht = Zahlen(normal, '/');
    if (!gesucht)
        return false;
    const bool drei = levels == 3;
    bool used = false;
    for (const auto &[id, object] : FMidSubGroups) {
        auto *sub = dynamic_cast<TVumaGrpAdrSub *>(object.get());
        if (!sub)
            continue;
        // The address word is split by level count; with 3 levels 0x0A03 reads as 1/2/3, with 2
        // levels as 1/515.
        const uint16_t w = sub->GetGrpAddr();
        const std::vector<int> teile =
            drei ? std::vector<int>{(w >> 11) & 0x0F, (w >> 8) & 0x07, w & 0xFF}
                 : std::vector<int>{(w >> 11) & 0x0F, w & 0x07FF};
        // A search text with the wrong number of parts never equals any address.
        if (teile != *gesucht)
            continue;
        const int groupId = sub->GetGroupId();
        // A matching address counts only when its group id is in the list of group ids that
        // detectors use.
        if (std::find(FGrpAdrUsedFromMelder.begin(), FGrpAdrUsedFromMelder.end(), groupId) ==
            FGrpAdrUsedFromMelder.end())
            continue;
        // The message is shown once for each matching sub-group, and the result is true when at
        // least one matched.
        MessageBox(MainHandle(), SprText(11094), SprText(11095), MB_OK);
        used = true;
    }
    return used;
}
