// The panel's product data and its text form.
#include "platform/bustool/DalRecords.h"
#include "platform/bustool/TProductData.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Every device parameter the object model writes, as families (first id, count, step).
struct TFamily {
    // Label streamed into each failure message, so a missing id names the family it came from.
    const char *what;
    // A family stands for the ids first, first + step, … up to count members; {10110, 3, 10} gives
    // 10110, 10120 and 10130.
    int first, count, step;
};
const TFamily kObjectModelWrites[] = {
    {"panel root", 10070, 1, 1},          {"panel root", 10060, 1, 1},
    {"panel root", 10110, 3, 10},         {"panel root", 10010, 1, 1},
    {"panel root", 10140, 1, 1},          {"editable text parts 1-4", 12621, 50 * 5, 1},
    {"detector words", 3010, 160, 10},    {"detector texts", 11011, 160, 10},
    {"detector texts", 11012, 160, 10},   {"detector texts", 11013, 160, 10},
    {"detector texts", 11014, 160, 10},   {"wired input word", 4620, 1, 1},
    {"wired input text", 12611, 4, 1},    {"sabotage", 4610, 1, 1},
    {"sabotage resistor", 4630, 1, 1},    {"arming area texts", 19101, 4, 1},
    {"arming area texts", 19201, 4, 1},   {"arming area texts", 19301, 4, 1},
    {"arming area texts", 19401, 4, 1},   {"arming delays", 21010, 4, 10},
    {"alarm delays", 22010, 4, 10},       {"switching devices", 17110, 4, 10},
    {"switching devices", 17210, 4, 10},  {"switching devices", 17310, 4, 10},
    {"switching devices", 17410, 4, 10},  {"sabotage detectors", 18110, 4, 10},
    {"sabotage detectors", 18210, 4, 10}, {"sabotage detectors", 18310, 4, 10},
    {"sabotage detectors", 18410, 4, 10}, {"acknowledgement", 13110, 5, 10},
    {"acknowledgement", 13210, 5, 10},    {"acknowledgement", 13310, 5, 10},
    {"acknowledgement", 13410, 5, 10},    {"locking element", 23110, 4, 100},
    {"alarm outputs", 16110, 5, 10},      {"alarm outputs", 16210, 5, 10},
    {"alarm outputs", 16310, 5, 10},      {"alarm outputs", 16410, 5, 10},
    {"alarm fire", 16510, 5, 10},         {"alarm hold-up", 16610, 5, 10},
    {"alarm durations", 15010, 4, 10},    {"monitoring", 10080, 2, 10},
    {"monitoring reaction", 7160, 1, 1},  {"transmission R", 20010, 4, 10},
    {"transmission R", 13600, 4, 100},    {"date and time", 10020, 4, 10},
    {"display folder", 10100, 1, 1},      {"display units", 14010, 4, 10},
};

// Expands every family in the table and asks the panel's product data for each id, then checks one
// parameter by name and an id that must not exist.
TEST(PanelProductData, KnowsEveryParameterTheObjectModelWrites) {
    const TProductData &panel = PanelProductData();
    for (const auto &f : kObjectModelWrites)
        for (int i = 0; i < f.count; ++i) {
            // For "detector words" this runs from 3010 in steps of 10 to 3010 + 159 * 10 = 4600.
            const int id = f.first + i * f.step;
            // The editable texts use four of every five ids.
            if (f.first == 12621 && i % 5 == 4)
                continue;
            // EXPECT rather than ASSERT, so one run reports every missing id instead of stopping
            // at the first.
            EXPECT_NE(panel.FindParameter(id), nullptr) << f.what << ": " << id;
        }
    // ASSERT so that the next line never dereferences a null result.
    ASSERT_NE(panel.FindParameter(9999), nullptr);
    EXPECT_EQ(panel.FindParameter(9999)->name, "DeviceId");
    // 4621 lies one above the wired input word 4620 and belongs to no family, so the lookup must
    // match ids exactly.
    EXPECT_EQ(panel.FindParameter(4621), nullptr); // a typo must not find a parameter
}

// Checks, for the listed object numbers, the parameter each object carries and its from/to values.
TEST(PanelProductData, ObjectsAreSwitchedByTheirDisplayOrderParameters) {
    struct TCase {
        int number, parameter, from, to;
    };
    // Several objects share one parameter (201 and 230 both use 5100), while 158 to 161 use the
    // consecutive ids 1590 to 1593 with differing ranges.
    const TCase cases[] = {
        {0, 10, 1, 6},     {158, 1590, 1, 6}, {159, 1591, 1, 6}, {160, 1592, 1, 1},
        {161, 1593, 1, 6}, {162, 1650, 1, 1}, {165, 1950, 1, 1}, {169, 1950, 1, 1},
        {172, 1860, 1, 1}, {196, 1860, 1, 1}, {193, 5600, 1, 1}, {201, 5100, 1, 1},
        {230, 5100, 1, 1}, {202, 5200, 1, 1}, {198, 5700, 1, 1}, {206, 5700, 1, 1},
        {213, 6300, 1, 1}, {221, 6300, 1, 1}, {203, 7200, 1, 1}, {223, 8000, 1, 1},
        {225, 1599, 1, 1}, {226, 1599, 1, 1}, {227, 7150, 1, 1}, {229, 7100, 1, 1},
    };
    // A map keyed by number collapses repeats, so a size of 231 with first 0 and last 230 means
    // every number from 0 to 230 is present.
    std::map<int, const TProductObject *> byNumber;
    for (const auto &o : PanelProductData().objects)
        byNumber[o.number] = &o;
    EXPECT_EQ(byNumber.size(), 231u); // objects 0 to 230, each once
    EXPECT_EQ(byNumber.begin()->first, 0);
    EXPECT_EQ(byNumber.rbegin()->first, 230);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // ASSERT because operator[] on a missing key would insert a null pointer that the next
        // line dereferences.
        ASSERT_TRUE(byNumber.count(c.number));
        const TProductObject &o = *byNumber[c.number];
        EXPECT_EQ(o.parameterId, c.parameter);
        EXPECT_EQ(o.onFrom, c.from);
        EXPECT_EQ(o.onTo, c.to);
    }
    // The name counts from one while the object number counts from zero: object 12 is "Melder 13".
    EXPECT_EQ(byNumber[12]->name, "Melder 13");
    EXPECT_EQ(byNumber[223]->type, 9);
    EXPECT_EQ(byNumber[0]->flags, ETS_FLAG_COMM | ETS_FLAG_WRITE);
}

TEST(ProductDataText, FamiliesExpandWithTheirSteps) {
    // The parser must skip the "#" comment line and trim the spaces around the parameter row.
    const TProductData d =
        ParseProductData("[product]\n"
                         "name | P | chosen\n"
                         "[parameters]\n"
                         "# comment\n"
                         "  100 | 3 | 10 | 5 | Wert %n | 7 | chosen  \n"
                         "[objects]\n"
                         "4 | 2 | 3 | 1 | O %n | F%n | 7 | CRWTU | 110 | 10 | 2 | 4 | given\n"
                         "9 | 1 | 0 | 1 | Immer | - | 0 | C | - | 0 | 0 | 0 | chosen\n");
    // Count 3 with step 10 gives ids 100, 110 and 120, and %n counts from 5, so the third member
    // is named "Wert 7"; every member takes the default 7.
    ASSERT_EQ(d.parameters.size(), 3u);
    EXPECT_EQ(d.parameters[2].id, 120);
    EXPECT_EQ(d.parameters[2].name, "Wert 7");
    EXPECT_EQ(d.parameters[2].defaultValue, 7);
    // The first object row gives two members and the second row gives one. The second member has
    // number 4 + 3 = 7, function F2 (%n counts from 1) and parameter 110 + 10 = 120.
    ASSERT_EQ(d.objects.size(), 3u);
    EXPECT_EQ(d.objects[1].number, 7);
    EXPECT_EQ(d.objects[1].function, "F2");
    EXPECT_EQ(d.objects[1].parameterId, 120);
    // The five flag letters CRWTU together give 31.
    EXPECT_EQ(d.objects[1].flags, 31);
    // "-" in the parameter column leaves the object without a parameter.
    EXPECT_FALSE(d.objects[2].parameterId.has_value());
}

// Each bad object row is appended to a valid head that defines only parameter 1, and the error
// text must contain the expected fragment.
TEST(ProductDataText, ErrorsNameTheLine) {
    const std::string head = "[product]\nname | P | chosen\n[parameters]\n1 | 1 | 0 | 1 | A | 0 | "
                             "chosen\n[objects]\n";
    struct TCase {
        const char *line;
        const char *message;
    };
    // Count 2 with step 0 repeats number 0, and from 2 to 1 is an empty range. Among the overflow
    // rows, step 2147483647 makes the third number pass the int limit, and %n starting at
    // 2147483647 reaches 2147483648 at the second member. Parameter 1 with step 2147483647
    // overflows the second member's parameter id.
    const TCase cases[] = {
        {"0 | 1 | 0 | 1 | O | F | 0 | C | 1 | 0 | 1", "13 columns expected"},
        {"0 | 1 | 0 | 1 | O | F | 0 | CX | 1 | 0 | 1 | 1 | chosen", "unknown flag"},
        {"0 | 1 | 0 | 1 | O | F | 0 | C | 2 | 0 | 1 | 1 | chosen", "unknown parameter 2"},
        {"0 | 2 | 0 | 1 | O | F | 0 | C | 1 | 0 | 1 | 1 | chosen", "object number 0 twice"},
        {"0 | 1 | 0 | 1 | O | F | x | C | 1 | 0 | 1 | 1 | chosen", "not a number"},
        {"0 | 1 | 0 | 1 | O | F | 0 | C | 1 | 0 | 2 | 1 | chosen", "empty range"},
        {"0 | 1 | 0 | 1 | O | F | 0 | C | 1 | 0 | 1 | 1 | guessed", "origin"},
        {"0 | 0 | 0 | 1 | O | F | 0 | C | 1 | 0 | 1 | 1 | chosen", "count"},
        // Families whose members overflow or that no 15-bit numbering holds: an error, at once.
        {"0 | 99999999 | 0 | 1 | O | F | 0 | C | 1 | 0 | 1 | 1 | chosen", "more than 32768"},
        {"0 | 32769 | 1 | 1 | O | F | 0 | C | - | 0 | 0 | 0 | chosen", "more than 32768"},
        {"0 | 3 | 2147483647 | 1 | O | F | 0 | C | - | 0 | 0 | 0 | chosen", "object number"},
        {"2147483647 | 1 | 0 | 1 | O | F | 0 | C | - | 0 | 0 | 0 | chosen", "object number"},
        {"0 | 2 | 1 | 2147483647 | O%n | F | 0 | C | - | 0 | 0 | 0 | chosen", "n 2147483648"},
        {"0 | 2 | 1 | 1 | O | F | 0 | C | 1 | 2147483647 | 1 | 1 | chosen", "parameter id"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        try {
            ParseProductData(head + c.line + "\n");
            ADD_FAILURE() << "no error";
        } catch (const EProductData &e) {
            EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
        }
    }
    // The row comes before any "[section]" line.
    EXPECT_THROW(ParseProductData("1 | 1\n"), EProductData); // no section
    // The same member-count, id and %n overflows, this time in parameter families.
    for (const char *family :
         {"0 | 99999999 | 0 | 1 | A | 0 | chosen", "2147483647 | 2 | 1 | 1 | A | 0 | chosen",
          "0 | 2 | 1 | 2147483647 | A%n | 0 | chosen"}) {
        SCOPED_TRACE(family);
        EXPECT_THROW(ParseProductData("[product]\nname | P | chosen\n[parameters]\n" +
                                      std::string(family) + "\n"),
                     EProductData);
    }
    EXPECT_THROW(ParseProductData(head + "[parameters]\n1 | 1 | 0 | 1 | B | 0 | chosen\n"),
                 EProductData); // parameter id twice
    try {
        ParseProductData(head + "0 | 1 | 0 | 1 | O | F | 0 | C | 1 | 0 | 1 | 1 | nope\n");
        ADD_FAILURE() << "no error";
    } catch (const EProductData &e) {
        EXPECT_NE(e.Message.find("line 6:"), std::string::npos) << e.Message;
    }
}

} // namespace
