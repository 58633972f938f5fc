/*
 * Reads a typed group address into main, middle and sub numbers and writes a stored address word
 * back as dialog text. StringToGrpAddr trims the text, then peels numbers off from the right with
 * LetzteZahl (sub, then middle on three levels), reads what is left as the main number with Zahl,
 * and checks all parts together, so any unreadable part shows the same error box. For example,
 * "2/1000" on two levels gives sub 1000 and main 2, handed back as middle 3 (1000 >> 8) and sub
 * 232 (1000 & 0xFF). GetCompleteGroupAddress joins such numbers back into 2 * 2048 + 3 * 256 + 232
 * = 5096.
 */
#include "deviceinstance/TGrpAddrText.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "foundation/SprTexte.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {
// Any one of these characters ends a part; a run of two, as in "1//2", leaves an empty part that
// Zahl refuses.
const AnsiString kTrenner = "/ .,-";

// The number behind the text's last separator; the text is cut just before it.
std::optional<int> LetzteZahl(AnsiString &rest) {
    const size_t cut = rest.find_last_of(kTrenner);
    // A text with no separator is a single number and is refused, since at least main and sub are
    // needed.
    if (cut == AnsiString::npos)
        return std::nullopt;
    const std::optional<int> zahl = TGrpAddrText::Zahl(rest.substr(cut + 1));
    // The text is cut even when the part is unreadable; the caller sees the empty optional and
    // stops using it.
    rest.resize(cut);
    return zahl;
}

AnsiString Getrimmt(const AnsiString &text) {
    auto blank = [](unsigned char c) { return c <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // An all-blank text meets at the same point from both sides, so first is not before last and
    // the result is empty.
    return first < last ? AnsiString(first, last) : AnsiString();
}
} // namespace

std::optional<int> TGrpAddrText::Zahl(const AnsiString &part) {
    LOG_FKT("TGrpAddrText::Zahl");
    if (part.empty() ||
        !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const size_t erste = part.find_first_not_of('0');
    if (erste == AnsiString::npos)
        return 0;
    // "007" is read from "7"; "000" has no non-zero digit and gives 0 above; "1234567" has seven
    // significant digits and gives 99999 without calling stoi.
    return part.size() - erste > 5 ? 99999 : std::stoi(part.substr(erste));
}

bool TGrpAddrText::StringToGrpAddr(const AnsiString &text, bool threeLevel, int &main, int &middle,
                                   int &sub) {
    LOG_FKT("TGrpAddrText::StringToGrpAddr");
    AnsiString rest = Getrimmt(text);
    if (rest.empty())
        return false;
    const std::optional<int> s = LetzteZahl(rest);
    // Starts at 0 so that two levels pass the middle's part of the check and the zero test without
    // reading a middle number.
    std::optional<int> m = 0;
    if (s && threeLevel)
        m = LetzteZahl(rest);
    // A leftover separator, as in "1/2/3/4" on three levels (rest "1/2"), makes this read fail.
    const std::optional<int> h = s && m ? TGrpAddrText::Zahl(rest) : std::nullopt;
    const bool gueltig =
        h && *h <= 15 && (threeLevel ? *m <= 7 && *s <= 255 : *s <= 2047) && (*h | *m | *s) != 0;
    if (!gueltig) {
        MessageBox(nullptr, Utf8ToAnsi("Ungültige Gruppenadresse"), "Fehler", MB_OK);
        return false;
    }
    main = *h;
    middle = threeLevel ? *m : *s >> 8;
    sub = threeLevel ? *s : *s & 0xFF;
    return true;
}

bool TGrpAddrText::StringToGrpAdr(const AnsiString &text, bool threeLevel, int &main, int &middle,
                                  int &sub) {
    LOG_FKT("TGrpAddrText::StringToGrpAdr");
    return StringToGrpAddr(text, threeLevel, main, middle, sub);
}

AnsiString TGrpAddrText::GrpAddrString(int word, bool threeLevel) {
    LOG_FKT("TGrpAddrText::GrpAddrString");
    // Word 0 stands for no address and gives the empty text instead of a formatted one.
    return word == 0 ? AnsiString()
                     : TDeviceInstanz::GetGroupAddressString(static_cast<short>(word), threeLevel);
}

int TGrpAddrText::GetCompleteGroupAddress(int main, int middle, bool, int sub) {
    LOG_FKT("TGrpAddrText::GetCompleteGroupAddress");
    // Two levels too: the middle number holds bits 8-10 of the 11-bit sub number, and
    // leaving it out would turn 2/1000 into 2/232.
    return main * 2048 + middle * 256 + sub;
}

AnsiString TGrpAddrText::SearchText(int main, int middle, int sub, bool threeLevel) {
    LOG_FKT("TGrpAddrText::SearchText");
    return GrpAddrString(GetCompleteGroupAddress(main, middle, threeLevel, sub), threeLevel);
}

AnsiString TGrpAddrText::GetObjTypText(int type) {
    LOG_FKT("TGrpAddrText::GetObjTypText");
    if (type == 0)
        return SprText(1000);
    // Type numbers are shifted by one into the object-type texts; a negative type gets an empty
    // text and falls to the unknown-type wording.
    const AnsiString &text = type > 0 ? SprObjektTypText(type - 1) : AnsiString();
    return text.empty() ? "unbekannter Objekttyp " + std::to_string(type) : text;
}
