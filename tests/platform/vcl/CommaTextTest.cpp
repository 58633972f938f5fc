// Comma-text and line-text rules of the string list.
#include "platform/vcl/TStringList.h"
#include "platform/vcl/TextLines.h"

#include <gtest/gtest.h>

namespace {

// Returns the items of SplitCommaText as a vector, so each case can be checked against its
// expected items with one EXPECT_EQ.
std::vector<AnsiString> Split(std::string_view s) {
    std::vector<AnsiString> items;
    TStringList::SplitCommaText(s, items);
    return items;
}

// The name becomes the test's suffix through the lambda closing the instantiation. The line is a
// string_view so that a case built with sv, such as "nulEndsText", keeps the bytes after an
// embedded NUL.
struct TSplitCase {
    const char *name;
    std::string_view line;
    std::vector<AnsiString> items;
};

class CommaTextRead : public testing::TestWithParam<TSplitCase> {};

TEST_P(CommaTextRead, SplitsAsTheLibraryDid) {
    EXPECT_EQ(Split(GetParam().line), GetParam().items);
}

using namespace std::string_view_literals;
// The cases fix these reading rules. Blanks around an unquoted item are dropped, and a blank
// inside one ends it. A trailing comma gives an empty last item, but not when only blanks follow
// it. An unclosed quote runs to the end, and text after a closing quote starts the next item.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextRead,
    testing::Values(TSplitCase{"plain", "a,b,c", {"a", "b", "c"}},
                    TSplitCase{"blanksAroundItems", "  a , b\t,c  ", {"a", "b", "c"}},
                    TSplitCase{"blankInsideUnquotedSplits", "a b,c", {"a", "b", "c"}},
                    TSplitCase{"emptyBetweenCommas", "a,,b", {"a", "", "b"}},
                    TSplitCase{"trailingComma", "a,", {"a", ""}},
                    TSplitCase{"trailingCommaThenBlank", "a, ", {"a"}},
                    TSplitCase{"leadingComma", ",a", {"", "a"}},
                    TSplitCase{"quoted", "\"a, b\",c", {"a, b", "c"}},
                    TSplitCase{"doubledQuote", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
                    TSplitCase{"unclosedQuoteRunsToEnd", "\"abc,def", {"abc,def"}},
                    TSplitCase{"textAfterClosingQuoteIsNextItem", "\"ab\"cd,e", {"ab", "cd", "e"}},
                    TSplitCase{"sixQuotes", "\"\"\"\"\"\"", {"\"\""}},
                    TSplitCase{"emptyQuoted", "\"\",x", {"", "x"}},
                    TSplitCase{"onlyBlanks", " \t \r", {}}, TSplitCase{"empty", "", {}},
                    TSplitCase{"nulEndsText", "a,b\0,c"sv, {"a", "b"}},
                    TSplitCase{"highBytesStayInItem",
                               "K\xFC"
                               "che,x",
                               {"K\xFC"
                                "che",
                                "x"}}),
    [](const auto &info) { return std::string(info.param.name); });

// An item is quoted when it is empty among others or holds a comma, quote, blank, tab or control
// byte. A quote inside is doubled ("q""q"). Bytes above 0x7F alone leave an item bare.
TEST(CommaTextWrite, QuotesOnlyWhatNeedsIt) {
    TStringList l;
    for (const char *s : {"plain", "", "a,b", "q\"q", "sp ace", "tab\t", "\x01",
                          "K\xFC"
                          "che"})
        l.Add(s);
    EXPECT_EQ(l.CommaText(), "plain,,\"a,b\",\"q\"\"q\",\"sp ace\",\"tab\t\",\"\x01\",K\xFC"
                             "che");
}

// A single empty item is written as two quotes, since empty text reads back as no items at all.
// Two empty items are written as one comma.
TEST(CommaTextWrite, OneEmptyItemIsTwoQuotesAndReadsBack) {
    TStringList l;
    l.Add("");
    EXPECT_EQ(l.CommaText(), "\"\"");
    TStringList back;
    back.SetCommaText(l.CommaText());
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[0], "");
    EXPECT_EQ(TStringList().CommaText(), "") << "no items: no text";
    l.Add("");
    EXPECT_EQ(l.CommaText(), ",");
}

// The item holds bytes 1 to 255, without NUL, since a NUL ends the text as "nulEndsText" shows.
// Written and read back, it returns unchanged beside an empty item and a lone quote.
TEST(CommaTextWrite, RoundTripsEveryByteButNul) {
    TStringList l;
    AnsiString all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    l.Add(all);
    l.Add("");
    l.Add("\"");
    TStringList back;
    back.SetCommaText(l.CommaText());
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back[0], all);
    EXPECT_EQ(back[1], "");
    EXPECT_EQ(back[2], "\"");
}

TEST(LineText, SplitsAtEveryLineEnd) {
    TStringList l;
    // The explicit length of 15 keeps the NUL and the "f" in the view. Reading stops at the NUL,
    // so "f" is lost. CR, LF and CRLF each end one line, and Text() writes CRLF after every line,
    // the last one included.
    l.SetText(std::string_view("a\r\nb\rc\nd\r\n\r\ne\0f", 15));
    const std::vector<AnsiString> expected{"a", "b", "c", "d", "", "e"};
    ASSERT_EQ(l.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l[i], expected[static_cast<size_t>(i)]);
    EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
}

// A line without '=' has an empty name and is never found by name. SetValue on an existing name
// rewrites that line with the caller's spelling ("key=2"). An empty value removes the line, which
// leaves two.
TEST(NameValue, CaseInsensitiveNamesAndRemoval) {
    TStringList l;
    l.Add("Key=1");
    l.Add("noequals");
    l.SetValue("other", "x");
    EXPECT_EQ(l.Values("KEY"), "1");
    EXPECT_EQ(l.Values("Other"), "x");
    EXPECT_EQ(l.Names(1), "");
    EXPECT_EQ(l.IndexOfName("noequals"), -1);
    l.SetValue("key", "2");
    EXPECT_EQ(l[0], "key=2");
    l.SetValue("KEY", "");
    EXPECT_EQ(l.IndexOfName("key"), -1);
    EXPECT_EQ(l.Count(), 2);
}

// Case is ignored for letters beyond ASCII too. A byte that is not the other case of a letter,
// like 0xF7 for 0xD7 or 0xC5 for 0xC4, finds nothing.
TEST(NameValue, CaseInsensitiveBeyondAscii) {
    TStringList l;
    l.Add("\xC4=1");         // Ä
    l.Add("\x8A\xDE\xC0=2"); // Š Þ À
    l.Add("\xD7=3");         // ×, no letter
    l.Add("\xDF=4");         // ß, no capital
    l.Add("\x9F=5");         // Ÿ
    EXPECT_EQ(l.Values("\xE4"), "1");
    EXPECT_EQ(l.Values("\x9A\xFE\xE0"), "2");
    EXPECT_EQ(l.IndexOfName("\xF7"), -1)
        << "the division sign is not the lower multiplication sign";
    EXPECT_EQ(l.Values("\xDF"), "4");
    EXPECT_EQ(l.Values("\xFF"), "5");
    EXPECT_EQ(l.IndexOfName("\xC5"), -1);
}

// The texts' "\n\r" (and "\r\n") as one line break each; a lone CR or LF stays.
TEST(EinZeilenumbruch, EachPairIsOneLineBreak) {
    // Each pair gives a text and what EinZeilenumbruch must return. "\n\r\n\r" becomes two breaks,
    // not one.
    const std::pair<const char *, const char *> faelle[] = {
        {"untergeordneten\n\rEing\xE4ngen", "untergeordneten\nEing\xE4ngen"},
        {"a\r\nb", "a\nb"},
        {"a\n\r\n\rb", "a\n\nb"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"a\nb\rc", "a\nb\rc"},
        {"\n\r", "\n"},
        {"a\n", "a\n"},
        {"", ""},
    };
    // Streaming the input names the failing case in the message.
    for (const auto &[text, erwartet] : faelle)
        EXPECT_EQ(EinZeilenumbruch(text), erwartet) << text;
}

} // namespace
