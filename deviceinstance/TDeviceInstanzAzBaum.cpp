// The panel's object tree: the default tree of a new device, the parts that follow the
// configuration variant (made and removed when it changes), and the lookups that find objects
// of the tree by type. Position ids, not the order of creation, fix the order the user sees.
#include "deviceinstance/AzFabrik.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/TFlagFuerEinenAufruf.h"
#include "deviceinstance/TFormMainDienste.h"
#include "foundation/SprTexte.h"
#include "objectmodel/AzMelderParameter.h"
#include "objectmodel/TAzAlarmierung.h"
#include "objectmodel/TAzAnzeige.h"
#include "objectmodel/TAzEditierbareTexte.h"
#include "objectmodel/TAzMelder.h"
#include "objectmodel/TAzOrdnerAnzeige.h"
#include "objectmodel/TAzScharfUnscharfQuittierungSsb.h"
#include "objectmodel/TAzScharfschaltungSsb.h"
#include "objectmodel/TAzSystem.h"
#include "objectmodel/TAzVerhaltenDurchUegR.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/dialogs/DlgProgressGuard.h"
#include "platform/log/Log.h"
#include "platform/objectbase/E_Basis.h"
#include "platform/objectbase/TEibHandle.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBox.h"

#include <string>
#include <utility>
#include <vector>

namespace {
// The rows of the tree with a fixed name and position. Vorhanden: the answer when the parent
// has a child of the type already (nothing is made then).
struct TZeile {
    // The object type that ErzeugeZeile looks for. Every type appears in only one row, so the
    // first match is the only match.
    int16_t Typ;
    // Passed to SprText to give the new object its name in the user's language.
    int TextId;
    // Handed to Registriere, which stores it with SetPosId. Values repeat across rows because they
    // only order the siblings under one parent.
    int PosId;
    // A row marked false that already exists answers false. The folder creators then return at
    // once, without touching the children. In a fresh root no child exists yet, so this flag only
    // matters when a creator is called again later.
    bool Vorhanden;
};
// clang-format off
constexpr TZeile kZeilen[] = {
    {6121, 11300, 6, false}, {6122, 11314, 2, false}, {6123, 11326, 1, false},
    {6125, 11327, 2, false}, {6126, 11315, 4, false},
    {6127, 11322, 5, true},  {6128, 11323, 6, true},  {6129, 11324, 7, true},
    {6130, 11325, 8, true},  {6131, 11312, 3, false},
    {6132, 11316, 1, true},  {6133, 11317, 2, true},  {6134, 11318, 3, true},
    {6135, 11319, 4, true},  {6139, 11310, 4, false}, {6140, 11293, 8, true},
    {6141, 11302, 9, false}, {6142, 11311, 5, false}, {6144, 11313, 7, false},
    {6145, 11301, 1, false}, {6147, 11299, 8, false},
};
// clang-format on

// The alarm outputs by type 0 to 6: name, position, the parameter of their bus objects.
struct TAlarmierungZeile {
    // Passed to SprText. Types 3 to 6 share one text and get the number typ - 2 appended.
    int TextId;
    // The position among the other children of the alarm folder.
    int PosId;
    // The parameter handed to ErzeugeBusObjekte and to ModifyObject on removal. 0 means the output
    // gets no bus objects and the call is skipped.
    int ObjektNr;
};
// Indexed directly by alarm type, so callers must keep the type within 0 to 6 before reading a
// row.
constexpr TAlarmierungZeile kAlarmierung[] = {
    {11295, 1, 5100}, {11296, 2, 5200}, {11294, 3, 0},    {11297, 4, 5300},
    {11297, 5, 5400}, {11297, 6, 5500}, {11297, 7, 5600},
};

// The byte of area n in the variant, with area 1 in the top byte: n = 1 shifts by 24, n = 4 by 0.
// For 0x01000200, area 1 gives 1, area 2 gives 0, area 3 gives 2 and area 4 gives 0.
int BytesVonBereich(uint32_t variante, int n) {
    return static_cast<int>((variante >> (8 * (4 - n))) & 0xFF);
}
// Counts the areas whose byte is not zero. For 0x01000200 the answer is 2.
int AnzahlBereiche(uint32_t variante) {
    int k = 0;
    for (int n = 1; n <= 4; ++n)
        if (BytesVonBereich(variante, n) != 0)
            ++k;
    return k;
}
// The text, a space, then the number. For example, text 11321 with 3 gives that text followed by "
// 3".
AnsiString MitNummer(int textId, int n) {
    return SprText(textId) + " " + std::to_string(n);
}
// The parameters that switch an arming area's bus objects.
int SsbObjektNr(int n) {
    // Area 1 gives 1650, area 4 gives 1950. The same value switches the bus objects on when the
    // object is made and off when it is removed.
    return 1650 + 100 * (n - 1);
}
int QuittierungObjektNr(int n) {
    // Ten above the arming object of the same area. Area 2 gives 1760.
    return 1660 + 100 * (n - 1);
}
int AnzeigeObjektNr(int index) {
    // Index 0 gives 6100, index 3 gives 6400.
    return 6100 + 100 * index;
}
// The box caption shared by the creation and removal of displays.
const char *const kAnzeigeCaption = "DeviceInstanzAz::CreateAzAnzeige";
} // namespace

// --- Registering and removing.

std::unique_ptr<TDataBasis> TDeviceInstanzAz::NeuesObjekt(HWND window, TDataBasis *parent, int typ,
                                                          const AnsiString &name) {
    LOG_FKT("DeviceInstanzAz::NeuesObjekt");
    // An unknown type, a missing parent or a missing handle table answers null before anything is
    // made.
    const TAzFabrikEintrag *eintrag = AzFabrik::VonTyp(typ);
    if (!eintrag || !parent || !FHandleTable)
        return nullptr;
    // The record hangs the new object under the parent's handle in the parent's system.
    TDatenStruktur record;
    record.System = parent->GetSystem();
    record.Parent = parent->GetHandle();
    record.Name = name;
    record.Typ = static_cast<int16_t>(typ);
    std::unique_ptr<TDataBasis> object = eintrag->Erzeuge(window, record);
    // The handle first: a setter that writes the record must not write one of handle 0.
    try {
        // A failed conversion shows its message. The object is then dropped when the unique_ptr
        // goes out of scope.
        object->KonvertHandle(FHandleTable.get());
    } catch (const E_Basis &e) {
        e.WriteMessage(MainHandle());
        return nullptr;
    }
    // The object is owned by the caller and is not yet in any list or tree. It must go on to
    // Registriere or Verwirf.
    return object;
}

void TDeviceInstanzAz::Verwirf(std::unique_ptr<TDataBasis> object) {
    // An object whose handle is still 0 never had a record, so there is nothing to delete. The
    // object itself ends with the unique_ptr.
    LOG_FKT("DeviceInstanzAz::Verwirf");
    // A record that a setter wrote goes with the object.
    if (object && object->GetHandle() != 0)
        DeleteDatenSatzAndNext(object->GetSystem(), object->GetParent(), object->GetHandle());
}

TDataBasis *TDeviceInstanzAz::Registriere(std::unique_ptr<TDataBasis> object, TDataBasis *parent,
                                          int posId, bool tree) {
    LOG_FKT("DeviceInstanzAz::Registriere");
    if (!object)
        return nullptr;
    // The position id is set before Write so that the record carries it.
    object->SetPosId(posId);
    object->Write(*GetDatenSatz(object.get()));
    // The raw pointer is taken before the owning pointer is handed to the list, so that it is
    // still usable afterwards.
    TDataBasis *raw = object.get();
    // When the object cannot be entered in the list, its record is removed again, so no record is
    // left without an object.
    if (!SetPointer2List(object)) {
        DeleteDatenSatzAndNext(raw->GetSystem(), raw->GetParent(), raw->GetHandle());
        return nullptr;
    }
    if (tree) {
        // A detector's node goes to the active project window when one is reachable. Every other
        // object goes to this instance's window.
        TFormVerwDienste *verw =
            raw->GetTyp() == AzKlasse::Melder.Typ && FMain ? FMain->GetActiveFormVerv() : FVerw;
        if (verw)
            verw->AddChildNode2Data(parent, raw, true);
    }
    return raw;
}

// The order matters. The record and the node are removed while the object still exists, and the
// list entry goes last.
void TDeviceInstanzAz::Entferne(TDataBasis *object) {
    LOG_FKT("DeviceInstanzAz::Entferne");
    DeleteDatenSatzAndNext(object);
    if (FVerw)
        FVerw->DeleteNode(nullptr, object);
    DeletePointerFromList(object);
}

// The preparation step runs after the handle is given and before registration. A refused setter
// therefore leaves nothing in the lists, and Verwirf removes any record it wrote.
TDataBasis *TDeviceInstanzAz::ErzeugeObjekt(HWND window, TDataBasis *parent, bool tree, int typ,
                                            const AnsiString &name, int posId,
                                            const std::function<bool(TDataBasis &)> &vorbereiten) {
    LOG_FKT("DeviceInstanzAz::ErzeugeObjekt");
    std::unique_ptr<TDataBasis> object = NeuesObjekt(window, parent, typ, name);
    if (!object)
        return nullptr;
    if (vorbereiten && !vorbereiten(*object)) {
        Verwirf(std::move(object));
        return nullptr;
    }
    return Registriere(std::move(object), parent, posId, tree);
}

// Three outcomes are possible. For a type missing from the table, the answer is null and ergebnis
// is false. For a child already present, the answer is null and ergebnis is the row's Vorhanden.
// Otherwise ergebnis tells whether ErzeugeObjekt succeeded.
TDataBasis *TDeviceInstanzAz::ErzeugeZeile(HWND window, TDataBasis *parent, bool tree, int typ,
                                           bool &ergebnis) {
    LOG_FKT("DeviceInstanzAz::ErzeugeZeile");
    ergebnis = false;
    // A linear scan over the 21 rows.
    for (const TZeile &z : kZeilen) {
        if (z.Typ != typ)
            continue;
        // Only the first child of the type is looked for, so a second object of a row's type is
        // never made here.
        if (KindVomTyp(parent, typ)) {
            ergebnis = z.Vorhanden;
            return nullptr;
        }
        TDataBasis *made = ErzeugeObjekt(window, parent, tree, typ, SprText(z.TextId), z.PosId);
        ergebnis = made != nullptr;
        return made;
    }
    return nullptr;
}

// --- The default tree.

int TDeviceInstanzAz::CreateNewDevice(int) {
    LOG_FKT("DeviceInstanzAz::CreateNewDevice");
    // FErzeugen is held set while the default tree is built. ErzeugeBusObjekte uses it to collect
    // names, and CreateSicherungsBereich1 uses it to hide its progress box.
    const TFlagFuerEinenAufruf erzeugen(FErzeugen, true, false);
    // The state collected by an earlier call is cleared, so the boxes at the end name only this
    // tree's failures.
    FErzeugtUnvollstaendig = false;
    FOhneBusObjekte.clear();
    ClearDatenStream();
    FMelderNrUsed.clear();
    FAnzahlMelder = 0;
    if (!InitData())
        return 0;
    const HWND window = MainHandle();
    // The root is made directly, not through NeuesObjekt, because it has no parent record to hang
    // under.
    auto root = std::make_unique<TAzSystem>(window, 0, 0, FDeviceText, FDeviceId, FSpareId, 0);
    try {
        root->KonvertHandle(FHandleTable.get());
    } catch (const E_Basis &e) {
        e.WriteMessage(window);
        return 0;
    }
    root->Write(*GetDatenSatz(root.get()));
    TAzSystem *raw = root.get();
    std::unique_ptr<TDataBasis> owner = std::move(root);
    // The root is in the object list before any part is made. This lets RootVariante find it, so
    // the folders make the areas its variant asks for.
    if (!SetPointer2List(owner))
        return 0;
    SetDevice(raw);

    // A panel that lacks a part, bus objects or device parameters is not made: the boxes name
    // what is missing.
    bool vollstaendig = CreateAzEditierbareTexte(window, raw, false);
    vollstaendig = CreateAzOrdnerSicherungsBereich(window, raw, false) && vollstaendig;
    vollstaendig = CreateAzOrdnerScharfschaltung(window, raw, false) && vollstaendig;
    vollstaendig = CreateAzOrdnerAlarmierung(window, raw, false) && vollstaendig;
    vollstaendig = CreateAzOrdnerAnzeige(window, raw, false) && vollstaendig;
    vollstaendig = CreateAzOrdnerSicherheitStoerung(window, raw, false) && vollstaendig;
    vollstaendig = CreateAzDatumUhrzeit(window, raw, false) && vollstaendig;
    // One box for each kind of failure, naming the objects.
    const auto melden = [this](int textId, const std::vector<AnsiString> &namen) {
        AnsiString text = SprText(textId) + "\n";
        for (const AnsiString &name : namen)
            if (!name.empty())
                text += "\n" + name;
        MessageBox(MainHandle(), text, SprText(11257), MB_OK);
    };
    // These names come from ErzeugeBusObjekte, for objects that had no box of their own.
    if (!FOhneBusObjekte.empty())
        melden(11256, FOhneBusObjekte);
    std::vector<AnsiString> ohneParameter;
    // The parameters are written even when a part is missing, and the objects that refused are
    // named in a second box.
    if (!ParameterSchreiben(&ohneParameter)) {
        melden(9102, ohneParameter);
        vollstaendig = false;
    }
    // The answer is 1 only when every part was made and every object wrote its parameters. Any
    // object lacking bus objects also gives 0, whether or not it had a box.
    return vollstaendig && !FErzeugtUnvollstaendig ? 1 : 0;
}

bool TDeviceInstanzAz::ErzeugeBusObjekte(TDataBasis &object, int parameter, int wert, int basis,
                                         const std::optional<TBusObjektBox> &box) {
    LOG_FKT("DeviceInstanzAz::ErzeugeBusObjekte");
    // The callers in this file do not use the answer. A failure during CreateNewDevice reaches its
    // result through FErzeugtUnvollstaendig instead.
    if (object.ModifyObject(wert, parameter, basis, true))
        return true;
    if (FErzeugen)
        FErzeugtUnvollstaendig = true;
    if (box)
        MessageBox(MainHandle(), box->Text, box->Caption, MB_OK);
    else if (FErzeugen)
        FOhneBusObjekte.push_back(object.GetName(true));
    return false;
}

bool TDeviceInstanzAz::CreateAzEditierbareTexte(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzEditierbareTexte");
    bool ergebnis = false;
    // The made object is also stored as the instance's editable-texts pointer, which
    // GetPointerInstEdtitierbareTexte reads first.
    if (TDataBasis *made = ErzeugeZeile(window, parent, tree, 6121, ergebnis))
        SetPointerEdtitierbareTexte(made);
    return ergebnis;
}

bool TDeviceInstanzAz::CreateAzOrdnerSicherungsBereich(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzOrdnerSicherungsBereich");
    bool ergebnis = false;
    TDataBasis *folder = ErzeugeZeile(window, parent, tree, 6122, ergebnis);
    // An existing folder answers its row's false, and none of its children are checked or made.
    if (!folder)
        return ergebnis;
    // The children's answers are not used, so a new folder answers true even when one of them
    // failed.
    CreateSicherungsBereichFeuer(window, folder, false);
    CreateSicherungsBereichUeberfall(window, folder, false);
    CreateAzMelder(window, folder, false, T_DB_EnumAzMelder::eVerdrahtet);
    CreateAzSabotageKontakt(window, folder, false);
    const uint32_t variante = RootVariante();
    // Area n has type 6126 + n. A variant with bytes only for areas 1 and 3 makes 6127 and 6129.
    for (int n = 1; n <= 4; ++n)
        if (BytesVonBereich(variante, n) != 0)
            CreateSicherungsBereich1(window, folder, false, 6126 + n);
    return true;
}

bool TDeviceInstanzAz::CreateSicherungsBereichFeuer(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateSicherungsBereichFeuer");
    bool ergebnis = false;
    if (TDataBasis *area = ErzeugeZeile(window, parent, tree, 6123, ergebnis))
        CreateAzMelder(window, area, tree, T_DB_EnumAzMelder::eFeuermelder);
    return ergebnis;
}

bool TDeviceInstanzAz::CreateSicherungsBereichUeberfall(HWND window, TDataBasis *parent,
                                                        bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateSicherungsBereichUeberfall");
    bool ergebnis = false;
    if (TDataBasis *area = ErzeugeZeile(window, parent, tree, 6125, ergebnis))
        CreateAzMelder(window, area, tree, T_DB_EnumAzMelder::eUeberfallmelder);
    return ergebnis;
}

bool TDeviceInstanzAz::CreateAzSabotageKontakt(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzSabotageKontakt");
    bool ergebnis = false;
    ErzeugeZeile(window, parent, tree, 6126, ergebnis);
    return ergebnis;
}

bool TDeviceInstanzAz::CreateSicherungsBereich1(HWND window, TDataBasis *parent, bool tree,
                                                int typ) {
    LOG_FKT("DeviceInstanzAz::CreateSicherungsBereich1");
    // Only the four area types are accepted. They map to n = 1 to 4.
    if (typ < 6127 || typ > 6130)
        return false;
    const int n = typ - 6126;
    // No progress while the new device's tree is built.
    TDlgProgressGuard fortschritt(SprText(11356),
                                  SprText(11354) + " " + std::to_string(n) + " " + SprText(11355),
                                  5, MainHandle(), !FErzeugen);
    bool ergebnis = false;
    TDataBasis *area = ErzeugeZeile(window, parent, tree, typ, ergebnis);
    // One step after the area, one after its detector. The guard was sized for 5 steps.
    fortschritt.Next();
    if (area) {
        // Area n gets a detector of kind eMelderSb1 + n - 1.
        CreateAzMelder(window, area, tree, T_DB_EnumAzMelder::eMelderSb1 + n - 1);
        fortschritt.Next();
    }
    return ergebnis;
}

bool TDeviceInstanzAz::CreateAzOrdnerScharfschaltung(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzOrdnerScharfschaltung");
    bool ergebnis = false;
    TDataBasis *folder = ErzeugeZeile(window, parent, tree, 6131, ergebnis);
    if (!folder)
        return ergebnis;
    const uint32_t variante = RootVariante();
    // Arming area n has type 6131 + n, matching security area 6126 + n.
    for (int n = 1; n <= 4; ++n)
        if (BytesVonBereich(variante, n) != 0)
            CreateScharfschaltBereich(window, folder, false, 6131 + n);
    return true;
}

bool TDeviceInstanzAz::CreateScharfschaltBereich(HWND window, TDataBasis *parent, bool tree,
                                                 int typ) {
    LOG_FKT("DeviceInstanzAz::CreateScharfschaltBereich");
    // The range is 6132 to 6135, so typ - 6131 passes area 1 to 4 to both parts.
    if (typ < 6132 || typ > 6135)
        return false;
    bool ergebnis = false;
    TDataBasis *area = ErzeugeZeile(window, parent, tree, typ, ergebnis);
    if (area) {
        CreateScharfschaltungSsb(window, area, tree, typ - 6131);
        CreateScharfUnscharfQuittierungSsb(window, area, tree, typ - 6131);
    }
    return ergebnis;
}

bool TDeviceInstanzAz::CreateScharfschaltungSsb(HWND window, TDataBasis *parent, bool tree,
                                                int bereich) {
    LOG_FKT("DeviceInstanzAz::CreateScharfschaltungSsb");
    // The arming object sits at position 1, ahead of its acknowledgement at 2. The area's range is
    // checked only by SetScharfschaltBereich, and a refusal discards the object.
    TDataBasis *made = ErzeugeObjekt(
        window, parent, tree, AzKlasse::ScharfschaltungSsb.Typ, MitNummer(11320, bereich), 1,
        [bereich](TDataBasis &o) {
            return static_cast<TAzScharfschaltungSsb &>(o).SetScharfschaltBereich(
                static_cast<TAzScharfschaltungSsb::TEnumScharfschaltBereich>(bereich));
        });
    if (!made)
        return false;
    ErzeugeBusObjekte(*made, SsbObjektNr(bereich));
    // The communication object 161 + bereich (162 to 165) is limited to one selectable group
    // address. DatenAbgleich applies the same limit after a load.
    if (TEtsObjekt *eingang = GetObjectFromObjectNr(161 + bereich))
        eingang->SetNumberSelectableGrpAdr(1);
    return true;
}

bool TDeviceInstanzAz::CreateScharfUnscharfQuittierungSsb(HWND window, TDataBasis *parent,
                                                          bool tree, int bereich) {
    LOG_FKT("DeviceInstanzAz::CreateScharfUnscharfQuittierungSsb");
    // Checked here because the setter's own answer is not used, so a bad area would otherwise
    // still be made.
    if (bereich < 1 || bereich > 4)
        return false;
    TDataBasis *made = ErzeugeObjekt(
        window, parent, tree, AzKlasse::ScharfUnscharfQuittierungSsb.Typ, MitNummer(11321, bereich),
        2, [bereich](TDataBasis &o) {
            static_cast<TAzScharfUnscharfQuittierungSsb &>(o).SetScharfschaltBereich(
                static_cast<TAzScharfUnscharfQuittierungSsb::TEnumScharfschaltBereich>(bereich));
            return true;
        });
    if (!made)
        return false;
    ErzeugeBusObjekte(*made, QuittierungObjektNr(bereich));
    // The cached flag takes the new object's state at once, without waiting for the next alignment
    // pass.
    FQuittierungUeg[static_cast<size_t>(bereich - 1)] =
        static_cast<TAzScharfUnscharfQuittierungSsb *>(made)->GetStatusSignUegScharf();
    return true;
}

bool TDeviceInstanzAz::CreateAzOrdnerAlarmierung(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzOrdnerAlarmierung");
    bool ergebnis = false;
    TDataBasis *folder = ErzeugeZeile(window, parent, tree, 6139, ergebnis);
    if (!folder)
        return ergebnis;
    const uint32_t variante = RootVariante();
    CreateAzAlarmierung(window, folder, false, 0);
    CreateAzAlarmierung(window, folder, false, 1);
    for (int n = 1; n <= 4; ++n)
        if (BytesVonBereich(variante, n) != 0)
            CreateAzAlarmierung(window, folder, false, n + 2);
    CreateAzAlarmdauer(window, folder, false);
    CreateAzEibObjekteZurAlarmierung(window, folder, false);
    return true;
}

bool TDeviceInstanzAz::CreateAzAlarmierung(HWND window, TDataBasis *parent, bool tree, int typ) {
    LOG_FKT("DeviceInstanzAz::CreateAzAlarmierung");
    if (typ < 0 || typ > 6)
        return false;
    // An output of that type already there counts as made, and nothing new is created.
    for (TDataBasis *kind : GetKinder(parent))
        if (auto *alarm = dynamic_cast<TAzAlarmierung *>(kind)) {
            TAzAlarmierung::TEnumAlarmierungTyp t{};
            if (alarm->GetAlarmierungTyp(t) == typ)
                return true;
        }
    const TAlarmierungZeile &z = kAlarmierung[typ];
    // Types 0 to 2 keep their plain text. Type 4, for example, gets the shared text with " 2".
    const AnsiString name = typ >= 3 ? MitNummer(z.TextId, typ - 2) : SprText(z.TextId);
    TDataBasis *made = ErzeugeObjekt(window, parent, tree, AzKlasse::Alarmierung.Typ, name, z.PosId,
                                     [typ](TDataBasis &o) {
                                         return static_cast<TAzAlarmierung &>(o).SetAlarmierungTyp(
                                             static_cast<TAzAlarmierung::TEnumAlarmierungTyp>(typ));
                                     });
    if (!made)
        return false;
    if (z.ObjektNr != 0)
        ErzeugeBusObjekte(*made, z.ObjektNr);
    // Type t sets the flag of area t - 2, at index t - 3.
    if (typ >= 3)
        FAlarmierungUeg[static_cast<size_t>(typ - 3)] =
            static_cast<TAzAlarmierung *>(made)->GetStatusAlarmierungUegEinbruch();
    return true;
}

bool TDeviceInstanzAz::CreateAzAlarmdauer(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzAlarmdauer");
    bool ergebnis = false;
    ErzeugeZeile(window, parent, tree, 6140, ergebnis);
    return ergebnis;
}

bool TDeviceInstanzAz::CreateAzEibObjekteZurAlarmierung(HWND window, TDataBasis *parent,
                                                        bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzEibObjekteZurAlarmierung");
    bool ergebnis = false;
    ErzeugeZeile(window, parent, tree, 6141, ergebnis);
    return ergebnis;
}

bool TDeviceInstanzAz::CreateAzOrdnerAnzeige(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzOrdnerAnzeige");
    bool ergebnis = false;
    TDataBasis *folder = ErzeugeZeile(window, parent, tree, 6142, ergebnis);
    if (!folder)
        return ergebnis;
    const uint32_t variante = RootVariante();
    // The number of areas decides which displays exist.
    const int k = AnzahlBereiche(variante);
    // The folder's union is a parameter of its own: it follows the displays from the start,
    // or a new panel's parameters would leave it at 0 in the bus tool.
    auto *anzeigen = dynamic_cast<TAzOrdnerAnzeige *>(folder);
    for (int index = 0; index < 4; ++index) {
        // Displays 0 and 1 are always made. Display 2 needs at least one area and display 3 at
        // least two, so with k = 1 three displays are made.
        if (index >= 2 && k < index - 1)
            continue;
        // The folder's mask is updated only for displays that were actually made.
        if (!CreateAzAnzeige(window, folder, false, index, variante) || !anzeigen)
            continue;
        if (TAzAnzeige *anzeige = GetPointerInstAnzeige(folder, index))
            anzeigen->ModifyQuittierungMelder(anzeige->GetAnzeigeSsb(),
                                              static_cast<TAzAnzeige::TEnumAnzeigeNr>(index));
    }
    return true;
}

bool TDeviceInstanzAz::CreateAzAnzeige(HWND window, TDataBasis *parent, bool tree, int index,
                                       uint32_t variante) {
    LOG_FKT("DeviceInstanzAz::CreateAzAnzeige");
    const AnsiString name = MitNummer(11298, index + 1);
    // The object is made before the index is checked, so a bad index costs a make and a discard.
    std::unique_ptr<TDataBasis> object = NeuesObjekt(window, parent, AzKlasse::Anzeige.Typ, name);
    auto *anzeige = dynamic_cast<TAzAnzeige *>(object.get());
    if (!anzeige)
        return false;
    if (index < 0 || index > 3 ||
        !anzeige->SetAnzeigeNr(static_cast<TAzAnzeige::TEnumAnzeigeNr>(index))) {
        // Nothing was made: the caller must not count a display that is not there.
        MessageBox(MainHandle(), "Fehler " + name + "Anzeigen-Nummer zuweisen.", kAnzeigeCaption,
                   MB_OK);
        Verwirf(std::move(object));
        return false;
    }
    // The display takes its area mask from the variant before its first write, so the record
    // starts with the mask.
    anzeige->ModifyAnzeigeSsb(variante);
    anzeige->SetDefaultName(name);
    // Position index + 1 orders the displays 1 to 4. No existing display of the index is checked
    // for; the callers call this only when there is none.
    if (!Registriere(std::move(object), parent, index + 1, tree))
        return false;
    // Bus objects are made only for a display that reports itself present. Their failure shows the
    // box, but the display stays registered and the answer is still true.
    if (anzeige->GetStatusAnzeigeVorhanden())
        ErzeugeBusObjekte(*anzeige, AnzeigeObjektNr(index), 1, 0,
                          TBusObjektBox{"Die Objekte der " + name + "konnten nicht erzeugt werden.",
                                        kAnzeigeCaption});
    return true;
}

bool TDeviceInstanzAz::CreateAzOrdnerSicherheitStoerung(HWND window, TDataBasis *parent,
                                                        bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzOrdnerSicherheitStoerung");
    bool ergebnis = false;
    TDataBasis *folder = ErzeugeZeile(window, parent, tree, 6144, ergebnis);
    if (!folder)
        return ergebnis;
    // The answers are not used, so an existing-folder check is the only way this folder answers
    // false.
    CreateAzEibAlarmSystemSicherheit(window, folder, false);
    CreateAzVerhaltenDurchUegRBeiScharf(window, folder, false, 0);
    CreateAzVerhaltenDurchUegRBeiScharf(window, folder, false, 1);
    return true;
}

bool TDeviceInstanzAz::CreateAzEibAlarmSystemSicherheit(HWND window, TDataBasis *parent,
                                                        bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzEibAlarmSystemSicherheit");
    bool ergebnis = false;
    ErzeugeZeile(window, parent, tree, 6145, ergebnis);
    return ergebnis;
}

bool TDeviceInstanzAz::CreateAzVerhaltenDurchUegRBeiScharf(HWND window, TDataBasis *parent,
                                                           bool tree, int selector) {
    LOG_FKT("DeviceInstanzAz::CreateAzVerhaltenDurchUegRBeiScharf");
    if (selector != 0 && selector != 1)
        return false;
    // Selector 0 gets text 11329 at position 2, and selector 1 gets text 11328 at position 3.
    return ErzeugeObjekt(window, parent, tree, AzKlasse::VerhaltenDurchUegR.Typ,
                         SprText(selector == 0 ? 11329 : 11328), selector == 0 ? 2 : 3,
                         [selector](TDataBasis &o) {
                             return static_cast<TAzVerhaltenDurchUegR &>(o).SetUeGRBereich(
                                 static_cast<TAzVerhaltenDurchUegR::TEnumUeGBereich>(selector));
                         }) != nullptr;
}

bool TDeviceInstanzAz::CreateAzDatumUhrzeit(HWND window, TDataBasis *parent, bool tree) {
    LOG_FKT("DeviceInstanzAz::CreateAzDatumUhrzeit");
    bool ergebnis = false;
    ErzeugeZeile(window, parent, tree, 6147, ergebnis);
    return ergebnis;
}

// --- Removing the parts of an area.

bool TDeviceInstanzAz::DeleteSicherungsBereich(TDataBasis *folder, int typ) {
    LOG_FKT("DeviceInstanzAz::DeleteSicherungsBereich");
    // Only the first child of the type is handled. No such child answers true.
    for (TDataBasis *kind : GetKinder(folder))
        if (kind->GetTyp() == typ) {
            // An area that keeps a detector stays, with its records.
            if (!DeleteAzAlleMelderSb(kind))
                return false;
            Entferne(kind);
            return true;
        }
    return true;
}

bool TDeviceInstanzAz::DeleteScharfschaltBereich(TDataBasis *folder, int typ) {
    LOG_FKT("DeviceInstanzAz::DeleteScharfschaltBereich");
    // The area is removed only when both of its parts were found and removed. The answer is true
    // either way.
    if (TDataBasis *area = KindVomTyp(folder, typ)) {
        const bool ssb = DeleteScharfschaltungSsb(area);
        const bool quittierung = DeleteScharfUnscharfQuittierungSsb(area);
        if (ssb && quittierung)
            Entferne(area);
    }
    return true;
}

bool TDeviceInstanzAz::DeleteScharfschaltungSsb(TDataBasis *area) {
    LOG_FKT("DeviceInstanzAz::DeleteScharfschaltungSsb");
    for (TDataBasis *kind : GetKinder(area))
        if (auto *ssb = dynamic_cast<TAzScharfschaltungSsb *>(kind)) {
            const int n = ssb->GetScharfschaltBereich();
            // The area's used-address list is emptied only for areas 1 to 4.
            if (n >= 1 && n <= 4)
                FPhysAdrUsed[static_cast<size_t>(n - 1)].clear();
            // Value 0 switches the bus objects off. Its answer is not checked, and the object is
            // removed regardless.
            ssb->ModifyObject(0, SsbObjektNr(n), 0, true);
            Entferne(ssb);
            return true;
        }
    return false;
}

bool TDeviceInstanzAz::DeleteScharfUnscharfQuittierungSsb(TDataBasis *area) {
    LOG_FKT("DeviceInstanzAz::DeleteScharfUnscharfQuittierungSsb");
    for (TDataBasis *kind : GetKinder(area))
        if (auto *quittierung = dynamic_cast<TAzScharfUnscharfQuittierungSsb *>(kind)) {
            quittierung->ModifyObject(0, QuittierungObjektNr(quittierung->GetScharfschaltBereich()),
                                      0, true);
            Entferne(quittierung);
            return true;
        }
    return false;
}

bool TDeviceInstanzAz::DeleteAzAlarmierung(TDataBasis *folder, int typ) {
    LOG_FKT("DeviceInstanzAz::DeleteAzAlarmierung");
    // Types 0 to 2 are never removed. They answer true without a search.
    if (typ < 3 || typ > 6)
        return true;
    for (TDataBasis *kind : GetKinder(folder))
        if (auto *alarm = dynamic_cast<TAzAlarmierung *>(kind)) {
            TAzAlarmierung::TEnumAlarmierungTyp t{};
            if (alarm->GetAlarmierungTyp(t) != typ)
                continue;
            // The row's parameter switches the output's bus objects off before it is removed.
            alarm->ModifyObject(0, kAlarmierung[typ].ObjektNr, 0, true);
            Entferne(alarm);
            return true;
        }
    return true;
}

bool TDeviceInstanzAz::DeleteAzAnzeige(TDataBasis *folder, int index) {
    LOG_FKT("DeviceInstanzAz::DeleteAzAnzeige");
    TAzAnzeige *anzeige = GetPointerInstAnzeige(folder, index);
    if (!anzeige)
        return true;
    // A failure to switch the bus objects off only shows a box, and the display is removed anyway.
    if (anzeige->GetStatusAnzeigeVorhanden() &&
        !anzeige->ModifyObject(0, AnzeigeObjektNr(index), 0, true))
        MessageBox(MainHandle(),
                   "Die Objekte der " + MitNummer(11298, index + 1) +
                       Utf8ToAnsi("konnten nicht gelöscht werden."),
                   kAnzeigeCaption, MB_OK);
    // The mask is set to 0 and written to the device parameters before the object goes.
    anzeige->SetAnzeigeSsb(0);
    anzeige->WriteDataToDb();
    Entferne(anzeige);
    return true;
}

bool TDeviceInstanzAz::ModifyVarianteAz(HWND window, TDataBasis *sbFolder, int &areas,
                                        uint32_t variante, TDataBasis *anzeigeFolder,
                                        TDataBasis *alarmFolder, TDataBasis *ssFolder) {
    LOG_FKT("DeviceInstanzAz::ModifyVarianteAz");
    if (!sbFolder || !ssFolder)
        return false;
    // A project window that loses the focus meanwhile keeps its cell editor.
    struct TZelleHalten {
        TFormMainDienste *Main;
        explicit TZelleHalten(TFormMainDienste *main) : Main(main) {
            LOG_FKT("TZelleHalten::TZelleHalten");
            if (Main)
                Main->SetKeepCellEditor(true);
        }
        ~TZelleHalten() {
            LOG_FKT("TZelleHalten::~TZelleHalten");
            if (Main)
                Main->SetKeepCellEditor(false);
        }
    } halten(FMain);

    // Each step is called before && ok, so all areas are handled even after a failure.
    bool ok = true;
    int k = 0;
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        if (BytesVonBereich(variante, n) != 0) {
            // Existing area rows are marked Vorhanden, so parts already present count as success.
            ok = CreateSicherungsBereich1(window, sbFolder, true, 6126 + n) && ok;
            ok = CreateScharfschaltBereich(window, ssFolder, true, 6131 + n) && ok;
            if (alarmFolder)
                ok = CreateAzAlarmierung(window, alarmFolder, true, n + 2) && ok;
            ++k;
        } else {
            ok = DeleteSicherungsBereich(sbFolder, 6126 + n) && ok;
            ok = DeleteScharfschaltBereich(ssFolder, 6131 + n) && ok;
            // The cached flags and sabotage list of a dropped area are cleared along with its
            // objects.
            FQuittierungUeg[i] = false;
            FAlarmierungUeg[i] = false;
            FSaboMelder[i].clear();
            if (alarmFolder)
                ok = DeleteAzAlarmierung(alarmFolder, n + 2) && ok;
        }
    }
    if (anzeigeFolder)
        ok = ModifyAzAnzeige(window, anzeigeFolder, variante) && ok;
    // k counts the non-zero bytes. For a variant with areas 2 and 4, areas becomes 2.
    areas = k;
    TAzMelder *verdrahtet = GetPointerVerdrahteterMelder();
    // The wired input follows the areas: it is kept and switched to the new variant while one area
    // remains, made when missing, and removed when no area is left.
    if (k >= 1) {
        if (verdrahtet)
            verdrahtet->ChangeVarianteAz(variante);
        else
            ok = CreateAzMelder(window, sbFolder, true, T_DB_EnumAzMelder::eVerdrahtet) && ok;
    } else if (verdrahtet) {
        ok = DeleteVerdrahteterMelder(verdrahtet) && ok;
    }
    return ok;
}

bool TDeviceInstanzAz::SaboSeZuordnungenFreigeben(TDataBasis *sbFolder, uint32_t variante) {
    LOG_FKT("DeviceInstanzAz::SaboSeZuordnungenFreigeben");
    // Asked before anything is removed: a detector kept halfway through the change would leave
    // its security area in the tree while the word and the arming areas say it is gone.
    std::vector<std::pair<TAzScharfschaltungSsb *, int>> zuordnungen;
    // Only the areas that the new variant drops are searched.
    for (int n = 1; n <= 4; ++n) {
        if (BytesVonBereich(variante, n) != 0)
            continue;
        // A missing area folder gives an empty child list, because GetKinder answers empty for
        // null.
        for (TDataBasis *kind : GetKinder(KindVomTyp(sbFolder, 6126 + n))) {
            auto *melder = dynamic_cast<TAzMelder *>(kind);
            TAzScharfschaltungSsb *ssb = melder ? SaboSeHalter(*melder) : nullptr;
            if (!ssb)
                continue;
            if (!SaboSeFreigabeBestaetigt())
                return false;
            zuordnungen.emplace_back(ssb, melder->GetMelderNr());
        }
    }
    // The assignments are let go only after every question was answered Yes.
    for (const auto &[ssb, nr] : zuordnungen)
        ssb->UnlinkMelderNrSaboSe(nr);
    return true;
}

// The folder argument is not used; the display folder is looked up.
bool TDeviceInstanzAz::ModifyAzAnzeige(HWND window, TDataBasis *, uint32_t variante) {
    LOG_FKT("DeviceInstanzAz::ModifyAzAnzeige");
    TAzOrdnerAnzeige *folder = GetPointerInstOrdnerAnzeige();
    if (!folder)
        return false;
    const int k = AnzahlBereiche(variante);
    auto melden = [folder](int mask, int index) {
        folder->ModifyQuittierungMelder(mask, static_cast<TAzAnzeige::TEnumAnzeigeNr>(index));
    };
    auto aktualisieren = [&](TAzAnzeige *anzeige, int index) {
        anzeige->ModifyAnzeigeSsb(variante);
        melden(anzeige->GetAnzeigeSsb(), index);
    };
    bool ok = true;
    for (int index = 0; index < 4; ++index) {
        TAzAnzeige *anzeige = GetPointerInstAnzeige(folder, index);
        // Displays 1 and 2 always, 3 with one area, 4 with two.
        const bool gewollt = index < 2 || k >= index - 1;
        if (gewollt && anzeige) {
            aktualisieren(anzeige, index);
        } else if (gewollt && index >= 2) {
            if (CreateAzAnzeige(window, folder, true, index, variante)) {
                if (TAzAnzeige *neu = GetPointerInstAnzeige(folder, index))
                    melden(neu->GetAnzeigeSsb(), index);
            } else {
                ok = false;
            }
        } else if (!gewollt && anzeige) {
            DeleteAzAnzeige(folder, index);
            // A removed display's bits are cleared from the folder's mask with 0.
            melden(0, index);
        }
    }
    return ok;
}

// --- Lookups.

uint32_t TDeviceInstanzAz::RootVariante() {
    LOG_FKT("DeviceInstanzAz::RootVariante");
    const TAzSystem *system = GetPointerInstAzSystem();
    // This is the first object of the system type in handle order.
    return system ? system->GetParamVarianteAz() : 0;
}

std::vector<TDataBasis *> TDeviceInstanzAz::GetKinder(TDataBasis *parent) {
    LOG_FKT("DeviceInstanzAz::GetKinder");
    std::vector<TDataBasis *> kinder;
    // A parent whose system has no tree gives an empty list.
    if (!parent || FDatenTree.find(parent->GetSystem()) == FDatenTree.end())
        return kinder;
    TChildRange range;
    GetChildIteratorPair(parent, range);
    for (auto it = range.first; it != range.second; ++it) {
        TDataBasis *object = nullptr;
        // Child records without an object are skipped.
        if (GetDataPointer(it->second.Handle, object) && object)
            kinder.push_back(object);
    }
    return kinder;
}

TDataBasis *TDeviceInstanzAz::KindVomTyp(TDataBasis *parent, int typ) {
    LOG_FKT("DeviceInstanzAz::KindVomTyp");
    for (TDataBasis *kind : GetKinder(parent))
        if (kind->GetTyp() == typ)
            return kind;
    return nullptr;
}

// An object must match both the type number and the C++ type to be included. FObjekte is walked in
// its own order.
template <class T> std::vector<T *> TDeviceInstanzAz::ObjekteVomTyp(int typ) {
    LOG_FKT("DeviceInstanzAz::ObjekteVomTyp");
    std::vector<T *> out;
    for (const auto &[handle, object] : FObjekte)
        if (object->GetTyp() == typ)
            if (auto *t = dynamic_cast<T *>(object.get()))
                out.push_back(t);
    return out;
}
// This explicit instantiation makes the TAzMelder version available outside this file.
template std::vector<TAzMelder *> TDeviceInstanzAz::ObjekteVomTyp<TAzMelder>(int);

TAzEditierbareTexte *TDeviceInstanzAz::GetPointerInstEdtitierbareTexte(HWND window,
                                                                       TDataBasis *parent) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstEdtitierbareTexte");
    // The stored pointer is tried first, then a child of type 6121, which is then stored.
    if (auto *texte = dynamic_cast<TAzEditierbareTexte *>(GetPointerEdtitierbareTexte()))
        return texte;
    if (auto *texte = dynamic_cast<TAzEditierbareTexte *>(KindVomTyp(parent, 6121))) {
        SetPointerEdtitierbareTexte(texte);
        return texte;
    }
    // None there: one is made for the next call; this call gives up its step.
    if (TDataBasis *made = ErzeugeObjekt(window, parent, true, 6121, SprText(11300), 6))
        SetPointerEdtitierbareTexte(made);
    return nullptr;
}

TDataBasis *TDeviceInstanzAz::GetPointerInstOrdnerAlarmierung(TDataBasis *parent) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstOrdnerAlarmierung");
    return KindVomTyp(parent, 6139);
}

TDataBasis *TDeviceInstanzAz::GetPointerInstOrdnerSB(TDataBasis *parent) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstOrdnerSB");
    return KindVomTyp(parent, 6122);
}

TDataBasis *TDeviceInstanzAz::GetPointerInstOrdnerSS(TDataBasis *parent) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstOrdnerSS");
    return KindVomTyp(parent, 6131);
}

TAzOrdnerAnzeige *TDeviceInstanzAz::GetPointerInstOrdnerAnzeige() {
    LOG_FKT("DeviceInstanzAz::GetPointerInstOrdnerAnzeige");
    const auto all = ObjekteVomTyp<TAzOrdnerAnzeige>(AzKlasse::OrdnerAnzeige.Typ);
    // The first display folder found is used, or null when there is none.
    return all.empty() ? nullptr : all.front();
}

TAzSystem *TDeviceInstanzAz::GetPointerInstAzSystem() {
    LOG_FKT("DeviceInstanzAz::GetPointerInstAzSystem");
    const auto all = ObjekteVomTyp<TAzSystem>(AzKlasse::System.Typ);
    return all.empty() ? nullptr : all.front();
}

TAzScharfschaltungSsb *TDeviceInstanzAz::GetPointerInstScharfschaltungSsb(int bereich) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstScharfschaltungSsb");
    for (TAzScharfschaltungSsb *ssb :
         ObjekteVomTyp<TAzScharfschaltungSsb>(AzKlasse::ScharfschaltungSsb.Typ))
        if (ssb->GetScharfschaltBereich() == bereich)
            return ssb;
    return nullptr;
}

TDataBasis *TDeviceInstanzAz::GetPointerInstScharfschaltBereich(int16_t typ) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstScharfschaltBereich");
    // This answers the first object of that type in the whole device, not only under one folder.
    for (const auto &[handle, object] : FObjekte)
        if (object->GetTyp() == typ)
            return object.get();
    return nullptr;
}

TAzMelder *TDeviceInstanzAz::GetPointerInstMelder(int nummer) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstMelder");
    // The first detector with that number is used.
    for (TAzMelder *melder : ObjekteVomTyp<TAzMelder>(AzKlasse::Melder.Typ))
        if (melder->GetMelderNr() == nummer)
            return melder;
    return nullptr;
}

TAzMelder *TDeviceInstanzAz::GetPointerVerdrahteterMelder() {
    LOG_FKT("DeviceInstanzAz::GetPointerVerdrahteterMelder");
    for (TAzMelder *melder : ObjekteVomTyp<TAzMelder>(AzKlasse::Melder.Typ))
        if (melder->GetMelderBereich() == T_DB_EnumAzMelder::eVerdrahtet)
            return melder;
    return nullptr;
}

TAzAnzeige *TDeviceInstanzAz::GetPointerInstAnzeige(TDataBasis *anzeigeFolder, int index) {
    LOG_FKT("DeviceInstanzAz::GetPointerInstAnzeige");
    for (TDataBasis *kind : GetKinder(anzeigeFolder))
        if (auto *anzeige = dynamic_cast<TAzAnzeige *>(kind)) {
            TAzAnzeige::TEnumAnzeigeNr nr{};
            // This matches the display number that GetAnzeigeNr returns against the index 0 to 3.
            if (anzeige->GetAnzeigeNr(nr) == index)
                return anzeige;
        }
    return nullptr;
}
