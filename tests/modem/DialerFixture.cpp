/*
 * Gives a dialer test a known starting state on a virtual modem and checks afterwards what the
 * user was shown and what the modem got. SetUp fills one settings record and points the dialer at
 * it, so a test adjusts that same record before it calls the dialer. ExpectModemReceivedOnly opens
 * COM1 itself and therefore has to run once the dialer no longer holds the port.
 */
#include "DialerFixture.h"

#include "Comm.h"
#include "SjisLiteral.h"

#include <cstring>

namespace {

// The part of a message box's style that names its buttons.
constexpr UINT kButtonsMask = 0x000F;

} // namespace

DialerFixture::DialerFixture(PtyModem::Options options)
    : m_modem(FAKEMODEM_PATH, options)
{
}

PtyModem::Options DialerFixture::QuietModem()
{
    PtyModem::Options options;
    options.quiet = true;
    return options;
}

void DialerFixture::SetUp()
{
    ASSERT_TRUE(m_modem.Started());
    // Strictly less leaves room for the terminating NUL, since strcpy checks no size.
    ASSERT_LT(m_modem.IniPath().size(), sizeof(m_settings.m_szIniPath));
    std::strcpy(m_settings.m_szIniPath, m_modem.IniPath().c_str());
    SetModem("ATZ", "COM1", "TONE");
    SetRecipient("0301234567", CARRIER_DOCOMO);
    SetWaits(3, 3);
    m_dialer.m_pSettings = &m_settings;
}

void DialerFixture::SetModem(const std::string& init, const std::string& port, const std::string& lineType)
{
    MODEMINFO* info = m_settings.GetModemInfo();
    // string::copy writes no terminator: the zeros set here end each text, and the size minus one
    // keeps the last byte zero for a text that is cut.
    std::memset(info, 0, sizeof(*info));
    init.copy(info->szInitCommand, sizeof(info->szInitCommand) - 1);
    port.copy(info->szPort, sizeof(info->szPort) - 1);
    lineType.copy(info->szLineType, sizeof(info->szLineType) - 1);
}

void DialerFixture::SetRecipient(const std::string& number, std::int16_t carrier)
{
    m_settings.FreeEntries();
    PHONEENTRY* entry = m_settings.NewEntry();
    ASSERT_NE(entry, nullptr);
    entry->nCarrier = carrier;
    number.copy(entry->szNumber, sizeof(entry->szNumber) - 1);
    m_settings.SetCurrentIndex(0);
}

void DialerFixture::SetWaits(std::int16_t docomoWait, std::int16_t tokyoWait)
{
    m_settings.GetSendInfo()->nDocomoWait = docomoWait;
    m_settings.GetSendInfo()->nTokyoWait = tokyoWait;
}

void DialerFixture::ExpectMessages(const std::vector<std::string>& texts) const
{
    std::vector<std::string> shown;
    for (const RecordedMessage& message : m_boxes.Messages()) {
        shown.push_back(U(message.text));
        EXPECT_EQ(message.caption, S("へんっ"));
        EXPECT_EQ(message.Icon(), MB_ICONHAND);
        // MB_OK is 0, so the icon's bits have to be masked off before comparing.
        EXPECT_EQ(message.type & kButtonsMask, MB_OK);
    }
    std::vector<std::string> expected;
    for (const std::string& text : texts)
        expected.push_back(U(text));
    EXPECT_EQ(shown, expected);
}

void DialerFixture::ExpectModemReceivedOnly(const std::vector<std::string>& lines, const std::string& pending)
{
    std::int16_t id = OpenComm("COM1", 4096, 4096, m_modem.IniPath().c_str());
    ASSERT_GE(id, 0) << "the port was left held";
    const char last[] = "ATI3\r";
    EXPECT_EQ(WriteComm(id, last, 5), 5);
    std::vector<std::string> expected = lines;
    // This line arrives after anything written before it, so a stray line would take its place and
    // fail the comparison. With pending "ATH0Z" the modem gets "ATH0ZATI3\r" as one line.
    expected.push_back(pending + last);
    std::vector<std::string> received = m_modem.WaitForLines(expected.size());
    // Lines after the last one could only be the modem's answers coming
    // back from a closed terminal; they are no concern here.
    if (received.size() > expected.size())
        received.resize(expected.size());
    EXPECT_EQ(received, expected);
    EXPECT_EQ(CloseComm(id), 0);
}
