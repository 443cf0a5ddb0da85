// The settings file of the gateway's benchmarks, in UTF-8: a phone book of
// 99 entries (PAGER01 to PAGER99, Tokyo Telemessage), as a site's would be.
#pragma once

#include <cstdio>
#include <string>

inline std::string BenchSettingsUtf8()
{
    std::string text = "[モデム情報]\n初期化コマンド=ATZ\nポート=COM1\n回線タイプ=TONE\n"
                       "[送信情報]\nNTT DOCOMO終了コード=##\nNTT DOCOMO WAIT=03\nTOKYO TELE-MESSAGE終了コード=#\n"
                       "TOKYO TELE-MESSAGE WAIT=02\n[登録情報]\n登録数=99\n最終コール番号=01\n";
    for (int i = 1; i <= 99; ++i) {
        char n[3];
        std::snprintf(n, sizeof n, "%02d", i);
        text += std::string("登録名称") + n + "=PAGER" + n + "\n登録番号" + n + "=03012345" + n + "\n会社名" + n
              + "=TOKYO TELE-MESSAGE\n";
    }
    return text;
}
