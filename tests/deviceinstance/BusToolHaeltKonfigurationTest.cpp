// The check that the bus tool holds exactly a stored configuration, against a new panel stored
// by its first load, its parameters written, and then the bus tool changed behind its back, one
// way each: every way is found and named, and the project checked is left as it was.
#include "BusToolHaeltKonfiguration.h"
#include "DeviceTestHilfen.h"
#include "objectmodel/AzMelderParameter.h"

#include <functional>

namespace {

class BusToolHaeltKonfigurationTest : public TDeviceFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Device->GetDataFromServer(0, false));
        // The load aligns the displays' union, which the making did not write.
        ASSERT_TRUE(Device->WriteDataToDb());
        ASSERT_NE(Device->GetPointerInstMelder(1), nullptr);
        ASSERT_EQ(Device->GetPointerInstMelder(100), nullptr);
    }
    TProjectDatabase &Db() { return Dienste.Project().Database(); }
    int32_t Panel() { return Dienste.Project().PanelId(); }
    std::vector<std::string> Unterschiede(const TBusToolPruefung &pruefung = {}) {
        return BusToolUnterschiede(Dienste.Project().File(), Panel(), pruefung);
    }
    static std::string Zeilen(const std::vector<std::string> &zeilen) {
        std::string text;
        for (const std::string &z : zeilen)
            text += z + "\n";
        return text;
    }
    int32_t SubGruppe() { return Db().AddGroupAddress(3, 0, 1, "Licht"); }
};

TEST_F(BusToolHaeltKonfigurationTest, ANewPanelStoredByItsFirstLoadHoldsAndTheProjectStays) {
    const auto parameter = Db().ChangedParameters(Panel());
    const auto block = Db().ReadDataBlock(Panel());
    // What a test left in the project to refuse the editor's calls does not reach the check.
    Db().InjectFailure("BlobRead", 1);
    Db().Sql().Execute("CREATE TRIGGER verweigert BEFORE UPDATE ON device_parameters BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_TRUE(Unterschiede().empty()) << Zeilen(Unterschiede());
    EXPECT_TRUE(BusToolHaeltKonfiguration(Dienste.Project().File(), Panel()));
    // The check wrote its parameters into its copy only.
    EXPECT_EQ(Db().ChangedParameters(Panel()).size(), parameter.size());
    EXPECT_TRUE(Db().ReadDataBlock(Panel()) == block);
    EXPECT_EQ(Db().Failures().size(), 1u);
    EXPECT_EQ(GeraetAn(Dienste.Project().File(), 0x1101), Panel());
    EXPECT_EQ(GeraetAn(Dienste.Project().File(), 0x1199), -1);
}

// One change of the bus tool behind the stored configuration, and a part of the line that names
// it.
struct TAbweichung {
    const char *Name;
    std::function<void(TProjectDatabase &, int32_t)> Aendern;
    const char *Meldung;
    bool NurMitLinks = false;
};

class BusToolAbweichung : public BusToolHaeltKonfigurationTest {};

TEST_F(BusToolAbweichung, EachWayTheBusToolDiffersIsNamed) {
    const std::unique_ptr<TProjectSnapshot> gespeichert = Db().TakeSnapshot();
    const TAzMelderParamIds melder1 = AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, 1);
    const TAzMelderParamIds melder100 = AzMelderParamIds(T_DB_EnumAzMelder::eMelderSb1, 100);
    const TAbweichung faelle[] = {
        {"a parameter the configuration writes otherwise",
         [&](TProjectDatabase &db, int32_t p) {
             ASSERT_TRUE(db.SetParameterValue(p, melder1.Wort, 0x7777, nullptr));
         },
         "parameter 3010 \"Melder 1 Parameterwort\": the bus tool holds 30583, the configuration "
         "writes"},
        {"a text of a detector the configuration lacks",
         [&](TProjectDatabase &db, int32_t p) {
             ASSERT_TRUE(db.SetParameterValue(p, melder100.Text + 2, 5, nullptr));
         },
         "detector 100, which the configuration lacks: parameter 12003"},
        {"an object switched on that the configuration lacks",
         [&](TProjectDatabase &db, int32_t p) {
             ASSERT_TRUE(db.SetParameterValue(p, 1000, 1, nullptr));
         },
         "is switched on in the bus tool; the configuration has no such object"},
        {"an object of the configuration switched off",
         [&](TProjectDatabase &db, int32_t p) {
             ASSERT_TRUE(db.SetParameterValue(p, 10, 0, nullptr));
         },
         "of the configuration is switched off in the bus tool"},
        {"a link the configuration lacks",
         [&](TProjectDatabase &db, int32_t p) {
             ASSERT_GT(db.Link(*db.DeviceObjectId(p, 0), SubGruppe(), true), 0);
         },
         "object 0: the configuration links {}, the bus tool {3/0/1}", true},
        {"the block damaged",
         [&](TProjectDatabase &db, int32_t p) {
             const unsigned char kaputt[] = {0x01, 0x02, 0xFF, 0xFE};
             ASSERT_TRUE(db.WriteDataBlock(p, kaputt, sizeof kaputt));
         },
         "the stored block does not load whole"},
        {"no block",
         [&](TProjectDatabase &db, int32_t p) { ASSERT_TRUE(db.WriteDataBlock(p, nullptr, 0)); },
         "the device has no stored block"},
    };
    for (const TAbweichung &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Db().Restore(*gespeichert);
        fall.Aendern(Db(), Panel());
        if (HasFatalFailure())
            return;
        const std::vector<std::string> u = Unterschiede();
        ASSERT_FALSE(u.empty());
        EXPECT_NE(Zeilen(u).find(fall.Meldung), std::string::npos) << Zeilen(u);
        // Links left to the bus tool are not compared; anything else still is.
        TBusToolPruefung ohneLinks;
        ohneLinks.LinksBeimBusTool = true;
        EXPECT_EQ(Unterschiede(ohneLinks).empty(), fall.NurMitLinks) << Zeilen(u);
    }
}

// A block given in place of the stored one is what is compared: the configuration open in an
// editor, before it is stored.
TEST_F(BusToolHaeltKonfigurationTest, AGivenBlockIsComparedInPlaceOfTheStoredOne) {
    TAzMelder *melder = Device->GetPointerInstMelder(3);
    ASSERT_NE(melder, nullptr);
    ASSERT_TRUE(Device->DeleteAzMelder(melder));
    const AnsiString offen = Schreiben();
    const auto gespeichert = Db().ReadDataBlock(Panel());
    // The stored block still has the detector whose object the deletion switched off.
    EXPECT_NE(Zeilen(Unterschiede())
                  .find("object 2 \"Melder 3 [Eingang]\" of the configuration is "
                        "switched off in the bus tool"),
              std::string::npos)
        << Zeilen(Unterschiede());
    TBusToolPruefung offenerBlock;
    offenerBlock.Block = offen;
    const std::vector<std::string> u = Unterschiede(offenerBlock);
    EXPECT_TRUE(u.empty()) << "the deletion switched its object off and cleared its parameters\n"
                           << Zeilen(u);
    // The deleted detector's object switched on again: the open configuration lacks it.
    ASSERT_TRUE(Db().SetParameterValue(Panel(), 30, 1, nullptr));
    EXPECT_NE(Zeilen(Unterschiede(offenerBlock)).find("is switched on in the bus tool"),
              std::string::npos);
    EXPECT_TRUE(Db().ReadDataBlock(Panel()) == gespeichert);
}

// An object whose own switching value switches nothing on (a detector without an area) is
// expected off in the bus tool; its links are the configuration's alone.
TEST_F(BusToolHaeltKonfigurationTest, AnObjectItsSwitchingValueHoldsOffIsExpectedOff) {
    TEtsObjekt *objekt = Device->GetObjectFromObjectNr(0);
    ASSERT_NE(objekt, nullptr);
    objekt->SetParameterWert(0);
    objekt->AddSubGroupLink(SubGruppe(), 0x1801, false);
    objekt->Write(*Device->GetDatenSatz(objekt));
    TBusToolPruefung aus;
    aus.Block = Schreiben();
    // The bus tool still has it on, as the stored value 1 switched it.
    const std::vector<std::string> an = Unterschiede(aus);
    ASSERT_EQ(an.size(), 1u) << Zeilen(an);
    EXPECT_NE(an[0].find("which its switching value 0 holds off, is switched on in the bus tool"),
              std::string::npos)
        << an[0];
    ASSERT_TRUE(Db().SetParameterValue(Panel(), 10, 0, nullptr));
    EXPECT_TRUE(Unterschiede(aus).empty()) << Zeilen(Unterschiede(aus));
}

} // namespace
