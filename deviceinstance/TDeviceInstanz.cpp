// Life of a device instance: construction, destruction, paths, the root object, and the base
// bodies of the virtual operations that the panel's instance does not override.
#include "deviceinstance/TDeviceInstanz.h"

#include "deviceinstance/TFormMainDienste.h"
#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"
#include "platform/busobjects/TGrpAdrOrdner.h"
#include "platform/bustool/RecordText.h"
#include "platform/bustool/TEtsDeviceParam.h"
#include "platform/bustool/TEtsGruppenAdressen.h"
#include "platform/log/Log.h"
#include "platform/objectbase/TDataBasis.h"
#include "platform/objectbase/TEibHandle.h"

#include <cstring>
#include <filesystem>

namespace {
// The folder names and extensions of the device's files.
constexpr char kAz[] = "AZ";
// Folder and extension names used by the reconstruction and image paths below.
constexpr char kReconstruction[] = "Reconstruction";
constexpr char kAzr[] = "azr";
constexpr char kX19[] = "x19";

} // namespace

TDeviceInstanz::TDeviceInstanz(TFormMainDienste *main, const DAL_DEVICE *device,
                               TFormVerwDienste *verw)
    : FMain(main) {
    LOG_FKT("DeviceInstanz::TDeviceInstanz");
    FExceptionInfo = "0";
    FDataFileName = "0";
    // The data stream exists from here until the destructor, so DebugKopie can use it without a
    // null check.
    FDatenStream = std::make_unique<TMemoryStream>();
    // Without a device record, FDevice stays all zeros and the id is 0. With one, the record is
    // copied byte by byte.
    if (device)
        std::memcpy(&FDevice, device, sizeof(FDevice));
    FDeviceId = FDevice.deviceId;
    FDeviceText = GetRecordText(FDevice.name);

    const AnsiString folder = ProgrammOrdner();
    const AnsiString id = std::to_string(FDeviceId);
    FAutoSaveDir = folder + kAz + "/AutoSave/";
    // The copy lies in its project's folder: the program's folder serves every project, and
    // device ids repeat across projects. An older version wrote it without one.
    FAutoSaveFileOhneProjekt = FAutoSaveDir + id + ".azs";
    // With project 7 and device 42 this gives the program's folder followed by
    // "AZ/AutoSave/7/42.azs".
    FAutoSaveFile = FAutoSaveDir + std::to_string(FDevice.projectId) + "/" + id + ".azs";
    // The base ends with a dot, so device 42 gets "42.azr" and "42.x19" in the Reconstruction
    // folder. With no main window the folder is empty and the paths are relative.
    const AnsiString reconstruction = folder + kAz + "/" + kReconstruction + "/" + id + ".";
    FReconstructionFile = reconstruction + kAzr;
    FImageFile = reconstruction + kX19;

    FVerw = verw;
    FCompDataStream = std::make_unique<TMemoryStream>();
    FScratchStream = std::make_unique<TMemoryStream>();

    FSecDB = "DB";
    FSecVersion = "Version";
    FSecHeader = "HEADER";
    FSecCompData = "CompData";
    // Each section's opening and closing tag is built from its name, for example "<DB>" and
    // "</DB>".
    FTagDBOpen = "<" + FSecDB + ">";
    FTagDBClose = "</" + FSecDB + ">";
    FTagVersionOpen = "<" + FSecVersion + ">";
    FTagVersionClose = "</" + FSecVersion + ">";
    FTagHeaderOpen = "<" + FSecHeader + ">";
    FTagHeaderClose = "</" + FSecHeader + ">";
    FTagCompDataOpen = "<" + FSecCompData + ">";
    FTagCompDataClose = "</" + FSecCompData + ">";
}

TDeviceInstanz::~TDeviceInstanz() {
    LOG_FKT("DeviceInstanz::~TDeviceInstanz");
    FDatenStream.reset();
    FHandleTable.reset();
    FCompDataStream.reset();
    FScratchStream.reset();
    // The root and the editable-texts object are only set to null here. They are objects kept by
    // handle, which the clear below removes.
    FRoot = nullptr;
    FEditierbareTexte = nullptr;
    FObjekte.clear();
    FDatenTree.clear();
    FGruppenAdressen.reset();
    FMainGroups.clear();
    FMidSubGroups.clear();
    FSubGroupInfo.clear();
    FGrpAdrOrdner.reset();
    FEtsDeviceParam.reset();
}

bool TDeviceInstanz::IsReady(bool) {
    LOG_FKT("DeviceInstanz::IsReady");
    return true;
}

int TDeviceInstanz::UserObjectMessage(int, int) {
    LOG_FKT("DeviceInstanz::UserObjectMessage");
    return 0;
}

// The base class converts no version, so a block of another version is refused unless a derived
// class overrides this.
bool TDeviceInstanz::KonvertiereVersion(TMemoryStream *, AnsiString) {
    LOG_FKT("DeviceInstanz::KonvertiereVersion");
    return false;
}

void TDeviceInstanz::SetzeWert(int) {
    LOG_FKT("DeviceInstanz::SetzeWert");
}

int TDeviceInstanz::VumaImport(TMemoryStream *, bool) {
    LOG_FKT("DeviceInstanz::VumaImport");
    return 0;
}

void TDeviceInstanz::SetDevice(TDataBasis *root) {
    LOG_FKT("DeviceInstanz::SetDevice");
    FRoot = root;
    // The cached sub-group ids and words belong to the old root, so they are read again after a
    // new root is set.
    FSubGroupInfo.clear();
}

TDataBasis *TDeviceInstanz::GetDevice() const {
    LOG_FKT("DeviceInstanz::GetDevice");
    return FRoot;
}

void TDeviceInstanz::SetPointerEdtitierbareTexte(TDataBasis *texts) {
    LOG_FKT("DeviceInstanz::SetPointerEdtitierbareTexte");
    FEditierbareTexte = texts;
}

TDataBasis *TDeviceInstanz::GetPointerEdtitierbareTexte() const {
    LOG_FKT("DeviceInstanz::GetPointerEdtitierbareTexte");
    return FEditierbareTexte;
}

HWND TDeviceInstanz::MainHandle() const {
    LOG_FKT("DeviceInstanz::MainHandle");
    // Null when no main window was given.
    return FMain ? FMain->GetHandle() : nullptr;
}

void TDeviceInstanz::DebugKopie(const char *switchKey, const char *fileKey) {
    LOG_FKT("DeviceInstanz::DebugKopie");
    // Without a main window there is no ini file, so no copy is made.
    if (!FMain)
        return;
    const AnsiString ini = FMain->GetIniFile();
    TRegIni reg;
    bool on = false;
    // A missing switch key counts as off.
    reg.ReadBool(ini, RegSecDebug, switchKey, on, false);
    if (!on)
        return;
    AnsiString file;
    // A missing file key falls back to the relative name "ReadBlob.txt".
    reg.ReadString(ini, RegSecDebug, fileKey, file, "ReadBlob.txt");
    std::error_code ec;
    // The copy only overwrites a file that already exists as a regular file. The error_code
    // overload makes a failed check answer false instead of throwing.
    if (!file.empty() && std::filesystem::is_regular_file(file, ec))
        FDatenStream->SaveToFile(file);
}

AnsiString TDeviceInstanz::ProgrammOrdner() const {
    LOG_FKT("DeviceInstanz::ProgrammOrdner");
    AnsiString program;
    if (FMain)
        FMain->GetModuleName(program);
    // Everything up to and including the last '/' is kept: "/opt/az/bin" gives "/opt/az/". A name
    // with no '/' at all gives an empty folder.
    const size_t slash = program.rfind('/');
    return slash == AnsiString::npos ? AnsiString() : program.substr(0, slash + 1);
}
