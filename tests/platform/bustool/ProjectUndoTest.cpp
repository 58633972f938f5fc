// What the host needs to change a project as one step or to put it back: operations joined in
// one transaction, snapshots restored under another process's feet; and the host's
// project-building operations.
#include "TempProject.h"

#include "platform/bustool/TEtsDeviceParam.h"

#include <gtest/gtest.h>

namespace {

// A failing call inside the outer transaction does not end it: the later calls still run in it,
// and the final commit or rollback covers them all.
TEST(ProjectUndo, OperationsInAnOuterTransactionCommitOrRollBackTogether) {
    TTempProject project;
    TProjectDatabase &db = project.Database();
    {
        TSqlTransaction tx(db.Sql(), TSqlTransaction::Write);
        const int32_t line = db.EnsureLine(2, 1);
        db.AddSwitchingDevice(line, 5, "SE");
        EXPECT_THROW(db.AddSwitchingDevice(line, 5, "SE again"), EProjectDatabase); // taken
        db.AddGroupAddress(1, 0, 1, "Wunsch");
        // no commit
    }
    // Leaving the scope without Commit rolls everything back, so only the device the project
    // starts with remains.
    EXPECT_EQ(db.Devices().size(), 1u);
    EXPECT_TRUE(db.GroupTree().empty());
    {
        TSqlTransaction tx(db.Sql(), TSqlTransaction::Write);
        // The line is ensured again because the first transaction's line was rolled back.
        db.AddSwitchingDevice(db.EnsureLine(2, 1), 5, "SE");
        EXPECT_THROW(db.AddGroupAddress(16, 0, 1, "out of range"), EProjectDatabase);
        db.AddGroupAddress(1, 0, 1, "Wunsch");
        tx.Commit();
    }
    EXPECT_EQ(db.Devices().size(), 2u);
    // The single address 1/0/1 adds three tree entries: its main group, its middle group and the
    // address itself.
    EXPECT_EQ(db.GroupTree().size(), 3u);
}

TEST(ProjectUndo, ARestoredSnapshotIsWhatEveryConnectionSees) {
    TTempProject project;
    TProjectDatabase &host = project.Database();
    // Snapshot of the project before any of the edits below.
    const auto before = host.TakeSnapshot();

    // The editor's process changes the project through its own connection.
    TEts2Cdi_Extended1 editor(project.File(), "083AZ160", project.PanelId());
    TEtsDeviceParam param(&editor, project.PanelId());
    // Setting 1599 to 1 turns on objects 225 and 226, the two objects whose range on that
    // parameter runs from 1 to 1.
    ASSERT_EQ(param.SetDeviceParamData(1599, 1), 0);
    unsigned char block[] = "edited";
    ASSERT_TRUE(editor.BlobWrite(block, sizeof block, project.PanelId()));
    host.AddGroupAddress(1, 0, 1, "Wunsch");
    ASSERT_EQ(project.ActiveObjects(), std::vector<int>({225, 226}));

    host.Restore(*before);
    int32_t value = -1;
    std::vector<tagDAL_OBJECT_INFO> objects;
    // After the restore the other connection reads the parameter back as 0, with no objects
    // switched on.
    EXPECT_EQ(param.GetDeviceParamData(1599, value, objects), 0);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(objects.empty());
    unsigned char *data = nullptr;
    unsigned long size = 1;
    EXPECT_TRUE(editor.BlobRead(&data, &size, project.PanelId()));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(host.GroupTree().empty());
    // The restored file is still in WAL mode and still opens as a project.
    EXPECT_EQ(host.Sql().QueryInt("SELECT journal_mode = 'wal' FROM pragma_journal_mode"), 1);
    EXPECT_NO_THROW(TProjectDatabase check(project.File())); // still a project

    // Restoring is refused while a read transaction is open on the host's connection.
    TSqlTransaction tx(host.Sql(), TSqlTransaction::Read);
    EXPECT_THROW(host.Restore(*before), EProjectDatabase);
}

TEST(ProjectUndo, AnUndoThatKeepsTheBusLeavesMemoryAndTakenFailuresAsTheyAre) {
    TTempProject project;
    TProjectDatabase &db = project.Database();
    // Three failures answering 4; only one is taken below, leaving 2.
    db.InjectFailure("EibReadMemBlock", 3, 4);
    db.InjectFailure("BlobRead", 1);
    const auto before = db.TakeSnapshot();

    TEts2Cdi &editor = project.Cdi();
    // Sets the address 1.1.1 and starts communication before the memory calls.
    ASSERT_EQ(editor.EibSetAddress(1, PhysicalAddressWord(1, 1, 1)), EIB_OK);
    ASSERT_EQ(editor.EibStartComm(), EIB_OK);
    unsigned char byte = 0, time[] = {23, 59, 59}, mask[] = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(editor.EibReadMemBlock(&byte, 0, 0, 0), 4); // takes one of the three
    // Writes three bytes at 0x0200 with a full mask; the checks below expect them to survive the
    // undo.
    ASSERT_EQ(editor.EibWriteMemBlock(time, 0x0200, 0x0200, 0x0202, mask), EIB_OK);
    unsigned char block[] = "edited";
    ASSERT_TRUE(editor.BlobWrite(block, sizeof block, project.PanelId()));

    db.RestoreKeepingBus(*before);
    // The data block returns to its empty state, while memory and the failure counts keep their
    // current values.
    EXPECT_TRUE(db.ReadDataBlock(project.PanelId())->empty()); // the project is put back
    EXPECT_EQ(db.ReadMemory(project.PanelId(), 0x0200, 3),
              std::vector<unsigned char>({23, 59, 59}));
    const auto failures = db.Failures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].call, "EibReadMemBlock");
    EXPECT_EQ(failures[0].remaining, 2);
    EXPECT_EQ(failures[0].answer, 4);
    EXPECT_EQ(failures[1].call, "BlobRead");
    EXPECT_EQ(failures[1].answer, std::nullopt);
}

// The failures table may be written by hand: its counts keep their full value through the
// host's put-back, and an answer no call can give is refused with the row it stands in.
TEST(ProjectUndo, TheFailuresKeepTheirFullCountsThroughAnUndo) {
    TTempProject project;
    TProjectDatabase &db = project.Database();
    // 4294967297 is 2^32 + 1, so any narrowing to 32 bits would show up.
    db.Sql().Execute("INSERT INTO failures(call, remaining, passes) "
                     "VALUES('BlobRead', 4294967297, 4294967296), "
                     "('BlobWrite', 3000000000, 0)");
    const auto before = db.TakeSnapshot();
    db.RestoreKeepingBus(*before);
    const auto failures = db.Failures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].remaining, 4294967297LL);
    EXPECT_EQ(failures[0].passes, 4294967296LL);
    EXPECT_EQ(failures[1].remaining, 3000000000LL);
    EXPECT_EQ(failures[1].passes, 0);
    // The call passes, as the first row says, and the count goes down by one.
    unsigned char *data = nullptr;
    unsigned long size = 0;
    // Passes is nonzero, so the call succeeds and passes falls from 4294967296 to 4294967295.
    EXPECT_TRUE(project.Cdi().BlobRead(&data, &size, project.PanelId()));
    EXPECT_EQ(db.Failures().at(0).passes, 4294967295LL);

    db.Sql().Execute("INSERT INTO failures(call, remaining, answer) VALUES('BlobWrite', 1, "
                     "4294967297)");
    try {
        db.Failures();
        ADD_FAILURE() << "an answer beyond 32 bits was read";
    } catch (const EProjectDatabase &e) {
        // The third row inserted is the one whose answer does not fit 32 bits.
        EXPECT_NE(e.Message.find("failures row 3"), std::string::npos) << e.Message;
    }
}

TEST(ProjectDevices, ACopyTakesTheSourcesProductValuesAndObjectsButNoLinks) {
    TTempProject project;
    TProjectDatabase &db = project.Database();
    TEtsDeviceParam param(&project.Cdi(), project.PanelId());
    ASSERT_EQ(param.SetDeviceParamData(1599, 1), 0);
    ASSERT_EQ(param.SetDeviceParamData(9999, 42), 0);
    const int32_t sub = db.AddGroupAddress(1, 0, 1, "Reset");
    // Links object 225 of the panel, which 1599 = 1 switched on, to the new address.
    ASSERT_GT(db.Link(project.DeviceObject(225), sub, true), 0);

    const int32_t copy = db.CopyDevice(project.PanelId(), db.EnsureLine(1, 2), 4, "Kopie");
    EXPECT_EQ(db.ActiveObjectNumbers(copy), std::vector<int>({225, 226}));
    EXPECT_EQ(db.ParameterValue(copy, 9999), 42);
    EXPECT_TRUE(db.Links(copy).empty());
    EXPECT_EQ(db.Links(project.PanelId()).size(), 1u);
    const auto row = db.Device(copy);
    ASSERT_TRUE(row);
    EXPECT_EQ(PhysicalAddressText(row->address), "01.02.004");
    EXPECT_EQ(row->product, "Alarmzentrale");
    EXPECT_FALSE(row->onBus);
    EXPECT_FALSE(row->connected);
    // An unknown source device id is refused.
    EXPECT_THROW(db.CopyDevice(999, db.EnsureLine(1, 2), 5, "x"), EProjectDatabase);
    EXPECT_EQ(db.DeviceByAddress(PhysicalAddressWord(1, 2, 4)), copy);
    EXPECT_EQ(db.DeviceOfObject(project.DeviceObject(225)), project.PanelId());
}

// Groups can be named in any order, and the tree still lists main group, middle group and address.
TEST(ProjectDevices, GroupsCanBeNamedBeforeAndAfterTheirAddresses) {
    TTempProject project(false);
    TProjectDatabase &db = project.Database();
    db.AddMainGroup(1, "Scharfschaltung");
    db.AddGroupAddress(1, 2, 3, "Wunsch");
    db.AddMiddleGroup(1, 2, "Bereich 2");
    const auto tree = db.GroupTree();
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].name, "Scharfschaltung");
    EXPECT_EQ(tree[1].name, "Bereich 2");
    EXPECT_EQ(tree[2].name, "Wunsch");
    EXPECT_EQ(db.SubGroupId(1, 2, 3), tree[2].id);
    // A sub group or main group with no address gives nullopt rather than an id.
    EXPECT_EQ(db.SubGroupId(1, 2, 4), std::nullopt);
    EXPECT_EQ(db.SubGroupId(3, 2, 3), std::nullopt);
}

} // namespace
