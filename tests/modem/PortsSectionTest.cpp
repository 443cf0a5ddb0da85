// The [Ports] section lives in the settings file beside the sections that
// the settings record reads and writes; saving the record leaves it alone,
// and the dialer finds the modem through it after a load.
#include "DialerFixture.h"

#include "PortMap.h"
#include "SjisLiteral.h"

#include <cstring>
#include <fstream>

namespace {

using PortsSectionTest = DialerFixture;

TEST_F(PortsSectionTest, SurvivesASaveAndMapsThePortOfTheLoadedSettings)
{
    {
        std::ofstream ini(m_modem.IniPath(), std::ios::binary);
        ini << S("[モデム情報]\r\n初期化コマンド=ATZ\r\nポート=COM2\r\n回線タイプ=PULSE\r\n"
                 "[Ports]\r\nCOM2=")
            << m_modem.LinkPath()
            << S("\r\n[送信情報]\r\nNTT DOCOMO終了コード=##\r\nTOKYO TELE-MESSAGE終了コード=#\r\n"
                 "NTT DOCOMO WAIT=02\r\nTOKYO TELE-MESSAGE WAIT=02\r\n"
                 "[登録情報]\r\n登録数=01\r\n最終コール番号=01\r\n登録名称01=やまだ\r\n"
                 "登録番号01=0000000001\r\n会社名01=NTT DOCOMO\r\n");
    }
    CSettings loaded;
    std::strcpy(loaded.m_szIniPath, m_modem.IniPath().c_str());
    ASSERT_EQ(loaded.Load(), 1);
    ASSERT_EQ(loaded.Save(), 1);
    loaded.SaveWindowPos(10, 20);

    CSettings reloaded;
    std::strcpy(reloaded.m_szIniPath, m_modem.IniPath().c_str());
    ASSERT_EQ(reloaded.Load(), 1);
    CModemDialer dialer;
    dialer.m_pSettings = &reloaded;
    EXPECT_EQ(dialer.InitModem(), 1);
    EXPECT_EQ(dialer.DialPager("12##"), 1);
    EXPECT_EQ(dialer.HangUpModem(), 1);
    ExpectMessages({});
    std::vector<std::string> lines = m_modem.WaitForLines(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"ATZ\r", "ATDP0000000001,,T12##\r", "ATH0Z\r"}));
}

} // namespace
