#include "host/DialogFont.h"

#include "controls/SjisText.h"
#include "platform_ui_texts.h"

#include <QStringList>

namespace {

QStringList MinchoStandIns()
{
    return {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
            QStringLiteral("Noto Serif CJK JP")};
}

} // namespace

void RegisterDialogFontSubstitutes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    const QString face = FromSjis(platform_ui_texts::FONT_MS_MINCHO);
    QFont::insertSubstitutions(face, MinchoStandIns());
    // The half-width spelling is what a template written on another system
    // may hold.
    QFont::insertSubstitutions(QStringLiteral("MS Mincho"), {QStringLiteral("IPAMincho"),
                                                            QStringLiteral("Noto Serif CJK JP")});
}

QFont DialogFont(const std::string& faceSjis, int pointSize)
{
    RegisterDialogFontSubstitutes();
    QFont font(FromSjis(faceSjis));
    font.setPointSize(pointSize > 0 ? pointSize : 10);
    // A fixed-pitch face is wanted, and the Mincho stand-ins are serif
    // faces; the hints steer the fallback when none of them is installed.
    font.setStyleHint(QFont::Serif);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

QFont DefaultDialogFont()
{
    return DialogFont(platform_ui_texts::FONT_MS_MINCHO, 10);
}
