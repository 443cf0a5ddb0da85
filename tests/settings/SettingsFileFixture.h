// Test support for the settings file tests: the sample file in parts, a
// settings record pointed at a temporary file, and message checks.
#pragma once

#include "Settings.h"

#include "MessageBoxRecorder.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline const std::string kModemSection =
    "[モデム情報]\n初期化コマンド=ATZ\nポート=COM2\n回線タイプ=TONE\n";
inline const std::string kSendSection =
    "[送信情報]\nNTT DOCOMO終了コード=##\nTOKYO TELE-MESSAGE終了コード=#\n"
    "NTT DOCOMO WAIT=03\nTOKYO TELE-MESSAGE WAIT=02\n";
inline const std::string kPhoneBookSection =
    "[登録情報]\n登録数=02\n最終コール番号=01\n"
    "登録名称01=やまだ\n登録番号01=0000000001\n会社名01=NTT DOCOMO\n"
    "登録名称02=すずき\n登録番号02=0000000002\n会社名02=TOKYO TELE-MESSAGE\n";
inline const std::string kPositionSection = "[位置]\nX=120\nY=80\n";
// The sample file that the system accepts, in the order Save writes it.
inline const std::string kSampleFile = kModemSection + kSendSection + kPhoneBookSection + kPositionSection;

// The three keys of entry n, in UTF-8.
inline std::string EntryLines(int n, const std::string& name, const std::string& number, const std::string& carrier)
{
    char nn[16];
    std::snprintf(nn, sizeof nn, "%02d", n);
    return "登録名称" + std::string(nn) + "=" + name + "\n登録番号" + nn + "=" + number + "\n会社名" + nn + "="
         + carrier + "\n";
}

// A settings record that uses a temporary settings file.
struct SettingsOnFile {
    explicit SettingsOnFile(const TempSettingsFile& file)
        : settings(std::make_unique<CSettings>())
    {
        file.PointAt(settings->m_szIniPath);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (PHONEENTRY* e = settings->GetFirstEntry(); e != nullptr; e = e->lpNext)
            names.push_back(e->szName);
        return names;
    }

    std::unique_ptr<CSettings> settings;
};

// The recorded texts in UTF-8, each checked for the system's caption and
// the stop icon.
inline std::vector<std::string> StopMessages(const MessageBoxRecorder& boxes)
{
    std::vector<std::string> texts;
    for (const RecordedMessage& message : boxes.Messages()) {
        EXPECT_EQ(message.caption, S("へんっ"));
        EXPECT_EQ(message.type, MB_OK | MB_ICONHAND);
        texts.push_back(U(message.text));
    }
    return texts;
}
