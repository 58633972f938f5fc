// Communication objects switched on and off by device parameters: the parameter's value, the
// objects made under their panel object, the question before linked objects go, and the bus
// tool's lists of device objects and parameters.
#include "DeviceTestHilfen.h"
#include "foundation/SprTexte.h"
#include "platform/bustool/RecordText.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/win/CursorHourGlass.h"

namespace {

constexpr int16_t kSsb1 = 1650; // switches objects 162 and 166 with value 1

// Fixture over the bus fixture with helpers that read the device's object map and data tree, so
// tests can check what a parameter change made or removed.
class Objekte : public TBusFixture {
protected:
    // Keeps only the map entries whose object is a TEtsObjekt, in the map's order, and skips every
    // other tree object, so the count equals the bus objects a parameter switched on.
    std::vector<TEtsObjekt *> BusObjekte() {
        std::vector<TEtsObjekt *> out;
        for (const auto &[handle, object] : Device->GetObjekte())
            if (auto *bus = dynamic_cast<TEtsObjekt *>(object.get()))
                out.push_back(bus);
        return out;
    }
    // Both objects of arming area 1, each linked to its own address.
    void ZweiVerbundene() {
        // Value 1 on kSsb1 with the confirmation flag false must make exactly two objects; the
        // pairing below indexes ids by that count.
        ASSERT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 1, 0, Melder(), false));
        ASSERT_EQ(BusObjekte().size(), 2u);
        // The addresses exist before the tree is first read.
        const int32_t ids[] = {Adresse(2, 0, 1), Adresse(2, 0, 2)};
        // Pairs objects and addresses in map order, the first object with the first address. The
        // third argument true puts the links into the bus tool's link list, which later tests
        // count.
        int i = 0;
        for (TEtsObjekt *o : BusObjekte())
            ASSERT_TRUE(Device->LinkToSubGroup(ids[i++], o->GetHandle(), true));
        // Forgets the setup's boxes so each test counts only the boxes of the call it makes.
        Boxes.Clear();
    }
    // Searches every system's inner tree for a record with this handle and stops at the first hit;
    // false means no record of it is left anywhere.
    bool HatDatensatz(int handle) {
        for (const auto &[system, inner] : Device->GetDatenTree())
            for (const auto &[parent, r] : *inner)
                if (r.Handle == handle)
                    return true;
        return false;
    }
};

TEST_F(Objekte, AValueSwitchesItsObjectsOnUnderTheParent) {
    // Records each cursor set while it lives, so the call's hourglass and the return to the
    // default can be compared below.
    TCursorRecorder cursor;
    TEtsObjekt *object = MelderObjekt();
    ASSERT_NE(object, nullptr);
    // After MelderObjekt, the project's stored value for the detector parameter is 3, the same
    // switching value the object reports below.
    EXPECT_EQ(Dienste.Project().Parameter(kMelderObjekte), 3);
    EXPECT_EQ(object->GetParent(), 3);
    EXPECT_EQ(object->GetSystem(), 1);
    EXPECT_GT(object->GetHandle(), 3);
    EXPECT_EQ(object->GetPosId(), -100);
    EXPECT_EQ(object->GetName(true), "Melder 1 [Eingang]");
    EXPECT_EQ(object->GetDeviceObjectId(), Dienste.Project().DeviceObject(0));
    EXPECT_EQ(object->GetParameterId(), kMelderObjekte);
    EXPECT_EQ(object->GetParameterWert(), 3) << "the switching value (entry byte 1420)";
    EXPECT_EQ(object->GetEtsDeviceId(), Dienste.Project().PanelId()) << "entry byte 2";
    EXPECT_EQ(object->GetObjectType(), 1) << "bus type 0 + 1";
    EXPECT_EQ(object->GetDirection(), 2);
    // The data record mirrors the object: Param17 holds the same switching value 3.
    const TDatenStruktur *record = Device->GetDatenSatz(object);
    EXPECT_EQ(record->Typ, 806);
    EXPECT_EQ(record->Param4, 0);
    EXPECT_EQ(record->Param17, 3);
    // The last service call adds the object's node under the detector's node.
    EXPECT_EQ(Dienste.Calls().back(),
              "AddChildNode2Data Melder 1 [Eingang] < " + Melder()->GetName(true));
    // The call shows the hourglass and then restores the default cursor, exactly once each.
    EXPECT_EQ(cursor.Cursors(), (std::vector<TCursor>{crHourGlass, crDefault}));
}

TEST_F(Objekte, TheSameValueAboveZeroLeavesObjectsAndLinksUntouched) {
    TEtsObjekt *object = MelderObjekt();
    const int32_t id = Adresse(1, 0, 1);
    ASSERT_TRUE(Device->LinkToSubGroup(id, object->GetHandle(), true));
    // One failure is armed on the parameter writer, and the test expects it to be the only entry
    // afterwards, which it reads as no write.
    Db().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
    // Value 3 is the value the object already has, so nothing is made again and no question comes
    // up.
    EXPECT_TRUE(Device->AddEtsObjectByDisplayOrder(kMelderObjekte, 3, -100, Melder(), true));
    // Object number 0 still maps to the same pointer, so the object was not rebuilt and keeps its
    // link.
    EXPECT_EQ(Device->GetObjectFromObjectNr(0), object);
    EXPECT_TRUE(object->ExistSubGroupId(id));
    EXPECT_EQ(Db().Failures().size(), 1u) << "no write";
    EXPECT_TRUE(Boxes.Boxes().empty());
}

TEST_F(Objekte, ZeroWithoutObjectsMakesNoWriterCall) {
    Db().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
    // No object of this parameter exists here, so value 0 has nothing to remove and the call
    // succeeds without a write.
    EXPECT_TRUE(Device->AddEtsObjectByDisplayOrder(kMelderObjekte, 0, 0, Melder(), true));
    EXPECT_EQ(Db().Failures().size(), 1u);
}

TEST_F(Objekte, LinkedObjectsAskOncePerCallAndGoWithTheirLinks) {
    ZweiVerbundene();
    const std::vector<TEtsObjekt *> vorher = BusObjekte();
    // The first object's handle is taken before the call, so its record can be looked for once the
    // object is gone.
    const int h0 = vorher[0]->GetHandle();
    // Queues Yes as the answer to the next message box.
    Boxes.Answer(IDYES);
    EXPECT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 0, 0, Melder(), true));
    // Two linked objects still give one question for the whole call.
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, SprText(9036));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9035));
    EXPECT_EQ(Boxes.Boxes()[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
    // With Yes, the objects go, along with their links in the bus tool, the first object's record
    // and the parameter value.
    EXPECT_TRUE(BusObjekte().empty());
    EXPECT_TRUE(Db().Links(Dienste.Project().PanelId()).empty());
    EXPECT_FALSE(HatDatensatz(h0));
    EXPECT_EQ(Dienste.Project().Parameter(kSsb1), 0);
    EXPECT_TRUE(Device->GetBestaetigung());
}

// (confirmation flag of the call, reset flag): neither asks.
class OhneFrage : public Objekte, public ::testing::WithParamInterface<std::pair<bool, bool>> {};

// Each pair comes from the suite below; in none of them does the call ask, and the linked objects
// and their links still go.
TEST_P(OhneFrage, LinkedObjectsGoWithoutAQuestion) {
    ZweiVerbundene();
    // The reset flag is set before the call so the call sees it.
    Device->SetResetFlag(GetParam().second);
    EXPECT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 0, 0, Melder(), GetParam().first));
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_TRUE(BusObjekte().empty());
    EXPECT_TRUE(Db().Links(Dienste.Project().PanelId()).empty());
}

// The pair with the confirmation flag true and the reset flag false is left out; that is the
// asking case the tests around cover.
INSTANTIATE_TEST_SUITE_P(Flags, OhneFrage,
                         ::testing::Values(std::pair{false, false}, std::pair{true, true},
                                           std::pair{false, true}));

TEST_F(Objekte, DeclinedTheParameterKeepsItsValueAndTheObjectsStay) {
    ZweiVerbundene();
    // Queues No for the one question.
    Boxes.Answer(IDNO);
    // Declining makes the whole call return false: the parameter stays 1, and both objects and
    // both links remain.
    EXPECT_FALSE(Device->AddEtsObjectByDisplayOrder(kSsb1, 0, 0, Melder(), true));
    EXPECT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(BusObjekte().size(), 2u);
    EXPECT_EQ(Db().Links(Dienste.Project().PanelId()).size(), 2u);
    EXPECT_EQ(Dienste.Project().Parameter(kSsb1), 1);
    EXPECT_TRUE(Device->GetBestaetigung()) << "the caller's flag holds for one call only";
}

TEST_F(Objekte, AnObjectGoesWithTheRecordsChainedBehindIt) {
    TEtsObjekt *object = MelderObjekt();
    // Links made on the object only: the bus tool drops nothing of them, the chain stays.
    const int32_t ids[] = {Adresse(1, 0, 1), Adresse(1, 0, 2), Adresse(1, 0, 3)};
    for (const int32_t id : ids)
        ASSERT_TRUE(Device->LinkToSubGroup(id, object->GetHandle(), false));
    const int handle = object->GetHandle();
    std::vector<int> kette;
    // Follows the Next field from the object's own record. Each later record is looked up by
    // system 1, the object's handle and the previous Next, until Next is 0.
    for (int next = Device->GetDatenSatz(object)->Next; next != 0;
         next = Device->GetDatenSatz(1, handle, next)->Next)
        kette.push_back(next);
    // Three links give two chained records behind the object's own one.
    ASSERT_EQ(kette.size(), 2u);
    Boxes.Answer(IDYES);
    // Value 0 removes the linked object after the queued Yes; its own record, every chained record
    // and its node must be gone.
    ASSERT_TRUE(Device->AddEtsObjectByDisplayOrder(kMelderObjekte, 0, 0, Melder(), true));
    EXPECT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_FALSE(HatDatensatz(handle));
    for (const int h : kette)
        EXPECT_FALSE(HatDatensatz(h)) << h;
    EXPECT_EQ(Dienste.GetNodeFromData(object), nullptr) << "its node is gone";
}

TEST_F(Objekte, ObjectsWithoutLinksGoWithoutAQuestion) {
    // Made with the flag false, value 1 gives the two objects with no links.
    ASSERT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 1, 0, Melder(), false));
    // Even with the confirmation flag true, objects without links go without a box.
    EXPECT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 0, 0, Melder(), true));
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_TRUE(BusObjekte().empty());
}

TEST_F(Objekte, AFailedParameterReadOrWriteEndsWithFalse) {
    // An armed read failure makes the call return false before anything is made.
    Db().InjectFailure("TEtsDeviceParam::GetDeviceParamData", 1);
    EXPECT_FALSE(Device->AddEtsObjectByDisplayOrder(kMelderObjekte, 3, 0, Melder(), false));
    // A failed write ends the same way; neither call leaves a bus object.
    Db().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
    EXPECT_FALSE(Device->AddEtsObjectByDisplayOrder(kMelderObjekte, 3, 0, Melder(), false));
    EXPECT_TRUE(BusObjekte().empty());
    EXPECT_FALSE(Device->AddEtsObjectByDisplayOrder(4321, 3, 0, Melder(), false))
        << "a parameter the product does not know";
    // None of the three failing calls shows a box.
    EXPECT_TRUE(Boxes.Boxes().empty());
}

TEST_F(Objekte, CheckObjectParamResultAcceptsOnly0) {
    // Of the codes tried, only 0 passes; the other two arguments stay fixed.
    EXPECT_TRUE(Device->CheckObjectParamResult(0, 10, 1));
    for (const int code : {1, 2, 3, -1})
        EXPECT_FALSE(Device->CheckObjectParamResult(code, 10, 1)) << code;
}

// Builds a minimal object entry for CreateObjects: size filled in, texts copied with
// PutRecordText, device object id 5000 plus the number, type 7.
tagDAL_OBJECT_INFO Eintrag(const char *name, const char *function, int number) {
    tagDAL_OBJECT_INFO e{};
    e.size = sizeof(e);
    PutRecordText(e.name, name);
    PutRecordText(e.function, function);
    e.commObjectId = -1; // the bus tool knows no standard name for it
    e.deviceObjectId = 5000 + number;
    // The number is narrowed to int16_t; the tests pass only small numbers.
    e.number = static_cast<int16_t>(number);
    e.type = 7;
    return e;
}

TEST_F(Objekte, NamesWithAndWithoutFunction) {
    const std::vector<tagDAL_OBJECT_INFO> list = {Eintrag("Wert", "Senden", 1),
                                                  Eintrag("Ohne", "", 2)};
    // Two entries go under base position 10 with id 77, and the call reports 1.
    EXPECT_EQ(Device->CreateObjects(list, 10, Melder(), 77), 1);
    // A non-empty function is added in brackets after the name; an empty one adds nothing.
    EXPECT_EQ(Device->GetObjectFromObjectNr(1)->GetName(true), "Wert [Senden]");
    EXPECT_EQ(Device->GetObjectFromObjectNr(2)->GetName(true), "Ohne");
    // The second entry gets position 12, the base 10 plus 2.
    EXPECT_EQ(Device->GetObjectFromObjectNr(2)->GetPosId(), 12);
    // The object type is the entry's type plus 1: 7 gives 8.
    EXPECT_EQ(Device->GetObjectFromObjectNr(2)->GetObjectType(), 8);
}

TEST_F(Objekte, WithoutParentNothingIsMade) {
    // With no parent, a non-empty list makes nothing and returns 0, while an empty list returns 1.
    EXPECT_EQ(Device->CreateObjects({Eintrag("Wert", "", 1)}, 0, nullptr, 77), 0);
    EXPECT_TRUE(BusObjekte().empty());
    EXPECT_EQ(Device->CreateObjects({}, 0, nullptr, 77), 1);
}

TEST_F(Objekte, TheObjectsOfAValueAreFound) {
    // Value 1 makes objects 162 and 166 of kSsb1.
    ASSERT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 1, 0, Melder(), false));
    int32_t value = 1;
    std::list<TEtsObjekt *> found;
    // The value is passed by pointer; both objects of value 1 are found.
    EXPECT_TRUE(Device->GetEtsObjectByDisplayOrder(kSsb1, &value, found));
    EXPECT_EQ(found.size(), 2u);
    // With a failure armed on the parameter writer, the lookup returns false and adds nothing to
    // the cleared list.
    Db().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
    found.clear();
    EXPECT_FALSE(Device->GetEtsObjectByDisplayOrder(kSsb1, &value, found));
    EXPECT_TRUE(found.empty());
}

TEST_F(Objekte, TheBusToolsListsAndTheirLookUps) {
    ASSERT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 1, 0, Melder(), false));
    std::vector<DAL_DEVICE_PARAM> params;
    std::vector<DAL_DEVICE_OBJECT> objects;
    // Fills the bus tool's parameter and device object lists; both must have entries once kSsb1
    // has objects.
    ASSERT_TRUE(Device->CreateEtsDBList(params, objects));
    EXPECT_FALSE(params.empty());
    EXPECT_FALSE(objects.empty());
    long comm = 0, deviceObject = 0, parameter = 0;
    // Object 162 with type 0 gives the device object of 162 and kSsb1 as its parameter.
    ASSERT_TRUE(Device->GetEtsIdFromObjNr(params, objects, 162, 0, comm, deviceObject, parameter));
    EXPECT_EQ(deviceObject, Dienste.Project().DeviceObject(162));
    EXPECT_EQ(parameter, kSsb1);
    // Type 7 does not match object 162, and number 0 is not switched on, so both lookups fail.
    EXPECT_FALSE(Device->GetEtsIdFromObjNr(params, objects, 162, 7, comm, deviceObject, parameter))
        << "another type";
    EXPECT_FALSE(Device->GetEtsIdFromObjNr(params, objects, 0, 0, comm, deviceObject, parameter))
        << "switched off";
    // A refused read is said apart from an object that is not there.
    bool verweigert = false;
    // A failed read of the communication object sets the optional refusal flag, unlike a lookup
    // that simply finds nothing.
    Db().InjectFailure("DalGetCommunicationObjectData", 1);
    EXPECT_FALSE(Device->GetEtsIdFromObjNr(params, objects, 162, 0, comm, deviceObject, parameter,
                                           &verweigert));
    EXPECT_TRUE(verweigert);
    int32_t reference = 0;
    // Takes the reference the parameter list holds for kSsb1; if several entries match, the last
    // one wins.
    for (const DAL_DEVICE_PARAM &p : params)
        if (p.parameterId == kSsb1)
            reference = p.reference;
    int number = -1;
    ASSERT_TRUE(Device->GetObjectNrFromParameterId(reference, 1, objects, number));
    // Both objects belong to kSsb1, so either number is accepted.
    EXPECT_TRUE(number == 162 || number == 166) << number;
    verweigert = false;
    // An unknown reference finds no object and leaves the refusal flag false.
    EXPECT_FALSE(Device->GetObjectNrFromParameterId(-99, 1, objects, number, &verweigert));
    EXPECT_FALSE(verweigert) << "no object has it: that is no refusal";
    // The same reference with the read refused returns false and sets the flag.
    Db().InjectFailure("DalGetCommunicationObjectData", 1);
    EXPECT_FALSE(Device->GetObjectNrFromParameterId(reference, 1, objects, number, &verweigert));
    EXPECT_TRUE(verweigert);
}

} // namespace
