/*
 * Implements one detector input of the panel. A single field table maps the detector's members to
 * record slots for both reading and writing. The detector's security area follows from its kind
 * and, for the wired input, from the configuration variant. Its grid offers only the rows that
 * suit its kind, area and input type, and building the grid brings the fields those rows govern
 * back into range. Each grid edit updates one field and sets flags on a TAzEpilog, which then
 * writes and refreshes. The device parameters are one packed word plus a text, under ids taken
 * from the kind and number.
 */
#include "objectmodel/TAzMelder.h"

#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "objectmodel/AzDeviceParam.h"
#include "objectmodel/AzGrid.h"
#include "objectmodel/E_DataBasis.h"
#include "objectmodel/TAzSystem.h"
#include "platform/bustool/TEtsDeviceParam.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace T_DB_EnumAzMelder;

// The preset texts of the text row, in the order they are offered before sorting.
constexpr int VorgabeTexte[] = {11228, 11239, 11241, 11242, 11243, 11244, 11245,
                                11246, 11247, 11229, 11230, 11231, 11232, 11233,
                                11234, 11235, 11236, 11237, 11238, 11240};

// One choice of the input-type row: the value stored in FMelderArt, and the text shown for it.
struct TEingangsTyp {
    int8_t Wert;
    AnsiString Text;
};

// The input types a kind offers, in the order of the row; made once, as the grid of a detector
// is built at every step.
const std::vector<TEingangsTyp> &EingangsTypen(TEnumMelder kind) {
    // Function-local statics are built on the first call only. The texts with umlauts pass through
    // Utf8ToAnsi; the plain ones are used as written.
    static const TEingangsTyp sofort{TAzMelder::eMelderSofort, "Melder sofort"};
    static const TEingangsTyp verzoegert{TAzMelder::eMelderVerzoegert,
                                         Utf8ToAnsi("Melder verzögert")};
    static const TEingangsTyp sabotage{TAzMelder::eSabotage, "Sabotage"};
    static const TEingangsTyp sabotageSe{TAzMelder::eSabotageSchalteinrichtung,
                                         "Sabotage-Schalteinrichtung"};
    static const TEingangsTyp stoerung{TAzMelder::eStoerung, Utf8ToAnsi("Störung")};
    static const TEingangsTyp verschluss{TAzMelder::eVerschluss, Utf8ToAnsi("Verschluß")};
    static const std::vector<TEingangsTyp> feuer{sofort, stoerung};
    static const std::vector<TEingangsTyp> ueberfall{sofort, sabotage};
    static const std::vector<TEingangsTyp> verdrahtet{sofort, verzoegert};
    static const std::vector<TEingangsTyp> bereich{sofort, verzoegert, sabotage, sabotageSe,
                                                   verschluss};
    static const std::vector<TEingangsTyp> keine;
    // The wired input offers immediate and delayed, and the SB kinds offer five types. Any other
    // kind gets the empty list, so its type row has no entries.
    switch (kind) {
    case eFeuermelder:
        return feuer;
    case eUeberfallmelder:
        return ueberfall;
    case eVerdrahtet:
        return verdrahtet;
    case eMelderSb1:
    case eMelderSb2:
    case eMelderSb3:
    case eMelderSb4:
        return bereich;
    default:
        return keine;
    }
}

// The area a new wired input takes under a variant: security area 1, or the hold-up area
// when the variant has no area 1.
int8_t BereichNeuerVerdrahteterEingang(uint32_t variante) {
    // For example, a variant with SB 1 gives 1, and one without SB 1 gives 6.
    return AzSicherungsBereichExistiert(variante, 1) ? 1 : 6;
}

bool IstSbMelder(TEnumMelder kind) {
    // This relies on eMelderSb1 to eMelderSb4 being consecutive, as does the area arithmetic in
    // SetMelderBereich.
    return kind >= eMelderSb1 && kind <= eMelderSb4;
}

// Windows-1252 texts in order without regard to case.
bool KleinerOhneGross(const AnsiString &a, const AnsiString &b) {
    // Both bytes are lowered and then compared as unsigned char, so that Windows-1252 letters
    // above 127 sort after ASCII rather than before it.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerCp1252(x)) <
               static_cast<unsigned char>(LowerCp1252(y));
    });
}

// The texts a detector offers, cut to the panel's length and sorted without regard to case:
// the same for every detector, made once (the grid of a detector is built at every step).
const std::vector<AnsiString> &SortierteVorgabeTexte() {
    // The lambda is invoked once to initialise the static. Each text is cut to AzPanelTextLaenge
    // before sorting, so the order is the order of what the panel shows.
    static const std::vector<AnsiString> texte = [] {
        std::vector<AnsiString> out;
        for (const int id : VorgabeTexte) {
            AnsiString text = SprText(id);
            AzSetLengthTexte(text, AzPanelTextLaenge);
            out.push_back(std::move(text));
        }
        // The stable sort keeps texts that compare equal in array order. The upper_bound and
        // lower_bound calls in SetMelderTextListe need this vector sorted by this same comparator.
        std::stable_sort(out.begin(), out.end(), KleinerOhneGross);
        return out;
    }();
    return texte;
}

} // namespace

// The text starts as language text 11226, and every other field takes its in-class default.
TAzMelder::TAzMelder(HWND window, int system, int parent, AnsiString name, int handle)
    : TAzObjekt(window, system, parent, std::move(name), handle),
      // Only the wired input reads the variant; its creator sets it. Until then it is the
      // variant a new panel starts with.
      FVarianteAz(TAzSystem::DefaultVarianteAz), FMelderText(SprText(11226)) {
    LOG_FKT("TAzMelder::TAzMelder");
}

TAzMelder::~TAzMelder() {
    LOG_FKT("TAzMelder::~TAzMelder");
}

// InitFromDB and Write both walk this one table, so reading and writing cannot drift apart; a new
// persisted field needs one entry here. The table is built once.
const TAzFelder<TAzMelder> &TAzMelder::Felder() {
    LOG_FKT("TAzMelder::Felder");
    static const TAzFelder<TAzMelder> felder{
        {&TAzMelder::FMelderArt, &TDatenStruktur::Param3},
        {&TAzMelder::FSicherungsBereich, &TDatenStruktur::Param4},
        {&TAzMelder::FIndexMelderText, &TDatenStruktur::Param5},
        {&TAzMelder::FMelderTyp, &TDatenStruktur::Param6},
        {&TAzMelder::FZusatzWert, &TDatenStruktur::Param7},
        {&TAzMelder::FMelderBereich, &TDatenStruktur::Param8},
        {&TAzMelder::FMelderNr, &TDatenStruktur::Param9},
        {&TAzMelder::FAktivBei, &TDatenStruktur::Bool3},
        {&TAzMelder::FMelderText, &TDatenStruktur::String4},
    };
    return felder;
}

void TAzMelder::InitFromDB(TDatenStruktur &record) {
    LOG_FKT("TAzMelder::InitFromDB");
    // The base fields are read first, then the detector's own slots from the table; Write keeps
    // the same order.
    TAzObjekt::InitFromDB(record);
    Felder().InitFromDB(*this, record);
}

void TAzMelder::Write(TDatenStruktur &record) {
    LOG_FKT("TAzMelder::Write");
    TAzObjekt::Write(record);
    Felder().Write(*this, record);
}

// The flag is ignored and the base name is always fetched with false. For example, text "A",
// number 12 and base "B" give "A - B" for the wired input, and otherwise "A - (<text 11110> 12
// B)".
AnsiString TAzMelder::GetName(bool) const {
    LOG_FKT("TAzMelder::GetName");
    const AnsiString basis = TDataBasis::GetName(false);
    if (FMelderBereich == eVerdrahtet)
        return FMelderText + " - " + basis;
    return FMelderText + " - (" + SprText(11110) + " " + std::to_string(FMelderNr) + " " + basis +
           ")";
}

bool TAzMelder::DatenAbgleich(bool, bool) {
    LOG_FKT("TAzMelder::DatenAbgleich");
    // Both flags are ignored; only the default-name alignment runs.
    return DatenAbgleichDefaultName();
}

int TAzMelder::GetMelderNr() const {
    LOG_FKT("TAzMelder::GetMelderNr");
    return FMelderNr;
}

TAzMelder::TEnumMelder TAzMelder::GetMelderBereich() const {
    LOG_FKT("TAzMelder::GetMelderBereich");
    return FMelderBereich;
}

int8_t TAzMelder::GetSicherungsBereichMelder() const {
    LOG_FKT("TAzMelder::GetSicherungsBereichMelder");
    return FSicherungsBereich;
}

int8_t TAzMelder::GetMelderArt() const {
    LOG_FKT("TAzMelder::GetMelderArt");
    return FMelderArt;
}

int TAzMelder::GetIndexMelderText() const {
    LOG_FKT("TAzMelder::GetIndexMelderText");
    return FIndexMelderText;
}

AnsiString TAzMelder::GetMelderText() const {
    LOG_FKT("TAzMelder::GetMelderText");
    return FMelderText;
}

int8_t TAzMelder::GetMelderTyp() const {
    LOG_FKT("TAzMelder::GetMelderTyp");
    return FMelderTyp;
}

bool TAzMelder::GetAktivBei() const {
    LOG_FKT("TAzMelder::GetAktivBei");
    return FAktivBei;
}

uint32_t TAzMelder::GetVarianteAz() const {
    LOG_FKT("TAzMelder::GetVarianteAz");
    return FVarianteAz;
}

const TStringList &TAzMelder::GetMelderTextListe() const {
    LOG_FKT("TAzMelder::GetMelderTextListe");
    return FTextListe;
}

void TAzMelder::SetMelderNr(int nummer) {
    LOG_FKT("TAzMelder::SetMelderNr");
    FMelderNr = nummer;
}

// Compares only the stored index, not the text.
bool TAzMelder::MelderTextUsed(int n) const {
    LOG_FKT("TAzMelder::MelderTextUsed");
    return FIndexMelderText == n;
}

bool TAzMelder::Exist_SB1(uint32_t variante) {
    LOG_FKT("TAzMelder::Exist_SB1");
    return AzSicherungsBereichExistiert(variante, 1);
}

bool TAzMelder::Exist_SB2(uint32_t variante) {
    LOG_FKT("TAzMelder::Exist_SB2");
    return AzSicherungsBereichExistiert(variante, 2);
}

bool TAzMelder::Exist_SB3(uint32_t variante) {
    LOG_FKT("TAzMelder::Exist_SB3");
    return AzSicherungsBereichExistiert(variante, 3);
}

bool TAzMelder::Exist_SB4(uint32_t variante) {
    LOG_FKT("TAzMelder::Exist_SB4");
    return AzSicherungsBereichExistiert(variante, 4);
}

// The kind is stored before it is checked, so an unknown kind is kept although nothing else
// changes. The wired case reads FVarianteAz, so SetVarianteAz must come first for it. For example,
// eMelderSb3 gives area 3, fire gives 5 and hold-up gives 6.
bool TAzMelder::SetMelderBereich(TEnumMelder kind) {
    LOG_FKT("TAzMelder::SetMelderBereich");
    FMelderBereich = kind;
    switch (kind) {
    case eFeuermelder:
        FSicherungsBereich = 5;
        break;
    case eUeberfallmelder:
        FSicherungsBereich = 6;
        break;
    case eVerdrahtet:
        FSicherungsBereich = BereichNeuerVerdrahteterEingang(FVarianteAz);
        break;
    case eMelderSb1:
    case eMelderSb2:
    case eMelderSb3:
    case eMelderSb4:
        FSicherungsBereich = static_cast<int8_t>(kind - eMelderSb1 + 1);
        break;
    default:
        return false;
    }
    // The settings are reset only for a known kind; the text and number stay.
    FMelderArt = eMelderSofort;
    FZusatzWert = 0;
    FIndexMelderText = 0;
    FMelderTyp = 0;
    FAktivBei = true;
    return true;
}

void TAzMelder::SetVarianteAz(uint32_t variante) {
    LOG_FKT("TAzMelder::SetVarianteAz");
    FVarianteAz = variante;
}

bool TAzMelder::ChangeVarianteAz(uint32_t variante) {
    LOG_FKT("TAzMelder::ChangeVarianteAz");
    // The variant is stored even when the method returns false next.
    FVarianteAz = variante;
    // Areas 5 and 6, and any other value outside 1 to 4, leave the area alone and write nothing.
    // For example, when area 3 is missing but area 1 exists, the area becomes 1. When areas 1 and
    // 2 are both missing, the area becomes 6.
    if (FSicherungsBereich < 1 || FSicherungsBereich > 4)
        return false;
    if (!AzSicherungsBereichExistiert(variante, FSicherungsBereich)) {
        // Area 1 gives way to area 2, the others to area 1; one message for both, which
        // names SB 1. Where that area is missing too, the input goes where a new wired input
        // goes, which the next alignment leaves alone: it must not swing between 1 and 2.
        const int8_t ersatz = FSicherungsBereich == 1 ? 2 : 1;
        FSicherungsBereich = AzSicherungsBereichExistiert(variante, ersatz)
                                 ? ersatz
                                 : BereichNeuerVerdrahteterEingang(variante);
        // The message has no owner window and shows before the record is written, whichever
        // replacement was chosen.
        MessageBox(nullptr, SprText(11272), SprText(11309), MB_OK | MB_ICONEXCLAMATION);
    }
    return WriteDatensatz();
}

uint32_t TAzMelder::GetMelderParameterblock() const {
    LOG_FKT("TAzMelder::GetMelderParameterblock");
    // Kind, number and FZusatzWert are not part of the word.
    return AzMelderParameterblock(FMelderArt, FSicherungsBereich, FIndexMelderText, FMelderTyp,
                                  FAktivBei);
}

bool TAzMelder::WriteDataToDb() {
    LOG_FKT("TAzMelder::WriteDataToDb");
    return WriteParameter(static_cast<int32_t>(GetMelderParameterblock()), FMelderText);
}

bool TAzMelder::ClearDbParameter() {
    LOG_FKT("TAzMelder::ClearDbParameter");
    return WriteParameter(0, "");
}

bool TAzMelder::WriteParameter(int32_t wort, const AnsiString &text) {
    LOG_FKT("TAzMelder::WriteParameter");
    // The ids come from the current kind and number, so ClearDbParameter reaches the values
    // written before only while both are unchanged.
    const TAzMelderParamIds ids = AzMelderParamIds(FMelderBereich, FMelderNr);
    TEtsDeviceParam *writer = AzGetDeviceParam(GetWindowHandle());
    if (!writer)
        return false;
    // A writer result of 0 counts as success. The result of the word is kept so that the text is
    // still written when the word failed; the whole call succeeds only when both do.
    const bool wortGeschrieben = writer->SetDeviceParamData(ids.Wort, wort) == 0;
    // The text fetches the writer again, as every four-parameter text does.
    return SetStringToDeviceParamData(ids.Text, text) && wortGeschrieben;
}

// Example with sorted presets "A", "B", "C" and the text "b": upper_bound points after "B", so the
// list is A, B, b, C, and lower_bound gives index 1, the preset "B". With the text "Ba", both
// bounds give 2, so the list is A, B, Ba, C and index 2 is the detector's own text.
void TAzMelder::SetMelderTextListe(int &index) {
    LOG_FKT("TAzMelder::SetMelderTextListe");
    // The detector's own text among them, behind the texts it equals.
    const std::vector<AnsiString> &vorgaben = SortierteVorgabeTexte();
    const auto stelle =
        std::upper_bound(vorgaben.begin(), vorgaben.end(), FMelderText, KleinerOhneGross);
    // Clearing first keeps repeated calls from adding the texts again.
    FTextListe.Clear();
    for (auto it = vorgaben.begin(); it != stelle; ++it)
        FTextListe.Add(*it);
    FTextListe.Add(FMelderText);
    for (auto it = stelle; it != vorgaben.end(); ++it)
        FTextListe.Add(*it);
    // The first entry that equals it: the first preset it equals, else its own.
    index = static_cast<int>(
        std::lower_bound(vorgaben.begin(), vorgaben.end(), FMelderText, KleinerOhneGross) -
        vorgaben.begin());
}

// The given list is ignored.
void TAzMelder::SetMelderTextListe(TStringList *) {
    LOG_FKT("TAzMelder::SetMelderTextListe");
}

// The kind is ignored; every valid list gets the same single empty entry.
bool TAzMelder::GetPhysAdrSe(TEnumMelder, TStringList *liste) {
    LOG_FKT("TAzMelder::GetPhysAdrSe");
    if (!liste)
        return false;
    liste->Add("");
    return true;
}

// A negative row from AddRowComboBox is passed on without touching any cell. Column 1 holds the
// value cell.
int TAzMelder::AddRowComboBoxStyle(TDrawGridSE *grid, const AnsiString &caption, int rowId,
                                   const TStringList *items, int index, TComboBoxStyle style,
                                   bool flag, int helpIndex, bool newRow) {
    LOG_FKT("TAzMelder::AddRowComboBoxStyle");
    const int row = AddRowComboBox(grid, caption, rowId, items, index, helpIndex, newRow);
    if (row < 0)
        return row;
    TCell &cell = grid->Cells(1, row);
    cell.Style = style;
    cell.Flag = flag;
    return row;
}

// The grid is built in the order area, input type, text, detector type, active level, and each row
// is skipped where it does not apply. The skipped fields are forced to fixed values here but not
// written.
void TAzMelder::BuildInfoWindow(TDrawGridSE *grid, TListView *, bool, int col, int row) {
    LOG_FKT("TAzMelder::BuildInfoWindow");
    if (!grid)
        return;
    AzPrepareGrid(*grid, *this);
    // The first row fills the grid's empty row, every later one adds a row.
    bool neueZeile = false;
    // std::exchange returns the old value, so the first call yields false and every later call
    // yields true.
    const auto naechste = [&neueZeile] { return std::exchange(neueZeile, true); };

    if (FMelderBereich == eVerdrahtet) {
        std::list<TComboWert> bereiche;
        // Only the areas 1 to 4 that the variant has are offered. Area n takes language text 11265
        // + n, so SB 1 takes 11266.
        for (int n = 1; n <= 4; ++n)
            if (AzSicherungsBereichExistiert(FVarianteAz, n))
                bereiche.push_back({SprText(11265 + n), n});
        AddRowComboBox(grid, SprText(11057), RowSicherungsBereich, bereiche, FSicherungsBereich, 0,
                       naechste());
    }
    // A wired input in the fire or hold-up area has no type row, and its input type is held at
    // immediate.
    if (FMelderBereich == eVerdrahtet && (FSicherungsBereich == 5 || FSicherungsBereich == 6)) {
        FMelderArt = eMelderSofort;
    } else {
        std::list<TComboWert> typen;
        for (const TEingangsTyp &t : EingangsTypen(FMelderBereich))
            typen.push_back({t.Text, t.Wert});
        // The current type is passed as the value to select, not as a position in the list.
        AddRowComboBox(grid, SprText(11034), RowEingangsTyp, typen, FMelderArt, 0, naechste());
    }
    int index = -1;
    SetMelderTextListe(index);
    AddRowComboBoxStyle(grid, SprText(11036), RowMelderText, &FTextListe, index, csDropDown, false,
                        0, naechste());
    // Sabotage, sabotage of the switching device and closure take no detector type, so an SB
    // detector with one of them has its type reset to 0.
    const bool ohneMelderTyp = FMelderArt == eSabotage ||
                               FMelderArt == eSabotageSchalteinrichtung ||
                               FMelderArt == eVerschluss;
    if (IstSbMelder(FMelderBereich) && !ohneMelderTyp) {
        TStringList typen;
        typen.Add(SprText(11227));
        typen.Add(SprText(11223));
        typen.Add(SprText(11225));
        // The detector type is the position in this list, 0 to 2, as GridComboBoxChange stores
        // ItemIndex directly.
        AddRowComboBox(grid, SprText(11037), RowMelderTyp, &typen, FMelderTyp, 0, naechste());
    } else if (IstSbMelder(FMelderBereich)) {
        FMelderTyp = 0;
    }
    // The level row maps index 0 to false and 1 to true; the wired input has no such row and is
    // always active.
    if (FMelderBereich != eVerdrahtet) {
        TStringList pegel;
        pegel.Add("0");
        pegel.Add("1");
        AddRowComboBox(grid, SprText(11033), RowAktivBei, &pegel, FAktivBei ? 1 : 0, 0, naechste());
    } else {
        FAktivBei = true;
    }
    AzFinishGrid(*this, col, row);
}

// Each request carries the detector number and the current area and returns the result of the sent
// message.
LRESULT TAzMelder::SendRequest(uint8_t code) {
    LOG_FKT("TAzMelder::SendRequest");
    RDeviceRequest request(*this, code);
    request.Wert = FMelderNr;
    request.Wert2 = FSicherungsBereich;
    return request.Send(WM_AZ_DEVICE_REQUEST);
}

// This is called after FMelderArt already holds the new type; alt is the type before. When the old
// type was sabotage of the switching device, a zero answer to the "assigned" request deletes the
// assignment without asking. Otherwise the user decides. On "no" the old type is restored and
// nothing is registered. Because the caller has already set its write flag, the restored value is
// the one that gets written.
void TAzMelder::EingangsTypGeaendert(int8_t alt) {
    LOG_FKT("TAzMelder::EingangsTypGeaendert");
    if (alt == eSabotageSchalteinrichtung) {
        if (SendRequest(AzRequest::SaboSeZugeordnet) == 0) {
            SendRequest(AzRequest::SaboSeLoeschen);
        } else if (MessageBox(GetWindowHandle(), SprText(11100), SprText(11099),
                              MB_YESNO | MB_ICONQUESTION) == IDYES) {
            SendRequest(AzRequest::SaboSeLoeschen);
        } else {
            FMelderArt = eSabotageSchalteinrichtung;
            return;
        }
    }
    // A new type of sabotage of the switching device is registered after any removal of the old
    // one.
    if (FMelderArt == eSabotageSchalteinrichtung)
        SendRequest(AzRequest::SaboSeAnmelden);
}

// Senders that are not combo boxes are ignored. Otherwise the one epilog runs at the end for every
// row, even when no flag was set.
void TAzMelder::GridComboBoxChange(TObject *sender, TCell &cell, int col, int row) {
    LOG_FKT("TAzMelder::GridComboBoxChange");
    auto *combo = dynamic_cast<TDrawGridSEComboBox *>(sender);
    if (!combo)
        return;
    TAzEpilog e;
    int wert = 0;
    switch (cell.RowId) {
    case RowSicherungsBereich:
        // The write and refresh flags are set only when a value was read and taken.
        if (combo->ItemValue(wert) && AzTakeValue(FSicherungsBereich, wert))
            e.Write = e.Post1126 = true;
        break;
    case RowEingangsTyp: {
        // The old type must be saved before AzTakeValue overwrites FMelderArt, because
        // EingangsTypGeaendert needs it.
        const int8_t alt = FMelderArt;
        if (!combo->ItemValue(wert) || !AzTakeValue(FMelderArt, wert))
            break;
        e.Write = e.Post1126 = true;
        EingangsTypGeaendert(alt);
        break;
    }
    case RowMelderText:
        if (combo->Text == FMelderText)
            break;
        // The length is checked in bytes against the panel's text length. A longer text is
        // refused, the old one stays, and only the refresh is posted.
        if (combo->Text.size() <= static_cast<size_t>(AzPanelTextLaenge)) {
            FMelderText = combo->Text;
            e.Write = e.Post1163 = true;
        } else {
            MessageBox(nullptr, SprText(11381), SprText(11366), MB_OK);
            e.Post1126 = true;
        }
        break;
    case RowMelderTyp:
        // ItemIndex is taken as the type itself, so the order of the entries in BuildInfoWindow
        // decides the stored value.
        if (combo->ItemIndex >= 0 && AzTakeValue(FMelderTyp, combo->ItemIndex))
            e.Write = e.Post1163 = true;
        break;
    case RowAktivBei:
        if (combo->ItemIndex >= 0 && AzTakeValue(FAktivBei, combo->ItemIndex != 0))
            e.Write = e.Post1163 = true;
        break;
    default:
        break;
    }
    e.Run(*this, col, row);
}

// This acts only on a combo editor in the text row. The rebuilt list puts the text just entered
// among the presets.
void TAzMelder::GridExitCell(TDrawGridSE *grid, TObject *editor, TCell &cell, int col, int row) {
    LOG_FKT("TAzMelder::GridExitCell");
    if (!grid || !editor)
        return;
    if (!dynamic_cast<TDrawGridSEComboBox *>(editor) || cell.RowId != RowMelderText)
        return;
    int index = -1;
    SetMelderTextListe(index);
    cell.Items.assign(FTextListe.begin(), FTextListe.end());
    cell.ItemIndex = index;
    // SetMelderTextListe always gives an index of 0 or more here. When the text equals a preset
    // apart from case, the cell shows the preset's spelling while FMelderText keeps its own.
    cell.Text = index >= 0 ? cell.Items[static_cast<size_t>(index)] : FMelderText;
    TAzEpilog e;
    e.Post1138 = true; // the tree shows the new name
    e.Run(*this, col, row);
}

// Any non-null sender causes a write; the cell is not read.
void TAzMelder::GridSpinEditChange(TObject *sender, TCell &, int col, int row) {
    LOG_FKT("TAzMelder::GridSpinEditChange");
    if (!sender)
        return;
    TAzEpilog e;
    e.Write = true;
    e.Run(*this, col, row);
}

void TAzMelder::GridEllipseClick(TObject *, TCell &cell, int col, int row) {
    LOG_FKT("TAzMelder::GridEllipseClick");
    // The write and refresh happen only when the cell's data is a detector.
    if (!dynamic_cast<TAzMelder *>(cell.Data))
        return;
    TAzEpilog e;
    e.Write = e.Post1126 = true;
    e.Run(*this, col, row);
}

bool TAzMelder::Paste(TDatenManager<TDatenStruktur> *store, AnsiString &message) {
    LOG_FKT("TAzMelder::Paste");
    // The message is set first so that the exception below carries it.
    message = GetName(true) + ":\n";
    // The filtered view is owned here and freed before the base Paste runs.
    std::unique_ptr<TDatenManager<TDatenStruktur>> view(
        store ? store->Filter("Typ", static_cast<int16_t>(GetTyp())) : nullptr);
    const TDatenStruktur *first = view ? view->GetFirst() : nullptr;
    if (!first)
        throw E_DataBasis(3, message, FName, "AzMelder", __LINE__);
    // The record is copied before the view is released, because first was obtained from that view.
    const TDatenStruktur quelle = *first;
    view.reset();

    // The base result is returned, but the detector fields are overwritten whatever it is. Area
    // (Param4), kind (Param8) and number (Param9) are not taken.
    const bool result = TAzObjekt::Paste(store, message);
    FMelderArt = static_cast<int8_t>(quelle.Param3);
    FIndexMelderText = quelle.Param5;
    FMelderTyp = static_cast<int8_t>(quelle.Param6);
    FAktivBei = quelle.Bool3;
    FZusatzWert = quelle.Param7;
    FMelderText = quelle.String4;
    return result;
}
