// The operation that makes the bus tool hold the configuration, on a new panel whose bus tool
// holds something else in one way each: afterwards the bus tool holds exactly the
// configuration. Where the bus tool refuses or cannot list what it holds, it is false, after a
// box. And its removal half leaves nothing of any configuration on.
#include "BusToolHaeltKonfiguration.h"
#include "PanelBaumTest.h"
#include "Projektbild.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// Detector 5 is not part of a new panel: its object (switched by parameter 50) and its word and
// text (3050, 11051 to 11054) are foreign to it.
constexpr int32_t kMelder5Objekte = 50;
constexpr int32_t kMelder5Wort = 3050;
constexpr int32_t kMelder5Text = 11051;
// Detector 1's object (number 0), which a new panel holds, switched by parameter 10.
constexpr int32_t kMelder1Objekte = 10;

class BusToolOperation : public TPanelFixture {
public:
    BusToolOperation() {
        A = Db().AddGroupAddress(2, 0, 1, "A");
        B = Db().AddGroupAddress(2, 0, 2, "B");
        EXPECT_TRUE(Device->GetGrpAdrFromServer());
    }
    TDeviceInstanzAz &Geraet() { return *Device; }
    TProjectDatabase &Projekt() { return Db(); }
    int32_t PanelId() { return Panel(); }
    TEtsObjekt *Objekt0() { return Device->GetObjectFromObjectNr(0); }
    int32_t LinkIdVon(int32_t sub) {
        return Db().LinkId(Objekt0()->GetDeviceObjectId(), sub).value_or(0);
    }
    // The invariant, on the block the operation's configuration writes.
    ::testing::AssertionResult HaeltKonfiguration() {
        if (!Device->WriteBlob())
            return ::testing::AssertionFailure() << "the block was not stored";
        return BusToolHaeltKonfiguration(Dienste.Project().File(), Panel());
    }
    int32_t A = 0, B = 0;
};

struct TAbweichung {
    const char *Name;
    void (*Machen)(BusToolOperation &f);
};

void PrintTo(const TAbweichung &fall, std::ostream *out) {
    *out << fall.Name;
}

class BusToolOperationAbweichung : public BusToolOperation,
                                   public ::testing::WithParamInterface<TAbweichung> {};

TEST_P(BusToolOperationAbweichung, AfterwardsTheBusToolHoldsExactlyTheConfiguration) {
    ASSERT_NO_FATAL_FAILURE(GetParam().Machen(*this));
    Boxes.Clear();
    EXPECT_TRUE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_TRUE(HaeltKonfiguration());
}

INSTANTIATE_TEST_SUITE_P(
    BusTool, BusToolOperationAbweichung,
    ::testing::Values(
        TAbweichung{"AForeignObjectIsOn",
                    [](BusToolOperation &f) {
                        TProjectDatabase &db = f.Projekt();
                        const size_t an = db.ActiveObjectNumbers(f.PanelId()).size();
                        ASSERT_TRUE(db.SetParameterValue(f.PanelId(), kMelder5Objekte, 1, nullptr));
                        ASSERT_GT(db.ActiveObjectNumbers(f.PanelId()).size(), an);
                    }},
        TAbweichung{"AHeldObjectIsOff",
                    [](BusToolOperation &f) {
                        ASSERT_TRUE(f.Projekt().SetParameterValue(f.PanelId(), kMelder1Objekte, 0,
                                                                  nullptr));
                    }},
        TAbweichung{"ALackingDetectorsDataIsThere",
                    [](BusToolOperation &f) {
                        TProjectDatabase &db = f.Projekt();
                        ASSERT_TRUE(db.SetParameterValue(f.PanelId(), kMelder5Wort, 4711, nullptr));
                        ASSERT_TRUE(db.SetParameterValue(f.PanelId(), kMelder5Text, 4712, nullptr));
                    }},
        TAbweichung{"AParameterDiffers",
                    [](BusToolOperation &f) {
                        ASSERT_TRUE(f.Projekt().SetParameterValue(f.PanelId(), 10110, 9, nullptr));
                    }},
        TAbweichung{"ALinkOfTheConfigurationIsMissing",
                    [](BusToolOperation &f) {
                        ASSERT_TRUE(
                            f.Geraet().LinkToSubGroup(f.A, f.Objekt0()->GetHandle(), false));
                    }},
        TAbweichung{"AForeignLinkIsThere",
                    [](BusToolOperation &f) {
                        ASSERT_GT(f.Projekt().Link(f.Objekt0()->GetDeviceObjectId(), f.B, true), 0);
                    }},
        TAbweichung{"AnotherLinkSends",
                    [](BusToolOperation &f) {
                        // The fire alarm's object takes several addresses: the configuration
                        // sends on A, its first link; the bus tool on B.
                        TEtsObjekt *feuer = f.Geraet().GetObjectFromObjectNr(201);
                        ASSERT_NE(feuer, nullptr);
                        ASSERT_TRUE(f.Geraet().LinkToSubGroup(f.A, feuer->GetHandle(), true));
                        ASSERT_TRUE(f.Geraet().LinkToSubGroup(f.B, feuer->GetHandle(), true));
                        const auto b = f.Projekt().LinkId(feuer->GetDeviceObjectId(), f.B);
                        ASSERT_TRUE(b.has_value());
                        ASSERT_TRUE(f.Projekt().SetSendFlag(*b, true));
                    }},
        TAbweichung{"AnObjectItsValueHoldsOffIsOnAndLinked",
                    [](BusToolOperation &f) {
                        // Detector 1's object as a rebuild makes it for a detector without an
                        // area: its switching value 0 switches nothing on. Its link stays in
                        // the configuration; the bus tool has it on, linked elsewhere.
                        TEtsObjekt *objekt = f.Objekt0();
                        objekt->SetParameterWert(0);
                        objekt->AddSubGroupLink(f.A, 0x1001, false);
                        objekt->Write(*f.Geraet().GetDatenSatz(objekt));
                        ASSERT_GT(f.Projekt().Link(objekt->GetDeviceObjectId(), f.B, true), 0);
                    }}),
    [](const auto &info) { return std::string(info.param.Name); });

// A refusal, or a listing that breaks off, makes it false after a box.
TEST_F(BusToolOperation, ARefusalOrABrokenListingIsNoSuccess) {
    const char *const aufrufe[] = {"TEtsDeviceParam::SetDeviceParamData", "DalGetDeviceObjectData",
                                   "DalGetDeviceParamData"};
    for (const char *aufruf : aufrufe) {
        SCOPED_TRACE(aufruf);
        ASSERT_TRUE(Db().SetParameterValue(Panel(), kMelder5Objekte, 1, nullptr));
        ASSERT_TRUE(Db().SetParameterValue(Panel(), kMelder5Wort, 4711, nullptr));
        Db().InjectFailure(aufruf, 1);
        Boxes.Clear();
        EXPECT_FALSE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
        EXPECT_FALSE(Boxes.Boxes().empty());
        EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
        Db().ClearFailures();
        // Asked again, it does what it could not do.
        EXPECT_TRUE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
        EXPECT_TRUE(HaeltKonfiguration());
    }
    // A switch the bus tool answers as done and does not make: what the configuration holds on
    // is its own, so the comparison at the end notices it.
    ASSERT_TRUE(Db().SetParameterValue(Panel(), kMelder1Objekte, 0, nullptr));
    Db().Sql().Execute("CREATE TRIGGER still BEFORE UPDATE OF active ON device_objects BEGIN "
                       "SELECT RAISE(IGNORE); END");
    Boxes.Clear();
    EXPECT_FALSE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
    EXPECT_FALSE(Boxes.Boxes().empty());
    Db().Sql().Execute("DROP TRIGGER still");
}

// Detector 1's object held off by its value and linked to A in the configuration, on in the bus
// tool and linked to B there; the bus tool will not give its communication object, so whether
// it is held off cannot be told. The operation fails with a box that names it, and switches and
// links nothing on a guess: the project is as it was.
TEST_F(BusToolOperation, AnObjectOfWhichItCannotBeToldWhetherItIsHeldOffIsNoSuccess) {
    TEtsObjekt *objekt = Objekt0();
    ASSERT_NE(objekt, nullptr);
    objekt->SetParameterWert(0);
    objekt->AddSubGroupLink(A, 0x1001, false);
    objekt->Write(*Device->GetDatenSatz(objekt));
    ASSERT_GT(Db().Link(objekt->GetDeviceObjectId(), B, true), 0);
    const std::string vorher = Projektbild(Db());
    // The operation asks in handle order: the objects before this one are told.
    const std::vector<TEtsObjekt *> objekte = Alle<TEtsObjekt>(TEtsObjekt::Typ);
    const auto davor = std::find(objekte.begin(), objekte.end(), objekt) - objekte.begin();
    Db().InjectFailure("DalGetCommunicationObjectData", 1, {}, static_cast<int>(davor));
    Boxes.Clear();
    EXPECT_FALSE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
    EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text,
              "Can't read the communication object of object 0: whether it is held off is not "
              "known");
    EXPECT_EQ(Projektbild(Db()), vorher);
}

// The links that the bus tool brings itself are left to it.
TEST_F(BusToolOperation, LinksLeftToTheBusToolStayAsItHoldsThem) {
    ASSERT_GT(Db().Link(Objekt0()->GetDeviceObjectId(), B, true), 0);
    EXPECT_TRUE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::BusTool));
    EXPECT_TRUE(LinkIdVon(B) != 0);
}

// The removal half switches off every object the bus tool has on and clears every detector's
// data, the configuration's and any other.
TEST_F(BusToolOperation, TheRemovalHalfLeavesNothingOn) {
    ASSERT_TRUE(Db().SetParameterValue(Panel(), kMelder5Objekte, 1, nullptr));
    ASSERT_TRUE(Db().SetParameterValue(Panel(), kMelder5Wort, 4711, nullptr));
    ASSERT_FALSE(Db().ActiveObjectNumbers(Panel()).empty());
    EXPECT_TRUE(Device->KonfigurationAusDemBusTool("Objektname", "Nummer", 0));
    EXPECT_TRUE(Db().ActiveObjectNumbers(Panel()).empty());
    EXPECT_EQ(Db().ParameterValue(Panel(), kMelder5Wort), 0);
    const TAzMelderParamIds melder1 = AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, 1);
    EXPECT_EQ(Db().ParameterValue(Panel(), melder1.Wort), 0);
}

} // namespace
