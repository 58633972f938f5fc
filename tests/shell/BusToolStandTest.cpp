// What the bus tool holds of a device, read and given back (TBusToolStand): after each kind of
// change a command can make through the interface, the give-back leaves the whole project as it
// was read, the objects' flags too, but for a group address that was made, which it names (the
// interface cannot delete one).
#include "shell/TBusToolStand.h"

#include "platform/bustool/DalAufzaehlen.h"
#include "platform/bustool/DalObjektFlags.h"
#include "platform/bustool/TEts2Cdi.h"
#include "tests/platform/bustool/TempProject.h"
#include "tools/bustool/TProjectReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The demo panel with its objects 160 (parameter 1592) and 201 (parameter 5100) switched on
// and linked: object 160 to 2/0/1 (sending) and 2/0/2, object 201 to 2/0/3.
class BusToolStand : public ::testing::Test {
public:
    void SetUp() override {
        for (const int32_t parameter : {1592, 5100})
            ASSERT_TRUE(Db().SetParameterValue(Project.PanelId(), parameter, 1, nullptr));
        for (int sub = 1; sub <= 3; ++sub)
            Gruppen.push_back(Db().AddGroupAddress(2, 0, sub, "A " + std::to_string(sub)));
        ASSERT_GT(Db().Link(Objekt(160), Gruppen[0], true), 0);
        ASSERT_GT(Db().Link(Objekt(160), Gruppen[1], false), 0);
        ASSERT_GT(Db().Link(Objekt(201), Gruppen[2], true), 0);
    }
    TProjectDatabase &Db() { return Project.Database(); }
    int32_t Objekt(int nummer) { return *Db().DeviceObjectId(Project.PanelId(), nummer); }
    // Turns one flag of an object over through the interface.
    void FlagUmdrehen(int nummer, const TDalObjektFlag &flag) {
        TEts2Cdi &cdi = Project.Cdi();
        DAL_DEVICE_OBJECT record{};
        record.size = sizeof(record);
        ASSERT_EQ(cdi.DalGetDeviceObjectData(DAL_BY_ID, Objekt(nummer), -1, &record), DAL_OK);
        ASSERT_EQ((cdi.*flag.Setzen)(Objekt(nummer), flag.Wert(record) == 0), 1);
    }
    // The project as "bustool show" prints it, less its first line.
    std::string Projektbild() {
        std::ostringstream out;
        ShowProject(Db(), out);
        const std::string show = out.str();
        return show.substr(show.find('\n') + 1);
    }
    // Every flag of every object of the panel, one line each (the report leaves them out).
    std::string Flags() {
        std::vector<DAL_DEVICE_OBJECT> objekte;
        EXPECT_EQ(DalAufzaehlen(objekte,
                                [&](int mode, DAL_DEVICE_OBJECT &r) {
                                    return Project.Cdi().DalGetDeviceObjectData(
                                        mode, -1, Project.PanelId(), &r);
                                }),
                  DAL_END);
        std::string out;
        for (const DAL_DEVICE_OBJECT &o : objekte) {
            out += std::to_string(o.deviceObjectId) + ":";
            for (const TDalObjektFlag &flag : kDalObjektFlags)
                out += " " + std::to_string(flag.Wert(o));
            out += "\n";
        }
        return out;
    }

    TTempProject Project;
    std::vector<int32_t> Gruppen;
};

struct TAenderung {
    const char *Name;
    std::function<void(BusToolStand &, TEts2Cdi &)> Aendern;
    // The address and name of the group address the change made; empty for none.
    const char *Neu = "";
};

void PrintTo(const TAenderung &aenderung, std::ostream *out) {
    *out << aenderung.Name;
}

class BusToolStandZurueck : public BusToolStand,
                            public ::testing::WithParamInterface<TAenderung> {};

TEST_P(BusToolStandZurueck, GivesBackAllButTheAddressesItNames) {
    const std::string projekt = Projektbild();
    const std::string flags = Flags();
    TBusToolStand stand(Project.Cdi(), Project.PanelId());
    ASSERT_TRUE(stand.Lesen());

    GetParam().Aendern(*this, Project.Cdi());
    ASSERT_NE(Projektbild() + Flags(), projekt + flags) << "the change changed nothing";

    EXPECT_TRUE(stand.Zurueck());
    const std::optional<std::vector<AnsiString>> neu = stand.NeueGruppenadressen();
    ASSERT_TRUE(neu.has_value());
    const std::string genannt = GetParam().Neu;
    std::string jetzt = Projektbild();
    if (genannt.empty()) {
        EXPECT_TRUE(neu->empty());
    } else {
        EXPECT_EQ(*neu, std::vector<AnsiString>{genannt});
        // The address's line is the only one more.
        const std::string zeile = "  " + genannt.substr(0, genannt.find(' '));
        const size_t p = jetzt.find("\n" + zeile + " ");
        ASSERT_NE(p, std::string::npos) << jetzt;
        jetzt.erase(p + 1, jetzt.find('\n', p + 1) - p);
    }
    EXPECT_EQ(jetzt, projekt);
    EXPECT_EQ(Flags(), flags);
}

// The changes, and each flag of object 160 turned over.
std::vector<TAenderung> Aenderungen() {
    std::vector<TAenderung> out = {
        {"ParameterSchaltetAus",
         [](BusToolStand &t, TEts2Cdi &) {
             // Object 160's parameter switches it off: it loses its links.
             ASSERT_TRUE(t.Db().SetParameterValue(t.Project.PanelId(), 1592, 0, nullptr));
         }},
        {"LinkWeg",
         [](BusToolStand &t, TEts2Cdi &cdi) {
             ASSERT_TRUE(cdi.CoUnlinkObjectFromSubGroup(t.Objekt(160), t.Gruppen[0], true));
         }},
        {"LinkDazuSendend",
         [](BusToolStand &t, TEts2Cdi &cdi) {
             ASSERT_GT(
                 cdi.CoLinkObjectToSubGroup(t.Objekt(201), t.Gruppen[0], 1, false, true, true), 0);
         }},
        {"GruppenadresseGemacht",
         [](BusToolStand &t, TEts2Cdi &cdi) {
             // The import's check makes an address and links an object to it.
             const int32_t neu = t.Db().AddGroupAddress(2, 0, 9, "Neu");
             ASSERT_GT(cdi.CoLinkObjectToSubGroup(t.Objekt(201), neu, 0, false, true, true), 0);
         },
         "2/0/9 Neu"},
    };
    const char *namen[] = {"KommunikationsFlag", "LeseFlag", "SchreibFlag", "UebertragFlag",
                           "AktualisierFlag"};
    static_assert(std::size(namen) == std::size(kDalObjektFlags));
    for (size_t i = 0; i < std::size(kDalObjektFlags); ++i)
        out.push_back({namen[i], [i](BusToolStand &t, TEts2Cdi &) {
                           t.FlagUmdrehen(160, kDalObjektFlags[i]);
                       }});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Aenderungen, BusToolStandZurueck, ::testing::ValuesIn(Aenderungen()),
                         [](const auto &info) { return std::string(info.param.Name); });

// A flag the bus tool refuses to set back makes the give-back false.
TEST_F(BusToolStand, AFlagRefusedOnTheWayBackIsAFailure) {
    TBusToolStand stand(Project.Cdi(), Project.PanelId());
    ASSERT_TRUE(stand.Lesen());
    ASSERT_NO_FATAL_FAILURE(FlagUmdrehen(201, kDalSchreibFlag));
    Db().InjectFailure("SqlSetDeviceObjectWriteFlag", 1);
    EXPECT_FALSE(stand.Zurueck());
}

} // namespace
