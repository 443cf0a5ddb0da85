// Test support: the pieces of a settings file that the settings and the
// dialog tests build their files from, in UTF-8 with one "\n" a line.
#pragma once

#include <cstdio>
#include <string>

inline const std::string kModemSection = "[モデム情報]\n初期化コマンド=ATZ\nポート=COM2\n回線タイプ=TONE\n";
inline const std::string kSendSection =
    "[送信情報]\nNTT DOCOMO終了コード=##\nTOKYO TELE-MESSAGE終了コード=#\n"
    "NTT DOCOMO WAIT=03\nTOKYO TELE-MESSAGE WAIT=02\n";
inline const std::string kPositionSection = "[位置]\nX=120\nY=80\n";

// The three keys of entry n.
inline std::string EntryLines(int n, const std::string& name, const std::string& number, const std::string& carrier)
{
    char nn[16];
    std::snprintf(nn, sizeof nn, "%02d", n);
    return "登録名称" + std::string(nn) + "=" + name + "\n登録番号" + nn + "=" + number + "\n会社名" + nn + "="
         + carrier + "\n";
}
