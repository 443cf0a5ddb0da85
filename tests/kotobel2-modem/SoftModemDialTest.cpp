// Dials on the software modem: what reaches the WAV file, heard by
// spandsp's DTMF receiver, how long each part takes there, the mode of each
// part, and how a dial ends: by itself with a result code, or aborted by a
// character.
#include "SoftModemFixture.h"
#include "WavTones.h"

#include <algorithm>
#include <ostream>

namespace {

using namespace std::chrono_literals;

// A hundredth of the real times: a dial takes milliseconds of the test's
// time, and the WAV file keeps the real durations.
constexpr double kFast = 0.01;

class DialFixture : public SoftModemTest {
protected:
    explicit DialFixture(double timeScale = kFast) : SoftModemTest(PtyModem::Options{false, true, {}, timeScale}) {}

    // Sends each line and waits for its answer, which is then dropped.
    void Setup(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            std::size_t answered = m_modem.Events("TX").size();
            Send(line);
            ASSERT_TRUE(m_modem.WaitForEvent("TX", answered + 1)) << line;
        }
        PendingInput();
    }
    // The position of the first logged event of the kind, or npos.
    std::size_t EventIndex(const std::string& kind) const
    {
        std::vector<std::string> kinds = EventKinds();
        auto it = std::find(kinds.begin(), kinds.end(), kind);
        return it == kinds.end() ? std::string::npos : static_cast<std::size_t>(it - kinds.begin());
    }
};

struct ToneRow {
    const char* what;
    std::vector<std::string> setup;
    std::string dial; // after "ATDT", without the carriage return
    int toneMs;       // S11, as the setup leaves it
    int commaMs;      // S8, as the setup leaves it
};

void PrintTo(const ToneRow& row, std::ostream* os)
{
    *os << row.what;
}

class WavToneTest : public DialFixture, public testing::WithParamInterface<ToneRow> {};

// Each tone starts 2 x S11 after the one before it (the tone and its
// silence), and S8 later for each comma between them.
std::vector<double> ExpectedStartsMs(const std::string& dial, int toneMs, int commaMs)
{
    std::vector<double> starts;
    double at = 0;
    for (char ch : dial) {
        if (ch == ',') {
            at += commaMs;
        } else {
            starts.push_back(at);
            at += 2 * toneMs;
        }
    }
    return starts;
}

TEST_P(WavToneTest, EveryDigitSoundsOnceForS11WithEachCommaAsLongAsS8)
{
    const ToneRow& row = GetParam();
    OpenPort();
    Setup(row.setup);
    Send("ATDT" + row.dial + "\r");
    ASSERT_TRUE(m_modem.WaitForEvent("DIALLED"));
    ASSERT_EQ(m_modem.Stop(), 0);

    WavFile wav = ReadWav(m_modem.WavPath());
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.dataBytes, wav.samples.size() * 2);
    std::vector<HeardTone> tones = HearTones(wav.samples);
    std::string digits = row.dial;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    ASSERT_EQ(Digits(tones), digits);

    // The receiver reports in blocks of about 13 ms.
    constexpr double kBlockMs = 102 * 1000.0 / kWavRate;
    std::vector<double> expected = ExpectedStartsMs(row.dial, row.toneMs, row.commaMs);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(SamplesMs(tones[i].start - tones[0].start), expected[i], kBlockMs + 1) << "tone " << i;
        EXPECT_NEAR(SamplesMs(tones[i].end - tones[i].start), row.toneMs, 2 * kBlockMs + 1) << "tone " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WavToneTest,
    testing::Values(ToneRow{"HayesDefaults", {}, "123,45*#", 70, 2000},
                    ToneRow{"CommaOfS8", {"ATS8=1\r"}, "123,45*#", 70, 1000},
                    ToneRow{"ToneOfS11", {"ATS11=150S8=3\r"}, "9,,0ABCD", 150, 3000},
                    ToneRow{"ResetBringsBackTheDefaults", {"ATS8=7S11=200\r", "ATZ\r"}, "1,2", 70, 2000},
                    ToneRow{"SetAfterResetStays", {"ATZS8=1S11=90\r"}, "1,2", 90, 1000}),
    [](const testing::TestParamInfo<ToneRow>& info) { return std::string(info.param.what); });

struct ModeRow {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> pulse; // PULSE events
    std::vector<std::string> tone;  // TONE events, and what the WAV holds
};

void PrintTo(const ModeRow& row, std::ostream* os)
{
    *os << row.what;
}

class DialModeTest : public DialFixture, public testing::WithParamInterface<ModeRow> {};

TEST_P(DialModeTest, EachPartIsLoggedAndSoundedInTheModeTheModemDialsIt)
{
    const ModeRow& row = GetParam();
    OpenPort();
    for (const std::string& line : row.lines)
        Send(line);
    ASSERT_TRUE(m_modem.WaitForEvent("DIALLED"));
    EXPECT_EQ(m_modem.Events("PULSE"), row.pulse);
    EXPECT_EQ(m_modem.Events("TONE"), row.tone);
    ASSERT_EQ(m_modem.Stop(), 0);
    std::string sounded;
    for (const std::string& digits : row.tone)
        sounded += digits;
    EXPECT_EQ(Digits(HearTones(ReadWav(m_modem.WavPath()).samples)), sounded);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DialModeTest,
    testing::Values(ModeRow{"PulseCommandBeforeTheDial", {"ATPD123\r"}, {"123"}, {}},
                    ModeRow{"PulseFromAnEarlierLine", {"ATP\r", "ATD45\r"}, {"45"}, {}},
                    ModeRow{"ToneCommandAfterPulse", {"ATPTD5\r"}, {}, {"5"}},
                    ModeRow{"ModifiersInsideTheDial", {"ATPD1T2#P3\r"}, {"1", "3"}, {"2#"}},
                    ModeRow{"ResetDialsByTone", {"ATPZD4\r"}, {}, {"4"}}),
    [](const testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.what); });

using DialEndTest = DialFixture;

TEST_F(DialEndTest, DialWithoutSemicolonWaitsS7ForACarrierAndGivesNoCarrier)
{
    OpenPort();
    Send("ATS7=1DT1\r");
    ASSERT_TRUE(m_modem.WaitForEvent("HANGUP"));
    std::vector<std::string> answers = m_modem.Events("TX");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "ATS7=1DT1\r");
    EXPECT_EQ(answers[1], "\r\nNO CARRIER\r\n");
    EXPECT_LT(EventIndex("DIAL"), EventIndex("DIALLED"));
    EXPECT_LT(EventIndex("DIALLED"), EventIndex("HANGUP"));
    EXPECT_EQ(ReadAnswer(24), "ATS7=1DT1\r\r\nNO CARRIER\r\n");
}

TEST_F(DialEndTest, DialEndedBySemicolonAnswersOkWhenDialledAndStaysOffHook)
{
    OpenPort();
    Send("ATDT1;\r");
    EXPECT_EQ(ReadAnswer(13), "ATDT1;\r\r\nOK\r\n");
    ASSERT_TRUE(m_modem.WaitForEvent("DIALLED"));
    EXPECT_TRUE(m_modem.Events("HANGUP").empty());
    Send("ATH\r");
    ASSERT_TRUE(m_modem.WaitForEvent("HANGUP"));
}

TEST_F(DialEndTest, CharacterDuringTheDialAbortsItAndIsDropped)
{
    OpenPort();
    // Ten commas of 255 s: the dial would take 25 s of the test's time.
    Send("ATS8=255DT1,,,,,,,,,,2\r");
    ASSERT_EQ(ReadAnswer(23), "ATS8=255DT1,,,,,,,,,,2\r");
    // Once the first tone is in the file, the dial is well under way.
    ASSERT_TRUE(PollUntil(std::chrono::seconds(5), [&] { return !ReadWav(m_modem.WavPath()).samples.empty(); }));
    Send("ATH0Z\r");
    // The rest of the line is echoed, as everything in command state, but
    // "TH0Z" without its "A" is no command.
    EXPECT_EQ(ReadAnswer(19), "\r\nNO CARRIER\r\nTH0Z\r");
    ASSERT_TRUE(m_modem.WaitForEvent("HANGUP"));
    EXPECT_EQ(m_modem.Events("ABORT"), std::vector<std::string>{"A"});
    EXPECT_TRUE(m_modem.Events("DIALLED").empty());
    Send("AT\r");
    EXPECT_EQ(ReadAnswer(9), "AT\r\r\nOK\r\n");
    ASSERT_EQ(m_modem.Stop(), 0);
    EXPECT_EQ(Digits(HearTones(ReadWav(m_modem.WavPath()).samples)), "1");
}

// Real times a hundred times over: the dial command's first 125 ms last
// 12.5 s.
class DialGuardTimeTest : public DialFixture {
protected:
    DialGuardTimeTest() : DialFixture(100.0) {}
};

TEST_F(DialGuardTimeTest, LineFeedRightAfterTheDialCommandDoesNotAbortIt)
{
    OpenPort();
    Send("ATDT1\r\n");
    ASSERT_TRUE(m_modem.WaitForEvent("NOTE"));
    EXPECT_TRUE(m_modem.Events("ABORT").empty());
    EXPECT_TRUE(m_modem.Events("HANGUP").empty());
}

} // namespace
