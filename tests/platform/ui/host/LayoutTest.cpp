// Layout and look: every template of the program built by the host, each
// control at its rectangle converted from dialog units, the client area of
// the template's size, the frame, the colours and the Mincho font.
#include "HostTest.h"

#include "host/DialogFont.h"
#include "controls/DialogIcon.h"
#include "controls/DialogStatic.h"
#include "host/DialogUnits.h"
#include "ProgramTemplates.h"
#include "controls/SjisText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// The tests that work out pixels from kIpaMinchoUnits call RequireIpaMincho first, because their
// numbers hold for that face alone.
class LayoutTest : public HostTest {
protected:
    // The tests that know the font's measures run where the dialog font is
    // IPAMincho, the face that the set-up installs.
    static void RequireIpaMincho()
    {
        // QFontInfo names the face that was really matched. QFont::family() would only repeat the
        // name that was asked for, whatever is installed.
        if (QFontInfo(DefaultDialogFont()).family() != QStringLiteral("IPAMincho"))
            GTEST_SKIP() << "IPAMincho (fonts-ipafont-mincho) is not installed";
    }
};

// The base units of IPAMincho at 10 points.
constexpr DialogBaseUnits kIpaMinchoUnits{7, 14};

// A dialog unit across is a quarter of the horizontal base unit, one down an
// eighth of the vertical one, each rounded to the nearest pixel.
int Across(int v, int bx) { return static_cast<int>(std::lround(v * bx / 4.0)); }
// Dividing by 8.0 keeps the fraction that an integer division would drop, and lround takes a half
// away from zero: 1 unit at base 12 is 1.5 and gives 2, 5 units at base 13 are 8.125 and give 8.
int Down(int v, int by) { return static_cast<int>(std::lround(v * by / 8.0)); }

// Whether a pixel is as dark as the black of the text and frames.
bool IsDark(QRgb pixel) { return qGray(pixel) < 64; }

// Position and size are converted separately, so a width is not the difference of two rounded
// edges. In the second case x = 1 gives 2 and cx = 3 gives 5, which puts the right edge at 7,
// while converting the edge itself (4 units at base 6) would give 6.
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
    RequireIpaMincho();
    // IPAMincho at 10 points: letters 6.5 pixels wide on average, lines 14
    // pixels high.
    const DialogBaseUnits units = BaseUnitsOf(DefaultDialogFont());
    // The width expected is 7, so the average of 6.5 pixels counts as a whole pixel more and is
    // not cut down to 6.
    EXPECT_EQ(units.cx, kIpaMinchoUnits.cx);
    EXPECT_EQ(units.cy, kIpaMinchoUnits.cy);
}

TEST_F(LayoutTest, TheDialogFontIsAFixedPitchMinchoWithHalfWidthKatakana)
{
    // The family asked for and the family found are checked apart: the font keeps the Japanese
    // name in its request, while the face behind it may be either of two. That is why this test
    // does not insist on IPAMincho.
    const QFont font = DefaultDialogFont();
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ 明朝")) << "ＭＳ 明朝 is asked for";
    EXPECT_EQ(font.pointSize(), 10);
    const QFontInfo info(font);
    EXPECT_TRUE(info.family() == QStringLiteral("IPAMincho") || info.family() == QStringLiteral("MS Mincho"))
        << info.family().toStdString();
    const QFontMetricsF metrics(font);
    const double half = metrics.horizontalAdvance(QStringLiteral("A"));
    // A proportional face would give "i" and "W" different widths. The katakana and its sound mark
    // must each fill one half-width cell as well, the same as a Latin letter.
    for (const QString& narrow : {QStringLiteral("i"), QStringLiteral("W"), QStringLiteral("1"), QStringLiteral("ｱ"),
                                  QStringLiteral("ﾟ"), QStringLiteral(" ")})
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(narrow), half) << narrow.toStdString();
    for (const QString& wide : {QStringLiteral("あ"), QStringLiteral("漢"), QStringLiteral("Ｐ")})
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(wide), 2 * half) << wide.toStdString();
    // The range has 63 characters, from U+FF61 to U+FF9F. The font itself must hold each of them,
    // since Qt would otherwise draw a missing one from another font, with that font's measures.
    for (char32_t kana = U'\uFF61'; kana <= U'\uFF9F'; ++kana)
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(kana)) << "half-width katakana U+" << std::hex
                                                         << static_cast<unsigned>(kana);
}

TEST_F(LayoutTest, EveryTemplateIsBuiltAtItsDialogUnits)
{
    RequireIpaMincho();
    const int bx = kIpaMinchoUnits.cx;
    const int by = kIpaMinchoUnits.cy;
    // With no template ids the loop below would pass without having checked anything.
    ASSERT_FALSE(DialogTemplateIds().empty());
    for (int id : DialogTemplateIds()) {
        SCOPED_TRACE("template " + std::to_string(id));
        DialogTemplate tmpl;
        // The template is loaded a second time, apart from the dialog, to give the expected values
        // that the built window is held against.
        ASSERT_TRUE(LoadDialogTemplate(id, tmpl));
        CDialog dialog(static_cast<UINT>(id));
        ASSERT_TRUE(dialog.Create(static_cast<UINT>(id)));
        QWidget* window = dialog.GetWidget();

        EXPECT_EQ(dialog.GetBaseUnits().cx, bx);
        EXPECT_EQ(dialog.GetBaseUnits().cy, by);
        // QWidget::size() leaves out the window's frame, so the template's size is that of the
        // client area. With base units 7 and 14, a template of 205 by 144 units makes 359 by 252
        // pixels.
        EXPECT_EQ(window->size(), QSize(Across(tmpl.cx, bx), Down(tmpl.cy, by))) << "the client area";

        ASSERT_EQ(dialog.GetControlCount(), static_cast<int>(tmpl.controls.size()));
        // Controls are matched by their place in the template, not by id, so the host has to keep
        // the template's order.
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
                // Only an upper limit is checked, since the height of the closed box is not the
                // template's height.
                EXPECT_LE(widget->height(), expected.height());
                EXPECT_GE(qobject_cast<QComboBox*>(widget)->maxVisibleItems(), 1);
            } else {
                EXPECT_EQ(widget->geometry(), expected);
            }
            // isVisibleTo() tells whether the control would show once its window does, so the
            // check does not depend on the window being on the screen.
            EXPECT_EQ(widget->isVisibleTo(window), (c.style & WS_VISIBLE) != 0);
            // Several controls of one template may carry the id -1, so a look-up by that id could
            // not tell which of them is meant.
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
        // The close box and the system menu hang on the same style bit, and both flags are
        // compared with it in both directions: a template without WS_SYSMENU must show neither.
        const bool sysMenu = (tmpl.style & WS_SYSMENU) != 0;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), sysMenu) << "a close box only with a system menu";
        EXPECT_EQ(bool(flags & Qt::WindowSystemMenuHint), sysMenu);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 255, 255));
        EXPECT_EQ(window->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_TRUE(window->autoFillBackground());
        // Both sides are the faces really found, so this holds whichever Mincho is installed and
        // needs no RequireIpaMincho.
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
    // QAbstractButton derives an Alt shortcut from the "&" in its text. It has to be empty here,
    // or Qt would act on the key beside the dialog's own handling of mnemonics.
    EXPECT_TRUE(send->shortcut().isEmpty()) << "Qt binds no Alt+O of its own";
    // Setting a text makes Qt derive the shortcut anew, here Alt+Y, so it must be cleared after
    // each change of text and not just when the control is built.
    dialog.SetDlgItemText(1, "x&Y");
    EXPECT_TRUE(send->shortcut().isEmpty());
    for (int i = 0; i < dialog.GetControlCount(); ++i) {
        auto* label = dynamic_cast<DialogStatic*>(dialog.GetControlWidgetAt(i));
        // Controls of other kinds give a null pointer from the cast and are passed over.
        if (label) {
            EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST_F(LayoutTest, AModalDialogsClientAreaStandsAtItsPositionInItsOwnersClientArea)
{
    RequireIpaMincho();
    CDialog owner(109);
    ASSERT_TRUE(owner.Create(109));
    // The owner is moved to a known place first, so that an offset taken from the screen's corner
    // would not pass for one taken from the owner. SWP_NOSIZE makes the two zeros for the size
    // count for nothing.
    owner.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DialogTemplate tmpl;
    ASSERT_TRUE(LoadDialogTemplate(111, tmpl));
    CDialog modal(111, &owner);
    QPoint client;
    QPoint frame;
    QPoint ownerClient;
    // The measuring is queued before DoModal, which blocks until the dialog ends, and has to
    // happen in the modal loop while the window still exists.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(modal.GetWidget()));
        ownerClient = owner.GetWidget()->mapToGlobal(QPoint(0, 0));
        client = modal.GetWidget()->mapToGlobal(QPoint(0, 0));
        frame = modal.GetWidget()->frameGeometry().topLeft();
        modal.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    const QPoint offset(Across(tmpl.x, kIpaMinchoUnits.cx), Down(tmpl.y, kIpaMinchoUnits.cy));
    EXPECT_EQ(client, ownerClient + offset) << "the client area, not the frame, stands at the offset";
    // Equality is allowed because a window system may give the window no frame, and then both
    // corners are the same.
    EXPECT_LE(frame.x(), client.x());
    EXPECT_LE(frame.y(), client.y());
}

TEST_F(LayoutTest, TheDefaultPushButtonHasAHeavyDarkFrame)
{
    // Template 110: "へんこう(&O)" is the default push button, "やめる(&X)" a
    // plain one. The default button's outer two rings of pixels are dark on
    // every side; the frame goes to a push button that takes the focus.
    CDialog dialog(110);
    ASSERT_TRUE(dialog.Create(110));
    DialogDriver driver(dialog);
    ASSERT_TRUE(driver.Activate());
    // Control 1003 is no push button, so with the focus there the heavy frame stays on the default
    // button.
    dialog.GetDlgItem(1003)->SetFocus();
    auto heavyFrame = [&](int id) {
        const QImage picture = driver.Control(id)->grab().toImage();
        const int w = picture.width();
        const int h = picture.height();
        for (int ring = 0; ring < 2; ++ring) {
            // Six points are probed on each ring: the middles of the four sides, a quarter along
            // the top and three quarters along the bottom. For a picture of 80 by 24, ring 1 looks
            // at (1,12), (78,12), (40,1), (40,22), (20,1) and (60,22). One light pixel is enough
            // to say no.
            for (const QPoint& p : {QPoint(ring, h / 2), QPoint(w - 1 - ring, h / 2), QPoint(w / 2, ring),
                                    QPoint(w / 2, h - 1 - ring), QPoint(w / 4, ring), QPoint(3 * w / 4, h - 1 - ring)}) {
                if (!IsDark(picture.pixel(p)))
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(heavyFrame(1)) << "the default push button";
    EXPECT_FALSE(heavyFrame(2)) << "a plain push button";
    // Just one button has the heavy frame at a time, so giving it to button 2 must take it from
    // button 1.
    dialog.GetDlgItem(2)->SetFocus();
    EXPECT_TRUE(heavyFrame(2)) << "the focused push button";
    EXPECT_FALSE(heavyFrame(1));
    dialog.GetDlgItem(1003)->SetFocus();
    EXPECT_TRUE(heavyFrame(1)) << "back on the default button";
    dialog.DestroyWindow();
}

TEST_F(LayoutTest, TheArrowsOfAnAlwaysShownListScrollBarAreGreyWhileThereIsNothingToScroll)
{
    // Template 115: the phone book list keeps its scroll bar at all times.
    CDialog dialog(115);
    ASSERT_TRUE(dialog.Create(115));
    DialogDriver driver(dialog);
    ASSERT_TRUE(driver.Activate());
    auto* list = qobject_cast<QListWidget*>(driver.Control(1016));
    ASSERT_NE(list, nullptr);
    QScrollBar* bar = list->verticalScrollBar();
    // The pixels inside the two arrow buttons, a square at each end, that
    // are darker than mid grey: the arrows of a bar in use are drawn that
    // dark, grey arrows are lighter. The buttons' edges are left out.
    auto darkArrowPixels = [&] {
        const QImage picture = bar->grab().toImage();
        // Half the height is the upper limit, so the two squares cannot overlap on a short bar. A
        // bar 16 wide and 100 high gives squares of 16 starting at y = 0 and y = 84.
        const int side = qMin(picture.width(), picture.height() / 2);
        int dark = 0;
        for (const QRect& arrow : {QRect(0, 0, side, side), QRect(0, picture.height() - side, side, side)}) {
            // Two pixels go from each side: a square of 16 leaves 12 by 12 to count. QRect's
            // bottom() and right() are the last pixels inside, hence the "<=" in the loops.
            const QRect inside = arrow.adjusted(2, 2, -2, -2);
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x)
                    dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    auto fill = [&](int lines) {
        dialog.SendDlgItemMessage(1016, LB_RESETCONTENT);
        for (int i = 0; i < lines; ++i)
            dialog.SendDlgItemMessage(1016, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("entry"));
        // The list may put off its layout and the new scroll range until events are handled, and
        // the picture must be taken after that.
        QCoreApplication::processEvents();
    };
    const struct {
        int lines;
        bool scrollable;
    } steps[] = {{0, false}, {2, false}, {30, true}, {1, false}};
    // The steps run on one dialog on purpose: going from 30 lines back to 1 shows that the arrows
    // turn grey again, not only that they start out grey.
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.lines) + " lines");
        fill(step.lines);
        EXPECT_TRUE(bar->isVisible()) << "the bar is always shown";
        if (step.scrollable)
            EXPECT_GT(darkArrowPixels(), 0) << "black arrows while there is something to scroll";
        else
            EXPECT_EQ(darkArrowPixels(), 0) << "grey arrows while there is nothing to scroll";
    }
    dialog.DestroyWindow();
}

} // namespace
