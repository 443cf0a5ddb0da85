// The commands that the modem receives, byte for byte, for the cases of the
// line type, the waits and the carriers.
#include "DialerFixture.h"

#include "Comm.h"
#include "Profile.h"
#include "SjisLiteral.h"

#include <cstring>
#include <filesystem>
#include <ostream>

namespace {

// Drives the dialer against a virtual modem and compares the bytes that arrive with the expected
// command lines. A full run goes through InitModem, which opens the port and sends the
// initialisation command, then DialPager or Dial, which joins number, pause commas and code into
// one command, then HangUpModem, which sends ATH0Z and closes the port. Tables of rows cover the
// forms of the dial command, modem settings that are refused before the port opens, and commands
// too long for their buffer. The single tests cover a modem that answers, an entry passed as an
// argument, a closed port, pulse dialling, a two-digit port name and a missing recipient.
constexpr const char kCode[] = "03*21234*25678##";

struct CommandRow {
    const char* what;
    const char* init;
    const char* lineType;
    std::int16_t carrier;
    // Both waits are set in every row, though only the one of the row's carrier may count.
    // TokyoTakesTokyoWait sets 7 and 2 and expects two commas, so taking the wrong wait would
    // show.
    std::int16_t docomoWait;
    std::int16_t tokyoWait;
    std::string code;
    std::string dial; // the dial command without its carriage return
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const CommandRow& row, std::ostream* os)
{
    *os << '"' << row.what << '"';
}

class DialerCommandTest : public DialerFixture, public testing::WithParamInterface<CommandRow> {};

TEST_P(DialerCommandTest, ModemReceivesInitDialAndHangUpByteForByte)
{
    const CommandRow& row = GetParam();
    SetModem(row.init, "COM1", row.lineType);
    SetRecipient("0301234567", row.carrier);
    SetWaits(row.docomoWait, row.tokyoWait);

    EXPECT_EQ(m_dialer.InitModem(), 1);
    EXPECT_TRUE(m_dialer.IsCommOpen());
    EXPECT_EQ(m_dialer.DialPager(row.code.c_str()), 1);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    EXPECT_FALSE(m_dialer.IsCommOpen());
    ExpectMessages({});
    // The hang-up command is the same for every row; only the first two lines depend on the row's
    // data.
    ExpectModemReceivedOnly({std::string(row.init) + "\r", row.dial + "\r", "ATH0Z\r"});
}

// The count must not be negative, as the cast would turn it into a huge length.
std::string Commas(int count)
{
    return std::string(static_cast<std::size_t>(count), ',');
}

// The line type is compared exactly. "TONE" gives ATDT; "PULSE" gives ATDP and a T before the
// code; "tone" and an empty type also give ATDP, but without the T. Each unit of wait is one
// comma, and zero or a negative wait adds none, so in TokyoWaitZero the T directly follows the
// number. The initialisation command goes out as stored, spaces included.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialerCommandTest,
    testing::Values(
        CommandRow{"Tone", "ATZ", "TONE", CARRIER_DOCOMO, 3, 0, kCode, "ATDT0301234567,,,03*21234*25678##"},
        CommandRow{"Pulse", "ATZ", "PULSE", CARRIER_DOCOMO, 3, 0, kCode, "ATDP0301234567,,,T03*21234*25678##"},
        CommandRow{"LowerCaseTone", "ATZ", "tone", CARRIER_DOCOMO, 3, 0, kCode,
                   "ATDP0301234567,,,03*21234*25678##"},
        CommandRow{"EmptyLineType", "ATZ", "", CARRIER_DOCOMO, 3, 0, kCode, "ATDP0301234567,,,03*21234*25678##"},
        CommandRow{"WaitZero", "ATZ", "TONE", CARRIER_DOCOMO, 0, 5, kCode, "ATDT030123456703*21234*25678##"},
        CommandRow{"WaitNegative", "ATZ", "TONE", CARRIER_DOCOMO, -4, 5, kCode, "ATDT030123456703*21234*25678##"},
        CommandRow{"TokyoTakesTokyoWait", "ATZ", "TONE", CARRIER_TOKYO, 7, 2, "*2*2" + std::string(kCode),
                   "ATDT0301234567,,*2*203*21234*25678##"},
        CommandRow{"DocomoTakesDocomoWait", "ATZ", "TONE", CARRIER_DOCOMO, 4, 9, kCode,
                   "ATDT0301234567,,,,03*21234*25678##"},
        CommandRow{"TokyoWaitZero", "ATZ", "PULSE", CARRIER_TOKYO, 6, 0, "1", "ATDP0301234567T1"},
        CommandRow{"InitCommandAsStored", "AT&F E0 V1 S7=45", "TONE", CARRIER_DOCOMO, 1, 0, "1",
                   "ATDT0301234567,1"},
        CommandRow{"EmptyCode", "ATZ", "TONE", CARRIER_DOCOMO, 1, 0, "", "ATDT0301234567,"},
        // 4 + 10 + 239 + 1 bytes and the carriage return: the 256-byte
        // buffer with its terminator, exactly.
        CommandRow{"LongestThatFits", "ATZ", "TONE", CARRIER_DOCOMO, 239, 0, "1",
                   "ATDT0301234567" + Commas(239) + "1"}),
    [](const testing::TestParamInfo<CommandRow>& info) { return std::string(info.param.what); });

using DialerCaseTest = DialerFixture;

// A modem that answers, as a real one does: its echo and "OK" must not come
// back to it while the port is open.
class DialerAnsweringTest : public DialerFixture {
protected:
    DialerAnsweringTest() : DialerFixture(PtyModem::Options{}) {}
};

TEST_F(DialerAnsweringTest, ModemAnswersNeverComeBackAsCommands)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    // The dials go only once the answer before them is in, as in a real
    // send; a terminal that echoed would have sent that answer back first.
    ASSERT_TRUE(m_modem.WaitForEvent("TX", 1));
    ASSERT_EQ(m_dialer.DialPager(kCode), 1);
    // The count includes the answer to the initialisation, so the second answer is the one to the
    // first dial.
    ASSERT_TRUE(m_modem.WaitForEvent("TX", 2));
    ASSERT_EQ(m_dialer.DialPager(kCode), 1);
    // Read before the hang-up, when only the initialisation and the two dials should have arrived.
    // An answer echoed back would stand among them as a line of its own and break the comparison.
    std::vector<std::string> lines = m_modem.WaitForLines(3);
    // Number, line type and wait are the fixture's own, as this test sets none of them.
    std::string dial = "ATDT0301234567,,,03*21234*25678##\r";
    EXPECT_EQ(lines, (std::vector<std::string>{"ATZ\r", dial, dial}));
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({});
}

// The recipient is an argument: an entry outside the phone book is dialled
// while the book's current entry is another one, and the dial gives back
// the bytes that the modem received.
TEST_F(DialerCaseTest, DialsTheEntryItIsGivenAndGivesBackTheCommandItWrote)
{
    PHONEENTRY entry{};
    std::strcpy(entry.szNumber, "0207654321");
    entry.nCarrier = CARRIER_TOKYO;
    // The waits differ so that the single comma in the command proves that the carrier came from
    // the entry passed in.
    SetWaits(3, 1);
    ASSERT_EQ(m_dialer.InitModem(), 1);
    const PagerDial dial = m_dialer.Dial(entry, kCode);
    EXPECT_TRUE(dial.bWritten);
    EXPECT_TRUE(dial.bDialled);
    // The length must include the carriage return: 4 for ATDT, 10 for the number, 1 comma, 16 for
    // the code and 1 for the return make 32 bytes.
    EXPECT_EQ(std::string(dial.szCommand, dial.nLength), "ATDT0207654321,03*21234*25678##\r");
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({});
    ExpectModemReceivedOnly({"ATZ\r", "ATDT0207654321,03*21234*25678##\r", "ATH0Z\r"});
}

TEST_F(DialerCaseTest, ADialOnAClosedPortWritesNothingAndSaysSo)
{
    PHONEENTRY entry{};
    std::strcpy(entry.szNumber, "0207654321");
    // InitModem was not called, so no port is open at this point.
    const PagerDial dial = m_dialer.Dial(entry, kCode);
    EXPECT_FALSE(dial.bWritten);
    EXPECT_FALSE(dial.bDialled);
    // Only the number of messages is checked here, not the wording.
    EXPECT_EQ(m_boxes.Messages().size(), 1u);
    ExpectModemReceivedOnly({});
}

TEST_F(DialerCaseTest, PulseLineDialsTheNumberByPulseAndTheCodeByTone)
{
    SetModem("ATZ", "COM1", "PULSE");
    ASSERT_EQ(m_dialer.InitModem(), 1);
    ASSERT_EQ(m_dialer.DialPager(kCode), 1);
    // The modem works alongside the test, so its events are read only once the tone part, the last
    // of the dial, has been reported.
    ASSERT_TRUE(m_modem.WaitForEvent("TONE"));
    // The event leaves out the T that a pulse line's command carries before the code. The switch
    // to tone shows only in how the PULSE and TONE events divide the string.
    EXPECT_EQ(m_modem.Events("DIAL"), std::vector<std::string>{"0301234567,,,03*21234*25678##"});
    EXPECT_EQ(m_modem.Events("PULSE"), std::vector<std::string>{"0301234567"});
    // The three commas are reported as one pause of 3, not as three pauses.
    EXPECT_EQ(m_modem.Events("PAUSE"), std::vector<std::string>{"3"});
    EXPECT_EQ(m_modem.Events("TONE"), std::vector<std::string>{kCode});
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({});
}

TEST_F(DialerCaseTest, PortNamedCom10PassesTheCheckAndOpensUnderThatName)
{
    // Only COM10 leads to the modem, while COM1 points to a device that does not exist. A port
    // name cut to four characters would therefore fail to open.
    ASSERT_TRUE(WritePrivateProfileString("Ports", "COM10", m_modem.LinkPath().c_str(), m_modem.IniPath().c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Ports", "COM1", "/nonexistent/tty", m_modem.IniPath().c_str()));
    SetModem("ATZ", "COM10", "TONE");
    EXPECT_EQ(m_dialer.InitModem(), 1);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({});
    std::vector<std::string> lines = m_modem.WaitForLines(2);
    // Cuts or pads the list to two lines, so a missing line fails the comparison instead of being
    // read out of range, and later lines are ignored.
    lines.resize(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"ATZ\r", "ATH0Z\r"}));
}

struct CheckRow {
    const char* what;
    const char* init;
    const char* port;
    const char* message; // UTF-8
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const CheckRow& row, std::ostream* os)
{
    *os << '"' << row.what << '"';
}

class DialerCheckTest : public DialerFixture, public testing::WithParamInterface<CheckRow> {};

TEST_P(DialerCheckTest, BadModemInformationIsReportedAndThePortNeverOpened)
{
    // A refused setting must stop InitModem before it opens the device, which is why no hang-up
    // follows.
    SetModem(GetParam().init, GetParam().port, "TONE");
    EXPECT_EQ(m_dialer.InitModem(), 0);
    EXPECT_FALSE(m_dialer.IsCommOpen());
    ExpectMessages({S(GetParam().message)});
    ExpectModemReceivedOnly({});
}

constexpr const char kBadInit[] =
    "初期化コマンドの記述がまちがってるよ。\n先頭に“AT”ってつけてね(PI-0001-E)。\n";
constexpr const char kBadPort[] = "ポート番号がまちがってるよ。\n“COM1”～“COM4”にしてね(PI-0002-E)。\n";

// Both checks are case-sensitive: "atz", "aT" and "com1" are refused. BadInitBeforeBadPort has
// both settings wrong and expects one message, so the initialisation command is checked first and
// the port is not reported after it.
INSTANTIATE_TEST_SUITE_P(Rows, DialerCheckTest,
                         testing::Values(CheckRow{"LowerCaseInit", "atz", "COM1", kBadInit},
                                         CheckRow{"InitA", "A", "COM1", kBadInit},
                                         CheckRow{"InitEmpty", "", "COM1", kBadInit},
                                         CheckRow{"InitaT", "aT", "COM1", kBadInit},
                                         CheckRow{"BadInitBeforeBadPort", "atz", "COM5", kBadInit},
                                         CheckRow{"Com5", "ATZ", "COM5", kBadPort},
                                         CheckRow{"LowerCaseCom1", "ATZ", "com1", kBadPort},
                                         CheckRow{"Com", "ATZ", "COM", kBadPort},
                                         CheckRow{"PortEmpty", "ATZ", "", kBadPort},
                                         CheckRow{"Com0", "ATZ", "COM0", kBadPort}),
                         [](const testing::TestParamInfo<CheckRow>& info) { return std::string(info.param.what); });

TEST_F(DialerCaseTest, NoCurrentRecipientDialsNothingWithoutAMessage)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    // An index of -1 and one of 5 both name no recipient here, and both must give 0 without a
    // message, unlike a command that is too long, which reports PD-0001-E.
    m_settings.SetCurrentIndex(-1);
    EXPECT_EQ(m_dialer.DialPager(kCode), 0);
    m_settings.SetCurrentIndex(5);
    EXPECT_EQ(m_dialer.DialPager(kCode), 0);
    ExpectMessages({});
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    // The refused dials leave no trace between the initialisation and the hang-up.
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r"});
}

// A wait so large that the dial command would not fit its buffer: a cut
// command would dial a wrong code, so nothing is sent at all.
struct OverflowRow {
    const char* what;
    std::int16_t wait;
    std::string code;
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const OverflowRow& row, std::ostream* os)
{
    *os << '"' << row.what << '"';
}

class DialerOverflowTest : public DialerFixture, public testing::WithParamInterface<OverflowRow> {};

TEST_P(DialerOverflowTest, CommandThatWouldNotFitIsNeverSent)
{
    // Both carriers get the same wait, so the length does not depend on the recipient's carrier.
    SetWaits(GetParam().wait, GetParam().wait);
    ASSERT_EQ(m_dialer.InitModem(), 1);
    EXPECT_EQ(m_dialer.DialPager(GetParam().code.c_str()), 0);
    ExpectMessages({S("モデムから送信ができなかったよ(PD-0001-E)。\n")});
    // A refused dial does not close the port; the caller still has to hang up.
    EXPECT_TRUE(m_dialer.IsCommOpen());
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r"});
}

// OneByteTooMany needs 4 + 10 + 240 + 1 bytes, the carriage return and the terminator, 257 in all
// for a buffer of 256. LongCode needs 259 with only three commas, so the code counts towards the
// limit as well as the wait. HugeWait uses the largest value that the 16-bit field can hold.
INSTANTIATE_TEST_SUITE_P(Rows, DialerOverflowTest,
                         testing::Values(OverflowRow{"OneByteTooMany", 240, "1"},
                                         OverflowRow{"HugeWait", 32767, kCode},
                                         OverflowRow{"LongCode", 3, std::string(240, '1')},
                                         OverflowRow{"CodeOfTheLongestLine", 60, std::string(200, '#')}),
                         [](const testing::TestParamInfo<OverflowRow>& info) { return std::string(info.param.what); });

} // namespace
