// The check of the bus tool's objects against the device's: a fresh panel passes with the
// product data's switching rules, a surplus parameter is reset, a missing object is a failure
// that no later correction turns into success.
#include "PanelBaumTest.h"
#include "Projektbild.h"

#include "foundation/SprTexte.h"

#include <algorithm>
#include <string>

namespace {

class EtsObjektCheck : public TPanelFixture {
protected:
    EtsObjektCheck() {
        EXPECT_EQ(VarianteAnwenden(0x11111111), 1); // four security areas
        Boxes.Clear();
        Fortschritt.Clear();
    }
    // Sets a parameter in the bus tool behind the editor's back.
    void ImBusTool(int parameterId, int wert) {
        ASSERT_TRUE(Db().SetParameterValue(Panel(), parameterId, wert, nullptr));
    }
    std::vector<std::string> Texte() {
        std::vector<std::string> out;
        for (const auto &b : Boxes.Boxes())
            out.push_back(b.text);
        return out;
    }
    // A switching parameter of the panel whose objects the configuration does not hold:
    // detector 100's (object 99).
    static constexpr int kFremderMelder = 10 + 99 * 10;
};

TEST_F(EtsObjektCheck, AFreshFourAreaPanelEndsWithTheSuccessBoxAlone) {
    ASSERT_FALSE(BusObjektNummern().empty());
    ASSERT_EQ(BusObjektNummern(), AktiveObjekte())
        << "every object the panel's parameters switch on is in the configuration";
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    ASSERT_EQ(Boxes.Boxes().size(), 1u) << testing::PrintToString(Texte());
    EXPECT_EQ(Boxes.Boxes()[0].text, SprText(9021));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9045));
    EXPECT_EQ(Boxes.Boxes()[0].style, 0u);
    EXPECT_EQ(Fortschritt.Offen(), 0);
    ASSERT_FALSE(Fortschritt.Aufrufe().empty());
    EXPECT_EQ(Fortschritt.Aufrufe().front().Daten.Caption, SprText(9045));
    EXPECT_EQ(Fortschritt.Aufrufe().back().Aktion, TDlgProgressAktion::Stop);
    EXPECT_EQ(Fortschritt.Aufrufe().front().Daten.Max, 3);
    EXPECT_EQ(Fortschritt.Aufrufe()[Fortschritt.Aufrufe().size() - 2].Daten.Max,
              3 + static_cast<int>(BusObjektNummern().size()))
        << "the range grows by the objects to check";
}

TEST_F(EtsObjektCheck, ASurplusParameterIsResetAndReportedAsCorrected) {
    ImBusTool(kFremderMelder, 1);
    ASSERT_EQ(Parameter(kFremderMelder), 1);
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    EXPECT_EQ(Texte(), (std::vector<std::string>{SprText(9103) + "99" + "\n\n" + SprText(9023),
                                                 SprText(9022)}));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9045));
    EXPECT_EQ(Boxes.Boxes()[0].style, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(Boxes.Boxes()[1].style, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(Parameter(kFremderMelder), 0);
    EXPECT_EQ(BusObjektNummern(), AktiveObjekte());
}

TEST_F(EtsObjektCheck, AMissingObjectIsAFailure) {
    ImBusTool(1593, 0); // the wired panel input's object (161) is switched off
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    EXPECT_EQ(Texte(), (std::vector<std::string>{SprText(9104) + "161" + "\n\n" + SprText(9098),
                                                 SprText(9098)}));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9041));
    EXPECT_EQ(Boxes.Boxes()[0].style, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(Boxes.Boxes()[1].caption, SprText(9045));
    EXPECT_EQ(Boxes.Boxes()[1].style, static_cast<unsigned>(MB_ICONERROR));
}

// Detector 1's object as a rebuild makes it for a detector without an area: its own switching
// value 0 holds it off, and the bus tool holding exactly the configuration has it off. That is
// no missing object.
TEST_F(EtsObjektCheck, AnObjectItsOwnValueHoldsOffIsNotMissing) {
    TEtsObjekt *objekt = Device->GetObjectFromObjectNr(0);
    ASSERT_NE(objekt, nullptr);
    objekt->SetParameterWert(0);
    objekt->Write(*Device->GetDatenSatz(objekt));
    ASSERT_TRUE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
    const std::vector<int> an = AktiveObjekte();
    ASSERT_EQ(std::count(an.begin(), an.end(), 0), 0) << "off in the bus tool";
    Boxes.Clear();
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    EXPECT_EQ(Texte(), std::vector<std::string>{SprText(9021)});
    // Switched on behind the editor's back it is a surplus object, set off again.
    ImBusTool(10, 1);
    Boxes.Clear();
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    EXPECT_EQ(Texte(), (std::vector<std::string>{SprText(9103) + "0" + "\n\n" + SprText(9023),
                                                 SprText(9022)}));
    EXPECT_EQ(Parameter(10), 0);
}

// The same object, on in the bus tool, and the bus tool will not give its communication object:
// whether the configuration holds it off cannot be told. It is neither looked for as missing
// nor switched off as surplus, and the check fails, with a box that names it.
TEST_F(EtsObjektCheck, AnObjectOfWhichItCannotBeToldWhetherItIsHeldOffFailsTheCheck) {
    TEtsObjekt *objekt = Device->GetObjectFromObjectNr(0);
    ASSERT_NE(objekt, nullptr);
    objekt->SetParameterWert(0);
    objekt->Write(*Device->GetDatenSatz(objekt));
    ASSERT_TRUE(Device->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration));
    ImBusTool(10, 1);
    // The check reads the communication objects in handle order: the reads of the objects
    // before this one pass.
    const std::vector<TEtsObjekt *> objekte = Alle<TEtsObjekt>(TEtsObjekt::Typ);
    const auto vorher = std::find(objekte.begin(), objekte.end(), objekt) - objekte.begin();
    Db().InjectFailure("DalGetCommunicationObjectData", 1, {}, static_cast<int>(vorher));
    Boxes.Clear();
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
    EXPECT_EQ(Texte(), (std::vector<std::string>{
                           "Can't read the communication object of object 0: whether it is held "
                           "off is not known",
                           SprText(9098)}));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9041));
    EXPECT_EQ(Boxes.Boxes()[0].style, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(Parameter(10), 1) << "not switched off on a guess";
}

// A listing of the bus tool's objects or parameters that breaks off part way tells nothing of
// what is missing or surplus: no object is called missing, nothing is switched, and the check
// fails with a box that names the listing.
TEST_F(EtsObjektCheck, AListingThatBreaksOffFailsTheCheckAndChangesNothing) {
    ImBusTool(kFremderMelder, 1);
    for (const auto &[call, was] : {std::pair{"DalGetDeviceObjectData", "objects"},
                                    std::pair{"DalGetDeviceParamData", "parameters"}}) {
        SCOPED_TRACE(call);
        const std::string vorher = Projektbild(Db());
        Db().InjectFailure(call, 1, {}, 3);
        Boxes.Clear();
        EXPECT_EQ(Device->EtsObjektCheck(), 1);
        EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
        EXPECT_EQ(Texte(), (std::vector<std::string>{std::string("Can't list the device's ") + was +
                                                         " in the bus tool",
                                                     SprText(9098)}));
        EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9041));
        EXPECT_EQ(Boxes.Boxes()[0].style, static_cast<unsigned>(MB_ICONERROR));
        EXPECT_EQ(Projektbild(Db()), vorher);
        EXPECT_EQ(Fortschritt.Offen(), 0);
    }
}

// The bus tool gives every communication object while the check asks whether each is held off,
// then refuses the first one it is asked for again: that object is not called missing, and
// the check fails with a box that names it.
TEST_F(EtsObjektCheck, AnObjectWhoseReadIsRefusedIsNotCalledMissing) {
    const std::vector<int> nummern = BusObjektNummern();
    ASSERT_FALSE(nummern.empty());
    const std::string vorher = Projektbild(Db());
    Db().InjectFailure("DalGetCommunicationObjectData", 1, {}, static_cast<int>(nummern.size()));
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
    EXPECT_EQ(Texte(),
              (std::vector<std::string>{"Can't read the communication object of object " +
                                            std::to_string(nummern.front()) + " in the bus tool",
                                        SprText(9098)}));
    EXPECT_EQ(Projektbild(Db()), vorher);
}

// The listings that find a switched-on parameter's object are refused (after every read of the
// objects the configuration holds, once whether each is held off and once whether it is
// there): no parameter is called surplus or switched off, and the check fails rather than end
// with its success box.
TEST_F(EtsObjektCheck, AParameterWhoseObjectsCannotBeListedFailsTheCheck) {
    ImBusTool(kFremderMelder, 1);
    const int gelesen = 2 * static_cast<int>(BusObjektNummern().size());
    const std::string vorher = Projektbild(Db());
    Db().InjectFailure("DalGetCommunicationObjectData", 1000000, {}, gelesen);
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    ASSERT_EQ(Db().Failures().size(), 1u);
    EXPECT_LT(Db().Failures()[0].remaining, 1000000) << "the refusal was not made";
    Db().ClearFailures();
    const std::vector<std::string> texte = Texte();
    ASSERT_GE(texte.size(), 2u);
    const std::string kopf = "Can't list the communication objects of parameter ";
    for (size_t i = 0; i + 1 < texte.size(); ++i)
        EXPECT_EQ(texte[i].substr(0, kopf.size()), kopf) << texte[i];
    EXPECT_EQ(texte.back(), SprText(9098));
    EXPECT_EQ(Parameter(kFremderMelder), 1) << "not switched off on a guess";
    EXPECT_EQ(Projektbild(Db()), vorher);
}

TEST_F(EtsObjektCheck, ACorrectionAfterAFailureLeavesTheCheckFailed) {
    ImBusTool(1593, 0);
    ImBusTool(kFremderMelder, 1);
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    ASSERT_EQ(Boxes.Boxes().size(), 3u);
    EXPECT_EQ(Boxes.Boxes()[1].text, SprText(9103) + "99" + "\n\n" + SprText(9023));
    EXPECT_EQ(Boxes.Boxes()[2].text, SprText(9098)) << "not the end box of a correction";
    EXPECT_EQ(Boxes.Boxes()[2].style, static_cast<unsigned>(MB_ICONERROR));
}

TEST_F(EtsObjektCheck, AParameterTheBusToolWillNotResetIsAFailure) {
    ImBusTool(kFremderMelder, 1);
    Db().InjectFailure("CoSetDeviceParameterValueLong", 1);
    EXPECT_EQ(Device->EtsObjektCheck(), 1);
    EXPECT_EQ(Texte(), (std::vector<std::string>{SprText(9103) + "99" + "\n\n" + SprText(9098),
                                                 SprText(9098)}));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9041));
    EXPECT_EQ(Parameter(kFremderMelder), 1);
}

} // namespace
