/*
 * Runs the real send window against a virtual modem, so that a test can type, click and check what
 * reached the line. SetUp writes default settings that map COM1 to the modem's pseudo-terminal; a
 * test that needs others calls WriteSettings before OpenWindow, which hands the file to the
 * window. OpenWindow must come before the helpers that type, click or look at controls, since they
 * reach through the window or its driver. StartRow stores how many lines the modem has so far, and
 * ModemLines skips that many.
 */
#include "SendWindowFixture.h"

#include "Comm.h"
#include "host/MessageLoop.h"
#include "Profile.h"
#include "SjisLiteral.h"
#include "TestApplication.h"
#include "timers/TimerService.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

PtyModem::Options QuietModem()
{
    // A modem that does not answer: an answer arriving while the port is
    // closed would come back as a line of its own and make the lists of
    // received lines depend on timing.
    PtyModem::Options options;
    options.quiet = true;
    return options;
}

} // namespace

SendWindowTest::SendWindowTest() : m_modem(FAKEMODEM_PATH, QuietModem())
{
}

void SendWindowTest::SetUp()
{
    TestApplication();
    ClearQuitMessage();
    ASSERT_TRUE(m_modem.Started());
    WriteSettings(SettingsText{});
}

void SendWindowTest::TearDown()
{
    // The driver was built on a reference to the window, so it goes first; pending objects are
    // deleted once the window is gone.
    m_driver.reset();
    m_window.reset();
    DeletePendingObjects();
    ClearQuitMessage();
}

void SendWindowTest::WriteSettings(const SettingsText& settings) const
{
    std::ofstream out(m_modem.IniPath(), std::ios::binary | std::ios::trunc);
    out << S(settings.Text()) << "[Ports]\r\nCOM1=" << m_modem.LinkPath() << "\r\n";
    out.close();
    ASSERT_TRUE(out.good());
    // The stream above bypasses the profile functions, so their cache is dropped to make the next
    // read see the new bytes.
    FlushProfileCache();
}

std::string SendWindowTest::FileBytes() const
{
    std::ifstream in(m_modem.IniPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SendWindowTest::OpenWindow()
{
    m_window = std::make_unique<CSendDlg>(m_modem.IniPath().c_str());
    m_driver = std::make_unique<DialogDriver>(*m_window);
    ASSERT_TRUE(m_window->HasWindow());
    ASSERT_TRUE(m_driver->Activate());
}

void SendWindowTest::TypeMessage(const std::string& utf8)
{
    ASSERT_EQ(m_driver->FocusedId(), CSendDlg::IDC_MESSAGE);
    m_driver->Type(QString::fromStdString(utf8));
}

void SendWindowTest::StartSend(const std::string& utf8)
{
    TypeMessage(utf8);
    ASSERT_TRUE(IsEnabled(IDOK));
    m_driver->Click(IDOK);
}

bool SendWindowTest::IsTimerSet(UINT nIDEvent) const
{
    return TimerService::IsTimerSet(static_cast<const CWnd*>(m_window.get()), nIDEvent);
}

bool SendWindowTest::IsEnabled(int nID) const
{
    CWnd* control = m_window->GetDlgItem(nID);
    return control != nullptr && control->IsWindowEnabled();
}

void SendWindowTest::ExpectIdle()
{
    EXPECT_EQ(m_window->m_bSending, 0);
    EXPECT_EQ(TextOf(IDOK), "おくる(&O)");
    for (int id : kLockedWhileSending)
        EXPECT_TRUE(IsEnabled(id)) << "control " << id;
    for (UINT timer : {CSendDlg::IDT_INITWAIT, CSendDlg::IDT_DIALDELAY, CSendDlg::IDT_HANGUP})
        EXPECT_FALSE(IsTimerSet(timer)) << "timer " << timer;
    EXPECT_FALSE(m_window->IsCommOpen());
}

void SendWindowTest::ExpectSending()
{
    EXPECT_EQ(m_window->m_bSending, 1);
    EXPECT_EQ(TextOf(IDOK), "やめる(&O)");
    EXPECT_TRUE(IsEnabled(IDOK));
    for (int id : kLockedWhileSending)
        EXPECT_FALSE(IsEnabled(id)) << "control " << id;
}

void SendWindowTest::StartRow()
{
    m_boxes.Clear();
    // Zero asks for no further line, so this counts what has already arrived.
    m_nLinesBefore = m_modem.WaitForLines(0).size();
}

std::vector<std::string> SendWindowTest::ModemLines(std::size_t count) const
{
    std::vector<std::string> lines = m_modem.WaitForLines(m_nLinesBefore + count);
    // With 3 lines before the row and a count of 2, the wait is for 5 lines and the first 3 are
    // dropped. The minimum keeps the erase in range if fewer lines come back than were counted.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_nLinesBefore, lines.size())));
    return lines;
}

void SendWindowTest::ExpectModemReceivedOnly(const std::vector<std::string>& lines)
{
    const std::int16_t id = OpenComm("COM1", 4096, 4096, m_modem.IniPath().c_str());
    ASSERT_GE(id, 0) << "the port was left held";
    // Marks the end: a stray line sent earlier would stand before it in the comparison. The 5
    // below is its length without the terminating zero.
    const char last[] = "ATI3\r";
    EXPECT_EQ(WriteComm(id, last, 5), 5);
    std::vector<std::string> expected = lines;
    expected.push_back(last);
    EXPECT_EQ(ModemLines(expected.size()), expected);
    EXPECT_EQ(CloseComm(id), 0);
}

std::vector<std::string> SendWindowTest::Messages() const
{
    return m_boxes.Utf8Texts();
}
