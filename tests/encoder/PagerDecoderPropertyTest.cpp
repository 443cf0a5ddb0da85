// The decoder against the encoder over many texts.
//
// Random accepted texts of every length up to each carrier's limit: every
// reading of a text's code encodes to that code, and the text as the
// encoder leaves it is among them; for Tokyo Telemessage, a code with one
// reading reads as the text typed.
//
// All texts up to a short length: the readings of each code are exactly the
// texts that give it, so that no reading is missing either; for Tokyo
// Telemessage, a code with one reading reads as the text typed.
#include "CodeTableText.h"
#include "EncoderHarness.h"
#include "PagerDecoder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct Alphabet {
    std::string numeric; // what the numeric part holds: digits and symbols
    std::string other;   // every other accepted byte
    std::size_t limit;
    std::size_t prefixUnits;
};

Alphabet AlphabetOf(Carrier carrier)
{
    Alphabet alphabet;
    const bool docomo = carrier == Carrier::Docomo;
    const std::string symbols = docomo ? "-() " : "-";
    alphabet.numeric = "0123456789" + symbols + S("ｰ");
    for (const auto& [ch, code] : CodesOf(docomo ? DOCOMO_TABLE : TOKYO_TABLE)) {
        if (alphabet.numeric.find(static_cast<char>(ch)) == std::string::npos)
            alphabet.other += static_cast<char>(ch);
    }
    alphabet.other += "abcdefghijklmnopqrstuvwxyz";
    alphabet.other += S(SMALL_KANA).substr(0, S(SMALL_KANA).size() - 1); // without the prolonged sound mark
    alphabet.limit = docomo ? 12 : 20;
    alphabet.prefixUnits = docomo ? 0 : 2;
    return alphabet;
}

char Pick(std::mt19937& random, const std::string& from)
{
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// A text of length characters that the encoder accepts: a numeric part,
// then a table part that starts with a character the numeric part cannot
// hold and goes on with any accepted character.
std::string RandomText(std::mt19937& random, const Alphabet& alphabet, std::size_t length)
{
    // A table part of t characters takes length + t + prefix units.
    const std::size_t spare = alphabet.limit - length;
    const std::size_t tableMax = std::min(length, spare >= alphabet.prefixUnits ? spare - alphabet.prefixUnits : 0);
    const std::size_t table = std::uniform_int_distribution<std::size_t>(0, tableMax)(random);
    std::string text;
    for (std::size_t i = 0; i + table < length; ++i)
        text += Pick(random, alphabet.numeric);
    for (std::size_t i = 0; i < table; ++i)
        text += Pick(random, i == 0 ? alphabet.other : alphabet.numeric + alphabet.other);
    return text;
}

constexpr int TEXTS_PER_LENGTH = 1000;

class PagerDecoderProperty : public ::testing::TestWithParam<Carrier> {};

TEST_P(PagerDecoderProperty, RandomTextsOfEveryLength)
{
    const Carrier carrier = GetParam();
    const PagerCoding coding = CodingOf(carrier);
    const Alphabet alphabet = AlphabetOf(carrier);
    std::mt19937 random(20270103);
    int singleReadings = 0;
    for (std::size_t length = 0; length <= alphabet.limit; ++length) {
        for (int n = 0; n < TEXTS_PER_LENGTH; ++n) {
            const std::string text = RandomText(random, alphabet, length);
            const Encoded encoded = RunEncoder(carrier, text);
            ASSERT_EQ(encoded.result, 1) << "the test made a text that the encoder refuses: " << U(text);
            SCOPED_TRACE("text \"" + U(text) + "\" code " + encoded.code);

            const PagerDecoding decoding = DecodePagerCode(coding, encoded.code);
            EXPECT_EQ(decoding.status, DecodeStatus::Complete);
            EXPECT_EQ(decoding.stopAt, encoded.code.size());
            EXPECT_FALSE(decoding.overLimit);
            EXPECT_EQ(decoding.reason, "");
            EXPECT_EQ(decoding.totalReadings, decoding.readings.size());
            // As the header says: at most seven readings for NTT DOCOMO, two
            // for Tokyo Telemessage.
            EXPECT_LE(decoding.totalReadings, carrier == Carrier::Docomo ? 7u : 2u);
            const std::set<std::string> distinct(decoding.readings.begin(), decoding.readings.end());
            EXPECT_EQ(distinct.size(), decoding.readings.size());
            EXPECT_TRUE(distinct.count(encoded.text)) << "the text is not among the readings";
            for (const std::string& reading : decoding.readings)
                EXPECT_EQ(RunEncoder(carrier, reading).code, encoded.code) << "reading " << U(reading);
            if (carrier == Carrier::Tokyo && decoding.readings.size() == 1) {
                EXPECT_EQ(decoding.readings[0], encoded.text);
                ++singleReadings;
            }
            if (HasFailure())
                return;
        }
    }
    if (carrier == Carrier::Tokyo) {
        EXPECT_GT(singleReadings, TEXTS_PER_LENGTH);
    }
}

// Every text of up to maxLength characters from the given characters.
void AllTexts(const std::string& characters, std::size_t maxLength, std::vector<std::string>& texts)
{
    texts.push_back("");
    for (std::size_t from = 0; from < texts.size(); ++from) {
        if (texts[from].size() == maxLength)
            continue;
        for (char ch : characters)
            texts.push_back(texts[from] + ch);
    }
}

void ExpectReadingsAreAllTexts(Carrier carrier, const std::string& characters, std::size_t maxLength)
{
    std::vector<std::string> texts;
    AllTexts(characters, maxLength, texts);
    std::map<std::string, std::set<std::string>> textsOfCode;
    for (const std::string& text : texts) {
        const Encoded encoded = RunEncoder(carrier, text);
        ASSERT_EQ(encoded.result, 1) << U(text);
        textsOfCode[encoded.code].insert(text);
    }
    for (const auto& [code, given] : textsOfCode) {
        const PagerDecoding decoding = DecodePagerCode(CodingOf(carrier), code);
        // Only readings that the enumeration could have made are compared.
        std::set<std::string> readings;
        for (const std::string& reading : decoding.readings) {
            if (reading.size() <= maxLength && reading.find_first_not_of(characters) == std::string::npos)
                readings.insert(reading);
        }
        EXPECT_EQ(readings, given) << "code " << code;
        if (carrier == Carrier::Tokyo && decoding.totalReadings == 1) {
            EXPECT_EQ(decoding.readings[0], *given.begin()) << "code " << code;
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST_P(PagerDecoderProperty, EveryTextOfTwoCharacters)
{
    const Alphabet alphabet = AlphabetOf(GetParam());
    std::string normalised;
    for (char ch : alphabet.numeric + alphabet.other) {
        const unsigned char b = static_cast<unsigned char>(ch);
        const bool changed = (b >= 'a' && b <= 'z') || S(SMALL_KANA).find(ch) != std::string::npos;
        if (!changed)
            normalised += ch;
    }
    ExpectReadingsAreAllTexts(GetParam(), normalised, 2);
}

TEST_P(PagerDecoderProperty, EveryTextOfFourCharacters)
{
    // Digits that are and are not table codes, the symbols, and characters
    // of the table only.
    ExpectReadingsAreAllTexts(GetParam(), "0156-( " + S("ｱﾞ") + "A?", 4);
}

INSTANTIATE_TEST_SUITE_P(BothCarriers, PagerDecoderProperty, ::testing::Values(Carrier::Docomo, Carrier::Tokyo),
                         [](const auto& info) {
                             return std::string(info.param == Carrier::Docomo ? "Docomo" : "Tokyo");
                         });

} // namespace
