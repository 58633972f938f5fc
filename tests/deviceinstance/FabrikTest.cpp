// Records to objects and back: the factory's classes, the objects' records, the
// device-parameter writes, the detectors' clearing and the standard names.
#include "DeviceTestHilfen.h"
#include "foundation/SprTexte.h"
#include "objectmodel/AzMelderParameter.h"
#include "objectmodel/RDeviceRequest.h"
#include "objectmodel/TAzAlarmierung.h"
#include "objectmodel/TAzAnzeige.h"
#include "objectmodel/TAzEditierbareTexte.h"
#include "objectmodel/TAzMelder.h"
#include "objectmodel/TAzOrdner.h"
#include "objectmodel/TAzScharfUnscharfQuittierungSsb.h"
#include "objectmodel/TAzScharfschaltungSsb.h"
#include "objectmodel/TAzSystem.h"
#include "objectmodel/TAzVerhaltenDurchUegR.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/RecordText.h"
#include "platform/bustool/TEts2Cdi.h"

#include <functional>
#include <typeinfo>

namespace {

using Fabrik = TDeviceFixture;

// Every record type that makes an object, with its class's type id as the object answers it.
const int kTypen[] = {105,  806,  6121, 6122, 6123, 6124, 6125, 6126, 6127, 6128,
                      6129, 6130, 6131, 6132, 6133, 6134, 6135, 6136, 6137, 6138,
                      6139, 6140, 6141, 6142, 6143, 6144, 6145, 6146, 6147};

// One record per type under the root (handle 1, system 1), handles from 2 on.
AnsiString AlleTypen() {
    // The root record comes first with handle 1, parent 0 and system 1, so every later record can
    // name handle 1 as its parent; each record is one line ended by "\r\n".
    AnsiString lines = Datensatz(1, 105, 0, 1, 0, "Zentrale").GetDatensatzZeile() + "\r\n";
    // Handles count up from 2, one per non-root type: the table has 29 entries, so the 28 children
    // get handles 2 to 29. Because 105 is the table's first entry, handle h always carries the
    // type kTypen[h - 1], e.g. handle 2 gets kTypen[1], 806.
    int handle = 2;
    // The root type is skipped here because it was written above, so every type in the table
    // yields exactly one record.
    for (int typ : kTypen)
        if (typ != 105)
            lines += Datensatz(handle++, static_cast<int16_t>(typ), 1, 1, 0,
                               "Objekt" + std::to_string(typ))
                         .GetDatensatzZeile() +
                     "\r\n";
    return lines;
}

// Loading the block of every known type makes one object per record, each with the handle, system
// and parent its record gave.
TEST_F(Fabrik, EveryTypeMakesItsClassWithTheRecordsPlace) {
    // No box may appear: the factory knows every type in the table.
    ASSERT_TRUE(Laden(Block(AlleTypen())));
    EXPECT_TRUE(Boxes.Boxes().empty());
    // std::size(kTypen) is 29, so no record is dropped and none is made twice.
    ASSERT_EQ(Device->GetObjekte().size(), std::size(kTypen));
    for (const auto &[handle, object] : Device->GetObjekte()) {
        const int typ = object->GetTyp();
        EXPECT_EQ(object->GetHandle(), handle);
        EXPECT_EQ(object->GetSystem(), 1);
        // AlleTypen gives the root parent 0 and every other record parent 1.
        EXPECT_EQ(object->GetParent(), typ == 105 ? 0 : 1);
        if (typ == 105) {
            // The object made from type 105 is the one the device answers as its root.
            EXPECT_EQ(Device->GetDevice(), object.get());
            EXPECT_NE(dynamic_cast<TAzSystem *>(object.get()), nullptr);
        } else {
            // Handles follow the order of the types in the table (root: 1).
            EXPECT_EQ(kTypen[handle - 1], typ);
        }
        if (typ == 806) {
            // A record of type 806 makes a bus object.
            EXPECT_NE(dynamic_cast<TEtsObjekt *>(object.get()), nullptr);
        }
        if (typ == 6121) {
            // The type 6121 object is both of that class and the one the device keeps a pointer to
            // for its editable texts.
            EXPECT_EQ(Device->GetPointerEdtitierbareTexte(), object.get());
            EXPECT_NE(dynamic_cast<TAzEditierbareTexte *>(object.get()), nullptr);
        }
    }
    // The look-up maps are emptied after the objects are made; the record tree stays.
    EXPECT_EQ(Device->GetDatenByHandleCount(), 0u);
    // Neither look-up map is kept once the objects exist.
    EXPECT_TRUE(Device->GetDatenByTyp().empty());
    // The tree's entry under 1 still holds 29 records, one per table type, the root included.
    EXPECT_EQ(Device->GetDatenTree().at(1)->size(), std::size(kTypen));
}

// Writing each loaded object back gives a record with the same handle, type, system, parent and
// name it was loaded from.
TEST_F(Fabrik, EveryObjectWritesItsRecordBackInPlace) {
    ASSERT_TRUE(Laden(Block(AlleTypen())));
    for (const auto &[handle, object] : Device->GetObjekte()) {
        TDatenStruktur out;
        object->Write(out);
        EXPECT_EQ(out.Handle, handle);
        EXPECT_EQ(out.Typ, object->GetTyp());
        EXPECT_EQ(out.System, 1);
        EXPECT_EQ(out.Parent, object->GetTyp() == 105 ? 0 : 1);
        // AlleTypen names the root "Zentrale" and every other record "Objekt" plus its type
        // number, e.g. "Objekt6131".
        EXPECT_EQ(out.Name, object->GetTyp() == 105 ? "Zentrale"
                                                    : "Objekt" + std::to_string(object->GetTyp()));
    }
}

// A record of unknown type 4242 sits between known ones, with records of types 2 and 1 that make
// no objects of their own.
TEST_F(Fabrik, UnknownTypesShowOneBoxEachAndTheRestIsBuilt) {
    const AnsiString lines = Datensatz(1, 105, 0, 1, 0, "Zentrale").GetDatensatzZeile() + "\r\n" +
                             Datensatz(2, 4242, 1, 1, 0, "Fremd").GetDatensatzZeile() + "\r\n" +
                             Datensatz(3, 2, 1, 1, 0, "Text").GetDatensatzZeile() + "\r\n" +
                             Datensatz(4, 1, 1, 1, 0, "Eins").GetDatensatzZeile() + "\r\n" +
                             Datensatz(5, 6131, 1, 1, 0, "Ordner").GetDatensatzZeile() + "\r\n";
    ASSERT_TRUE(Laden(Block(lines)));
    // Only the unknown type raises a box; the records of types 2 and 1 pass without one.
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "Unbekannter Typ: 4242");
    EXPECT_EQ(Boxes.Boxes()[0].caption, "TDeviceInstanz::InitData");
    // Two objects are made, the root and the type 6131 record at handle 5: loading goes on past
    // the unknown type.
    EXPECT_EQ(Device->GetObjekte().size(), 2u);
    EXPECT_NE(Device->FindHandle(5), nullptr);
    // The records stay and are written back.
    EXPECT_NE(Schreiben().find("2,Fremd,4242,"), AnsiString::npos);
    EXPECT_NE(Schreiben().find("3,Text,2,"), AnsiString::npos);
}

// The bus record's own Param14/15 carry the first group link and the chained record of handle 4
// (type 2, parent 3) carries the second.
TEST_F(Fabrik, ABusObjectLoadsAndWritesItsLinks) {
    TDatenStruktur bus = Datensatz(3, 806, 1, 1, 4, "Objekt");
    bus.Param4 = 12;
    bus.Param5 = 77;
    bus.Param8 = 2;
    bus.Param9 = 1012;
    bus.Param10 = 2012;
    bus.Param14 = 101;
    bus.Param15 = 0x0801;
    bus.Param16 = 4620;
    bus.Param17 = 3;
    TDatenStruktur link = Datensatz(4, 2, 3, 1, 0);
    link.Param14 = 102;
    link.Param15 = 0x0802;
    ASSERT_TRUE(Laden(Block(Datensatz(1, 105, 0, 1, 0, "Zentrale").GetDatensatzZeile() + "\r\n" +
                            bus.GetDatensatzZeile() + "\r\n" + link.GetDatensatzZeile() + "\r\n")));
    // The record's fields come back through the object's getters: Param4 as object number, Param5
    // as device id, Param9 and Param10 as the two object ids, Param16 and Param17 as the switching
    // parameter and its value.
    auto *object = dynamic_cast<TEtsObjekt *>(Device->FindHandle(3));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetObjectNumber(), 12);
    EXPECT_EQ(object->GetEtsDeviceId(), 77);
    EXPECT_EQ(object->GetEtsObjektTyp(), 1);
    EXPECT_EQ(object->GetCommObjectId(), 1012);
    EXPECT_EQ(object->GetDeviceObjectId(), 2012);
    EXPECT_EQ(object->GetParameterId(), 4620);
    EXPECT_EQ(object->GetParameterWert(), 3);
    ASSERT_EQ(object->GetSubGroupLinks().size(), 2u);
    // The second link is the chained record's Param14/15, 102 and 0x0802.
    EXPECT_EQ(object->GetSubGroupLinks()[1].SubGroupId, 102);
    EXPECT_EQ(object->GetSubGroupLinks()[1].GrpAdr, 0x0802);

    // One link fewer: the chained record goes (message 1129 through the instance).
    object->DeleteSubGroupLink(101);
    // The write goes into the record the device holds for this object, so the device's own data
    // changes.
    object->Write(*Device->GetDatenSatz(object));
    const TDatenStruktur *own = Device->GetDatenSatz(1, 1, 3);
    // With link 101 gone, the remaining link 102 moves into the object's own record and the chain
    // ends there with Next 0.
    EXPECT_EQ(own->Param14, 102);
    EXPECT_EQ(own->Param15, 0x0802);
    EXPECT_EQ(own->Next, 0);
    // Nothing is left under key 3 in the tree's entry for 1 once the link is deleted.
    EXPECT_EQ(Device->GetDatenTree().at(1)->count(3), 0u);
}

// ---- WriteDataToDb and the detectors' clearing -------------------------------------------

// An object of a type the factory does not know.
class TFremd : public TAzOrdnerScharfschaltung {
public:
    using TAzOrdnerScharfschaltung::TAzOrdnerScharfschaltung;
    // A type number no factory case handles, so writing and naming can meet a type they cannot
    // place.
    int GetTyp() const override { return 4242; }
};

// A root whose pulse (parameter 10110) is 77, entered into the device.
TAzSystem *RootMitImpuls(TDeviceInstanz &device, HWND window, int handle) {
    // The root is built by hand with handle given by the caller; Param9 of its record carries the
    // pulse value 77 into the object.
    auto *system = new TAzSystem(window, 1, 0, "Zentrale", 0, 0, handle);
    std::unique_ptr<TDataBasis> owned(system);
    TDatenStruktur record = Datensatz(handle, 105, 0, 1, 0, "Zentrale");
    record.Param9 = 77;
    system->InitFromDB(record);
    // The object is handed to the device through the unique_ptr; the raw pointer is returned so a
    // test can still reach it.
    device.SetPointer2List(owned);
    return system;
}

// The unknown object is entered with handle 2 and the root after it with handle 3; the pulse that
// never reaches 77 shows the write stops at the unknown object instead of skipping it.
TEST_F(Fabrik, WriteDataToDbStopsAtAnUnknownType) {
    std::unique_ptr<TDataBasis> fremd =
        std::make_unique<TFremd>(Dienste.GetHandle(), 1, 1, "Fremd", 2);
    Device->SetPointer2List(fremd);
    RootMitImpuls(*Device, Dienste.GetHandle(), 3);
    EXPECT_FALSE(Device->WriteDataToDb());
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "Unbekannter Typ: 4242");
    EXPECT_EQ(Boxes.Boxes()[0].caption, "TDeviceInstanzAz::WriteDataToDb");
    EXPECT_NE(Dienste.Project().Parameter(10110), 77) << "objects after it are not written";
}

// A root and an alarm folder write without trouble, and the root's pulse 77 reaches the project.
TEST_F(Fabrik, WriteDataToDbWritesEveryObjectAndReportsARefusal) {
    RootMitImpuls(*Device, Dienste.GetHandle(), 1);
    std::unique_ptr<TDataBasis> ordner =
        std::make_unique<TAzOrdnerAlarmierung>(Dienste.GetHandle(), 1, 1, "Alarm", 2);
    Device->SetPointer2List(ordner);
    EXPECT_TRUE(Device->WriteDataToDb());
    EXPECT_EQ(Dienste.Project().Parameter(10110), 77);

    // A new alarm output has no ids for its type and refuses; the others still write.
    Dienste.Project().Database().SetParameterValue(Dienste.Project().PanelId(), 10110, 5, nullptr);
    std::unique_ptr<TDataBasis> alarm =
        std::make_unique<TAzAlarmierung>(Dienste.GetHandle(), 1, 1, "Alarm", 0);
    Device->SetPointer2List(alarm);
    // The refusing alarm output makes the whole write answer false, yet the other objects are
    // still written and no box is shown: the refusal is told only by the return value.
    EXPECT_FALSE(Device->WriteDataToDb());
    EXPECT_EQ(Dienste.Project().Parameter(10110), 77);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// A detector of the first security area with number 7 writes its word; clearing must bring that
// parameter back to 0.
TEST_F(Fabrik, ClearDbDataExistingMelderClearsEveryDetector) {
    auto *melder = new TAzMelder(Dienste.GetHandle(), 1, 1, "Melder", 5);
    std::unique_ptr<TDataBasis> owned(melder);
    melder->SetMelderBereich(T_DB_EnumAzMelder::eMelderSb1);
    melder->SetMelderNr(7);
    Device->SetPointer2List(owned);
    // AzMelderParamIds maps a detector kind and number to its parameter ids; Wort is the one
    // checked here.
    const int wort = AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, 7).Wort;
    ASSERT_TRUE(melder->WriteDataToDb());
    ASSERT_NE(Dienste.Project().Parameter(wort), 0);
    EXPECT_TRUE(Device->ClearDbDataExistingMelder());
    EXPECT_EQ(Dienste.Project().Parameter(wort), 0);
}

// The bus tool may hold the words and texts of detectors the configuration does not have (a
// block that did not load): the removal half clears the data of every detector the bus tool holds
// (the held ones clear their own, the others go by their parameter ids) and nothing else.
TEST_F(Fabrik, TheRemovalHalfClearsTheDetectorDataTheBusToolHolds) {
    TProjectDatabase &db = Dienste.Project().Database();
    const int32_t panel = Dienste.Project().PanelId();
    const TAzMelderParamIds verdrahtet = AzMelderParamIds(T_DB_EnumAzMelder::eVerdrahtet, 0);
    const TAzMelderParamIds erster = AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, 1);
    const TAzMelderParamIds letzter = AzMelderParamIds(T_DB_EnumAzMelder::eFeuermelder, 160);
    // Ids for the wired detector 0, the first area detector 1 and fire detector 160, the text ids
    // reaching a few past each one's first text id, all set to the marker 4711.
    const int16_t melderIds[] = {verdrahtet.Wort, static_cast<int16_t>(verdrahtet.Text + 3),
                                 erster.Wort,     erster.Text,
                                 letzter.Wort,    static_cast<int16_t>(letzter.Text + 2)};
    for (const int16_t id : melderIds)
        ASSERT_TRUE(db.SetParameterValue(panel, id, 4711, nullptr)) << id;
    // The panel's own parameters and the editable texts stay; a parameter that switches an
    // object on (1593, the wired input's) goes to 0 with the object.
    const int16_t andere[] = {10110, 12621, 1593};
    // Parameters outside any detector's ids, set to 5 so that a change is visible.
    for (const int16_t id : andere)
        ASSERT_TRUE(db.SetParameterValue(panel, id, 5, nullptr)) << id;

    // Taking the configuration out of the bus tool runs the removal half on a device that holds no
    // detectors at all.
    EXPECT_TRUE(Device->KonfigurationAusDemBusTool("Objektname", "Nummer", 0));
    std::vector<std::pair<int32_t, int32_t>> geaendert;
    for (const auto &p : db.ChangedParameters(panel))
        geaendert.emplace_back(p.id, p.value);
    // Only 10110 and 12621 are still changed at 5: every detector id and 1593 went back. The
    // vector comparison also needs ChangedParameters to list them in this order.
    EXPECT_EQ(geaendert, (std::vector<std::pair<int32_t, int32_t>>{{10110, 5}, {12621, 5}}));
    // With 1593 back at 0, no object is left switched on.
    EXPECT_TRUE(Dienste.Project().ActiveObjects().empty());
}

// ---- Standard names ----------------------------------------------------------------------

struct TNameFall {
    // The record type whose object is named.
    int Typ;
    // The SprText id of the name that type must get.
    int TextId;
};

class DefaultName : public TDeviceFixture, public ::testing::WithParamInterface<TNameFall> {};

// Loads one object of every type, picks the one of the case's type and checks that its standard
// name replaces "alt".
TEST_P(DefaultName, FixedNames) {
    ASSERT_TRUE(Laden(Block(AlleTypen())));
    TDataBasis *object = nullptr;
    for (const auto &[handle, o] : Device->GetObjekte())
        if (o->GetTyp() == GetParam().Typ)
            object = o.get();
    ASSERT_NE(object, nullptr);
    AnsiString name = "alt";
    EXPECT_TRUE(Device->GetDefaultName(object, &name));
    EXPECT_EQ(name, SprText(GetParam().TextId));
}

// Cases are named by their type number, so a failure names the type.
INSTANTIATE_TEST_SUITE_P(
    Typen, DefaultName,
    ::testing::Values(TNameFall{6121, 11300}, TNameFall{6122, 11314}, TNameFall{6123, 11326},
                      TNameFall{6125, 11327}, TNameFall{6126, 11315}, TNameFall{6127, 11322},
                      TNameFall{6130, 11325}, TNameFall{6131, 11312}, TNameFall{6132, 11316},
                      TNameFall{6135, 11319}, TNameFall{6139, 11310}, TNameFall{6140, 11293},
                      TNameFall{6141, 11302}, TNameFall{6142, 11311}, TNameFall{6144, 11313},
                      TNameFall{6145, 11301}, TNameFall{6147, 11299}),
    [](const auto &info) { return std::to_string(info.param.Typ); });

TEST_F(Fabrik, NamesThatDependOnTheObject) {
    const HWND w = Dienste.GetHandle();
    AnsiString name;
    TAzMelder melder(w, 1, 1, "M", 2);
    // Detector names depend on the kind: fire, hold-up and wired detectors each have their own
    // text, area detectors one text per area, e.g. 11303 for the first and 11306 for the fourth.
    const std::pair<T_DB_EnumAzMelder::TEnumMelder, int> kinds[] = {
        {T_DB_EnumAzMelder::eFeuermelder, 11307},
        {T_DB_EnumAzMelder::eUeberfallmelder, 11308},
        {T_DB_EnumAzMelder::eVerdrahtet, 11309},
        {T_DB_EnumAzMelder::eMelderSb1, 11303},
        {T_DB_EnumAzMelder::eMelderSb4, 11306}};
    for (const auto &[kind, id] : kinds) {
        melder.SetMelderBereich(kind);
        EXPECT_TRUE(Device->GetDefaultName(&melder, &name));
        EXPECT_EQ(name, SprText(id));
    }

    TAzScharfschaltungSsb ssb(w, 1, 1, "S", 3);
    ssb.SetScharfschaltBereich(T_DB_EnumAzScharfschaltungSsb::eSsb3);
    EXPECT_TRUE(Device->GetDefaultName(&ssb, &name));
    // Arming by area takes a fixed text with the area number after a space: eSsb3 gives " 3".
    EXPECT_EQ(name, SprText(11320) + " 3");
    TAzScharfUnscharfQuittierungSsb quittierung(w, 1, 1, "Q", 4);
    quittierung.SetScharfschaltBereich(
        static_cast<TAzScharfUnscharfQuittierungSsb::TEnumScharfschaltBereich>(2));
    EXPECT_TRUE(Device->GetDefaultName(&quittierung, &name));
    EXPECT_EQ(name, SprText(11321) + " 2");

    TAzAlarmierung alarm(w, 1, 1, "A", 5);
    // Alarm types 0 to 2 have fixed texts; from type 3 on the name is 11297 followed by the type
    // minus 2, so 3 gives " 1" and 6 gives " 4".
    const std::pair<int, AnsiString> alarms[] = {{0, SprText(11295)},
                                                 {1, SprText(11296)},
                                                 {2, SprText(11294)},
                                                 {3, SprText(11297) + " 1"},
                                                 {6, SprText(11297) + " 4"}};
    for (const auto &[typ, text] : alarms) {
        alarm.SetAlarmierungTyp(static_cast<TAzAlarmierung::TEnumAlarmierungTyp>(typ));
        EXPECT_TRUE(Device->GetDefaultName(&alarm, &name));
        EXPECT_EQ(name, text);
    }

    // Without an area the transmission-device object gets 11329; set to eEinbruch it gets 11328.
    TAzVerhaltenDurchUegR ueg(w, 1, 1, "U", 6);
    EXPECT_TRUE(Device->GetDefaultName(&ueg, &name));
    EXPECT_EQ(name, SprText(11329));
    ueg.SetUeGRBereich(T_DB_EnumAzVerhaltenDurchUeGR::eEinbruch);
    EXPECT_TRUE(Device->GetDefaultName(&ueg, &name));
    EXPECT_EQ(name, SprText(11328));
}

// Answers false for a display unit, the root, a null object and a null result pointer, and in each
// case leaves the name as it was.
TEST_F(Fabrik, NoNameForTheRootTheDisplayUnitOrNothing) {
    const HWND w = Dienste.GetHandle();
    AnsiString name = "alt";
    TAzAnzeige anzeige(w, 1, 1, "A", 2);
    EXPECT_FALSE(Device->GetDefaultName(&anzeige, &name));
    TAzSystem system(w, 1, 0, "Z", 0, 0, 1);
    EXPECT_FALSE(Device->GetDefaultName(&system, &name));
    EXPECT_FALSE(Device->GetDefaultName(nullptr, &name));
    EXPECT_FALSE(Device->GetDefaultName(&system, nullptr));
    EXPECT_EQ(name, "alt");
}

// The first communication object the bus tool gives is the one named here.
TEST_F(Fabrik, ABusObjectIsNamedByItsCommunicationObject) {
    DAL_COMM_OBJECT co{};
    co.size = sizeof(co);
    ASSERT_EQ(Dienste.Project().Cdi().DalGetCommunicationObjectData(DAL_FIRST, -1, -1, -1, &co),
              DAL_OK);
    const AnsiString function = GetRecordText(co.function);
    // The expected name is the communication object's name, followed by " [function]" only when
    // the function text is not empty.
    const AnsiString expected =
        GetRecordText(co.name) + (function.empty() ? "" : " [" + function + "]");
    // The bus object is built on that communication object's id, which the name is looked up by.
    TEtsObjekt bus(Dienste.GetHandle(), 1, 1, "B", co.commObjectId, -1, -1, -1, -1, -1, 0, 1, 2, 0,
                   2);
    AnsiString name;
    EXPECT_TRUE(Device->GetDefaultName(&bus, &name));
    EXPECT_EQ(name, expected);
}

// Objects whose selector has no standard name (or a bus object the bus tool does not know) keep
// the name they were stored with, and still answer true: the alignment pass counts them.
TEST_F(Fabrik, WithoutAStandardNameTheStoredNameStaysAndTheObjectIsAligned) {
    // One stored record whose selecting field has no standard name, with the answer the object's
    // own alignment must give.
    struct TFall {
        int16_t Typ;
        std::function<void(TDatenStruktur &)> Auswahl;
        bool Abgleich; // what the object's own alignment answers
    };
    // Each case sets one field out of the range a standard name exists for, e.g. a communication
    // object id the bus tool does not hold.
    const TFall faelle[] = {
        {806, [](TDatenStruktur &r) { r.Param9 = 987654; }, true}, // no such communication object
        {6124, [](TDatenStruktur &r) { r.Param8 = 9; }, true},     // detector kind
        {6124, [](TDatenStruktur &r) { r.Param8 = -1; }, true},
        {6136, [](TDatenStruktur &r) { r.Param9 = 5; }, false}, // arming area (always false)
        {6137, [](TDatenStruktur &r) { r.Param4 = 0; }, true},
        {6137, [](TDatenStruktur &r) { r.Param4 = 5; }, true},
        {6138, [](TDatenStruktur &r) { r.Param3 = 7; }, true}, // alarm type
        {6138, [](TDatenStruktur &r) { r.Param3 = -1; }, true},
        {6146, [](TDatenStruktur &r) { r.Param3 = 2; }, true}, // transmission-device kind
    };
    for (const TFall &fall : faelle) {
        TDatenStruktur record = Datensatz(2, fall.Typ, 1, 1, 0, "Gespeichert");
        fall.Auswahl(record);
        SCOPED_TRACE(record.GetDatensatzZeile());
        ASSERT_TRUE(Laden(Block(Datensatz(1, 105, 0, 1, 0, "Zentrale").GetDatensatzZeile() +
                                "\r\n" + record.GetDatensatzZeile() + "\r\n")));
        TDataBasis *object = Device->FindHandle(2);
        ASSERT_NE(object, nullptr);
        AnsiString name = "alt";
        // True is still answered, but the name keeps its "alt" value.
        EXPECT_TRUE(Device->GetDefaultName(object, &name));
        EXPECT_EQ(name, "alt");
        // Through the object's own request (code 15) the stored name is kept, not emptied.
        EXPECT_EQ(object->DatenAbgleich(true, false), fall.Abgleich);
        TDatenStruktur out;
        object->Write(out);
        // The written record keeps the name it was loaded with.
        EXPECT_EQ(out.Name, "Gespeichert");
        // None of these cases raises a box.
        EXPECT_TRUE(Boxes.Boxes().empty());
    }
}

// A default-name request sent on the second channel fills the request's text and answers 1.
TEST_F(Fabrik, RequestFifteenOnTheSecondChannelGivesTheDefaultName) {
    TAzOrdnerAlarmierung ordner(Dienste.GetHandle(), 1, 1, "alt", 2);
    AnsiString name;
    RDeviceRequest request(ordner, AzRequest::DefaultName);
    request.Text = &name;
    EXPECT_EQ(request.Send(AzMsg::DeviceRequest2::Id), 1);
    EXPECT_EQ(name, SprText(11310));
    // Another request code on the same channel answers 0.
    RDeviceRequest other(ordner, AzRequest::EtsObjektLesen);
    EXPECT_EQ(other.Send(AzMsg::DeviceRequest2::Id), 0);
    // A missing request answers 0, and so does a request made without an object.
    EXPECT_EQ(Device->UserDeviceMessage2(0, nullptr), 0);
    RDeviceRequest leer;
    leer.Code = AzRequest::DefaultName;
    EXPECT_EQ(Device->UserDeviceMessage2(0, &leer), 0);
}

} // namespace

namespace {

// A bus record whose Param9 holds the first communication object's id is loaded and aligned.
TEST_F(Fabrik, ALoadedBusObjectAlignsToItsCommunicationObjectsName) {
    DAL_COMM_OBJECT co{};
    co.size = sizeof(co);
    ASSERT_EQ(Dienste.Project().Cdi().DalGetCommunicationObjectData(DAL_FIRST, -1, -1, -1, &co),
              DAL_OK);
    TDatenStruktur bus = Datensatz(3, 806, 1, 1, 0, "alt");
    bus.Param9 = co.commObjectId;
    ASSERT_TRUE(Laden(Block(Datensatz(1, 105, 0, 1, 0, "Zentrale").GetDatensatzZeile() + "\r\n" +
                            bus.GetDatensatzZeile() + "\r\n")));
    TDataBasis *object = Device->FindHandle(3);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->DatenAbgleich(true, false));
    // rfind at position 0 only checks a prefix: the aligned name must begin with the communication
    // object's name, and anything after it may follow.
    EXPECT_EQ(object->GetName(true).rfind(GetRecordText(co.name), 0), 0u);
}

} // namespace
