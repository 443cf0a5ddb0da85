#include "PagerDecoder.h"

#include "CodeTables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

// A code is the numeric part (digits, and symbol codes that begin with
// "*"), then for a text with a table part the mode prefix and the table
// part (pairs of digits, the first of them naming a character that is
// neither a digit nor a symbol), then the end code. The numeric part reads
// only one way, and the table part holds digits only, so every reading
// reads the digits up to the same place: the end of the longest numeric
// part, which is where decoding stops. The readings differ only in where
// their table part starts, and it starts after the last symbol code.

namespace {

constexpr std::size_t NO_TEXT = static_cast<std::size_t>(-1);

const PAGERCODING& CodingOf(PagerCoding coding)
{
    return coding == PagerCoding::Docomo ? g_docomoCoding : g_tokyoCoding;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsKana(unsigned char ch)
{
    return ch >= 0xA1 && ch <= 0xDF;
}

// The characters of a table by pair: the cell's character when the encoder
// writes that character with this cell's code (the first cell that holds
// it), otherwise CODE_CELL_EMPTY.
using PairTable = std::array<unsigned char, CODE_TABLE_ROWS * CODE_TABLE_COLS>;

PairTable MakePairTable(const PAGERCODING& coding)
{
    PairTable pairs{};
    for (int cell = 0; cell < CODE_TABLE_ROWS * CODE_TABLE_COLS; ++cell) {
        const unsigned char ch = coding.abyTable[cell / CODE_TABLE_COLS][cell % CODE_TABLE_COLS];
        const bool bFirst = std::find(pairs.begin(), pairs.begin() + cell, ch) == pairs.begin() + cell;
        pairs[cell] = bFirst ? ch : CODE_CELL_EMPTY;
    }
    return pairs;
}

const PairTable& PairsOf(const PAGERCODING& coding)
{
    static const PairTable docomo = MakePairTable(g_docomoCoding);
    static const PairTable tokyo = MakePairTable(g_tokyoCoding);
    return &coding == &g_docomoCoding ? docomo : tokyo;
}

// The character that the two digits at p name, or CODE_CELL_EMPTY.
unsigned char PairCharacter(const PAGERCODING& coding, const char* p)
{
    if (!IsDigit(p[0]) || !IsDigit(p[1]))
        return CODE_CELL_EMPTY;
    return PairsOf(coding)[(p[0] - '0') * CODE_TABLE_COLS + (p[1] - '0')];
}

const SYMBOLCODE* SymbolAt(const PAGERCODING& coding, std::string_view rest)
{
    for (std::size_t i = 0; i < coding.nSymbols; ++i) {
        if (rest.starts_with(coding.lpSymbols[i].lpszCode))
            return &coding.lpSymbols[i];
    }
    return nullptr;
}

bool IsSymbol(const PAGERCODING& coding, unsigned char ch)
{
    for (std::size_t i = 0; i < coding.nSymbols; ++i) {
        if (coding.lpSymbols[i].chSymbol == ch)
            return true;
    }
    return false;
}

// The numeric part read from the start of the digits: as far as it goes.
struct NumericPart {
    std::size_t end = 0;        // where it stops
    std::size_t lastSymbol = 0; // the end of its last symbol code; 0 for none
    std::size_t units = 0;      // the units of the reading without table part
    std::string text;           // that reading
    // The length of text for the digits up to each place; NO_TEXT inside
    // a symbol code.
    std::vector<std::size_t> textAt;
};

NumericPart ReadNumericPart(const PAGERCODING& coding, std::string_view digits)
{
    NumericPart part;
    part.textAt.assign(digits.size() + 1, NO_TEXT);
    std::size_t i = 0;
    while (true) {
        part.textAt[i] = part.text.size();
        if (i == digits.size())
            break;
        if (IsDigit(digits[i])) {
            part.text += digits[i];
            ++i;
        } else if (const SYMBOLCODE* pSymbol = SymbolAt(coding, digits.substr(i))) {
            part.text += static_cast<char>(pSymbol->chSymbol);
            i += std::strlen(pSymbol->lpszCode);
            part.lastSymbol = i;
        } else {
            break;
        }
        ++part.units;
    }
    part.end = i;
    return part;
}

// A reading with a table part: the numeric part up to numericEnd, then
// (after the prefix) the table part from tableStart to the end.
struct TablePart {
    std::size_t numericEnd;
    std::size_t tableStart;
};

// Every table part that the digits up to end (the end of the numeric
// part) can have, by where it starts.
std::vector<TablePart> FindTableParts(const PAGERCODING& coding, std::string_view digits, const NumericPart& numeric)
{
    const std::size_t end = numeric.end;
    const std::size_t from = numeric.lastSymbol;
    // valid[i]: the digits from i to the end are whole pairs that name
    // characters; only places from the last symbol code on can start one.
    std::vector<bool> valid(end - from + 1, false);
    valid[end - from] = true;
    for (std::size_t i = end - from; i-- > 0;) {
        const std::size_t at = from + i;
        valid[i] = at + 2 <= end && PairCharacter(coding, digits.data() + at) != CODE_CELL_EMPTY && valid[i + 2];
    }
    const std::string_view prefix = coding.lpszPrefix;
    std::vector<TablePart> parts;
    for (std::size_t k = 0; k + prefix.size() < end; ++k) {
        const std::size_t start = k + prefix.size();
        if (numeric.textAt[k] == NO_TEXT || start < from || !valid[start - from])
            continue;
        if (digits.substr(k, prefix.size()) != prefix)
            continue;
        // The encoder starts the table part only at a character that the
        // numeric part cannot hold.
        const unsigned char first = PairCharacter(coding, digits.data() + start);
        if (IsDigit(static_cast<char>(first)) || IsSymbol(coding, first))
            continue;
        parts.push_back({k, start});
    }
    return parts;
}

std::string ReadingOf(const PAGERCODING& coding, std::string_view digits, const NumericPart& numeric,
                      const TablePart& part)
{
    std::string text = numeric.text.substr(0, numeric.textAt[part.numericEnd]);
    for (std::size_t i = part.tableStart; i < numeric.end; i += 2)
        text += static_cast<char>(PairCharacter(coding, digits.data() + i));
    return text;
}

// The index into parts of the preferred reading; parts.size() for the
// reading without table part.
std::size_t PreferredPart(const PAGERCODING& coding, std::string_view digits, const NumericPart& numeric,
                          const std::vector<TablePart>& parts)
{
    const bool bNumber = coding.lpszPrefix[0] == '\0' && numeric.lastSymbol > 0;
    if (!bNumber)
        return 0;
    // hasKana[i]: a pair from place i on, in steps of two, names a kana.
    const std::size_t from = numeric.lastSymbol;
    std::vector<bool> hasKana(numeric.end - from + 2, false);
    for (std::size_t i = numeric.end - from; i-- > 0;) {
        const std::size_t at = from + i;
        hasKana[i] = (at + 2 <= numeric.end && IsKana(PairCharacter(coding, digits.data() + at))) || hasKana[i + 2];
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (hasKana[parts[i].tableStart - from])
            return i;
    }
    return parts.size();
}

void AddReadings(const PAGERCODING& coding, std::string_view digits, const NumericPart& numeric,
                 PagerDecoding& decoding)
{
    const std::vector<TablePart> parts = FindTableParts(coding, digits, numeric);
    const std::string_view prefix = coding.lpszPrefix;
    const std::size_t last = numeric.lastSymbol;
    decoding.strayPrefix = !prefix.empty() && parts.empty() && last >= prefix.size() && last < numeric.end
                           && digits.substr(last - prefix.size(), prefix.size()) == prefix;
    const std::size_t preferred = PreferredPart(coding, digits, numeric, parts);
    decoding.totalReadings = parts.size() + 1;
    auto add = [&](std::size_t i) {
        if (decoding.readings.size() < PAGER_READINGS_MAX)
            decoding.readings.push_back(i < parts.size() ? ReadingOf(coding, digits, numeric, parts[i]) : numeric.text);
    };
    add(preferred);
    for (std::size_t i = 0; i <= parts.size(); ++i) {
        if (i != preferred)
            add(i);
    }
}

// s in quotes, with every byte that is not printable ASCII written as
// \xNN, so that the reason stays one line of UTF-8.
std::string Quoted(std::string_view s)
{
    std::string quoted = "\"";
    for (const char ch : s) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F && ch != '\\') {
            quoted += ch;
        } else {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\x%02X", b);
            quoted += sz;
        }
    }
    return quoted + "\"";
}

// The place as a person counts digits.
std::string DigitNumber(std::size_t at)
{
    return "digit " + std::to_string(at + 1);
}

bool IsCodeByte(char ch)
{
    return IsDigit(ch) || ch == '*' || ch == '#';
}

std::string ByteName(char ch)
{
    char sz[8];
    std::snprintf(sz, sizeof sz, "0x%02X", static_cast<unsigned char>(ch));
    return sz;
}

// The digits from rest on end the code early: rest is empty or the
// beginning of the end code.
bool EndsEarly(std::string_view rest, std::string_view endCode)
{
    return rest.size() < endCode.size() && endCode.starts_with(rest);
}

// Why decoding stops at place at, where the numeric part ends without the
// code being complete.
void SetStop(std::string_view digits, std::size_t at, std::string_view endCode, PagerDecoding& decoding)
{
    const std::string_view rest = digits.substr(at);
    decoding.stopAt = at;
    if (rest.empty() || EndsEarly(rest, endCode)) {
        decoding.status = DecodeStatus::MissingEnd;
        decoding.reason = "the code ends at " + DigitNumber(at) + " without the end code " + Quoted(endCode);
    } else if (!endCode.empty() && rest.starts_with(endCode)) {
        decoding.status = DecodeStatus::UnknownPair;
        decoding.reason = "digits follow the end code at " + DigitNumber(at);
    } else if (!IsCodeByte(rest[0]) || (rest[0] == '*' && rest.size() > 1 && !IsCodeByte(rest[1]))) {
        const std::size_t bad = IsCodeByte(rest[0]) ? at + 1 : at;
        decoding.status = DecodeStatus::BadCharacter;
        decoding.reason = "the byte " + ByteName(digits[bad]) + " at " + DigitNumber(bad)
                          + " is not a digit, \"*\" or \"#\"";
    } else if (rest[0] == '*' && (rest.size() == 1 || EndsEarly(rest.substr(1), endCode)
                                  || (!endCode.empty() && rest.substr(1) == endCode))) {
        decoding.status = DecodeStatus::TruncatedPair;
        decoding.reason = "the code ends in the middle of the symbol code at " + DigitNumber(at);
    } else if (rest[0] == '*') {
        decoding.status = DecodeStatus::UnknownPair;
        decoding.reason = "the pair " + Quoted(rest.substr(0, 2)) + " at " + DigitNumber(at) + " is no symbol code";
    } else {
        decoding.status = DecodeStatus::UnknownPair;
        decoding.reason = "the " + Quoted(rest.substr(0, 1)) + " at " + DigitNumber(at)
                          + " does not begin the end code " + Quoted(endCode);
    }
}

const char* CarrierName(PagerCoding coding)
{
    return coding == PagerCoding::Docomo ? "NTT DOCOMO" : "Tokyo Telemessage";
}

} // namespace

std::string_view DefaultEndCode(PagerCoding coding)
{
    return coding == PagerCoding::Docomo ? "##" : "#";
}

PagerDecoding DecodePagerCode(PagerCoding which, std::string_view digits, std::string_view endCode)
{
    const PAGERCODING& coding = CodingOf(which);
    const bool bEnds = digits.ends_with(endCode);
    const std::string_view body = bEnds ? digits.substr(0, digits.size() - endCode.size()) : digits;
    const NumericPart numeric = ReadNumericPart(coding, body);

    PagerDecoding decoding;
    if (bEnds && numeric.end == body.size())
        decoding.stopAt = digits.size();
    else
        SetStop(digits, numeric.end, endCode, decoding);
    AddReadings(coding, body, numeric, decoding);

    if (numeric.units > coding.nUnitLimit) {
        decoding.overLimit = true;
        if (decoding.reason.empty())
            decoding.reason = "the code holds " + std::to_string(numeric.units) + " units, more than the "
                              + std::to_string(coding.nUnitLimit) + " that " + CarrierName(which) + " takes";
    }
    return decoding;
}
