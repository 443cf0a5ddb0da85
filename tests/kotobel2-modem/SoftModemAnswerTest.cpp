// What the software modem answers, as a Hayes modem does, and what it
// refuses to hand its interpreter, whatever the registers make of a line.
#include "SoftModemFixture.h"

#include <ostream>

namespace {

struct AnswerRow {
    const char* what;
    std::vector<std::string> setup;
    std::string line;
    std::string answer; // after the echo of the line
    bool echo = true;
};

void PrintTo(const AnswerRow& row, std::ostream* os)
{
    *os << row.what;
}

class HayesAnswerTest : public SoftModemTest, public testing::WithParamInterface<AnswerRow> {};

TEST_P(HayesAnswerTest, AnswersAsAHayesModem)
{
    const AnswerRow& row = GetParam();
    OpenPort();
    for (const std::string& line : row.setup) {
        std::size_t answered = m_modem.Events("TX").size();
        Send(line);
        ASSERT_TRUE(m_modem.WaitForEvent("TX", answered + 1)) << line;
    }
    PendingInput();
    Send(row.line);
    std::string echo = row.echo ? row.line : std::string();
    EXPECT_EQ(ReadAnswer(echo.size() + row.answer.size()), echo + row.answer);
    EXPECT_EQ(PendingInput(), "");
}

const std::string kOk = "\r\nOK\r\n";
const std::string kError = "\r\nERROR\r\n";

std::string Value(const char* digits)
{
    return std::string("\r\n") + digits + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HayesAnswerTest,
    testing::Values(
        AnswerRow{"DefaultsAtStart", {}, "ATS6?S7?S8?S11?\r", Value("002") + Value("030") + Value("002") + Value("070") + kOk},
        AnswerRow{"DefaultsAfterReset", {"ATS6=9S8=9S11=99\r", "ATZ\r"}, "ATS6?S8?S11?\r",
                  Value("002") + Value("002") + Value("070") + kOk},
        AnswerRow{"ResetLaterInTheLineWins", {"ATS8=9Z\r"}, "ATS8?\r", Value("002") + kOk},
        AnswerRow{"SetAfterResetInTheLineStays", {"ATZS8=9S11=120\r"}, "ATS8?S11?\r", Value("009") + Value("120") + kOk},
        AnswerRow{"FactoryResetTakesTheDefaultsToo", {"ATS8=9\r", "AT&F\r"}, "ATS8?\r", Value("002") + kOk},
        AnswerRow{"ProfileOneIsTheOnlyProfile", {"ATS8=9\r", "ATZ1\r"}, "ATS3?S8?\r", Value("013") + Value("002") + kOk},
        AnswerRow{"UnknownCommand", {}, "ATJ\r", kError},
        AnswerRow{"UnknownAfterKnown", {}, "ATE0&K3\r", kError},
        AnswerRow{"QueryBeforeAnUnknownCommand", {}, "ATS11?J\r", Value("070") + kError},
        AnswerRow{"RestOfTheLineIsNotRun", {"ATE0JE1\r"}, "AT\r", kOk, false},
        AnswerRow{"UnknownRegister", {}, "ATS9=6\r", kError},
        AnswerRow{"ToneDurationOutOfRange", {}, "ATS11=300\r", kError},
        AnswerRow{"KnownCommandsStillAnswerOk", {}, "AT&F0E1V1X4&C1&D2S0=0\r", kOk}),
    [](const testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.what); });

struct GuardRow {
    const char* what;
    std::vector<std::string> setup;
    std::string bytes;
    std::vector<std::string> dials; // DIAL events
    std::string lineEnd;            // S3 after the setup
};

void PrintTo(const GuardRow& row, std::ostream* os)
{
    *os << row.what;
}

// Quiet, and a hundredth of the real times, so that the dials that run
// end at once.
class DialGuardTest : public SoftModemTest, public testing::WithParamInterface<GuardRow> {
protected:
    DialGuardTest() : SoftModemTest(PtyModem::Options{true, false, {}, 0.01}) {}
};

TEST_P(DialGuardTest, InterpreterNeverGetsADialLongerThanItsBuffer)
{
    const GuardRow& row = GetParam();
    OpenPort();
    for (const std::string& line : row.setup)
        Send(line);
    Send(row.bytes);
    // A last line: the modem is still there to log it, and exits cleanly.
    Send("ATS7=7" + row.lineEnd);
    EXPECT_TRUE(PollUntil(std::chrono::seconds(5), [&] {
        std::vector<std::string> lines = m_modem.Events("RX");
        return !lines.empty() && lines.back().rfind("ATS7=7", 0) == 0;
    }));
    EXPECT_EQ(m_modem.Events("DIAL"), row.dials);
    EXPECT_EQ(m_modem.Stop(), 0);
}

std::string Run(std::size_t count, char ch)
{
    return std::string(count, ch);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DialGuardTest,
    testing::Values(
        // Carriage return as backspace, line feed as line end: the
        // interpreter would join both halves into one dial of 179 digits.
        GuardRow{"BackspaceAndLineEndSwapped",
                 {"ATS5=13\r", "ATS3=10\r"},
                 "ATDT" + Run(90, '1') + "\r" + Run(90, '2') + "\n\r",
                 {},
                 "\n"},
        GuardRow{"BackspacesShortenTheDial", {}, "ATDT" + Run(120, '3') + Run(30, '\b') + "\r", {Run(90, '3')}, "\r"},
        GuardRow{"BackspacesThenMoreDigits", {}, "ATDT" + Run(100, '4') + "\b\b" + Run(4, '5') + "\r", {}, "\r"},
        GuardRow{"RepeatPrefix", {}, "A/D" + Run(120, '8') + "\r", {}, "\r"},
        // A carriage return that is neither line end nor backspace throws
        // the line away; the digits after it have no "AT".
        GuardRow{"LineEndMoved", {"ATS3=10\r"}, "ATDT" + Run(60, '6') + "\r" + Run(60, '7') + "\n", {}, "\n"},
        // A printable backspace is an ordinary character.
        GuardRow{"PrintableBackspace", {"ATS5=88\r"}, "ATDT" + Run(99, '1') + "XX\r", {}, "\r"},
        GuardRow{"LongestDialThatFits", {}, "ATDT" + Run(100, '9') + "\r", {Run(100, '9')}, "\r"}),
    [](const testing::TestParamInfo<GuardRow>& info) { return std::string(info.param.what); });

} // namespace
