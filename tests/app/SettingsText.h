// Test support for the send window: the text of a settings file built from
// a few fields. PlainIni reads such a file back.
#pragma once

#include "Settings.h"

#include <optional>
#include <string>
#include <vector>

struct Recipient {
    std::string name;   // UTF-8
    std::string number;
    std::int16_t carrier;
};

// A settings file the program accepts, in UTF-8 with CRLF line ends; S()
// of Text() gives the bytes of the file.
struct SettingsText {
    std::string init = "ATZ";
    std::string port = "COM1";
    std::string lineType = "TONE";
    std::string docomoEndCode = "##";
    std::string tokyoEndCode = "#";
    int docomoWait = 3;
    int tokyoWait = 2;
    std::vector<Recipient> book = {{"やまだ", "0301234567", CARRIER_DOCOMO},
                                   {"すずき", "0309876543", CARRIER_TOKYO}};
    // "最終コール番号": the current entry's position plus 1; 0 for none.
    int lastCalled = 1;
    // "位置", when the file holds one.
    std::optional<std::pair<int, int>> position;
    // Lines of the file's own, added after everything else (comments,
    // sections the program does not know).
    std::string tail;

    std::string Text() const;
};
