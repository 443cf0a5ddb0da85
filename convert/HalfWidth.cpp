// ICU is loaded only when a text needs its transforms: linked in, its
// libraries would add to every start of the programs that use this target
// (about 2 MiB of memory and a few milliseconds for the dynamic linker's
// work), while most messages, half-width already, never need them. So the
// library is opened with dlopen and its C API looked up by the names that
// the headers of the build give, version suffix included.
#include "HalfWidth.h"

#include <dlfcn.h>
#include <mutex>
#include <vector>

#include <unicode/parseerr.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>
#include <unicode/utypes.h>
#include <unicode/uvernum.h>

namespace {

// Hiragana first, so that the katakana it gives go on to half-width.
constexpr char16_t kTransformId[] = u"Hiragana-Katakana; Fullwidth-Halfwidth";

// The library of the transforms; it brings the common library and the
// data with it.
constexpr const char* kLibrary = "libicui18n.so." U_ICU_VERSION_SHORT;

// The exported name of an ICU function: the headers rename each function
// to its versioned name (utrans_openU becomes utrans_openU_72).
#define KOTOBEL2_ICU_NAME2(name) #name
#define KOTOBEL2_ICU_NAME(name) KOTOBEL2_ICU_NAME2(name)

struct Icu {
    decltype(&u_strFromUTF8) fromUtf8 = nullptr;
    decltype(&u_strToUTF8) toUtf8 = nullptr;
    decltype(&u_errorName) errorName = nullptr;
    decltype(&utrans_openU) open = nullptr;
    decltype(&utrans_transUChars) transform = nullptr;
    UTransliterator* transliterator = nullptr;
    std::string error;
};

template <typename F>
bool LookUp(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Loads ICU and creates the transform, once; after a failure, error says
// why and nothing is tried again.
Icu& LoadIcu()
{
    static Icu icu;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            icu.error = std::string("cannot load ICU: ") + (reason ? reason : kLibrary);
            return;
        }
        if (!LookUp(library, KOTOBEL2_ICU_NAME(u_strFromUTF8), icu.fromUtf8)
            || !LookUp(library, KOTOBEL2_ICU_NAME(u_strToUTF8), icu.toUtf8)
            || !LookUp(library, KOTOBEL2_ICU_NAME(u_errorName), icu.errorName)
            || !LookUp(library, KOTOBEL2_ICU_NAME(utrans_openU), icu.open)
            || !LookUp(library, KOTOBEL2_ICU_NAME(utrans_transUChars), icu.transform)) {
            icu.error = std::string("ICU lacks a function: ") + kLibrary;
            return;
        }
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        icu.transliterator = icu.open(reinterpret_cast<const UChar*>(kTransformId),
                                      static_cast<int32_t>(std::char_traits<char16_t>::length(kTransformId)),
                                      UTRANS_FORWARD, nullptr, 0, &parseError, &status);
        if (U_FAILURE(status) || !icu.transliterator) {
            icu.transliterator = nullptr;
            icu.error = std::string("ICU: ") + icu.errorName(status);
        }
    });
    return icu;
}

std::mutex g_mutex;

} // namespace

std::optional<std::string> ToHalfWidth(std::string_view utf8, std::string& error)
{
    Icu& icu = LoadIcu();
    if (!icu.transliterator) {
        error = icu.error;
        return std::nullopt;
    }
    // A transliterator serves one call at a time.
    std::lock_guard<std::mutex> lock(g_mutex);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Room for the text to grow: a voiced kana becomes two characters.
    std::vector<UChar> text(utf8.size() * 3 + 16);
    icu.fromUtf8(text.data(), static_cast<int32_t>(text.size()), &length, utf8.data(),
                 static_cast<int32_t>(utf8.size()), &status);
    int32_t limit = length;
    if (U_SUCCESS(status))
        icu.transform(icu.transliterator, text.data(), &length, static_cast<int32_t>(text.size()), 0, &limit, &status);
    std::string result(static_cast<std::size_t>(length) * 3 + 16, '\0');
    int32_t written = 0;
    if (U_SUCCESS(status))
        icu.toUtf8(result.data(), static_cast<int32_t>(result.size()), &written, text.data(), length, &status);
    if (U_FAILURE(status)) {
        error = std::string("ICU: ") + icu.errorName(status);
        return std::nullopt;
    }
    result.resize(static_cast<std::size_t>(written));
    return result;
}
