/*
 * Builds the text of a settings file from the fields, ending each line it makes with CRLF; the
 * position is added only when one is set, and the tail comes last. Entries are numbered from 1, so
 * book[0] gives the keys that end in 01.
 */
#include "SettingsText.h"

#include <cstdio>

namespace {

// The width is a minimum: 3 gives "03", while 250 and -45 keep all their characters.
std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

std::string SettingsText::Text() const
{
    std::string text = "[モデム情報]\r\n初期化コマンド=" + init + "\r\nポート=" + port + "\r\n回線タイプ=" + lineType
                       + "\r\n[送信情報]\r\nNTT DOCOMO終了コード=" + docomoEndCode
                       + "\r\nTOKYO TELE-MESSAGE終了コード=" + tokyoEndCode + "\r\nNTT DOCOMO WAIT="
                       + TwoDigits(docomoWait) + "\r\nTOKYO TELE-MESSAGE WAIT=" + TwoDigits(tokyoWait)
                       + "\r\n[登録情報]\r\n登録数=" + TwoDigits(static_cast<int>(book.size()))
                       + "\r\n最終コール番号=" + TwoDigits(lastCalled) + "\r\n";
    for (std::size_t i = 0; i < book.size(); ++i) {
        const std::string nn = TwoDigits(static_cast<int>(i + 1));
        text += "登録名称" + nn + "=" + book[i].name + "\r\n登録番号" + nn + "=" + book[i].number + "\r\n会社名" + nn
                + "=" + (book[i].carrier == CARRIER_TOKYO ? "TOKYO TELE-MESSAGE" : "NTT DOCOMO") + "\r\n";
    }
    if (position)
        text += "[位置]\r\nX=" + std::to_string(position->first) + "\r\nY=" + std::to_string(position->second) + "\r\n";
    return text + tail;
}
