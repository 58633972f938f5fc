/*
 * Runs the program's main window on the temporary project and drives it as the host would. The
 * constructor makes DM in the project's folder, writes the given settings into its settings file
 * and only then starts the window. Starten gives the window a factory for a TTestCdi, whose
 * decoder appends each line the editor sends to Zeilen; Ereignis feeds event lines to that
 * decoder. NeuerLauf and the destructor reset the window and deliver its posted messages before DM
 * is replaced or dropped. The other methods read back settings, block, project view and autosave
 * paths.
 */
#include "TTestFormMain.h"

#include "foundation/RegIniNamen.h"
#include "foundation/TDatenManager.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/win/Profile.h"
#include "tools/bustool/TProjectReport.h"

#include <fstream>

namespace {
// The interface object with the decoder that the host's connection would feed; the decoder
// goes before the object it is registered on.
class TTestCdi : public TEts2Cdi_Extended1 {
public:
    TTestCdi(const std::filesystem::path &file, const AnsiString &module, int32_t panel,
             TEtsEventDecoder::TWriter writer)
        : TEts2Cdi_Extended1(file, module, panel), Decoder(*this, std::move(writer)) {}
    TEtsEventDecoder Decoder;
};
} // namespace
#include <sstream>

TTestFormMain::TTestFormMain(const std::vector<TEinstellung> &settings) {
    DM = std::make_unique<TDM>((Project.Dir() / "pultor").string());
    for (const TEinstellung &e : settings)
        WritePrivateProfileString(e.Section, e.Key, e.Value.c_str(), DM->IniFile.c_str());
    Starten();
}

void TTestFormMain::NeuerLauf() {
    // The closing window's posted messages are delivered while the old DM still exists; only then
    // is a fresh DM made over the same folder.
    Main.reset();
    DeliverPostedMessages();
    DM = std::make_unique<TDM>((Project.Dir() / "pultor").string());
    Starten();
}

void TTestFormMain::Starten() {
    const std::filesystem::path file = Project.File();
    const int32_t panel = Project.PanelId();
    // Kept so that AutoSaveDatei, Eintrag and Marke use the id of the project the window was
    // started on.
    ProjektId = Project.Database().ProjectId();
    Main = std::make_unique<TFormMain>(
        *DM, PanelProductData().moduleName,
        [this, file, panel](HWND, const AnsiString &module) -> std::unique_ptr<TEts2Cdi_Extended1> {
            // Each line the editor writes is appended to Zeilen in order, and the writer always
            // reports success.
            return std::make_unique<TTestCdi>(file, module, panel, [this](const std::string &line) {
                Zeilen.push_back(line);
                return true;
            });
        });
    Main->SetDeviceDialoge(std::make_unique<TTestDialoge>());
}

TEtsEventDecoder *TTestFormMain::Decoder() const {
    // Null when the window has no interface object or it is not a TTestCdi; Main itself must exist
    // here.
    auto *cdi = dynamic_cast<TTestCdi *>(Main->Cdi());
    return cdi ? &cdi->Decoder : nullptr;
}

TTestFormMain::~TTestFormMain() {
    Main.reset();
    DeliverPostedMessages();
    DM.reset();
}

bool TTestFormMain::Oeffne() {
    const size_t vorher = Zeilen.size();
    Ereignis("EditParameters " + std::to_string(Project.PanelId()));
    // With 3 lines before, true only when exactly one line was added and it is "Answer 0 1"; no
    // answer or two lines give false.
    return Zeilen.size() == vorher + 1 && Zeilen.back() == "Answer 0 1";
}

void TTestFormMain::Ereignis(const std::string &line) {
    if (TEtsEventDecoder *decoder = Decoder())
        decoder->Feed(line + "\n");
    DeliverPostedMessages();
}

std::string TTestFormMain::Ini(const char *section, const char *key) const {
    char buffer[1024];
    const DWORD n =
        GetPrivateProfileString(section, key, "", buffer, sizeof buffer, DM->IniFile.c_str());
    // n is the count of characters copied, so a missing key gives "" and a value longer than the
    // buffer comes back cut.
    return std::string(buffer, n);
}

std::string TTestFormMain::Block() {
    unsigned char *data = nullptr;
    unsigned long size = 0;
    // A failed read gives the same empty string as an empty block.
    if (!Project.Cdi().BlobRead(&data, &size, Project.PanelId()))
        return {};
    return std::string(reinterpret_cast<const char *>(data), size);
}

std::string TTestFormMain::Projektbild() {
    std::ostringstream out;
    ShowProject(Project.Database(), out);
    const std::string show = out.str();
    // Without a newline, find gives npos, npos + 1 wraps to 0 and the whole text is returned.
    return show.substr(show.find('\n') + 1);
}

std::string TTestFormMain::Konfiguration() {
    TDeviceInstanz *device = Main ? Main->AktDevInst() : nullptr;
    if (!device)
        return {};
    TMemoryStream stream;
    TDatenManager<TDatenStruktur> store(&stream);
    device->KonfigurationInStream(store, stream);
    return std::string(reinterpret_cast<const char *>(stream.Memory()),
                       static_cast<size_t>(stream.Size()));
}

std::filesystem::path TTestFormMain::AutoSaveDatei() const {
    // With project id 7 and panel 1: <project folder>/AZ/AutoSave/7/1.azs.
    return Project.Dir() / "AZ" / "AutoSave" / std::to_string(ProjektId) /
           (std::to_string(Project.PanelId()) + ".azs");
}

std::filesystem::path TTestFormMain::AutoSaveDateiOhneProjekt() const {
    return Project.Dir() / "AZ" / "AutoSave" / (std::to_string(Project.PanelId()) + ".azs");
}

std::string TTestFormMain::Eintrag() const {
    return std::to_string(ProjektId) + "." + std::to_string(Project.PanelId());
}

std::string TTestFormMain::Marke() const {
    // Project id 7 and panel 1 read key "7.1"; empty when the section lacks it.
    return Ini(RegSecBusToolIncomplete, Eintrag().c_str());
}

std::vector<std::string> TTestFormMain::BoxTexte() const {
    std::vector<std::string> out;
    for (const auto &b : Boxen.Boxes())
        out.push_back(b.text);
    return out;
}
