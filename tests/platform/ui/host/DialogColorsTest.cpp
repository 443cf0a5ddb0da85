// The dialog colours on a real widget tree: the face and the texts of the
// dialog take them, fields and push buttons stay readable, disabled texts
// stay grey.
#include "host/DialogColors.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// Two tests store a face colour and a text colour with SetDialogColors, build a small widget tree
// through DialogParts, pass its window to ApplyDialogColors and read the palettes back. The stored
// pair is shared state that outlives one test, so both tests set their own pair before applying
// it. A window keeps what it was given when the pair changes later.
const QColor kCyan(0, 255, 255);
const QColor kBlack(0, 0, 0);

// Members initialise in declaration order, so app is bound before the first widget is built; Qt
// needs a QApplication before any QWidget. Keep it first.
struct DialogParts {
    QApplication& app = TestApplication();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLabel* label = new QLabel(QStringLiteral("label"));
    QLabel* disabledLabel = new QLabel(QStringLiteral("disabled"));
    QCheckBox* check = new QCheckBox(QStringLiteral("check"));
    QLineEdit* edit = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("button"));

    DialogParts()
    {
        // The layout is installed on the window, so adding a control makes the window its parent.
        // That is why the controls can be plain pointers: the window deletes them.
        auto* layout = new QVBoxLayout(window.get());
        for (QWidget* part : {static_cast<QWidget*>(label), static_cast<QWidget*>(disabledLabel),
                              static_cast<QWidget*>(check), static_cast<QWidget*>(edit),
                              static_cast<QWidget*>(button)})
            layout->addWidget(part);
        disabledLabel->setEnabled(false);
    }
};

TEST(DialogColorsTest, FaceAndTextsTakeTheColoursWhileFieldsStayReadable)
{
    SetDialogColors(kCyan, kBlack);
    EXPECT_EQ(DialogBackgroundColor(), kCyan);
    EXPECT_EQ(DialogTextColor(), kBlack);

    DialogParts dialog;
    // The copy must be taken before the colours are applied. It also serves for the push button
    // below, which relies on the edit and the button starting with the same Button colour.
    const QPalette before = dialog.edit->palette();
    ApplyDialogColors(dialog.window.get());

    EXPECT_EQ(dialog.window->palette().color(QPalette::Window), kCyan);
    EXPECT_TRUE(dialog.window->autoFillBackground());
    // Active and Inactive are separate colour groups, so a window in the background needs its own
    // check.
    EXPECT_EQ(dialog.label->palette().color(QPalette::Active, QPalette::WindowText), kBlack);
    EXPECT_EQ(dialog.label->palette().color(QPalette::Inactive, QPalette::WindowText), kBlack);
    EXPECT_EQ(dialog.check->palette().color(QPalette::Window), kCyan);
    EXPECT_EQ(dialog.button->palette().color(QPalette::ButtonText), kBlack);

    // Typed text keeps the field's own colours, whatever the dialog's.
    EXPECT_EQ(dialog.edit->palette().color(QPalette::Base), before.color(QPalette::Base));
    EXPECT_EQ(dialog.edit->palette().color(QPalette::Text), before.color(QPalette::Text));
    EXPECT_EQ(dialog.button->palette().color(QPalette::Button), before.color(QPalette::Button));

    // A disabled control still looks disabled.
    EXPECT_NE(dialog.disabledLabel->palette().color(QPalette::Disabled, QPalette::WindowText), kBlack);
}

TEST(DialogColorsTest, LaterColoursReachOnlyDialogsMadeAfterwards)
{
    SetDialogColors(kCyan, kBlack);
    DialogParts first;
    ApplyDialogColors(first.window.get());

    const QColor grey(192, 192, 192);
    SetDialogColors(grey, kBlack);
    DialogParts second;
    ApplyDialogColors(second.window.get());

    EXPECT_EQ(first.window->palette().color(QPalette::Window), kCyan);
    EXPECT_EQ(second.window->palette().color(QPalette::Window), grey);
    // No expectation follows: the test passes if the call with a null window simply returns.
    ApplyDialogColors(nullptr);
}

} // namespace
