#include "EncoderRefusal.h"

#include "CodeTables.h"
#include "Settings.h"
#include "Sjis.h"

namespace {

const char* CarrierName(std::int16_t nCarrier)
{
    return nCarrier == CARRIER_TOKYO ? "Tokyo Telemessage" : "NTT DOCOMO";
}

// What a character costs, read from the carrier's coding: before the
// first character of the code table, a digit and each symbol take one
// unit; the table's mode prefix takes its units once; every character of
// the table takes two.
std::string UnitRule(std::int16_t nCarrier)
{
    const PAGERCODING& coding = nCarrier == CARRIER_TOKYO ? g_tokyoCoding : g_docomoCoding;
    std::string singles = "a digit";
    for (std::size_t i = 0; i < coding.nSymbols; ++i) {
        const unsigned char ch = coding.lpSymbols[i].chSymbol;
        singles += i + 1 == coding.nSymbols ? " or " : ", ";
        singles += ch == ' ' ? std::string("a blank") : "'" + std::string(1, static_cast<char>(ch)) + "'";
    }
    std::string rule = singles + " takes 1 unit before the first letter or kana; ";
    if (coding.nPrefixUnits > 0) {
        rule += "the switch to letters and kana (" + std::string(coding.lpszPrefix) + ") takes "
              + std::to_string(coding.nPrefixUnits) + "; ";
    }
    return rule + "a letter, a kana and everything after one take 2";
}

std::string Ordinal(std::size_t n)
{
    return "character " + std::to_string(n) + " of the text";
}

} // namespace

std::string DescribeRefusal(const EncoderRefusal& refusal)
{
    const std::string carrier = CarrierName(refusal.nCarrier);
    const std::string character = "\"" + SjisToUtf8(refusal.szCharacter) + "\" (" + Ordinal(refusal.nPosition) + ")";
    switch (refusal.kind) {
    case RefusalKind::None:
        return {};
    case RefusalKind::DoubleByte:
        return "the character " + character + " is full-width; " + carrier + " takes half-width characters only";
    case RefusalKind::BadCharacter:
        return "the character " + character + " is not in " + carrier + "'s code table";
    case RefusalKind::TooLong:
        return carrier + " takes at most " + std::to_string(refusal.nUnitLimit) + " units, and this text needs "
             + std::to_string(refusal.nUnits) + " (" + UnitRule(refusal.nCarrier) + ")";
    }
    return {};
}
