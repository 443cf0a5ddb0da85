#include "HalfWidth.h"

#include <memory>
#include <mutex>

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace {

// Hiragana first, so that the katakana it gives go on to half-width.
constexpr const char* kTransformId = "Hiragana-Katakana; Fullwidth-Halfwidth";

std::mutex g_mutex;
std::unique_ptr<icu::Transliterator> g_transform;
UErrorCode g_createError = U_ZERO_ERROR;

} // namespace

std::optional<std::string> ToHalfWidth(std::string_view utf8, std::string& error)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_transform && U_SUCCESS(g_createError)) {
        UErrorCode status = U_ZERO_ERROR;
        g_transform.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8(kTransformId), UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !g_transform) {
            g_transform.reset();
            g_createError = U_FAILURE(status) ? status : U_MISSING_RESOURCE_ERROR;
        }
    }
    if (!g_transform) {
        error = std::string("ICU: ") + u_errorName(g_createError);
        return std::nullopt;
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    g_transform->transliterate(text);
    std::string result;
    text.toUTF8String(result);
    return result;
}
