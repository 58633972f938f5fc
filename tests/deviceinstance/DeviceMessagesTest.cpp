// The main window's messages decoded into calls of the instance.
#include "deviceinstance/DeviceMessages.h"
#include "DeviceTestHilfen.h"
#include "objectmodel/RDeviceRequest.h"
#include "objectmodel/TAzOrdner.h"
#include "platform/objectbase/MainWindowMessages.h"

#include <set>

namespace {

using DeviceMessagesTest = TDeviceFixture;

// The message as its sender encodes it, or with the values given on the wire.
template <class M> LRESULT Senden(TDeviceInstanz *device, const AzMsg::TWire &wire) {
    // Seeded with -7 so that a result Dispatch did not write stays recognisable; the tests of
    // unclaimed messages check it is still -7.
    LRESULT result = -7;
    // Every message sent through this helper must be claimed by Dispatch, so the test fails here
    // even if the returned value would match.
    EXPECT_TRUE(DeviceMessages::Dispatch(device, M::Id, wire.WParam, wire.LParam, result));
    return result;
}
// Encodes the typed message into its wParam and lParam, sends it, and decodes the LRESULT back
// into the message's own result type, so tests compare pointers or ints directly.
template <class M> auto Senden(TDeviceInstanz *device, const M &message) {
    return M::DecodeResult(Senden<M>(device, message.Encode()));
}

TEST_F(DeviceMessagesTest, RecordOfSystemAndParent) {
    TDatenStruktur r = Datensatz(9, 2, 3, 1, 0, "A");
    Device->FillDataMaps(r);
    // The fields are system 1, parent 3, handle 9, matching the record's parent 3 and system 1
    // above.
    const TDatenStruktur *found = Senden(Device.get(), AzMsg::GetDatenSatz{1, 3, 9});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "A");
    // The answer is the device's own stored record, the same pointer as its direct look-up.
    EXPECT_EQ(found, Device->GetDatenSatz(1, 3, 9));
}

TEST_F(DeviceMessagesTest, Parent65535MeansAnyParent) {
    TDatenStruktur r = Datensatz(9, 2, 3, 1, 0, "A");
    Device->FillDataMaps(r);
    const auto *found = AzMsg::GetDatenSatz::DecodeResult(
        Senden<AzMsg::GetDatenSatz>(Device.get(), {(1u << 16) | 0xFFFFu, 9}));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "A");
}

TEST_F(DeviceMessagesTest, TheSystemTravelsSigned) {
    const auto *made = AzMsg::GetDatenSatz::DecodeResult(
        Senden<AzMsg::GetDatenSatz>(Device.get(), {(0xFFFFu << 16) | 4u, 9}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->System, -1);
    EXPECT_EQ(made->Parent, 4);
}

TEST_F(DeviceMessagesTest, RecordOfASystemUnderAnyParent) {
    TDatenStruktur r = Datensatz(9, 2, 3, 70000, 0, "A");
    Device->FillDataMaps(r);
    // System 70000 needs more than 16 bits, so it could not travel in one half of GetDatenSatz's
    // wParam.
    const TDatenStruktur *found = Senden(Device.get(), AzMsg::GetDatenSatzSystem{70000, 9});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "A");
}

// The look-up by system and handle finds and never makes: a record made for a handle of another
// system, or of none, would be stored with the next block (a handle twice, or a record nothing
// read). The look-up with a parent still makes one.
TEST_F(DeviceMessagesTest, ARecordASystemDoesNotHoldIsNotMade) {
    struct TFall {
        const char *Name;
        int System;
        int Handle;
    };
    const TFall faelle[] = {
        {"the handle of another system's record", 0, 1},
        {"a handle no system holds", 1, 99},
        {"a system the device does not hold", 7, 2},
    };
    TDatenStruktur system = Datensatz(1, 105, 0, 1, 0, "Zentrale");
    // The object record sits in system 0 under parent 1, so the device holds systems 0 and 1 with
    // one record each.
    TDatenStruktur objekt = Datensatz(2, TEtsObjekt::Typ, 1, 0, 1, "Objekt");
    Device->FillDataMaps(system);
    Device->FillDataMaps(objekt);
    const std::set<int> systeme{0, 1};
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(Senden(Device.get(), AzMsg::GetDatenSatzSystem{f.System, f.Handle}), nullptr);
        // After each failed look-up, the tree must still hold exactly systems 0 and 1 and two
        // records; a made record would add a system or a third record.
        std::set<int> jetzt;
        size_t datensaetze = 0;
        for (const auto &[s, inner] : Device->GetDatenTree()) {
            jetzt.insert(s);
            datensaetze += inner->size();
        }
        EXPECT_EQ(jetzt, systeme);
        EXPECT_EQ(datensaetze, 2u);
    }
    // Handle 1 exists only in system 1, so asking system 0 under parent 2 makes a fresh record
    // there, with Typ 0, and system 0 then holds two records.
    const TDatenStruktur *gemacht = Senden(Device.get(), AzMsg::GetDatenSatz{0, 2, 1});
    ASSERT_NE(gemacht, nullptr);
    EXPECT_EQ(gemacht->Typ, 0) << "made under the parent";
    EXPECT_EQ(Device->GetDatenTree().at(0)->size(), 2u);
}

TEST_F(DeviceMessagesTest, DeleteNextTakesBothHalvesUnsigned) {
    TDatenStruktur c = Datensatz(12, 2, 40000, 1, 13);
    TDatenStruktur d = Datensatz(13, 2, 40000, 1, 0);
    Device->FillDataMaps(c);
    Device->FillDataMaps(d);
    // Records 12 and 13 hang under parent 40000, above 32767, so the low half must be read
    // unsigned to match; 12's Next is 13, and both are gone afterwards.
    EXPECT_EQ(Senden<AzMsg::DeleteNextDatenSatz>(Device.get(), {(1u << 16) | 40000u, 12}), 0);
    EXPECT_EQ(Device->GetDatenTree().at(1)->size(), 0u);
}

TEST_F(DeviceMessagesTest, ObjectOfAHandle) {
    auto owned = std::make_unique<TAzOrdnerAlarmierung>(nullptr, 1, 1, "O", 5);
    TDataBasis *object = owned.get();
    // Ownership passes to the device through SetPointer2List; the raw pointer kept before the move
    // is what handle 5's look-up must return.
    std::unique_ptr<TDataBasis> base = std::move(owned);
    Device->SetPointer2List(base);
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetDataPointer{5}), object);
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetDataPointer{6}), nullptr);
}

TEST_F(DeviceMessagesTest, TheDeviceParameterWriter) {
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetDeviceParam{}), Device->GetEtsDeviceParam());
}

TEST_F(DeviceMessagesTest, WithoutAnInstanceEveryMessageAnswersZero) {
    // With no instance every message is still claimed (Senden asserts it) and answers zero or
    // null.
    EXPECT_EQ(Senden(nullptr, AzMsg::GetDataPointer{1}), nullptr);
    EXPECT_EQ(Senden(nullptr, AzMsg::GetDatenSatz{1, 1, 1}), nullptr);
    EXPECT_EQ(Senden<AzMsg::DeleteNextDatenSatz>(nullptr, {1, 1}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::GetDatenSatzSystem{1, 1}), nullptr);
    RDeviceRequest request;
    EXPECT_EQ(Senden(nullptr, AzMsg::DeviceRequest{&request}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::DeviceRequest2{&request}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::GetDeviceParam{}), nullptr);
    // Set beforehand so the checks at the end show no handler wrote its output.
    AnsiString text = "bleibt";
    int zahl = -3;
    EXPECT_EQ(Senden(nullptr, AzMsg::UserObjectMessage{1, 2}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::LinkToSubGroup{1, 2}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::UnLinkFromSubGroup{1, 2}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::GetGrpAdrNr{1, &text}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::GetGrpAdrNrAsZahl{1, &zahl}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::GrpAdrSendend{1, 2}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::GrpAdrNichtSendend{1, 2}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::ObjektFlag{true, nullptr}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::OpenDlgGrpAdrToObject{nullptr}), 0);
    EXPECT_EQ(Senden<AzMsg::GetPhysAdr>(nullptr, AzMsg::GetPhysAdr{1, &text}.Encode()), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::SetObjFktToData{1, 1}), 0);
    EXPECT_EQ(Senden<AzMsg::EtsObjektCheck>(nullptr, {}), 0);
    EXPECT_EQ(Senden(nullptr, AzMsg::GetGaIdFromGaWord{1, &zahl}), 0);
    EXPECT_EQ(text, "bleibt");
    EXPECT_EQ(zahl, -3);
}

TEST_F(DeviceMessagesTest, ThePhysicalAddressGoesIntoTheText) {
    AnsiString text;
    EXPECT_EQ(Senden<AzMsg::GetPhysAdr>(
                  Device.get(), AzMsg::GetPhysAdr{Dienste.Project().PanelId(), &text}.Encode()),
              0);
    EXPECT_EQ(text, "01.01.001");
    // A null text pointer: only that the call returns; its result is not checked.
    Senden<AzMsg::GetPhysAdr>(Device.get(), AzMsg::GetPhysAdr{1, nullptr}.Encode());
}

TEST_F(DeviceMessagesTest, ObjectMessagesRenewTheActiveWindowsTree) {
    EXPECT_EQ(Senden(Device.get(), AzMsg::UserObjectMessage{1, 2}), 0);
    // The object message leads to exactly this one call on the services.
    EXPECT_EQ(Dienste.Calls(), std::vector<std::string>{"UpdateTreeNamesAndIcon"});
}

// 1147: code 3 stops adding detectors here; every other code is the main window's.
TEST_F(DeviceMessagesTest, OnlyCode3OfTheProgressMessageIsTheInstances) {
    LRESULT result = -7;
    // The lParam code picks the handler: codes 0, 1 and 5 stay unclaimed and leave result at -7.
    for (const LPARAM code : {0, 1, 5})
        EXPECT_FALSE(
            DeviceMessages::Dispatch(Device.get(), AzMsg::ProgressAbbruch::Id, 0, code, result));
    EXPECT_EQ(result, -7);
    EXPECT_TRUE(DeviceMessages::Dispatch(Device.get(), AzMsg::ProgressAbbruch::Id, 0, 3, result));
    EXPECT_EQ(result, 0);
}

TEST_F(DeviceMessagesTest, GroupAddressLookUpsFillTheirOutput) {
    // Group address 2/1/3; its numeric form is main * 2048 + middle * 256 + sub = 4096 + 256 + 3 =
    // 4355.
    const int32_t id = Dienste.Project().Database().AddGroupAddress(2, 1, 3, "GA");
    AnsiString text;
    int zahl = 0;
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetGrpAdrNr{id, &text}), 1);
    EXPECT_EQ(text, "2/1/3");
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetGrpAdrNrAsZahl{id, &zahl}), 1);
    EXPECT_EQ(zahl, 2 * 2048 + 256 + 3);
    int gefunden = 0;
    // The reverse look-up from 4355 yields the same id; value 5 matches no address and answers 0.
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetGaIdFromGaWord{2 * 2048 + 256 + 3, &gefunden}), 1);
    EXPECT_EQ(gefunden, id);
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetGaIdFromGaWord{5, &gefunden}), 0);
    EXPECT_EQ(Senden(Device.get(), AzMsg::GetGrpAdrNr{id, nullptr}), 0) << "no text to fill";
    // Id 999 names no object function, so the answer is 0.
    EXPECT_EQ(Senden(Device.get(), AzMsg::SetObjFktToData{999, 1}), 0);
    EXPECT_EQ(Senden<AzMsg::EtsObjektCheck>(Device.get(), {}), 0);
}

TEST_F(DeviceMessagesTest, OtherMessagesAreNotTheInstances) {
    LRESULT result = -7;
    // These messages belong to the main window itself, so Dispatch leaves them and result
    // untouched.
    for (UINT msg :
         {AzMsg::SetModified::Id, AzMsg::AktualisiereAnsicht::Id, AzMsg::ActivateCell::Id})
        EXPECT_FALSE(DeviceMessages::Dispatch(Device.get(), msg, 0, 0, result));
    EXPECT_EQ(result, -7);
}

} // namespace
