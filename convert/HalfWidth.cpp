// The two transforms are made here from ICU's normalization data and
// character properties, the way ICU's own rules for them are written,
// instead of being asked of ICU's transliterator registry: the registry is
// built as a whole on its first use, which costs many times the conversion
// of a text.
//
// Hiragana-Katakana works on the runs of characters in its filter (ASCII,
// Japanese punctuation, the kana, the half-width katakana and the
// nonspacing marks). A run is normalized to NFKC, which makes half-width
// katakana full-width and joins a kana with its voicing mark (ｶﾞ → ガ); its
// hiragana become katakana; then it is normalized to NFC again.
// Fullwidth-Halfwidth then replaces, over the whole text, each character
// that has a half-width form by that form.
#include "HalfWidth.h"

#include <unordered_map>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

namespace {

// The characters that Hiragana-Katakana works on, as ICU's rules for it
// list them: [[\u0000-~\u3001\u3002\u3099-\u309C\u30A1-\u30FC\uFF61-\uFF9F
// [:Hiragana:][:Katakana:][:nonspacing mark:]]-[\u309B\u309C]].
bool InKanaFilter(UChar32 c)
{
    if (c == u'\u309B' || c == u'\u309C')
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return c <= u'~' || c == u'、' || c == u'。' || (c >= u'\u3099' && c <= u'\u309C') || (c >= u'ァ' && c <= u'ー')
        || (c >= u'｡' && c <= u'ﾟ') || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA
        || u_charType(c) == U_NON_SPACING_MARK;
}

struct Transforms {
    const icu::Normalizer2* nfkc = nullptr;
    const icu::Normalizer2* nfc = nullptr;
    // Each character that Fullwidth-Halfwidth replaces, with what it
    // becomes.
    std::unordered_map<char16_t, icu::UnicodeString> halfWidth;
    std::string error;
};

// The table of Fullwidth-Halfwidth, from the decompositions in ICU's data.
void FillHalfWidth(Transforms& t, UErrorCode& status)
{
    icu::UnicodeString form;
    // The ideographic space, full-width ASCII and the full-width signs
    // ￠ ￡ ￢ ￣ ￤ ￥ ￦ become the characters they stand for.
    const auto wide = [&](UChar32 c) {
        if (t.nfkc->getRawDecomposition(c, form))
            t.halfWidth[static_cast<char16_t>(c)] = form;
    };
    wide(0x3000);
    for (UChar32 c = 0xFF01; c <= 0xFF5E; ++c)
        wide(c);
    for (UChar32 c = 0xFFE0; c <= 0xFFE6; ++c)
        wide(c);
    // The half-width katakana, punctuation, voicing marks, Hangul letters
    // and symbols are what the NFKC form of each becomes (ア → ｱ, ◌゙ → ﾞ).
    const auto narrow = [&](UChar32 c) {
        if (u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE) != U_DT_NARROW)
            return;
        const icu::UnicodeString full = t.nfkc->normalize(icu::UnicodeString(c), status);
        if (full.length() == 1)
            t.halfWidth[full[0]] = icu::UnicodeString(c);
    };
    for (UChar32 c = 0xFF61; c <= 0xFFDC; ++c)
        narrow(c);
    for (UChar32 c = 0xFFE8; c <= 0xFFEE; ++c)
        narrow(c);
    // A katakana with a voicing mark becomes the half-width letter and the
    // half-width mark (ガ → ｶﾞ), when the letter has a half-width form: not
    // ヸ and ヹ, whose ヰ and ヱ have none.
    for (UChar32 c = 0x30A1; c <= 0x30FA; ++c) {
        if (!t.nfc->getDecomposition(c, form) || form.length() != 2)
            continue;
        const auto letter = t.halfWidth.find(form[0]);
        const auto mark = t.halfWidth.find(form[1]);
        if (letter != t.halfWidth.end() && mark != t.halfWidth.end())
            t.halfWidth[static_cast<char16_t>(c)] = letter->second + mark->second;
    }
}

// Looks up the normalizers and makes the table, once; after
// a failure, error says why and nothing is tried again. They are read only
// afterwards, so that threads share them.
const Transforms& GetTransforms()
{
    static const Transforms transforms = [] {
        Transforms t;
        UErrorCode status = U_ZERO_ERROR;
        t.nfkc = icu::Normalizer2::getNFKCInstance(status);
        t.nfc = icu::Normalizer2::getNFCInstance(status);
        if (U_SUCCESS(status))
            FillHalfWidth(t, status);
        if (U_FAILURE(status))
            t.error = std::string("ICU: ") + u_errorName(status);
        return t;
    }();
    return transforms;
}

// Hiragana-Katakana's rules: each hiragana becomes its katakana, the
// iteration marks ゝ ゞ become ヽ ヾ, and わ゙ ゐ゙ ゑ゙ を゙, which have no
// hiragana of their own, become ヷ ヸ ヹ ヺ. ゕ and ゖ stay as they are.
icu::UnicodeString ToKatakana(const icu::UnicodeString& text)
{
    icu::UnicodeString katakana;
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text[i];
        if (c >= u'わ' && c <= u'を' && i + 1 < text.length() && text[i + 1] == u'\u3099') {
            katakana.append(static_cast<char16_t>(u'ヷ' + (c - u'わ')));
            ++i;
        } else if ((c >= u'ぁ' && c <= u'ゔ') || c == u'ゝ' || c == u'ゞ') {
            katakana.append(static_cast<char16_t>(c + (u'ァ' - u'ぁ')));
        } else {
            katakana.append(c);
        }
    }
    return katakana;
}

// The end of the run of characters from start on that are in the filter of
// Hiragana-Katakana (inFilter), or that are not.
int32_t RunEnd(const icu::UnicodeString& text, int32_t start, bool inFilter)
{
    int32_t end = start;
    while (end < text.length() && InKanaFilter(text.char32At(end)) == inFilter)
        end = text.moveIndex32(end, 1);
    return end;
}

// Hiragana-Katakana over the runs of text that its filter takes.
icu::UnicodeString HiraganaToKatakana(const Transforms& t, const icu::UnicodeString& text, UErrorCode& status)
{
    icu::UnicodeString result;
    int32_t start = 0;
    while (start < text.length()) {
        const int32_t end = RunEnd(text, start, true);
        if (end > start) {
            const icu::UnicodeString run = t.nfkc->normalize(icu::UnicodeString(text, start, end - start), status);
            result.append(t.nfc->normalize(ToKatakana(run), status));
        }
        const int32_t next = RunEnd(text, end, false);
        result.append(text, end, next - end);
        start = next;
    }
    return result;
}

icu::UnicodeString FullwidthToHalfwidth(const Transforms& t, const icu::UnicodeString& text)
{
    icu::UnicodeString result;
    for (int32_t i = 0; i < text.length(); ++i) {
        const auto form = t.halfWidth.find(text[i]);
        if (form != t.halfWidth.end())
            result.append(form->second);
        else
            result.append(text[i]);
    }
    return result;
}

} // namespace

std::optional<std::string> ToHalfWidth(std::string_view utf8, std::string& error)
{
    const Transforms& t = GetTransforms();
    if (!t.error.empty()) {
        error = t.error;
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text
        = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    const icu::UnicodeString halfWidth = FullwidthToHalfwidth(t, HiraganaToKatakana(t, text, status));
    if (U_FAILURE(status)) {
        error = std::string("ICU: ") + u_errorName(status);
        return std::nullopt;
    }
    std::string result;
    halfWidth.toUTF8String(result);
    return result;
}
