// The constant tables of the pager code: each carrier's 10 x 10 code table,
// its symbol codes of the numeric part, its mode prefix and its unit limit,
// and the small-kana table that both carriers share.
#pragma once

#include <cstddef>

inline constexpr int CODE_TABLE_ROWS = 10;
inline constexpr int CODE_TABLE_COLS = 10;

// A cell that holds no character. Zero ends every text, so it never matches
// a byte that is being encoded.
inline constexpr unsigned char CODE_CELL_EMPTY = 0x00;

// A character of the numeric part that is written as a symbol code.
struct SYMBOLCODE {
    unsigned char chSymbol;
    const char* lpszCode;
};

// A small kana and the large kana (or the hyphen) that replaces it.
struct SMALLKANA {
    unsigned char chSmall;
    unsigned char chLarge;
};

// Everything that differs between the two carriers' encoders.
struct PAGERCODING {
    const unsigned char (*abyTable)[CODE_TABLE_COLS]; // CODE_TABLE_ROWS rows
    const SYMBOLCODE* lpSymbols;
    std::size_t nSymbols;
    const char* lpszPrefix; // ahead of the first table character; empty for none
    std::size_t nPrefixUnits;
    std::size_t nUnitLimit;
};

extern const PAGERCODING g_docomoCoding;
extern const PAGERCODING g_tokyoCoding;

extern const SMALLKANA g_smallKana[];
extern const std::size_t g_nSmallKana;
