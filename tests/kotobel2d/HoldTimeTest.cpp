// The HOLD time of SNPP: YYMMDDHHMMSS with an optional offset from GMT.
#include "HoldTime.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// One text for ParseHoldTime and the result it must give. Texts without an offset are tested
// apart, since their result depends on the local zone.
struct HoldRow {
    const char* text;
    bool valid;
    // Compared after multiplying by 1000, as the parser answers in milliseconds. An offset is
    // subtracted: 12:00 +0900 gives 1735732800 - 32400 = 1735700400.
    long long epochSeconds; // when valid and with an offset
};

// Epoch seconds worked out independently (date -u -d ... +%s).
const HoldRow kRows[] = {
    {"250101120000 +0000", true, 1735732800},
    {"250101120000 +0900", true, 1735700400},
    {"250101120000 -05", true, 1735750800},
    {"250101120000 +0530", true, 1735713000},
    {"240229235959 +0000", true, 1709251199},
    {"250229000000 +0000", false, 0},  // 2025 has no 29 February
    {"251301000000 +0000", false, 0},
    {"250132000000 +0000", false, 0},
    {"250101240000 +0000", false, 0},
    {"250101126000 +0000", false, 0},
    {"2501011200 +0000", false, 0},
    {"25010112000a +0000", false, 0},
    {"250101120000 0900", false, 0},
    {"250101120000 +9", false, 0},
    {"250101120000 +1500", false, 0},
    {"", false, 0},
};

TEST(HoldTimeTest, ParsesTimesWithAnOffsetAndRefusesOthers)
{
    for (const HoldRow& row : kRows) {
        std::optional<std::int64_t> ms = ParseHoldTime(row.text);
        EXPECT_EQ(ms.has_value(), row.valid) << row.text;
        if (ms && row.valid) {
            EXPECT_EQ(*ms, row.epochSeconds * 1000) << row.text;
        }
    }
}

TEST(HoldTimeTest, ATimeWithoutOffsetIsLocalTime)
{
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    // A POSIX rule for Japan's time, which needs no time zone database.
    setenv("TZ", "JST-9", 1);
    tzset();
    std::optional<std::int64_t> ms = ParseHoldTime("250101120000");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    ASSERT_TRUE(ms.has_value());
    EXPECT_EQ(*ms, 1735700400LL * 1000);
}

} // namespace
