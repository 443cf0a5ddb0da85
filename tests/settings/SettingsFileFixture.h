// Test support for the settings file tests: the sample file in parts, a
// settings record pointed at a temporary file, and message checks.
#pragma once

#include "Settings.h"

#include "MessageBoxRecorder.h"
#include "SettingsSections.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline const std::string kPhoneBookSection =
    "[登録情報]\n登録数=02\n最終コール番号=01\n"
    "登録名称01=やまだ\n登録番号01=0000000001\n会社名01=NTT DOCOMO\n"
    "登録名称02=すずき\n登録番号02=0000000002\n会社名02=TOKYO TELE-MESSAGE\n";
// The sample file that the system accepts, in the order Save writes it.
inline const std::string kSampleFile = kModemSection + kSendSection + kPhoneBookSection + kPositionSection;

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
