// Layout and look: every template of the program built by the host, each
// control at its rectangle converted from dialog units, the client area of
// the template's size, the frame, the colours and the Mincho font.
#include "HostTest.h"

#include "DialogFont.h"
#include "DialogIcon.h"
#include "DialogStatic.h"
#include "DialogUnits.h"
#include "ProgramTemplates.h"
#include "SjisText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTimer>

#include <cmath>

namespace {

class LayoutTest : public HostTest {};

// The conversion written out once more, from its definition.
int Across(int v, int bx) { return static_cast<int>(std::lround(v * bx / 4.0)); }
int Down(int v, int by) { return static_cast<int>(std::lround(v * by / 8.0)); }

TEST(DialogUnitsTest, EachValueIsScaledAndRoundedOnItsOwn)
{
    const struct {
        DialogBaseUnits units;
        int x, y, cx, cy;
        QRect pixels;
    } cases[] = {
        {{8, 16}, 4, 8, 40, 16, QRect(8, 16, 80, 32)},
        {{6, 12}, 1, 1, 3, 3, QRect(2, 2, 5, 5)},      // 1.5 -> 2, 4.5 -> 5
        {{7, 13}, 3, 5, 10, 12, QRect(5, 8, 18, 20)},   // 5.25, 8.125, 17.5, 19.5
        {{7, 14}, 0, 0, 205, 144, QRect(0, 0, 359, 252)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapDialogRect(c.units, c.x, c.y, c.cx, c.cy), c.pixels);
}

TEST_F(LayoutTest, BaseUnitsComeFromTheFont)
{
    const QFont font = DefaultDialogFont();
    const QFontMetricsF metrics(font);
    const DialogBaseUnits units = BaseUnitsOf(font);
    EXPECT_EQ(units.cx, std::lround(metrics.horizontalAdvance(
                            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52.0));
    EXPECT_EQ(units.cy, std::lround(metrics.height()));
    EXPECT_GT(units.cx, 3);
    EXPECT_GT(units.cy, 8);
}

TEST_F(LayoutTest, TheDialogFontIsAFixedPitchMinchoWithHalfWidthKatakana)
{
    const QFont font = DefaultDialogFont();
    EXPECT_EQ(font.family(), FromSjis(std::string("\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9"))) << "ＭＳ 明朝 is asked for";
    EXPECT_EQ(font.pointSize(), 10);
    const QFontInfo info(font);
    EXPECT_TRUE(info.family() == QStringLiteral("IPAMincho") || info.family() == QStringLiteral("MS Mincho"))
        << info.family().toStdString();
    const QFontMetricsF metrics(font);
    const double half = metrics.horizontalAdvance(QStringLiteral("A"));
    for (const QString& narrow : {QStringLiteral("i"), QStringLiteral("W"), QStringLiteral("1"), QStringLiteral("ｱ"),
                                  QStringLiteral("ﾟ"), QStringLiteral(" ")})
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(narrow), half) << narrow.toStdString();
    for (const QString& wide : {QStringLiteral("あ"), QStringLiteral("漢"), QStringLiteral("Ｐ")})
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(wide), 2 * half) << wide.toStdString();
    for (char32_t kana = U'\uFF61'; kana <= U'\uFF9F'; ++kana)
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(kana)) << "half-width katakana U+" << std::hex
                                                         << static_cast<unsigned>(kana);
}

TEST_F(LayoutTest, EveryTemplateIsBuiltAtItsDialogUnits)
{
    ASSERT_FALSE(DialogTemplateIds().empty());
    for (int id : DialogTemplateIds()) {
        SCOPED_TRACE("template " + std::to_string(id));
        DialogTemplate tmpl;
        ASSERT_TRUE(LoadDialogTemplate(id, tmpl));
        CDialog dialog(static_cast<UINT>(id));
        ASSERT_TRUE(dialog.Create(static_cast<UINT>(id)));
        QWidget* window = dialog.GetWidget();

        const QFontMetricsF metrics(window->font());
        const int bx = static_cast<int>(std::lround(
            metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52.0));
        const int by = static_cast<int>(std::lround(metrics.height()));
        EXPECT_EQ(dialog.GetBaseUnits().cx, bx);
        EXPECT_EQ(dialog.GetBaseUnits().cy, by);
        EXPECT_EQ(window->size(), QSize(Across(tmpl.cx, bx), Down(tmpl.cy, by))) << "the client area";

        ASSERT_EQ(dialog.GetControlCount(), static_cast<int>(tmpl.controls.size()));
        for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
            const ControlTemplate& c = tmpl.controls[i];
            SCOPED_TRACE("control " + std::to_string(i) + " (id " + std::to_string(c.id) + ")");
            QWidget* widget = dialog.GetControlWidgetAt(static_cast<int>(i));
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->parentWidget(), window);
            const QRect expected(Across(c.x, bx), Down(c.y, by), Across(c.cx, bx), Down(c.cy, by));
            if (c.kind == ControlKind::ComboBox) {
                // The closed box stands at the top of its rectangle; the
                // rest is room for the drop-down list.
                EXPECT_EQ(widget->geometry().topLeft(), expected.topLeft());
                EXPECT_EQ(widget->width(), expected.width());
                EXPECT_LE(widget->height(), expected.height());
                EXPECT_GE(qobject_cast<QComboBox*>(widget)->maxVisibleItems(), 1);
            } else {
                EXPECT_EQ(widget->geometry(), expected);
            }
            EXPECT_EQ(widget->isVisibleTo(window), (c.style & WS_VISIBLE) != 0);
            if (c.id != -1) {
                EXPECT_EQ(dialog.GetControlWidget(c.id), widget);
            }
            if (c.kind == ControlKind::Icon) {
                EXPECT_TRUE(dynamic_cast<DialogIcon*>(widget)->HasPicture()) << "icon " << c.text;
            }
        }
        dialog.DestroyWindow();
    }
}

TEST_F(LayoutTest, EveryTemplateHasItsCaptionFrameAndColours)
{
    for (int id : DialogTemplateIds()) {
        SCOPED_TRACE("template " + std::to_string(id));
        DialogTemplate tmpl;
        ASSERT_TRUE(LoadDialogTemplate(id, tmpl));
        CDialog dialog(static_cast<UINT>(id));
        ASSERT_TRUE(dialog.Create(static_cast<UINT>(id)));
        QWidget* window = dialog.GetWidget();
        EXPECT_EQ(window->windowTitle(), FromSjis(tmpl.caption));
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        const bool sysMenu = (tmpl.style & WS_SYSMENU) != 0;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), sysMenu) << "a close box only with a system menu";
        EXPECT_EQ(bool(flags & Qt::WindowSystemMenuHint), sysMenu);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 255, 255));
        EXPECT_EQ(window->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_TRUE(window->autoFillBackground());
        EXPECT_EQ(QFontInfo(window->font()).family(), QFontInfo(DefaultDialogFont()).family());
        dialog.DestroyWindow();
    }
}

TEST_F(LayoutTest, MnemonicsAreShownUnderlinedAndLeftToTheDialog)
{
    CDialog dialog(109);
    ASSERT_TRUE(dialog.Create(109));
    auto* send = qobject_cast<QAbstractButton*>(dialog.GetControlWidget(1));
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(send->text().contains(QStringLiteral("(&O)"))) << "the marker stays for the underline";
    EXPECT_TRUE(send->shortcut().isEmpty()) << "Qt binds no Alt+O of its own";
    dialog.SetDlgItemText(1, "x&Y");
    EXPECT_TRUE(send->shortcut().isEmpty());
    for (int i = 0; i < dialog.GetControlCount(); ++i) {
        auto* label = dynamic_cast<DialogStatic*>(dialog.GetControlWidgetAt(i));
        if (label) {
            EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST_F(LayoutTest, AModalDialogStandsAtItsPositionInItsOwnersClientArea)
{
    CDialog owner(109);
    ASSERT_TRUE(owner.Create(109));
    owner.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DialogTemplate tmpl;
    ASSERT_TRUE(LoadDialogTemplate(111, tmpl));
    CDialog modal(111, &owner);
    QPoint where;
    QPoint expected;
    QTimer::singleShot(0, [&] {
        const DialogBaseUnits units = modal.GetBaseUnits();
        expected = owner.GetWidget()->mapToGlobal(QPoint(0, 0))
                   + QPoint(Across(tmpl.x, units.cx), Down(tmpl.y, units.cy));
        where = modal.GetWidget()->pos();
        modal.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_EQ(where, expected);
}

} // namespace
