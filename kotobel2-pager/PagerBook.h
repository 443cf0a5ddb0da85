// The pagers that the virtual pager plays: the number each one answers,
// its name and its carrier's coding with the end code. They come from the
// pager's own settings file or from a KOTOBEL2.INI phone book, whose every
// entry becomes a pager.
//
// The pager's own file is a Shift-JIS INI file like KOTOBEL2.INI:
//
//   [Pagers]
//   Count=2
//   [Pager 1]
//   Name=たなか              (Shift-JIS; the name shown with each page)
//   Number=0312345678       (what a call dials before its pauses)
//   Carrier=NTT DOCOMO      (or TOKYO TELE-MESSAGE; DOCOMO and TOKYO too)
//   EndCode=##              (optional: the carrier's default end code)
//   [Pager 2]
//   ...
#pragma once

#include "PagerDecoder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Pager {
    std::string name;   // Shift-JIS
    std::string number; // dial characters only: 0-9, *, #, A-D
    PagerCoding coding = PagerCoding::Docomo;
    std::string endCode;
};

// The most pagers one file may give, so that a count in a damaged file
// cannot make the pager read for ever.
inline constexpr std::size_t kMaxPagers = 1000;

class PagerBook {
public:
    // Adds a pager; false with the reason when its number is empty or is
    // that of a pager already there (a call could not tell the two apart).
    bool Add(Pager pager, std::string& error);

    // The pager whose number is number (dial characters only).
    const Pager* Find(std::string_view number) const;
    // The pager whose number begins dial, the longest such one: a dial
    // without pauses still names its pager.
    const Pager* FindPrefixOf(std::string_view dial) const;

    const std::vector<Pager>& Pagers() const { return m_pagers; }
    bool Empty() const { return m_pagers.empty(); }

private:
    std::vector<Pager> m_pagers;
};

// The dial characters of a number as a modem dials it: digits, "*", "#"
// and A to D (upper case); blanks, dashes, brackets and dial modifiers are
// dropped.
std::string DialCharacters(std::string_view number);

// Reads the pager's own settings file; false with the reason (UTF-8).
bool LoadPagerFile(const std::string& path, PagerBook& book, std::string& error);

// Makes a pager of every entry of the KOTOBEL2.INI phone book at path,
// with the end codes of its send information; false with the reason.
bool LoadPhoneBook(const std::string& path, PagerBook& book, std::string& error);

// The carrier that a settings value names (NTT DOCOMO, TOKYO TELE-MESSAGE,
// DOCOMO, TOKYO, any case); false when none.
bool ParseCarrier(std::string_view value, PagerCoding& coding);
const char* CarrierName(PagerCoding coding);
