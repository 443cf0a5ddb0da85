// The gateway's line on its own, without the queue or SNPP: a page handed
// to the serial line reaches the virtual modem as the window would dial it,
// to the number the page carries, and a stop keeps the line from dialling.
#include "ScaledSendClock.h"
#include "SerialLine.h"
#include "SettingsWatch.h"

#include "PtyModem.h"
#include "SettingsSections.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

// The line's periods at a hundredth: 0.35 s for a whole send.
constexpr double kScale = 0.01;

class SerialLineTest : public testing::Test {
protected:
    static PtyModem::Options QuietModem()
    {
        PtyModem::Options options;
        options.quiet = true;
        return options;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_modem.Started());
        // The modem's file maps COM1; the line's sections go after it. The
        // book does not hold the page's recipient.
        std::ofstream ini(m_modem.IniPath(), std::ios::binary | std::ios::app);
        ini << SjisFile("[モデム情報]\n初期化コマンド=ATZ\nポート=COM1\n回線タイプ=TONE\n" + kSendSection
                        + "[登録情報]\n登録数=01\n最終コール番号=01\n"
                        + EntryLines(1, "やまだ たろう", "0201234567", "NTT DOCOMO"));
    }

    static PageJob Job(const std::string& number, int carrier, const std::string& message)
    {
        PageJob job;
        job.id = 1;
        job.name = S("すずき はなこ");
        job.number = number;
        job.carrier = carrier;
        job.message = message;
        return job;
    }

    PtyModem m_modem{FAKEMODEM_PATH, QuietModem()};
    SettingsWatch m_settings{m_modem.IniPath()};
    SerialLine m_line{m_settings, std::make_unique<ScaledSendClock>(kScale)};
};

TEST_F(SerialLineTest, SendsThePageToTheNumberItCarries)
{
    // The codes of the window's end-to-end tests for the same end codes
    // (## and #) and waits (3 and 2).
    const PageOutcome docomo = m_line.Send(Job("0301234567", CARRIER_DOCOMO, "03-1234-5678"));
    EXPECT_EQ(docomo.result, SendResult::Sent) << docomo.reason;
    const PageOutcome tokyo = m_line.Send(Job("0207654321", CARRIER_TOKYO, "ok 5"));
    EXPECT_EQ(tokyo.result, SendResult::Sent) << tokyo.reason;
    EXPECT_EQ(m_modem.WaitForLines(6), (std::vector<std::string>{"ATZ\r", "ATDT0301234567,,,03*21234*25678##\r",
                                                                 "ATH0Z\r", "ATZ\r", "ATDT0207654321,,*2*230368890#\r",
                                                                 "ATH0Z\r"}));
}

TEST_F(SerialLineTest, AStopBeforeTheSendDialsNothing)
{
    m_line.Stop();
    const PageOutcome outcome = m_line.Send(Job("0301234567", CARRIER_DOCOMO, "123"));
    EXPECT_EQ(outcome.result, SendResult::Stopped);
    EXPECT_TRUE(m_modem.WaitForLines(1, std::chrono::milliseconds(200)).empty());
}

TEST_F(SerialLineTest, AMessageTheCarrierCannotTakeIsRejectedWithTheEncodersWords)
{
    const PageOutcome outcome = m_line.Send(Job("0301234567", CARRIER_DOCOMO, S("漢字")));
    EXPECT_EQ(outcome.result, SendResult::Rejected);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_TRUE(m_modem.WaitForLines(1, std::chrono::milliseconds(200)).empty());
}

} // namespace
