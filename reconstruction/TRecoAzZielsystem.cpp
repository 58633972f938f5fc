/*
 * Reads an alarm panel's memory over the bus into a tagged S-record image file. ReadoutDeviceImage
 * chains three steps: a reachability check, an identification that leaves the communication
 * running, and ReadDeviceParam. ReadDeviceParam reads each kBlocks row in chunks into its own
 * assembler, turns it into S-record text, appends it as a section to FImage and finally saves
 * FImage. FGestartet records whether the communication is open, so that StopComm closes it at most
 * once on each way out. FFortschritt lets Melde take the running progress display down before a
 * box, and bus failures go through Fehler, which shows a box and throws.
 */
#include "reconstruction/TRecoAzZielsystem.h"

#include "foundation/SprTexte.h"
#include "platform/dialogs/DlgProgressGuard.h"
#include "platform/log/Log.h"
#include "platform/win/CursorHourGlass.h"
#include "platform/win/MessageBox.h"
#include "platform/win/System.h"
#include "reconstruction/AzSpeicherKarte.h"
#include "reconstruction/E_ErrorStr.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

// ReadDeviceParam reads, converts and writes the rows in this order, so the sections appear in the
// image in the same order. The fifth column holds progress text ids; the last two name the failed
// call and the method for Fehler's box.
const TRecoAzZielsystem::TLeseBlock TRecoAzZielsystem::kBlocks[3] = {
    {"UserSoftware", 1, AzSpeicher::kUserSoftwareFirst, AzSpeicher::kUserSoftwareLast, 24216,
     "UserSoftwareRead()", "UserSoftwareRead"},
    {"MelderTexte", 4, AzSpeicher::kMelderTexteFirst, AzSpeicher::kMelderTexteLast, 24232,
     "EibReadMemBlock()", "TextTabelleRead"},
    {"BcuSoftware", 2, AzSpeicher::kBcuSoftwareFirst, AzSpeicher::kBcuSoftwareLast, 24233,
     "BcuSoftwareRead()", "BcuSoftwareRead"},
};

namespace {
const char *const kFile = "TRecoAzZielsystem.cpp";
constexpr int kZielsystem = 24214; // "Zielsystem identifizieren"
constexpr int kFortschritt = 24217;
constexpr int kProgressCaption = 11385;
constexpr int kAlarmzentrale = 11384;
constexpr const char *kReadFailure = "pEts2Cdi->EibReadMemBlock()";

// The manufacturer the bus tool expects: the number in the module name's first three
// characters, low 8 bits; none when they are not a number.
std::optional<uint8_t> Hersteller(const AnsiString &moduleName) {
    LOG_FKT("TRecoAzZielsystem::Hersteller");
    // A name shorter than three characters gives what it has, so "7" yields 7; an empty name or
    // any non-digit among the first three gives none.
    const AnsiString digits = moduleName.substr(0, 3);
    if (digits.empty())
        return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // Masking keeps the low byte: "071" gives 71 (0x47), and "300" gives 300 & 0xFF = 44.
    return static_cast<uint8_t>(number & 0xFF);
}

// The mismatch box's text: the failure, the expected value, the value read.
AnsiString Vergleich(const char *format, int failure, unsigned expected, unsigned read) {
    LOG_FKT("TRecoAzZielsystem::Vergleich");
    char text[512];
    // The format takes the failure text, a label, the expected number, a second label and the read
    // number, in that order; snprintf cuts the text at 511 characters.
    std::snprintf(text, sizeof text, format, SprText(failure).c_str(), SprText(24228).c_str(),
                  expected, SprText(24229).c_str(), read);
    return text;
}
} // namespace

TRecoAzZielsystem::TRecoAzZielsystem(TEts2Cdi *cdi, unsigned short physicalAddress, HWND owner,
                                     bool nichtGelesen, AnsiString &fileName,
                                     bool addressFromDevice)
    : FCdi(cdi), FOwner(owner), FPhysAdr(physicalAddress), FNichtGelesen(nichtGelesen),
      FAdrVomGeraet(addressFromDevice), FFileName(fileName) {
    LOG_FKT("TRecoAzZielsystem::TRecoAzZielsystem");
    // Each block gets its own assembler and S19 stream here, because BlockRead, BlockConvert and
    // BlockWrite dereference both without a check.
    for (TBlockDaten *block : {&FUserSoftware, &FMelderTexte, &FBcuSoftware}) {
        block->Assembler = std::make_unique<TAssembler>("0");
        block->S19 = std::make_unique<TMemoryStream>();
    }
    FImage = std::make_unique<TMemoryStream>();
}

TRecoAzZielsystem::~TRecoAzZielsystem() {
    LOG_FKT("TRecoAzZielsystem::~TRecoAzZielsystem");
    // The image, then each block's assembler and stream, are released explicitly in this order,
    // before the members themselves are destroyed.
    FImage.reset();
    for (TBlockDaten *block : {&FUserSoftware, &FMelderTexte, &FBcuSoftware}) {
        block->Assembler.reset();
        block->S19.reset();
    }
}

void TRecoAzZielsystem::SwapWord(unsigned short &word) {
    LOG_FKT("TRecoAzZielsystem::SwapWord");
    // For example, 0x3412 becomes 0x1234.
    word = static_cast<unsigned short>((word << 8) | (word >> 8));
}

void TRecoAzZielsystem::Fehler(const char *method, const char *failure, int line) {
    LOG_FKT("TRecoAzZielsystem::Fehler");
    // The same text goes into the box and into the exception, so a caller that catches E_ErrorStr
    // sees what the user saw.
    const AnsiString text = AsmOrtText(failure, kFile, line);
    Melde(text, AnsiString("TRecoAzZielsystem::") + method + "-Error",
          MB_ICONERROR | MB_SETFOREGROUND);
    throw E_ErrorStr(text);
}

void TRecoAzZielsystem::Melde(const AnsiString &text, const AnsiString &caption, unsigned style) {
    LOG_FKT("TRecoAzZielsystem::Melde");
    // No progress with a live cancel stays behind the box that ends the read-out.
    if (FFortschritt)
        FFortschritt->Stop();
    MessageBox(FOwner, text, caption, style);
}

void TRecoAzZielsystem::StopComm() {
    LOG_FKT("TRecoAzZielsystem::StopComm");
    // A call after the first one, or without a start, does nothing, so both the failed
    // identification and the catch in ReadDeviceParam can call it.
    if (!FGestartet)
        return;
    FGestartet = false;
    FCdi->EibStopComm();
}

bool TRecoAzZielsystem::Lesen(unsigned char *buffer, unsigned short first, unsigned short last) {
    LOG_FKT("TRecoAzZielsystem::Lesen");
    if (!FCdi)
        return false;
    // With FVersuche at 3, a failed attempt waits 5 ms and restarts the communication before the
    // next one. After the third failure no restart is made and false is returned; a null interface
    // gives false at once.
    for (int attempt = 1; attempt <= FVersuche; ++attempt) {
        if (FCdi->EibReadMemBlock(buffer, first, first, last) == EIB_OK)
            return true;
        if (attempt < FVersuche) {
            Sleep(5);
            FCdi->EibStartComm();
        }
    }
    return false;
}

bool TRecoAzZielsystem::ReadoutDeviceImage() {
    LOG_FKT("TRecoAzZielsystem::ReadoutDeviceImage");
    // A failed check skips the rest, so the blocks are read only over the communication that a
    // successful CheckTargetDevice left open.
    return CheckBcuConection() && CheckTargetDevice() && ReadDeviceParam();
}

bool TRecoAzZielsystem::CheckBcuConection() {
    LOG_FKT("TRecoAzZielsystem::CheckBcuConection");
    if (!FCdi)
        return false;
    // Both the address and the start are tried even when the first fails, so up to two warning
    // boxes can appear. The communication is stopped in every case, and FGestartet is not touched.
    bool result = true;
    if (FCdi->EibSetAddress(1, FPhysAdr) != EIB_OK) {
        MessageBox(FOwner, SprText(24218), "EibSetAddress", MB_ICONWARNING);
        result = false;
    }
    if (FCdi->EibStartComm() != EIB_OK) {
        MessageBox(FOwner, SprText(11386), SprText(24218), MB_ICONWARNING);
        result = false;
    }
    FCdi->EibStopComm();
    return result;
}

bool TRecoAzZielsystem::CheckTargetDevice() {
    LOG_FKT("TRecoAzZielsystem::CheckTargetDevice");
    if (!FCdi)
        return false;
    TCursorHourGlass hourGlass;
    // The identification steps set positions 1 to 3; Next after the lambda moves on whatever the
    // outcome.
    TDlgProgressGuard progress(SprText(kProgressCaption), "", 4, FOwner);
    const TLaufenderFortschritt laufend(FFortschritt, progress);
    auto step = [&](int position, int text) {
        progress.Set(position, SprText(kZielsystem) + ": " + SprText(text));
    };
    // False for a mismatch or a module name that is no number; a failure of the bus throws
    // after its box.
    auto identify = [&]() -> bool {
        step(1, 24225);
        if (FCdi->EibSetAddress(1, FPhysAdr) != EIB_OK)
            Fehler("CheckTargetDevice", "Ets2Cdi->EibSetAddress()", __LINE__);
        // This is set before the start call, so a failed EibStartComm, which throws through
        // Fehler, is still stopped by StopComm below.
        FGestartet = true;
        if (FCdi->EibStartComm() != EIB_OK)
            Fehler("CheckTargetDevice", "Ets2Cdi->EibStartComm()", __LINE__);

        step(2, 24226);
        const std::optional<uint8_t> expected = Hersteller(FCdi->GetModulName());
        // A module name that is not a number ends the identification without a box.
        if (!expected)
            return false;
        unsigned char manufacturer = 0;
        if (!Lesen(&manufacturer, AzSpeicher::kHersteller, AzSpeicher::kHersteller))
            Fehler("CheckTargetDevice", kReadFailure, __LINE__);
        if (manufacturer != *expected) {
            Melde(Vergleich("%s\n%s = 0x%02X\n%s = 0x%02X", 24227, *expected, manufacturer),
                  SprText(kAlarmzentrale), MB_ICONINFORMATION | MB_SETFOREGROUND);
            return false;
        }

        step(3, 24230);
        unsigned char type[2] = {};
        if (!Lesen(type, AzSpeicher::kGeraeteTyp, AzSpeicher::kGeraeteTypLast))
            Fehler("CheckTargetDevice", kReadFailure, __LINE__);
        // The buffer as a little-endian word, turned so that 0xB6E7 is the high byte.
        unsigned short word = static_cast<unsigned short>(type[0] | type[1] << 8);
        // For example, read bytes 0x12 and 0x34 make 0x3412, which the swap turns into 0x1234, the
        // bytes in the order they were read.
        SwapWord(word);
        if (word != AzSpeicher::kPanelGeraeteTyp) {
            Melde(Vergleich("%s\n%s = 0x%04X\n%s = 0x%04X", 24231, AzSpeicher::kPanelGeraeteTyp,
                            word),
                  SprText(kAlarmzentrale), MB_ICONINFORMATION | MB_SETFOREGROUND);
            return false;
        }

        if (FAdrVomGeraet) {
            unsigned char address[2] = {};
            if (!Lesen(address, AzSpeicher::kEigeneAdresse, AzSpeicher::kEigeneAdresseLast))
                Fehler("CheckTargetDevice", kReadFailure, __LINE__);
            // The first byte is the high one, so bytes 0x11 and 0x05 give 0x1105. This replaces
            // the constructor's address and is what SaveDeviceDataToX19File names the file after.
            FPhysAdr = static_cast<unsigned short>(address[0] << 8 | address[1]);
        }
        return true;
    };

    bool result = false;
    try {
        result = identify();
    } catch (...) {
        result = false; // the box was shown
    }
    progress.Next();
    // The block reads use the communication the identification started; a failed
    // identification stops it again.
    if (!result)
        StopComm();
    return result;
}

void TRecoAzZielsystem::BlockRead(const TLeseBlock &table, TBlockDaten &block) {
    LOG_FKT("TRecoAzZielsystem::BlockRead");
    // The class is kept beside the block; both were made in the block's own assembler.
    block.Block = BlockRead(table, *block.Assembler);
    block.Klasse = block.Block->Klasse;
}

TAsmBlock *TRecoAzZielsystem::BlockRead(const TLeseBlock &table, TAssembler &assembler) {
    LOG_FKT("TRecoAzZielsystem::BlockRead");
    TAsmKlasse *klasse =
        assembler.NewKlasse(table.Name, table.nTyp, table.First, table.Last, asmAusgeben);
    TAsmBlock *asmBlock = assembler.NewBlock(AnsiString(table.Name) + "Block", klasse, true);
    // The bounds are inclusive: First 0x100 and Last 0x100 make one byte.
    const uint32_t size = table.Last - table.First + 1;
    // The count is rounded up: a 600-byte block with chunks of 255 gives 2 + 1 = 3 chunks of 255,
    // 255 and 90 bytes, with progress at 33, 66 and 100 percent.
    const uint32_t chunks =
        size / AzSpeicher::kMaxLeseBlock + (size % AzSpeicher::kMaxLeseBlock ? 1 : 0);
    TDlgProgressGuard progress(SprText(kProgressCaption), "", static_cast<int>(chunks), FOwner);
    const TLaufenderFortschritt laufend(FFortschritt, progress);
    // The whole block is kept in one buffer, and offset advances with each chunk, so each chunk
    // lands right after the one before.
    std::vector<unsigned char> buffer(size);
    uint32_t offset = 0;
    uint32_t count = 0;
    for (uint32_t start = table.First; start <= table.Last;) {
        // Every chunk is clipped to the block, the first one too: a block smaller than one
        // chunk must not be read past its end into the buffer.
        const uint32_t end = std::min(start + AzSpeicher::kMaxLeseBlock - 1, table.Last);
        ++count;
        progress.Set(static_cast<int>(count), SprText(table.StepText) + "\r\n" +
                                                  SprText(kFortschritt) + ": " +
                                                  std::to_string(count * 100 / chunks) + "%");
        // A chunk that fails all its attempts ends the whole read-out through Fehler's box and
        // exception.
        if (!Lesen(buffer.data() + offset, static_cast<unsigned short>(start),
                   static_cast<unsigned short>(end)))
            Fehler(table.Method, table.Failure, __LINE__);
        asmBlock->AddData(buffer.data() + offset, end - start + 1);
        offset += end - start + 1;
        start = end + 1;
    }
    return asmBlock;
}

void TRecoAzZielsystem::BlockConvert(TBlockDaten &block) {
    LOG_FKT("TRecoAzZielsystem::BlockConvert");
    // Linken is called first; MakeS19 then writes the block's S-record text into its S19 stream,
    // which BlockWrite copies.
    block.Assembler->Linken();
    block.Assembler->MakeS19(block.S19.get());
}

void TRecoAzZielsystem::BlockWrite(const TLeseBlock &table, TBlockDaten &block) {
    LOG_FKT("TRecoAzZielsystem::BlockWrite");
    if (!FImage)
        return;
    auto put = [&](const AnsiString &text) {
        FImage->WriteBuffer(text.data(), static_cast<long long>(text.size()));
    };
    // Each section is the tag line, an "SX " line, the S-record text and the closing tag, all
    // ending in CR LF. An empty S19 stream still gives the tags and the SX line.
    put("<" + AnsiString(table.Name) + ">\r\n");
    put("SX \r\n");
    if (block.S19->Size() > 0)
        FImage->WriteBuffer(block.S19->Memory(), block.S19->Size());
    put("</" + AnsiString(table.Name) + ">\r\n");
}

void TRecoAzZielsystem::UserSoftwareRead() {
    LOG_FKT("TRecoAzZielsystem::UserSoftwareRead");
    BlockRead(kBlocks[0], FUserSoftware);
}
void TRecoAzZielsystem::TextTabelleRead() {
    LOG_FKT("TRecoAzZielsystem::TextTabelleRead");
    BlockRead(kBlocks[1], FMelderTexte);
}
void TRecoAzZielsystem::BcuSoftwareRead() {
    LOG_FKT("TRecoAzZielsystem::BcuSoftwareRead");
    BlockRead(kBlocks[2], FBcuSoftware);
}
void TRecoAzZielsystem::UserSoftwareWrite() {
    LOG_FKT("TRecoAzZielsystem::UserSoftwareWrite");
    BlockWrite(kBlocks[0], FUserSoftware);
}
void TRecoAzZielsystem::TextTabelleWrite() {
    LOG_FKT("TRecoAzZielsystem::TextTabelleWrite");
    BlockWrite(kBlocks[1], FMelderTexte);
}
void TRecoAzZielsystem::BcuSoftwareWrite() {
    LOG_FKT("TRecoAzZielsystem::BcuSoftwareWrite");
    BlockWrite(kBlocks[2], FBcuSoftware);
}

bool TRecoAzZielsystem::ReadDeviceParam() {
    LOG_FKT("TRecoAzZielsystem::ReadDeviceParam");
    if (!FCdi)
        return false;
    TCursorHourGlass hourGlass;
    bool saved = false;
    try {
        // Each block is read, converted and written before the next is read, so a failure in a
        // later block leaves the earlier sections in FImage but saves nothing.
        UserSoftwareRead();
        BlockConvert(FUserSoftware);
        UserSoftwareWrite();
        TextTabelleRead();
        BlockConvert(FMelderTexte);
        TextTabelleWrite();
        BcuSoftwareRead();
        BlockConvert(FBcuSoftware);
        BcuSoftwareWrite();
        saved = SaveDeviceDataToX19File();
    } catch (...) {
        // Any exception, whether from Fehler or elsewhere, stops the open communication before it
        // passes to the caller.
        StopComm();
        throw;
    }
    // The flag is cleared before the stop call, so a failed stop, which throws through Fehler,
    // leaves nothing for StopComm to retry. A false from the save still stops the communication.
    FGestartet = false;
    if (FCdi->EibStopComm() != EIB_OK)
        Fehler("ReadDeviceParam", "Ets2Cdi->EibStopComm()", __LINE__);
    return saved;
}

bool TRecoAzZielsystem::SaveDeviceDataToX19File() {
    LOG_FKT("TRecoAzZielsystem::SaveDeviceDataToX19File");
    if (!FImage)
        return false;
    namespace fs = std::filesystem;
    const fs::path name(FFileName);
    // The folder with its trailing separator; a bare file name lies in the current folder.
    AnsiString folder = name.has_parent_path() ? name.parent_path().string() + "/" : "";
    std::error_code ec;
    // A missing folder is created. Errors of both calls land only in ec, and the folder counts as
    // present only if is_directory confirms it afterwards.
    const bool exists = folder.empty() || fs::is_directory(folder, ec) ||
                        (fs::create_directories(folder, ec), fs::is_directory(folder, ec));
    if (!exists) {
        char text[4096];
        std::snprintf(text, sizeof text, SprText(24221).c_str(), folder.c_str());
        MessageBox(FOwner, text, SprText(11366), MB_ICONWARNING);
        return false;
    }
    if (FAdrVomGeraet) {
        char hex[8];
        // FPhysAdr becomes four upper-case hex digits, so 0x1105 with folder "C:/img/" gives
        // "C:/img/1105.x19". Because FFileName is a reference, the caller's string is rewritten
        // too.
        std::snprintf(hex, sizeof hex, "%04X", FPhysAdr);
        FFileName = folder + hex + ".x19";
    }
    // Without addressFromDevice, the image is saved under the caller's name unchanged.
    FImage->SaveToFile(FFileName);
    return true;
}
