// Every row of the dialer's failure table: the message, the results, what
// the modem received and whether the port is open afterwards. The failing
// call is scripted (a real pseudo-terminal cannot fail on purpose at one
// given call); every other call reaches the real device.
#include "DialerFixture.h"

#include "Comm.h"
#include "ScriptedSerialSystem.h"
#include "SjisLiteral.h"

#include <cerrno>
#include <ostream>

namespace {

struct Failure {
    SerialCall call;
    int err;
    int skip;
};

struct FailureRow {
    const char* what;
    std::vector<Failure> failures;
    int initResult;
    int dialResult; // -1: the dial is not tried
    int hangUpResult;
    std::vector<std::string> messages; // UTF-8
    std::vector<std::string> received;
    bool openAfterFailure; // the port is open once the failing step returned
    std::string pending = {}; // a line without its carriage return
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const FailureRow& row, std::ostream* os)
{
    *os << '"' << row.what << '"';
}

class DialerFailureTest : public DialerFixture, public testing::WithParamInterface<FailureRow> {};

constexpr const char kDial[] = "ATDT0301234567,,,03*21234*25678##\r";

TEST_P(DialerFailureTest, ShowsItsMessageAndLeavesThePortAsTheTableSays)
{
    const FailureRow& row = GetParam();
    std::vector<std::string> messages;
    for (const std::string& text : row.messages)
        messages.push_back(S(text));
    {
        ScriptedSerialSystem seam;
        for (const Failure& failure : row.failures)
            seam.Fail(failure.call, failure.err, failure.skip);

        EXPECT_EQ(m_dialer.InitModem(), row.initResult);
        if (row.initResult == 0) {
            EXPECT_EQ(m_dialer.IsCommOpen(), row.openAfterFailure);
        }
        if (row.dialResult >= 0) {
            EXPECT_EQ(m_dialer.DialPager("03*21234*25678##"), row.dialResult);
            EXPECT_EQ(m_dialer.IsCommOpen(), row.openAfterFailure);
        }
        EXPECT_EQ(m_dialer.HangUpModem(), row.hangUpResult);
        EXPECT_FALSE(m_dialer.IsCommOpen());
        // The hang-up always lowers DTR and asks for the close.
        EXPECT_EQ(seam.Count(SerialCall::IoctlLowerDtr), 1);
        EXPECT_EQ(seam.Count(SerialCall::Close), 1);
    }
    EXPECT_EQ(GetCommError(m_dialer.m_idComm, nullptr), CE_MODE) << "the port is still open";
    ExpectMessages(messages);
    ExpectModemReceivedOnly(row.received, row.pending);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialerFailureTest,
    testing::Values(
        FailureRow{"PI0005E", {{SerialCall::PollCheck, 0, 0}}, 0, -1, 1,
                   {"モデムの初期化ができなかったよ(PI-0005-E)。\n"}, {"ATH0Z\r"}, true},
        FailureRow{"PI0010E", {{SerialCall::IoctlRaiseDtr, EIO, 0}}, 0, -1, 1,
                   {"モデムの初期化ができなかったよ(PI-0010-E)。\n"}, {"ATH0Z\r"}, true},
        FailureRow{"PI0011E", {{SerialCall::PollCheck, 0, 1}}, 0, -1, 1,
                   {"モデムの初期化ができなかったよ(PI-0011-E)。\n"}, {"ATH0Z\r"}, true},
        FailureRow{"PI0012E", {{SerialCall::Write, EIO, 0}}, 0, -1, 1,
                   {"モデムから送信ができなかったよ(PI-0012-E)。\n"}, {"ATH0Z\r"}, true},
        FailureRow{"PI0013E", {{SerialCall::PollCheck, 0, 2}}, 0, -1, 1,
                   {"モデムの初期化ができなかったよ(PI-0013-E)。\nATZ\r"}, {"ATZ\r", "ATH0Z\r"}, true},
        FailureRow{"PD0001E", {{SerialCall::Write, EIO, 1}}, 1, 0, 1,
                   {"モデムから送信ができなかったよ(PD-0001-E)。\n"}, {"ATZ\r", "ATH0Z\r"}, true},
        FailureRow{"PD0002E", {{SerialCall::PollCheck, 0, 3}}, 1, 0, 1,
                   {"モデムの送信ができなかったよ(PD-0002-E)。\n"}, {"ATZ\r", kDial, "ATH0Z\r"}, true},
        FailureRow{"PC0001E", {{SerialCall::Write, EIO, 2}}, 1, 1, 0,
                   {"回線切断ができなかったよ(PC-0001-E)。\n"}, {"ATZ\r", kDial, "\r"}, true},
        FailureRow{"HangUpPI0002E", {{SerialCall::Write, EIO, 3}}, 1, 1, 0,
                   {"回線切断ができなかったよ(PI-0002-E)。\n"}, {"ATZ\r", kDial}, true, "ATH0Z"},
        FailureRow{"PI0003E", {{SerialCall::Close, EIO, 0}}, 1, 1, 0,
                   {"モデムの終了処理ができなかったよ(PI-0003-E)。\n"}, {"ATZ\r", kDial, "ATH0Z\r"}, true},
        FailureRow{"AllThreeHangUpMessages",
                   {{SerialCall::Write, EIO, 2}, {SerialCall::Write, EIO, 3}, {SerialCall::Close, EIO, 0}}, 1, 1, 0,
                   {"回線切断ができなかったよ(PC-0001-E)。\n", "回線切断ができなかったよ(PI-0002-E)。\n",
                    "モデムの終了処理ができなかったよ(PI-0003-E)。\n"},
                   {"ATZ\r", kDial}, true}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.what); });

} // namespace
