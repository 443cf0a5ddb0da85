#include "controls/SjisText.h"

#include "Sjis.h"

QString FromSjis(const std::string& sjis)
{
    return QString::fromStdString(SjisToUtf8(sjis));
}

std::string ToSjis(const QString& text)
{
    if (std::optional<std::string> whole = Utf8ToSjis(text.toStdString()))
        return *whole;
    // Some character has no code: convert one character (code point) at a
    // time and drop those that fail.
    std::string result;
    const std::u32string points = text.toStdU32String();
    for (char32_t point : points) {
        const QString one = QString::fromUcs4(&point, 1);
        if (std::optional<std::string> bytes = Utf8ToSjis(one.toStdString()))
            result += *bytes;
    }
    return result;
}

bool IsSjisRepresentable(const QString& text)
{
    return Utf8ToSjis(text.toStdString()).has_value();
}
