// The setup menu and the version box, driven by keys and clicks: the
// focus they open with, the result each way out gives, and what the
// version box shows.
#include "DialogsTest.h"

#include "CAboutDlg.h"
#include "CSetupMenuDlg.h"
#include "controls/DialogIcon.h"
#include "controls/DialogStatic.h"

#include <ostream>

namespace {

constexpr int kModemSetup = 1008;
constexpr int kSendSetup = 1007;
constexpr int kVersion = 1010;

// One way of leaving the dialog: keys (with modifiers) or a click.
struct Way {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    int click; // a control clicked after the keys, 0 for none
    int result;
};

std::ostream& operator<<(std::ostream& out, const Way& way)
{
    return out << way.name;
}

void Leave(DialogDriver& d, const Way& way)
{
    for (const auto& [key, modifiers] : way.keys)
        KeyIn(d, key, modifiers);
    if (way.click)
        ClickControl(d, way.click);
}

class SetupMenuDlgTest : public DialogsTest, public ::testing::WithParamInterface<Way> {};

TEST_P(SetupMenuDlgTest, OpensOnCancelAndEndsWithTheChoice)
{
    CSetupMenuDlg menu;
    const int result = RunModal(menu, [&](DialogDriver& d) {
        EXPECT_EQ(d.FocusedId(), IDCANCEL);
        Leave(d, GetParam());
    });
    EXPECT_EQ(result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SetupMenuDlgTest,
    ::testing::Values(Way{"Enter", {{Qt::Key_Return, Qt::NoModifier}}, 0, IDCANCEL},
                      Way{"Escape", {{Qt::Key_Escape, Qt::NoModifier}}, 0, IDCANCEL},
                      Way{"AltM", {{Qt::Key_M, Qt::AltModifier}}, 0, kModemSetup},
                      Way{"AltS", {{Qt::Key_S, Qt::AltModifier}}, 0, kSendSetup},
                      Way{"AltX", {{Qt::Key_X, Qt::AltModifier}}, 0, IDCANCEL},
                      // The focus is on a button, so the bare letter works too.
                      Way{"BareS", {{Qt::Key_S, Qt::NoModifier}}, 0, kSendSetup},
                      // Tab wraps from "やめる(&X)" to the first button.
                      Way{"TabThenEnter", {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}, 0,
                          kModemSetup},
                      Way{"ClickModem", {}, kModemSetup, kModemSetup},
                      Way{"ClickSend", {}, kSendSetup, kSendSetup},
                      Way{"ClickCancel", {}, IDCANCEL, IDCANCEL}),
    [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The version box.

class AboutDlgTest : public DialogsTest {};

// The texts that the version box shows, in template order.
std::vector<std::string> ShownTexts(CDialog& dialog)
{
    std::vector<std::string> texts;
    for (int i = 0; i < dialog.GetControlCount(); ++i)
        if (auto* text = dynamic_cast<DialogStatic*>(dialog.GetControlWidgetAt(i)))
            texts.push_back(text->DisplayText().toStdString());
    return texts;
}

TEST_F(AboutDlgTest, ShowsTheFileNameTheVersionTheNoticeAndTheIcons)
{
    CAboutDlg about;
    const int result = RunModal(about, [&](DialogDriver& d) {
        EXPECT_EQ(d.FocusedId(), IDOK);
        // The file name, the version beside it, the two lines of the
        // notice; the last is the frame around two icons.
        const std::vector<std::string> texts = ShownTexts(about);
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0], "KOTOBEL2.EXE");
        EXPECT_EQ(texts[1], "V2.01 rel.01B");
        // The notice is our own: two lines that name this program and its
        // developers.
        const std::string notice = texts[2] + "\n" + texts[3];
        EXPECT_NE(notice.find("KOTOBEL2"), std::string::npos) << notice;
        EXPECT_NE(notice.find("developers"), std::string::npos) << notice;
        EXPECT_FALSE(texts[3].empty());
        // Each text fits its control, so none is cut off on screen.
        for (int i = 0; i < about.GetControlCount(); ++i) {
            auto* label = dynamic_cast<DialogStatic*>(about.GetControlWidgetAt(i));
            if (label && !label->DisplayText().isEmpty()) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->DisplayText()), label->width())
                    << label->DisplayText().toStdString();
            }
        }
        EXPECT_EQ(d.TextOf(kVersion), "V2.01 rel.01B");
        const QRect name = about.GetControlWidgetAt(0)->geometry();
        const QRect version = d.Control(kVersion)->geometry();
        EXPECT_EQ(version.top(), name.top()) << "the version stands beside the file name";
        EXPECT_GT(version.left(), name.right());

        std::vector<int> icons;
        for (int i = 0; i < about.GetControlCount(); ++i) {
            if (auto* icon = dynamic_cast<DialogIcon*>(about.GetControlWidgetAt(i))) {
                EXPECT_TRUE(icon->HasPicture()) << "icon " << icon->IconId();
                EXPECT_TRUE(icon->isVisible());
                icons.push_back(icon->IconId());
            }
        }
        EXPECT_EQ(icons, (std::vector<int>{109, 118, 116, 117}));
        KeyIn(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(AboutDlgTest, EndsWithOkOrCancel)
{
    for (const auto& [key, modifiers, expected] :
         {std::tuple{Qt::Key_O, Qt::AltModifier, IDOK}, std::tuple{Qt::Key_Escape, Qt::NoModifier, IDCANCEL},
          std::tuple{Qt::Key_Space, Qt::NoModifier, IDOK}}) {
        CAboutDlg about;
        EXPECT_EQ(RunModal(about, [&](DialogDriver& d) { KeyIn(d, key, modifiers); }), expected) << key;
    }
}

} // namespace
