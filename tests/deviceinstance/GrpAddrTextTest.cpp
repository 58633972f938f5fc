// The rules by which the device's dialogs read a typed group address and write one as text.
#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/TGrpAddrText.h"
#include "platform/vcl/Cp1252.h"
#include "platform/win/MessageBox.h"

#include <gtest/gtest.h>

namespace {

// One reading case: the input text, whether three levels apply, whether it should be accepted,
// whether an error box is expected, the expected parts, and the text SearchText should give back.
// Invalid cases leave the parts at zero.
struct TLeseFall {
    const char *text;
    bool three;
    bool valid;
    bool box; // an invalid text shows the box; an empty one does not
    int main = 0, middle = 0, sub = 0;
    const char *search = ""; // the text searched for a valid one
};

// The outputs start at -1 so a refused text can be shown to leave them untouched. The recorder
// only counts boxes shown during this call.
void Lesen(const TLeseFall &c) {
    SCOPED_TRACE(std::string(c.text) + (c.three ? " (three levels)" : " (two levels)"));
    TMessageBoxRecorder boxes;
    int main = -1, middle = -1, sub = -1;
    EXPECT_EQ(TGrpAddrText::StringToGrpAddr(c.text, c.three, main, middle, sub), c.valid);
    // ASSERT stops the case on a wrong count, so Boxes()[0] below is only read when exactly one
    // box exists.
    ASSERT_EQ(boxes.Boxes().size(), c.box ? 1u : 0u);
    if (c.box) {
        // The expected text contains a non-ASCII letter, so it is converted to the ANSI code page
        // the box receives.
        EXPECT_EQ(boxes.Boxes()[0].text, Utf8ToAnsi("Ungültige Gruppenadresse"));
        EXPECT_EQ(boxes.Boxes()[0].caption, "Fehler");
        EXPECT_EQ(boxes.Boxes()[0].style, MB_OK);
    }
    if (!c.valid) {
        EXPECT_EQ(main, -1) << "nothing is given back";
        return;
    }
    EXPECT_EQ(main, c.main);
    EXPECT_EQ(middle, c.middle);
    EXPECT_EQ(sub, c.sub);
    // The search text is the normalised form with slashes and no leading zeros, e.g. "01/2/003"
    // gives "1/2/3".
    EXPECT_EQ(TGrpAddrText::SearchText(main, middle, sub, c.three), c.search);
}

class StringToGrpAddr : public ::testing::TestWithParam<TLeseFall> {};

TEST_P(StringToGrpAddr, ReadsOrRefusesWithOneBox) {
    Lesen(GetParam());
}

// Three levels take main 0..15, middle 0..7 and sub 0..255. The separators / . space - and , are
// accepted, and outer blanks are trimmed, but a blank before a separator is refused. 0/0/0 is
// refused. An empty or blank text is refused without a box. In two levels the second number
// (0..2047) is split: for 1000, middle = 1000 >> 8 = 3 and sub = 1000 & 255 = 232.
INSTANTIATE_TEST_SUITE_P(
    Texte, StringToGrpAddr,
    ::testing::Values(
        TLeseFall{"1/2/3", true, true, false, 1, 2, 3, "1/2/3"},
        TLeseFall{"1.2.3", true, true, false, 1, 2, 3, "1/2/3"},
        TLeseFall{"1 2 3", true, true, false, 1, 2, 3, "1/2/3"},
        TLeseFall{"1-2-3", true, true, false, 1, 2, 3, "1/2/3"},
        TLeseFall{"1,2,3", true, true, false, 1, 2, 3, "1/2/3"},
        TLeseFall{"  1/2/3 ", true, true, false, 1, 2, 3, "1/2/3"},
        TLeseFall{"01/2/003", true, true, false, 1, 2, 3, "1/2/3"},
        TLeseFall{"15/7/255", true, true, false, 15, 7, 255, "15/7/255"},
        TLeseFall{"0/0/1", true, true, false, 0, 0, 1, "0/0/1"},
        TLeseFall{"16/0/0", true, false, true}, TLeseFall{"1/8/0", true, false, true},
        TLeseFall{"1/0/256", true, false, true}, TLeseFall{"1 /2/3", true, false, true},
        TLeseFall{"/1/2", true, false, true}, TLeseFall{"123", true, false, true},
        TLeseFall{"-1/2/3", true, false, true}, TLeseFall{"0/0/0", true, false, true},
        TLeseFall{"1/2/3/", true, false, true}, TLeseFall{"1/x/3", true, false, true},
        TLeseFall{"1/2/9999999999", true, false, true}, TLeseFall{"", true, false, false},
        TLeseFall{"  ", true, false, false}, TLeseFall{"", false, false, false},
        // Two levels: the sub number comes back split as the word holds it.
        TLeseFall{"15/2047", false, true, false, 15, 7, 255, "15/2047"},
        TLeseFall{"2/1000", false, true, false, 2, 3, 232, "2/1000"},
        TLeseFall{"02/05", false, true, false, 2, 0, 5, "2/5"},
        TLeseFall{"15/2048", false, false, true}, TLeseFall{"0/0", false, false, true},
        TLeseFall{"1/2/3", false, false, true}));

// The limits apply to the value, not the digit count. 18446744073709551617 is 2^64 + 1 and
// 4294967297 is 2^32 + 1. A reader that wrapped around would see 1 there and accept it, so these
// cases must produce a box.
TEST(StringToGrpAddrZahlen, LeadingZerosCountForNothingHoweverMany) {
    const std::string viele(40, '0');
    const TLeseFall faelle[] = {
        {"000001/0/1", true, true, false, 1, 0, 1, "1/0/1"},
        {"1/0000007/00000255", true, true, false, 1, 7, 255, "1/7/255"},
        {"000015.000007.000255", true, true, false, 15, 7, 255, "15/7/255"},
        {"000001/1", false, true, false, 1, 0, 1, "1/1"},
        {"2/000001000", false, true, false, 2, 3, 232, "2/1000"},
        // The limits hold for the number, not for its digits.
        {"000016/0/0", true, false, true},
        {"1/000008/0", true, false, true},
        {"1/0/000256", true, false, true},
        {"0000015/0002048", false, false, true},
        {"000000/000000/000000", true, false, true},
        {"000000/000000", false, false, true},
        // Far too many digits are refused without reading past any limit.
        {"99999999999999999999/0/1", true, false, true},
        {"1/0/18446744073709551617", true, false, true},
        {"1/4294967297", false, false, true},
    };
    for (const TLeseFall &c : faelle)
        Lesen(c);
    // Forty zeros in front of each part still read as 1/7/255.
    const std::string lang = viele + "1/" + viele + "7/" + viele + "255";
    Lesen({lang.c_str(), true, true, false, 1, 7, 255, "1/7/255"});
    // This is a 1 followed by forty zeros as the two-level second number, far beyond 2047.
    const std::string zuLang = "1/" + viele + "1" + viele;
    Lesen({zuLang.c_str(), false, false, true});
}

struct TWortFall {
    int word;
    bool three;
    uint16_t main, middle, sub;
    const char *text;
};

class SplitAndJoin : public ::testing::TestWithParam<TWortFall> {};

// The outputs start at 99 so each one must be written. The word is split, joined back to the same
// word, and formatted as text.
TEST_P(SplitAndJoin, GoBothWays) {
    const TWortFall &c = GetParam();
    uint16_t main = 99, middle = 99, sub = 99;
    TDeviceInstanzAz::GetMainMiddleAndSubGroupAddr(c.word, c.three, main, middle, sub);
    EXPECT_EQ(main, c.main);
    EXPECT_EQ(middle, c.middle);
    EXPECT_EQ(sub, c.sub);
    EXPECT_EQ(TGrpAddrText::GetCompleteGroupAddress(main, middle, c.three, sub), c.word);
    EXPECT_EQ(TGrpAddrText::GrpAddrString(c.word, c.three), c.text);
}

// 0x0A05 = 2565 gives main 2565 >> 11 = 1, middle (2565 >> 8) & 7 = 2 and sub 5. In two levels the
// sub is 2565 & 0x7FF = 517. Word 0 formats as an empty text in either form.
INSTANTIATE_TEST_SUITE_P(Woerter, SplitAndJoin,
                         ::testing::Values(TWortFall{0, true, 0, 0, 0, ""},
                                           TWortFall{0, false, 0, 0, 0, ""},
                                           TWortFall{0x0A05, true, 1, 2, 5, "1/2/5"},
                                           TWortFall{0x0A05, false, 1, 0, 517, "1/517"},
                                           TWortFall{0x0FFF, false, 1, 0, 2047, "1/2047"},
                                           TWortFall{0x7FFF, true, 15, 7, 255, "15/7/255"}));

// 2*2048 + 3*256 + 232 = 5096 = 0x13E8. The levels flag does not change the joining, because
// middle and sub already hold the split eleven bits.
TEST(GetCompleteGroupAddress, TwoLevelsTakeTheSplitElevenBits) {
    // What the reader hands back for 2/1000 in two levels is 2, 3, 232.
    EXPECT_EQ(TGrpAddrText::GetCompleteGroupAddress(2, 3, false, 232), 0x13E8);
    EXPECT_EQ(TGrpAddrText::GetCompleteGroupAddress(2, 3, true, 232), 0x13E8);
}

// Numbers 0..16 have names. Any other number, negatives included, yields the fallback text with
// the number appended.
TEST(GetObjTypText, NamesEveryTypeNumber) {
    const std::vector<std::pair<int, AnsiString>> faelle = {{0, "unsichtbar"},
                                                            {1, "1 Bit"},
                                                            {7, "7 Bit"},
                                                            {8, "1 Byte"},
                                                            {9, "2 Byte"},
                                                            {10, "3 Byte"},
                                                            {11, "4 Byte"},
                                                            {12, "6 Byte"},
                                                            {13, "8 Byte"},
                                                            {14, "10 Byte"},
                                                            {15, "14 Byte"},
                                                            {16, "VARDATA"},
                                                            {17, "unbekannter Objekttyp 17"},
                                                            {-1, "unbekannter Objekttyp -1"}};
    for (const auto &[type, text] : faelle)
        EXPECT_EQ(TGrpAddrText::GetObjTypText(type), text) << type;
}

} // namespace

namespace {

// The variant with one d must match StringToGrpAddr in result and in all three outputs, for valid,
// refused, two-level and empty texts alike. The recorder only keeps the boxes from showing.
TEST(StringToGrpAdr, IsTheSameReader) {
    TMessageBoxRecorder boxes;
    for (const char *text : {"1/2/3", "0/0/0", "15/2047", "1 /2/3", ""})
        for (const bool three : {true, false}) {
            int a[3] = {-1, -1, -1}, b[3] = {-1, -1, -1};
            EXPECT_EQ(TGrpAddrText::StringToGrpAdr(text, three, a[0], a[1], a[2]),
                      TGrpAddrText::StringToGrpAddr(text, three, b[0], b[1], b[2]))
                << text;
            EXPECT_EQ(std::vector<int>(a, a + 3), std::vector<int>(b, b + 3)) << text;
        }
}

} // namespace
