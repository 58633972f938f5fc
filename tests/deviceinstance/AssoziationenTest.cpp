// The refresh of the communication objects' links from the bus tool: the sending link first,
// the sub groups read once, a failed read in one detail box; the links' words renewed by the
// main window's message.
#include "DeviceTestHilfen.h"
#include "foundation/SprTexte.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/dialogs/ShowDetailMessageBox.h"

namespace {

using Link = TObjektBasis::RecGrpAdrId;

constexpr int16_t kSsb1 = 1650; // switches objects 162 and 166 with value 1

class Assoziationen : public TBusFixture {
protected:
    Assoziationen() {
        Eins = Adresse(1, 0, 1);
        Zwei = Adresse(2, 3, 4);
        Object = MelderObjekt();
        EXPECT_NE(Object, nullptr);
    }
    // Links made in the bus tool only, as another program would make them.
    void ImBusTool(int32_t subGroupId, bool sending) {
        ASSERT_GT(Db().Link(static_cast<int32_t>(Object->GetDeviceObjectId()), subGroupId, sending),
                  0);
    }
    int32_t Eins = 0;
    int32_t Zwei = 0;
    TEtsObjekt *Object = nullptr;
    TShowDetailMessageBoxRecorder Details;
};

TEST_F(Assoziationen, TheSendingLinkComesFirst) {
    ImBusTool(Eins, false);
    ImBusTool(Zwei, true);
    std::list<TDeviceInstanz::TSubGroupInfo> table;
    AnsiString error;
    ASSERT_TRUE(Device->GetEtsAssociationTable(static_cast<int>(Object->GetDeviceObjectId()), table,
                                               error));
    using Info = TDeviceInstanz::TSubGroupInfo;
    EXPECT_EQ(table, (std::list<Info>{{Zwei, 2 * 2048 + 3 * 256 + 4}, {Eins, 0x0801}}));
    EXPECT_EQ(error, "");
}

TEST_F(Assoziationen, EveryObjectTakesItsLinksFromTheBusTool) {
    Object->AddSubGroupLink(999, 0x1234, false); // a link the bus tool does not hold
    ImBusTool(Eins, false);
    ImBusTool(Zwei, true);
    ASSERT_TRUE(Device->UpdateObjectAssociations());
    EXPECT_EQ(Object->GetSubGroupLinks(),
              (std::vector<Link>{{Zwei, 2 * 2048 + 3 * 256 + 4}, {Eins, 0x0801}}));
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, Zwei) << "the record is written";
    std::list<int> melder;
    Device->GetGrpAdrUsedFromMelder(melder);
    EXPECT_EQ(melder, (std::list<int>{Eins, Zwei})) << "a detector's object, sorted";
    EXPECT_TRUE(Details.Boxes().empty());
}

TEST_F(Assoziationen, ASubGroupIsReadOnceUntilTheRootIsSetAgain) {
    TDeviceInstanz::TSubGroupInfo info;
    AnsiString error;
    ASSERT_TRUE(Device->GetSubGroupAddressInfo(Zwei, info, error));
    Db().InjectFailure("DalGetSubgroupData", 1);
    ASSERT_TRUE(Device->GetSubGroupAddressInfo(Zwei, info, error)) << "from the cache";
    EXPECT_EQ(info, (TDeviceInstanz::TSubGroupInfo{Zwei, 2 * 2048 + 3 * 256 + 4}));
    Device->SetDevice(Device->GetDevice());
    EXPECT_FALSE(Device->GetSubGroupAddressInfo(Zwei, info, error));
    EXPECT_EQ(error, "\nSubGroupId not found: " + std::to_string(Zwei));
}

TEST_F(Assoziationen, EachFailedGroupReadNamesItsLevel) {
    struct TFall {
        const char *Call;
        std::string Text;
    };
    const int32_t middle = Db().Group(Zwei).value().parentId;
    const int32_t main = Db().Group(middle).value().parentId;
    const TFall faelle[] = {
        {"DalGetSubgroupData", "\nSubGroupId not found: " + std::to_string(Zwei)},
        {"DalGetMiddlegroupData", "\nMiddleGroupId not found: " + std::to_string(middle)},
        {"DalGetMaingroupData", "\nMainGroupId not found: " + std::to_string(main)},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Call);
        Device->SetDevice(Device->GetDevice()); // empties the cache
        Db().InjectFailure(f.Call, 1);
        TDeviceInstanz::TSubGroupInfo info{-1, 0};
        AnsiString error = "vorher";
        EXPECT_FALSE(Device->GetSubGroupAddressInfo(Zwei, info, error));
        EXPECT_EQ(error, "vorher" + f.Text);
        EXPECT_EQ(info, (TDeviceInstanz::TSubGroupInfo{-1, 0}));
    }
}

TEST_F(Assoziationen, AFailedReadGivesOneDetailBox) {
    ImBusTool(Eins, false);
    ImBusTool(Zwei, true);
    Db().InjectFailure("DalGetSubgroupData", 2);
    EXPECT_FALSE(Device->UpdateObjectAssociations());
    ASSERT_EQ(Details.Boxes().size(), 1u);
    const TDetailMessageBox &box = Details.Boxes()[0];
    EXPECT_EQ(box.Text, SprText(9109));
    EXPECT_EQ(box.Caption, "Az");
    EXPECT_EQ(box.Methode, "TDeviceInstanz::UpdateObjectAssociations");
    EXPECT_EQ(box.Icon, MB_ICONSTOP);
    EXPECT_EQ(box.Detail, "\nSubGroupId not found: " + std::to_string(Eins) +
                              "\nSubGroupId not found: " + std::to_string(Zwei))
        << "in the bus tool's order of the links";
    EXPECT_TRUE(Object->GetSubGroupLinks().empty()) << "only what could be read";
    EXPECT_TRUE(Boxes.Boxes().empty()) << "no plain box besides";
}

TEST_F(Assoziationen, LinksTheBusToolCannotListStayAsStored) {
    ImBusTool(Eins, false);
    ImBusTool(Zwei, true);
    ASSERT_TRUE(Device->UpdateObjectAssociations());
    ASSERT_TRUE(Device->WriteBlob());
    auto gespeichert = [this] { return Db().ReadDataBlock(Dienste.Project().PanelId()).value(); };
    const std::vector<unsigned char> vorher = gespeichert();
    const std::vector<Link> links = Object->GetSubGroupLinks();
    ASSERT_EQ(links.size(), 2u);

    for (const int antwort : {static_cast<int>(DAL_ERR), 7}) {
        SCOPED_TRACE(antwort);
        Details.Clear();
        Db().InjectFailure("DalGetSubgroupToObjectData", 1, antwort);
        EXPECT_FALSE(Device->UpdateObjectAssociations());
        ASSERT_EQ(Details.Boxes().size(), 1u);
        EXPECT_EQ(Details.Boxes()[0].Methode, "TDeviceInstanz::UpdateObjectAssociations");
        EXPECT_EQ(Details.Boxes()[0].Detail, "\nLinks of DeviceObjectId not read: " +
                                                 std::to_string(Object->GetDeviceObjectId()));
        EXPECT_EQ(Object->GetSubGroupLinks(), links);
        std::list<int> melder;
        Device->GetGrpAdrUsedFromMelder(melder);
        EXPECT_EQ(melder, (std::list<int>{Eins, Zwei})) << "the kept links are a detector's";
        ASSERT_TRUE(Device->WriteBlob());
        EXPECT_EQ(gespeichert(), vorher);
    }

    std::list<TDeviceInstanz::TSubGroupInfo> table;
    AnsiString error;
    Db().InjectFailure("DalGetSubgroupToObjectData", 1);
    EXPECT_FALSE(Device->GetEtsAssociationTable(static_cast<int>(Object->GetDeviceObjectId()),
                                                table, error));
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// An object the bus tool has off and whose links it lists none: one its own switching value
// holds off (a detector without an area) keeps the links its record gives it, which the bus
// tool cannot hold; one it holds on takes the bus tool's, none, as does one whose communication
// object the device does not have (an id from elsewhere). Where the bus tool will not give the
// communication object of the device, or breaks off the listing of its objects on the way,
// whether it is held off is not known: the links stay as the record gives them and the refresh
// fails, its detail box naming what could not be read.
TEST_F(Assoziationen, AnObjectItsOwnValueHoldsOffKeepsItsLinks) {
    const long commObjectId = Object->GetCommObjectId();
    const std::string nichtGelesen = "\nCommObjectId not read: " + std::to_string(commObjectId);
    const std::string nichtGelistet =
        "\nObjects of DeviceId not listed: " + std::to_string(Dienste.Project().PanelId());
    struct TFall {
        const char *Name;
        int32_t Wert;                         // the object's switching value
        long Id;                              // its communication object
        std::vector<const char *> Verweigert; // the calls refused once
        std::string Detail;                   // of the box; none when empty
        bool Behalten;
    } faelle[] = {
        {"held off", 0, commObjectId, {}, "", true},
        {"held on", 1, commObjectId, {}, "", false},
        {"not the device's", 0, 999999, {}, "", false},
        {"held off, not read",
         0,
         commObjectId,
         {"DalGetCommunicationObjectData"},
         nichtGelesen,
         true},
        {"held on, not read",
         1,
         commObjectId,
         {"DalGetCommunicationObjectData"},
         nichtGelesen,
         true},
        {"held on, not read nor listed",
         1,
         commObjectId,
         {"DalGetCommunicationObjectData", "DalGetDeviceObjectData"},
         nichtGelistet,
         true},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        Details.Clear();
        Object->ClearAllSubGroupLink();
        Object->SetParameterWert(f.Wert);
        Object->SetCommObjectId(f.Id);
        Object->AddSubGroupLink(Eins, 0x0801, false);
        Object->AddSubGroupLink(Zwei, 2 * 2048 + 3 * 256 + 4, false);
        Object->Write(*Device->GetDatenSatz(Object));
        const std::vector<Link> links = Object->GetSubGroupLinks();
        ASSERT_TRUE(
            Db().SetParameterValue(Dienste.Project().PanelId(), kMelderObjekte, 0, nullptr));
        ASSERT_TRUE(Db().Links(Dienste.Project().PanelId()).empty());
        for (const char *aufruf : f.Verweigert)
            Db().InjectFailure(aufruf, 1);
        EXPECT_EQ(Device->UpdateObjectAssociations(), f.Detail.empty());
        EXPECT_TRUE(Db().Failures().empty()) << "the refusal was not made";
        std::list<int> melder;
        Device->GetGrpAdrUsedFromMelder(melder);
        if (f.Behalten) {
            EXPECT_EQ(Object->GetSubGroupLinks(), links);
            EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, Eins);
            EXPECT_EQ(melder, (std::list<int>{Eins, Zwei})) << "a detector's addresses";
        } else {
            EXPECT_TRUE(Object->GetSubGroupLinks().empty());
            EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, 0);
            EXPECT_TRUE(melder.empty());
        }
        if (!f.Detail.empty()) {
            ASSERT_EQ(Details.Boxes().size(), 1u);
            EXPECT_EQ(Details.Boxes()[0].Methode, "TDeviceInstanz::UpdateObjectAssociations");
            EXPECT_EQ(Details.Boxes()[0].Detail, f.Detail);
        } else {
            EXPECT_TRUE(Details.Boxes().empty());
        }
        EXPECT_TRUE(Boxes.Boxes().empty());
    }
}

// Three objects held on, each linked in the configuration and in the bus tool to nothing, whose
// communication objects the bus tool will not give: the device's objects are listed once for
// all of them (a second listing would be refused), and each is not known, named in the detail
// box. A listing that breaks off is not tried again: every later object whose communication
// object is not given is not known as well, and the box names the listing alone; one whose
// communication object is given is still told by its own range.
TEST_F(Assoziationen, TheDevicesObjectsAreListedOnceForAllThatAreNotRead) {
    ASSERT_TRUE(Device->AddEtsObjectByDisplayOrder(kSsb1, 1, 0, Melder(), false));
    std::vector<TEtsObjekt *> objekte; // in handle order, as the load asks
    for (const auto &[handle, basis] : Device->GetObjekte())
        if (auto *o = dynamic_cast<TEtsObjekt *>(basis.get()))
            objekte.push_back(o);
    ASSERT_EQ(objekte.size(), 3u);
    std::vector<DAL_DEVICE_OBJECT> gelistet;
    ASSERT_TRUE(Device->EtsObjekteLesen(gelistet));
    const int eineListe = static_cast<int>(gelistet.size()) + 1; // with the call that ends it
    std::string nichtGelesen;
    for (const TEtsObjekt *o : objekte)
        nichtGelesen += "\nCommObjectId not read: " + std::to_string(o->GetCommObjectId());
    const std::string nichtGelistet =
        "\nObjects of DeviceId not listed: " + std::to_string(Dienste.Project().PanelId());
    struct TFall {
        const char *Name;
        int NichtGelesen; // communication objects not given, from the first object on
        int ListeAb;      // the listing's calls that pass before one is refused
        std::string Detail;
        size_t Behalten;    // objects that keep their links, from the first on
        bool ListeGenommen; // whether the listing's refusal was taken
    } faelle[] = {
        {"listed once", 3, eineListe, nichtGelesen, 3, false},
        {"listing broken", 3, 0, nichtGelistet, 3, true},
        {"listing broken, the others read", 1, 0, nichtGelistet, 1, true},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        Details.Clear();
        for (TEtsObjekt *o : objekte) {
            o->ClearAllSubGroupLink();
            o->SetParameterWert(1);
            o->AddSubGroupLink(Eins, 0x0801, false);
            o->Write(*Device->GetDatenSatz(o));
        }
        Db().InjectFailure("DalGetCommunicationObjectData", f.NichtGelesen);
        Db().InjectFailure("DalGetDeviceObjectData", 1, {}, f.ListeAb);
        EXPECT_FALSE(Device->UpdateObjectAssociations());
        const std::vector<TProjectDatabase::TFailureRow> rest = Db().Failures();
        Db().ClearFailures();
        if (f.ListeGenommen) {
            EXPECT_TRUE(rest.empty()) << "a refusal was not made";
        } else {
            ASSERT_EQ(rest.size(), 1u) << "the communication objects' refusals were not made";
            EXPECT_EQ(rest[0].call, "DalGetDeviceObjectData");
            EXPECT_EQ(rest[0].remaining, 1) << "listed twice";
            EXPECT_EQ(rest[0].passes, 0) << "not listed whole";
        }
        const std::vector<Link> eigene = {{Eins, 0x0801}};
        for (size_t i = 0; i < objekte.size(); ++i)
            EXPECT_EQ(objekte[i]->GetSubGroupLinks(), i < f.Behalten ? eigene : std::vector<Link>())
                << "object " << objekte[i]->GetObjectNumber();
        ASSERT_EQ(Details.Boxes().size(), 1u);
        EXPECT_EQ(Details.Boxes()[0].Detail, f.Detail);
        EXPECT_TRUE(Boxes.Boxes().empty());
    }
}

TEST_F(Assoziationen, TheLinksWordsAreRenewedFromTheTree) {
    Object->AddSubGroupLink(Zwei, 0x0001, false); // an old word
    ASSERT_TRUE(Device->UpdateGroupAddressFromId());
    EXPECT_EQ(Object->GetSubGroupLinks(), (std::vector<Link>{{Zwei, 2 * 2048 + 3 * 256 + 4}}));
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param15, 2 * 2048 + 3 * 256 + 4);
    EXPECT_TRUE(Details.Boxes().empty());
}

TEST_F(Assoziationen, AnUnknownSubGroupNamesTheObjectInTheDetail) {
    Object->AddSubGroupLink(4711, 0x0001, false);
    Object->AddSubGroupLink(Eins, 0x0002, false);
    EXPECT_FALSE(Device->UpdateGroupAddressFromId());
    EXPECT_EQ(Object->GetSubGroupLinks(), (std::vector<Link>{{4711, 0x0001}, {Eins, 0x0801}}));
    ASSERT_EQ(Details.Boxes().size(), 1u);
    EXPECT_EQ(Details.Boxes()[0].Methode, "TDeviceInstanz::UpdateGroupAddressFromId");
    EXPECT_EQ(Details.Boxes()[0].Detail, "\nSubGroupId not found: 4711\n Object No. 0");
}

} // namespace
