// The instance's life: construction values, paths, status bar, root, base answers, and what it
// reads of the bus tool about its device.
#include "DeviceTestHilfen.h"
#include "foundation/SprTexte.h"
#include "platform/bustool/TEts2Cdi.h"

#include <cstring>

namespace {

using TDeviceInstanzLife = TDeviceFixture;

// A fresh instance from the fixture has already filled four status panels: the text SprText(11286)
// in the first, then three counts given as strings, with "160" in the second and fourth and "0"
// between them.
TEST_F(TDeviceInstanzLife, ANewInstanceShowsTheDetectorCountsInTheStatusBar) {
    EXPECT_EQ(Dienste.StatusPanels()[0], SprText(11286));
    EXPECT_EQ(Dienste.StatusPanels()[1], "160");
    EXPECT_EQ(Dienste.StatusPanels()[2], "0");
    EXPECT_EQ(Dienste.StatusPanels()[3], "160");
}

// The copy lies in the folder of the device's project (device ids repeat across projects);
// where an older version wrote it, it had none.
TEST_F(TDeviceInstanzLife, PathsFollowTheProgramFolderTheProjectAndTheDeviceId) {
    // The record is value-initialised, so only the id, project id and name are set. The paths are
    // built from the folder of ModulePath: "/opt/pultor/bin/pultor" gives "/opt/pultor/bin/", then
    // "AZ/AutoSave/", the project id as a subfolder and "<deviceId>.azs".
    // GetAutoSaveFileOhneProjekt drops the project folder.
    DAL_DEVICE record{};
    record.deviceId = 4711;
    record.projectId = 2000000001;
    std::strcpy(record.name, "Zentrale");
    Dienste.ModulePath = "/opt/pultor/bin/pultor";
    TDeviceInstanzAz device(&Dienste, &record, &Dienste);
    EXPECT_EQ(device.GetDeviceId(), 4711);
    EXPECT_EQ(device.GetAutoSaveDir(), "/opt/pultor/bin/AZ/AutoSave/");
    EXPECT_EQ(device.GetAutoSaveFile(), "/opt/pultor/bin/AZ/AutoSave/2000000001/4711.azs");
    EXPECT_EQ(device.GetAutoSaveFileOhneProjekt(), "/opt/pultor/bin/AZ/AutoSave/4711.azs");
    EXPECT_EQ(device.GetReconstructionFile(), "/opt/pultor/bin/AZ/Reconstruction/4711.azr");
    EXPECT_EQ(device.GetImageFile(), "/opt/pultor/bin/AZ/Reconstruction/4711.x19");
    // The stored record is compared byte for byte with the one passed in, so the instance keeps an
    // equal record and not just its id.
    EXPECT_EQ(std::memcmp(&device.GetDeviceRecord(), &record, sizeof(record)), 0);
}

// A module path with no slash has no folder part, so each path starts directly at "AZ/": project 7
// and device 12 give "AZ/AutoSave/7/12.azs".
TEST_F(TDeviceInstanzLife, AProgramPathWithoutFolderGivesFolderlessPaths) {
    DAL_DEVICE record{};
    record.deviceId = 12;
    record.projectId = 7;
    Dienste.ModulePath = "pultor";
    TDeviceInstanzAz device(&Dienste, &record, &Dienste);
    EXPECT_EQ(device.GetAutoSaveFile(), "AZ/AutoSave/7/12.azs");
    EXPECT_EQ(device.GetAutoSaveFileOhneProjekt(), "AZ/AutoSave/12.azs");
}

// Before any data is read, GetDevice is null and IsReady(false) is true. A version text naming 2.
// 0 is not converted, UserObjectMessage answers 0, and GetVersion names 1. 1.
TEST_F(TDeviceInstanzLife, BaseAnswersBeforeAnyData) {
    EXPECT_EQ(Device->GetDevice(), nullptr);
    EXPECT_TRUE(Device->IsReady(false));
    TMemoryStream stream;
    EXPECT_FALSE(Device->KonvertiereVersion(&stream, "SX Version: 2. 0 Typ:X"));
    EXPECT_EQ(Device->UserObjectMessage(1, 2), 0);
    EXPECT_EQ(Device->GetVersion(), "SX Version: 1. 1 Typ:VUMA/Alarmzentrale");
}

// An instance made straight from the panel record, never given a group tree, must be destroyed
// without throwing.
TEST_F(TDeviceInstanzLife, AnInstanceWithoutGroupTreeIsDeletedCleanly) {
    const DAL_DEVICE record = Dienste.PanelRecord();
    auto device = std::make_unique<TDeviceInstanzAz>(&Dienste, &record, &Dienste);
    EXPECT_NO_THROW(device.reset());
}

TEST_F(TDeviceInstanzLife, ClearDatenStreamEmptiesTheStream) {
    // GetDatenStream hands out a reference to the instance's own stream, so the checks below see
    // what ClearDatenStream did to that same object.
    TMemoryStream &stream = Device->GetDatenStream();
    stream.WriteBuffer("abc", 3);
    Device->ClearDatenStream();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST_F(TDeviceInstanzLife, PhysicalAddressOfTheDemoPanel) {
    // An id that the project does not hold gives an empty address, not an error.
    EXPECT_EQ(Device->GetPhysAdr(Dienste.Project().PanelId()), "01.01.001");
    EXPECT_EQ(Device->GetPhysAdr(987654), "");
}

TEST_F(TDeviceInstanzLife, PhysicalAddressIsEmptyWhenAReadFails) {
    // Only the first "DalGetLineData" read fails. The second call succeeds, so a failed read
    // leaves nothing cached that would keep the address empty.
    Dienste.Project().Database().InjectFailure("DalGetLineData", 1);
    EXPECT_EQ(Device->GetPhysAdr(Dienste.Project().PanelId()), "");
    EXPECT_EQ(Device->GetPhysAdr(Dienste.Project().PanelId()), "01.01.001");
}

TEST_F(TDeviceInstanzLife, DeviceEtsInfoHoldsTheFourTexts) {
    const DAL_DEVICE record = Dienste.PanelRecord();
    TDeviceInstanz::TDeviceEtsInfo info;
    Device->GetDeviceEtsInfo(info);
    EXPECT_EQ(info.ProductText, AnsiString(record.productText));
    EXPECT_EQ(info.DeviceName, AnsiString(record.name));
    EXPECT_EQ(info.ProjectName, "Testprojekt");
    EXPECT_EQ(info.PhysAdr, "01.01.001");
    EXPECT_FALSE(info.ProductText.empty());
}

TEST_F(TDeviceInstanzLife, DeviceEtsInfoStaysEmptyWhenTheDeviceCannotBeRead) {
    // Two device reads fail, and the test expects all four texts empty, including ProjectName and
    // PhysAdr. A failed device read stops the whole fill.
    Dienste.Project().Database().InjectFailure("DalGetDeviceData", 2);
    TDeviceInstanz::TDeviceEtsInfo info;
    Device->GetDeviceEtsInfo(info);
    EXPECT_EQ(info.ProductText, "");
    EXPECT_EQ(info.DeviceName, "");
    EXPECT_EQ(info.ProjectName, "");
    EXPECT_EQ(info.PhysAdr, "");
}

// Both calls must return the same pointer: the writer is made on the first request and kept
// afterwards.
TEST_F(TDeviceInstanzLife, TheDeviceParameterWriterIsMadeOnce) {
    TEtsDeviceParam *first = Device->GetEtsDeviceParam();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Device->GetEtsDeviceParam(), first);
}

} // namespace
