// The lines as the [Lines] section of a real settings file names them.
#include "LineSettings.h"

#include "MessageCapture.h"
#include "SettingsSections.h"
#include "SettingsWatch.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>

namespace {

// Both lists are compared by length as well as content, so a row with no problems also demands
// that none is told.
struct LinesRow {
    const char* what;
    const char* section;                // the [Lines] section's keys
    std::vector<std::string> ports;     // the lines read, "" for the first
    std::vector<std::string> problems;  // a part of each problem told
};

const LinesRow kRows[] = {
    {"no section", "", {""}, {}},
    {"two more", "Line2Port=COM2\nLine3Port=COM12\nLine3Init=AT&F\n", {"", "COM2", "COM12"}, {}},
    {"a gap ends them", "Line2Port=COM2\nLine4Port=COM4\n", {"", "COM2"}, {}},
    {"a port the dialer refuses", "Line2Port=COM5\nLine3Port=COM3\n", {"", "COM3"}, {"Line2Port: COM5"}},
    {"an empty port", "Line2Port=\n", {""}, {"Line2Port"}},
    {"no such carrier", "Line2Port=COM2\nLine2Carriers=NTT\n", {""}, {"no such carrier: NTT; line 2"}},
    {"a prefix that is no number", "Line2Port=COM2\nLine2Prefixes=02,x\n", {""}, {"Line2Prefixes"}},
    {"the first line's limits wrong", "Line1Carriers=X\n", {""}, {"the first line sends to every recipient"}},
};

TEST(LineSettingsTest, LinesOfTheSection)
{
    InstallMessageCapture();
    for (const LinesRow& row : kRows) {
        // The row's keys come last in the text, so they fall into [Lines].
        TempSettingsFile file(SjisFile(kModemSection + kSendSection + "[登録情報]\n登録数=00\n[Lines]\n" + row.section));
        SettingsWatch settings(file.Path());
        std::string error;
        std::shared_ptr<const LoadedSettings> loaded = settings.Current(error);
        ASSERT_TRUE(loaded) << row.what << ": " << error;
        std::vector<std::string> problems;
        std::vector<LineSettings> lines = ReadLineSettings(loaded.get(), problems);
        std::vector<std::string> ports;
        for (const LineSettings& line : lines)
            ports.push_back(line.port);
        EXPECT_EQ(ports, row.ports) << row.what;
        // An ASSERT, because the loop below uses the index of one list in the other.
        ASSERT_EQ(problems.size(), row.problems.size()) << row.what;
        for (std::size_t n = 0; n < problems.size(); ++n)
            EXPECT_NE(problems[n].find(row.problems[n]), std::string::npos) << row.what << ": " << problems[n];
    }
}

TEST(LineSettingsTest, LimitsAreCarriersAndPrefixes)
{
    InstallMessageCapture();
    TempSettingsFile file(SjisFile(kModemSection + kSendSection + "[登録情報]\n登録数=00\n[Lines]\n"
                                   "Line1Carriers=TOKYO TELE-MESSAGE\nLine2Port=COM2\n"
                                   "Line2Carriers= NTT DOCOMO , TOKYO TELE-MESSAGE\nLine2Prefixes=020, 0301,\n"));
    SettingsWatch settings(file.Path());
    std::string error;
    std::vector<std::string> problems;
    // The temporary shared pointer keeps the loaded settings alive until ReadLineSettings returns.
    std::vector<LineSettings> lines = ReadLineSettings(settings.Current(error).get(), problems);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(problems.empty());
    // Carriers are held as numbers: NTT DOCOMO is 0 and TOKYO TELE-MESSAGE is 1.
    EXPECT_EQ(lines[0].reach.carriers, std::vector<int>{1});
    EXPECT_TRUE(lines[0].reach.prefixes.empty());
    EXPECT_EQ(lines[1].reach.carriers, (std::vector<int>{0, 1}));
    // Blanks around an item are dropped, and the comma at the end adds no empty prefix, which
    // would fit any number.
    EXPECT_EQ(lines[1].reach.prefixes, (std::vector<std::string>{"020", "0301"}));
    // Carrier and prefix must both fit. 0301234567 begins with 0301, while 0309999999 begins with
    // neither 020 nor 0301.
    EXPECT_TRUE(lines[1].reach.Reaches(0, "0301234567"));
    EXPECT_FALSE(lines[1].reach.Reaches(0, "0309999999"));
    // The first line has no prefixes, so the number is no obstacle; carrier 0 is refused because
    // the line takes carrier 1 alone.
    EXPECT_FALSE(lines[0].reach.Reaches(0, "0301234567"));
    EXPECT_EQ(DescribeReach(lines[1].reach), " (NTT DOCOMO, TOKYO TELE-MESSAGE; numbers 020, 0301)");
}

} // namespace
