/*
 * Builds Shift-JIS settings files from UTF-8 text, loads them into a fresh record, and plays a
 * user's keys and clicks on a dialog while its modal loop runs. A test calls UseFile first,
 * because the record does not exist until then, and afterwards passes its steps to RunModal. The
 * input helpers find controls by id through the driver, and the list and state helpers read back
 * what the dialog shows.
 */
#include "DialogsTest.h"

#include "host/DialogColors.h"
#include "host/MessageLoop.h"
#include "TestApplication.h"
#include "WindowSystem.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QObject>
#include <QTimer>

#include <cstdio>

std::string PhoneBookSection(const std::vector<BookEntry>& entries, int lastCalled)
{
    char line[64];
    std::string text = "[登録情報]\n";
    // Five entries with none called give 登録数=05 and 最終コール番号=00. In UTF-8 the two lines take 38
    // bytes and the terminator, so they fit the buffer.
    std::snprintf(line, sizeof line, "登録数=%02d\n最終コール番号=%02d\n", static_cast<int>(entries.size()), lastCalled);
    text += line;
    int n = 0;
    for (const BookEntry& entry : entries)
        text += EntryLines(++n, entry.name, entry.number, entry.tokyo ? "TOKYO TELE-MESSAGE" : "NTT DOCOMO");
    return text;
}

std::vector<BookEntry> FiveEntries()
{
    return {{"いち", "0000000001", false},
            {"に", "0000000002", true},
            {"さん", "0000000003", false},
            {"よん", "0000000004", true},
            {"ご", "0000000005", false}};
}

std::string SettingsFileWith(const std::string& phoneBookSection)
{
    // The foreign comment has no line end of its own, so one is added here to keep the first
    // section header on its own line.
    return kForeignComment + "\n" + kModemSection + kSendSection + phoneBookSection + kPositionSection
           + kForeignSection;
}

void DialogsTest::SetUp()
{
    TestApplication();
    SetDialogColors(QColor(0, 255, 255), QColor(0, 0, 0));
    ClearQuitMessage();
}

void DialogsTest::TearDown()
{
    DeletePendingObjects();
    ClearQuitMessage();
    // Any box still in the recorder fails the test, so a test that expects one must take it out
    // before it ends.
    for (const RecordedMessage& message : m_boxes.Messages())
        ADD_FAILURE() << "unexpected message box: " << U(message.text);
}

void DialogsTest::UseFile(const std::string& utf8)
{
    // The file is written and the new record pointed at it before Load reads it. A second call
    // destroys the earlier record, so references from Settings() do not outlive it.
    m_file.Write(SjisFile(utf8));
    m_settings = std::make_unique<CSettings>();
    m_file.PointAt(m_settings->m_szIniPath);
    ASSERT_TRUE(m_settings->Load()) << utf8;
}

std::vector<std::string> DialogsTest::RecordNames() const
{
    std::vector<std::string> names;
    for (const PHONEENTRY* entry = m_settings->GetFirstEntry(); entry; entry = entry->lpNext)
        names.push_back(U(entry->szName));
    return names;
}

int RunModal(CDialog& dialog, const std::function<void(DialogDriver&)>& steps)
{
    // The steps and the guard run only while this call lasts: they are
    // bound to an object that goes with it.
    QObject lifetime;
    // Stays false when an assertion in the first timer's lambda fails, since that leaves only the
    // lambda. The dialog then stays open until the 20-second guard ends it with kLeftOpen.
    bool ran = false;
    QTimer::singleShot(0, &lifetime, [&] {
        DialogDriver driver(dialog);
        const bool shown = WaitUntil([&] { return dialog.IsModalRunning() && dialog.IsWindowVisible(); });
        ASSERT_TRUE(shown) << "the dialog never showed";
        ASSERT_TRUE(driver.Activate());
        steps(driver);
        ran = true;
    });
    // A dialog that its steps ended has left its loop long before this.
    QTimer::singleShot(20000, &lifetime, [&] {
        if (dialog.IsModalRunning()) {
            ADD_FAILURE() << "the steps left the dialog open";
            dialog.EndDialog(kLeftOpen);
        }
    });
    const int result = dialog.DoModal();
    EXPECT_TRUE(ran) << "the steps never ran";
    return result;
}

void KeyIn(DialogDriver& driver, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    KeyAsUser(driver.Window(), key, modifiers);
}

void ClickOn(QWidget* widget, const QPoint& pos)
{
    PressAsUser(widget, pos);
    ReleaseAsUser(widget, pos);
}

void ClickControl(DialogDriver& driver, int id)
{
    QWidget* control = driver.Control(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    ClickOn(control, control->rect().center());
}

std::vector<std::string> ListLines(DialogDriver& driver, int id)
{
    std::vector<std::string> lines;
    auto* list = qobject_cast<QListWidget*>(driver.Control(id));
    // The cast gives null for a missing control and for one of another type. The failure tells
    // that case from a list box that is merely empty.
    if (!list) {
        ADD_FAILURE() << "no list box " << id;
        return lines;
    }
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

int SelectedLine(DialogDriver& driver, int id)
{
    auto* list = qobject_cast<QListWidget*>(driver.Control(id));
    // A missing list box also gives -1 here, without a failure of its own.
    if (!list || list->selectedItems().isEmpty())
        return -1;
    return list->row(list->selectedItems().front());
}

void ClickLine(DialogDriver& driver, int id, int line)
{
    auto* list = qobject_cast<QListWidget*>(driver.Control(id));
    ASSERT_NE(list, nullptr) << "no list box " << id;
    ASSERT_LT(line, list->count());
    QListWidgetItem* item = list->item(line);
    // Scrolling comes first because the item's rectangle is in viewport coordinates and moves with
    // the scroll position.
    list->scrollToItem(item);
    ClickOn(list->viewport(), list->visualItemRect(item).center());
}

bool Enabled(DialogDriver& driver, int id)
{
    QWidget* control = driver.Control(id);
    // EXPECT is used because ASSERT cannot return from a function that gives a value; the null
    // check below then yields false.
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control && control->isEnabled();
}

bool Checked(DialogDriver& driver, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(driver.Control(id));
    EXPECT_NE(button, nullptr) << "no button " << id;
    return button && button->isChecked();
}

void TypeOver(DialogDriver& driver, Qt::Key mnemonic, const QString& text)
{
    KeyIn(driver, mnemonic, Qt::AltModifier);
    // Typing an empty text would send no key and leave the old content, so Backspace deletes the
    // selection instead.
    if (text.isEmpty())
        KeyIn(driver, Qt::Key_Backspace);
    else
        driver.Type(text);
}
