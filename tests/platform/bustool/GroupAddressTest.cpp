// The group-address tree: three levels, the two-level view, and creating addresses.
#include "Copied.h"
#include "TempProject.h"

#include "platform/bustool/TEtsGruppenAdressen.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a project with four group addresses written to its database before any
// tree is read. a and b share middle group 1/2, c sits in 1/0, and d sits in 0/7 at the highest
// middle and sub numbers used.
class GroupAddresses : public ::testing::Test {
protected:
    void SetUp() override {
        TProjectDatabase &db = project.Database();
        // The name is stored in UTF-8; the tree reports it in Windows-1252.
        a = db.AddGroupAddress(1, 2, 3,
                               "Licht K\xC3\xBC"
                               "che");
        b = db.AddGroupAddress(1, 2, 1, "Licht Flur");
        c = db.AddGroupAddress(1, 0, 7, "Alarm");
        d = db.AddGroupAddress(0, 7, 255, "Letzte");
    }

    // The tree as "main(middle(sub,sub),middle(..))" lines: number:word for each sub group.
    std::string Shape(TEtsGruppenAdressen &tree) {
        std::string s;
        // GetMainGroupNext takes no position, so the main walk relies on the tree keeping its
        // cursor while the inner walks over middle and sub groups run.
        for (TEtsMainGroup *m = tree.GetMainGroupFirst(); m; m = tree.GetMainGroupNext()) {
            s += std::to_string(m->GetNumber()) + "(";
            for (TEtsMiddleGroup *mi = tree.GetMiddleGroupFirst(m); mi;
                 mi = tree.GetMiddleGroupNext(m)) {
                s += std::to_string(mi->GetNumber()) + "(";
                for (TEtsSubGroup *sg = tree.GetSubGroupFirst(mi); sg;
                     sg = tree.GetSubGroupNext(mi))
                    s += std::to_string(sg->GetNumber()) + ":" + std::to_string(sg->GetGrpAddr()) +
                         " ";
                s += ")";
            }
            s += ")";
        }
        return s;
    }

    TTempProject project{false};
    TEts2Cdi &cdi = project.Cdi();
    // Ids of the four sub groups the fixture adds, kept for lookups by id.
    int32_t a = 0, b = 0, c = 0, d = 0;
};

TEST_F(GroupAddresses, ThreeLevels) {
    TEtsGruppenAdressen tree(&cdi, -1);
    ASSERT_TRUE(tree.Einlesen(-1));
    // Groups come out ordered by number, not by the order they were added. Each word is main*2048
    // + middle*256 + sub, so 1/2/3 gives 2048 + 512 + 3 = 2563 and 0/7/255 gives 1792 + 255 =
    // 2047.
    EXPECT_EQ(Shape(tree), "0(7(255:2047 ))1(0(7:2055 )2(1:2561 3:2563 ))");
    EXPECT_EQ(tree.GetGrpAddr(a), 0x0A03);
    EXPECT_EQ(tree.GrpAddrString(a), "1/2/3");
    EXPECT_EQ(tree.FindSubGroup(a)->GetName(), "Licht K\xFC"
                                               "che");
    // A newly added address has type -1.
    EXPECT_EQ(tree.FindSubGroup(a)->GetSubAdrTyp(), -1);
    // An id the tree does not hold gives the word 0 and an empty string.
    EXPECT_EQ(tree.GetGrpAddr(999), 0);
    EXPECT_EQ(tree.GrpAddrString(999), "");

    // The stored tree, as the device instance reads it: sub, middle, main group records.
    DAL_SUBGROUP sub{};
    DAL_MIDDLEGROUP middle{};
    DAL_MAINGROUP main{};
    sub.size = sizeof sub;
    middle.size = sizeof middle;
    main.size = sizeof main;
    // Each lookup takes its id from the record read before it, so the chain climbs from the sub
    // group through its middle group to its main group.
    ASSERT_EQ(cdi.DalGetSubgroupData(3, a, &sub, -1), DAL_OK);
    ASSERT_EQ(cdi.DalGetMiddlegroupData(3, sub.middleGroupId, -1, &middle), DAL_OK);
    ASSERT_EQ(cdi.DalGetMaingroupData(3, middle.mainGroupId, &main, -1), DAL_OK);
    // The stored numbers rebuild the stored word: 1*2048 + 2*256 + 3 = 0x0A03.
    EXPECT_EQ(main.number * 2048 + middle.number * 256 + sub.number, Copied(sub.address));
    EXPECT_EQ(Copied(sub.address), 0x0A03);
    // The tree's middle group carries the same id as the stored middle record.
    EXPECT_EQ(tree.FindSubGroup(a)->GetMiddleGroup()->GetGroupId(), Copied(middle.id));
}

TEST_F(GroupAddresses, TwoLevelViewHasOneMiddleGroupPerMainGroup) {
    TEtsGruppenAdressen tree(&cdi, -1);
    // The view is chosen before reading; switching it later takes a new Einlesen, as below.
    tree.ThreeLevel = false;
    ASSERT_TRUE(tree.Einlesen(-1));
    // With two levels, each main group holds one middle group numbered 0, and a sub number becomes
    // middle*256 + sub: 1/2/3 becomes 515 and 0/7/255 becomes 2047, while every word stays as
    // stored.
    EXPECT_EQ(Shape(tree), "0(0(2047:2047 ))1(0(7:2055 513:2561 515:2563 ))");
    EXPECT_EQ(tree.GrpAddrString(a), "1/515");
    TEtsMainGroup *one = tree.GetMainGroupFirst();
    // First then Next gives main group 1, the second in number order.
    one = tree.GetMainGroupNext();
    TEtsMiddleGroup *view = one->GetMiddleGroupFirst();
    EXPECT_EQ(view->GetGroupId(), -one->GetGroupId()); // never an id of the project
    EXPECT_EQ(one->GetMiddleGroupNext(), nullptr);
    // Reading again with three levels gives the stored tree back.
    tree.ThreeLevel = true;
    ASSERT_TRUE(tree.Einlesen(-1));
    EXPECT_EQ(Shape(tree), "0(7(255:2047 ))1(0(7:2055 )2(1:2561 3:2563 ))");
}

TEST_F(GroupAddresses, CreateWithAndWithoutExistingGroups) {
    TEtsGruppenAdressen tree(&cdi, -1);
    ASSERT_TRUE(tree.Einlesen(-1));
    TEtsMainGroup *one = tree.GetMainGroupFirst();
    one = tree.GetMainGroupNext();
    TEtsSubGroup *kept = tree.FindSubGroup(b);

    TEtsSubGroup *sub = nullptr;
    // 1/2/2 goes into the existing middle group 1/2 between b and a, with word 2048 + 512 + 2 =
    // 0x0A02.
    ASSERT_TRUE(tree.CreateGroupAddress(sub, 1, 2, 2, "Neu"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetGrpAddr(), 0x0A02);
    EXPECT_EQ(sub->GetName(), "Neu");
    // 3/4/5 has no main or middle group yet, so both are made with generated names; its word is
    // 3*2048 + 4*256 + 5 = 7173.
    ASSERT_TRUE(tree.CreateGroupAddress(sub, 3, 4, 5, "Ganz neu"));
    EXPECT_EQ(tree.GrpAddrString(sub->GetGroupId()), "3/4/5");
    EXPECT_EQ(sub->GetMiddleGroup()->GetName(), "Mittelgruppe 3/4");
    EXPECT_EQ(sub->GetMiddleGroup()->GetMainGroup()->GetName(), "Hauptgruppe 3");
    // Nodes made before stay valid; the tree shows the new nodes in their places.
    EXPECT_EQ(tree.FindSubGroup(b), kept);
    EXPECT_EQ(kept->GetGrpAddr(), 0x0A01);
    EXPECT_EQ(one->GetNumber(), 1);
    const std::string shape = "0(7(255:2047 ))1(0(7:2055 )2(1:2561 2:2562 3:2563 ))3(4(5:7173 ))";
    EXPECT_EQ(Shape(tree), shape);
    // The project holds the same: a fresh reading gives the same tree.
    TEtsGruppenAdressen fresh(&cdi, -1);
    ASSERT_TRUE(fresh.Einlesen(-1));
    EXPECT_EQ(Shape(fresh), shape);
}

TEST_F(GroupAddresses, CreateWithTwoLevels) {
    TEtsGruppenAdressen tree(&cdi, -1);
    tree.ThreeLevel = false;
    ASSERT_TRUE(tree.Einlesen(-1));
    TEtsSubGroup *sub = nullptr;
    // With two levels, middle 0 and sub 1027 name word 2*2048 + 1027 = 5123; the sub number keeps
    // all 11 bits.
    ASSERT_TRUE(tree.CreateGroupAddress(sub, 2, 0, 1027, "Zwei-stufig"));
    EXPECT_EQ(sub->GetGrpAddr(), 2 * 2048 + 1027);
    EXPECT_EQ(sub->GetNumber(), 1027);
    EXPECT_EQ(tree.GrpAddrString(sub->GetGroupId()), "2/1027");
    // The split form of the same word names the same address: it exists now and is handed back.
    TEtsSubGroup *made = sub;
    // 4*256 + 3 is also 1027, so 2/4/3 is the same address, and the existing sub group comes back
    // with its first name.
    ASSERT_TRUE(tree.CreateGroupAddress(sub, 2, 4, 3, "noch einmal"));
    EXPECT_EQ(sub, made);
    EXPECT_EQ(sub->GetName(), "Zwei-stufig");
    // 2048 does not fit the 11 bits of a two-level sub number.
    EXPECT_FALSE(tree.CreateGroupAddress(sub, 2, 0, 2048, "zu gross"));
    EXPECT_EQ(Shape(tree), "0(0(2047:2047 ))1(0(7:2055 513:2561 515:2563 ))2(0(1027:5123 ))");
    DAL_SUBGROUP stored{};
    stored.size = sizeof stored;
    // The created address is written to the project with the full word, 2*2048 + 5 = 4101.
    ASSERT_TRUE(tree.CreateGroupAddress(sub, 2, 0, 5, "x"));
    ASSERT_EQ(cdi.DalGetSubgroupData(3, sub->GetGroupId(), &stored, -1), DAL_OK);
    EXPECT_EQ(Copied(stored.address), 2 * 2048 + 5);
}

// An address the project holds is not made again: its sub group comes back with its own name,
// whether the tree held it when it was read or it came into the project afterwards.
TEST_F(GroupAddresses, AnExistingAddressIsHandedBack) {
    // Both views run on one project; each pass reads a fresh tree before adding later, so only the
    // project knows that address.
    for (const bool threeLevel : {true, false}) {
        SCOPED_TRACE(threeLevel);
        TProjectDatabase &db = project.Database();
        TEtsGruppenAdressen tree(&cdi, -1);
        tree.ThreeLevel = threeLevel;
        ASSERT_TRUE(tree.Einlesen(-1));
        // The three-level pass adds 4/1/2 and the two-level pass adds 4/1/3, so the two passes
        // never add the same address.
        const int32_t later = db.AddGroupAddress(4, 1, threeLevel ? 2 : 3, "Danach");
        const size_t groups = db.GroupTree().size();
        const std::string shape = Shape(tree);

        TEtsSubGroup *sub = nullptr;
        // 1/2/3 is already in the tree: its node comes back with its own name, and the tree gains
        // nothing.
        ASSERT_TRUE(tree.CreateGroupAddress(sub, 1, 2, 3, "anderer Name"));
        EXPECT_EQ(sub, tree.FindSubGroup(a));
        EXPECT_EQ(Shape(tree), shape) << "nothing new in the tree";

        // later exists only in the project. The create finds it there instead of making another
        // row, and the node it returns carries the stored id, name and word, 4*2048 + 256 + 2 or
        // 3.
        ASSERT_TRUE(tree.CreateGroupAddress(sub, 4, 1, threeLevel ? 2 : 3, "anderer Name"));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->GetGroupId(), later);
        EXPECT_EQ(tree.FindSubGroup(later), sub);
        EXPECT_EQ(sub->GetName(), "Danach");
        EXPECT_EQ(sub->GetGrpAddr(), 4 * 2048 + 256 + (threeLevel ? 2 : 3));
        EXPECT_EQ(db.GroupTree().size(), groups) << "no group was made";
        EXPECT_EQ(db.Group(later)->name, "Danach");
        // This pass's sub group row is deleted so the next pass starts without it.
        db.Sql().Execute("DELETE FROM address_groups WHERE id = " + std::to_string(later));
    }
}

TEST_F(GroupAddresses, WhatCannotBeCreated) {
    TEtsGruppenAdressen tree(&cdi, -1);
    ASSERT_TRUE(tree.Einlesen(-1));
    struct TCase {
        int16_t a, b, c;
    };
    // The cases are 0/0/0, whose word is 0; main 16, middle 8 and sub 256; and negative main or
    // sub numbers.
    for (const TCase x : {TCase{0, 0, 0}, TCase{16, 0, 1}, TCase{1, 8, 0}, TCase{1, 0, 256},
                          TCase{-1, 0, 1}, TCase{1, 0, -1}}) {
        SCOPED_TRACE(::testing::Message() << x.a << "/" << x.b << "/" << x.c);
        // sub starts as a non-null value that is never dereferenced, so the check below shows that
        // a refused create writes null into it.
        TEtsSubGroup *sub = reinterpret_cast<TEtsSubGroup *>(1);
        EXPECT_FALSE(tree.CreateGroupAddress(sub, x.a, x.b, x.c, "x"));
        EXPECT_EQ(sub, nullptr);
    }
    TEtsSubGroup *sub = nullptr;
    // An injected failure makes the create report failure.
    project.Database().InjectFailure("TEtsGruppenAdressen::CreateGroupAddress", 1);
    EXPECT_FALSE(tree.CreateGroupAddress(sub, 5, 5, 5, "x"));
    project.Database().InjectFailure("TEtsGruppenAdressen::CreateGroupAddress", 1, 1);
    EXPECT_TRUE(tree.CreateGroupAddress(sub, 5, 5, 5, "x")); // "done" without a sub group
    EXPECT_EQ(sub, nullptr);
    // A failed read leaves the tree empty.
    project.Database().InjectFailure("TEtsGruppenAdressen::Einlesen", 1);
    EXPECT_FALSE(tree.Einlesen(-1));
    EXPECT_EQ(tree.GetMainGroupFirst(), nullptr);
}

// Ids are the records' 32-bit fields: a project file whose ids go beyond them is refused, and
// nothing is committed for an address that could not be made.
TEST_F(GroupAddresses, IdsBeyondTheRecordFieldsAreRefused) {
    TProjectDatabase &db = project.Database();
    // With id 2147483647 taken, the next id would be 2147483648, beyond 32 bits, so a create that
    // needs a new row fails.
    db.Sql().Execute("INSERT INTO address_groups(id, parent_id, level, number, name) "
                     "VALUES(2147483647, NULL, 1, 9, 'last id')");
    // Counted after the insert, so the check below shows that a failed create left no row behind.
    const size_t groups = db.GroupTree().size();
    for (const bool threeLevel : {true, false}) {
        SCOPED_TRACE(threeLevel);
        TEtsGruppenAdressen tree(&cdi, -1);
        tree.ThreeLevel = threeLevel;
        ASSERT_TRUE(tree.Einlesen(-1));
        TEtsSubGroup *sub = nullptr;
        EXPECT_FALSE(tree.CreateGroupAddress(sub, 4, 1, 2, "no id left"));
        EXPECT_EQ(sub, nullptr);
        EXPECT_EQ(db.GroupTree().size(), groups) << "a failed create committed a group";
    }
    // The database's own add refuses too, with an exception.
    EXPECT_THROW(db.AddGroupAddress(4, 1, 2, "x"), EProjectDatabase);

    // Stored ids beyond 32 bits, or below 1, are no ids of this tree.
    for (const char *id : {"4294967297", "-2147483648", "0"}) {
        SCOPED_TRACE(id);
        db.Sql().Execute(std::string("UPDATE address_groups SET id = ") + id +
                         " WHERE id = 2147483647");
        TEtsGruppenAdressen tree(&cdi, -1);
        tree.ThreeLevel = false;
        EXPECT_FALSE(tree.Einlesen(-1));
        EXPECT_EQ(tree.GetMainGroupFirst(), nullptr);
        EXPECT_THROW(db.GroupTree(), EProjectDatabase);
        if (std::string(id) == "4294967297") {
            DAL_MAINGROUP main{};
            main.size = sizeof main;
            // Walks the main group records from DAL_FIRST with DAL_NEXT until a call does not
            // return DAL_OK; the one unreadable row must be what stops the walk.
            int rc = cdi.DalGetMaingroupData(DAL_FIRST, -1, &main, -1);
            while (rc == DAL_OK)
                rc = cdi.DalGetMaingroupData(DAL_NEXT, -1, &main, -1);
            EXPECT_EQ(rc, DAL_ERR) << "the id beyond 32 bits is read as an error, not cut";
            EXPECT_NE(cdi.LastFailure().find("beyond 32 bits"), std::string::npos)
                << cdi.LastFailure();
            EXPECT_EQ(cdi.DalGetMaingroupData(DAL_NEXT, -1, &main, -1), DAL_END)
                << "the enumeration goes on after the row it could not read";
        }
        // Puts the id back so the next pass's UPDATE finds the row at 2147483647.
        db.Sql().Execute(std::string("UPDATE address_groups SET id = 2147483647 WHERE id = ") + id);
    }
}

} // namespace
