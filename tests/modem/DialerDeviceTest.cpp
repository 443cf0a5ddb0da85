// The dialer on real devices that fail: a missing device, a regular file, a
// port held by another process, and a modem that vanishes between the
// initialisation and the dial.
#include "DialerFixture.h"

#include "Comm.h"
#include "Profile.h"
#include "SjisLiteral.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char kBadIdText[] =
    "モデムの初期化ができなかったよ(PI-0004-E)。\n「デバイス識別子が無効か、サポートされていません。」\n";
constexpr const char kAlreadyOpenText[] =
    "モデムの初期化ができなかったよ(PI-0004-E)。\n「デバイスはすでにオープンされています。」\n";

using DialerDeviceTest = DialerFixture;

TEST_F(DialerDeviceTest, MissingDeviceIsABadIdAndTheHangUpDoesNothing)
{
    std::string missing = m_modem.Folder() + "/ttyUSB9";
    ASSERT_TRUE(WritePrivateProfileString("Ports", "COM2", missing.c_str(), m_modem.IniPath().c_str()));
    SetModem("ATZ", "COM2", "TONE");
    EXPECT_EQ(m_dialer.InitModem(), 0);
    EXPECT_EQ(m_dialer.m_idComm, IE_BADID);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({S(kBadIdText)});
    ExpectModemReceivedOnly({});
}

TEST_F(DialerDeviceTest, RegularFileIsABadIdAndIsNotWritten)
{
    std::string file = m_modem.Folder() + "/not-a-port";
    std::ofstream(file, std::ios::binary) << "untouched";
    ASSERT_TRUE(WritePrivateProfileString("Ports", "COM3", file.c_str(), m_modem.IniPath().c_str()));
    SetModem("ATZ", "COM3", "TONE");
    EXPECT_EQ(m_dialer.InitModem(), 0);
    EXPECT_EQ(m_dialer.m_idComm, IE_BADID);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({S(kBadIdText)});
    std::ifstream in(file, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    EXPECT_EQ(contents.str(), "untouched");
}

// Another process holds the port, by a lock or in its exclusive mode: the
// open fails as already open, whichever way it is held.
struct HeldPortRow {
    const char* name;
    HoldBy how;
    bool needsRoot;
};

class DialerHeldPortTest : public DialerFixture, public testing::WithParamInterface<HeldPortRow> {};

TEST_P(DialerHeldPortTest, PortHeldByAnotherProcessIsAlreadyOpen)
{
    if (GetParam().needsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root can open a terminal in another program's exclusive mode";
    {
        PortHolder holder(m_modem.LinkPath(), GetParam().how);
        ASSERT_TRUE(holder.Holding());
        EXPECT_EQ(m_dialer.InitModem(), 0);
        EXPECT_EQ(m_dialer.m_idComm, IE_OPEN);
        EXPECT_EQ(m_dialer.HangUpModem(), 1);
    }
    ExpectMessages({S(kAlreadyOpenText)});
    ExpectModemReceivedOnly({});
}

INSTANTIATE_TEST_SUITE_P(Holders, DialerHeldPortTest,
                         testing::Values(HeldPortRow{"Lock", HoldBy::Lock, false},
                                         HeldPortRow{"ExclusiveMode", HoldBy::ExclusiveMode, true}),
                         [](const testing::TestParamInfo<HeldPortRow>& info) { return std::string(info.param.name); });

TEST_F(DialerDeviceTest, ModemVanishingBeforeTheDialFailsTheDialAndTheHangUpClosesThePort)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    ASSERT_EQ(m_modem.WaitForLines(1), std::vector<std::string>{"ATZ\r"});
    ASSERT_EQ(m_modem.Stop(), 0);

    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_dialer.DialPager("03*21234*25678##"), 0);
    ExpectMessages({S("モデムから送信ができなかったよ(PD-0001-E)。\n")});
    m_boxes.Clear();
    EXPECT_EQ(m_dialer.HangUpModem(), 0);
    ExpectMessages({S("回線切断ができなかったよ(PC-0001-E)。\n"), S("回線切断ができなかったよ(PI-0002-E)。\n")});
    // Nothing waits for a device that is gone: the writes fail at once and
    // the drains are bounded.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(m_dialer.IsCommOpen());
    EXPECT_EQ(GetCommError(m_dialer.m_idComm, nullptr), CE_MODE);
}

} // namespace
