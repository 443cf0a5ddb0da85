// The fixture of the setup dialog tests: the offscreen application in the
// program's colours, a settings file in a temporary folder with a record
// loaded from it, every message box recorded (none is expected unless a
// test says so), and a modal run driven from inside the dialog's own loop.
#pragma once

#include "DialogDriver.h"
#include "MessageBoxRecorder.h"
#include "PlainIni.h"
#include "Settings.h"
#include "SettingsSections.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A comment and a section that the program does not know, which every save
// must leave as they are.
inline const std::string kForeignComment = "; written by hand, kept by the program";
inline const std::string kForeignSection = "[メモ]\n; a note of the user's\nfree=text\n";

struct BookEntry {
    std::string name;   // UTF-8
    std::string number;
    bool tokyo = false;
};

// The phone book section for entries, with the last-called number given
// (the current position plus one; 0 for none).
std::string PhoneBookSection(const std::vector<BookEntry>& entries, int lastCalled);
// Five entries, "いち" to "ご", every other one Tokyo Telemessage.
std::vector<BookEntry> FiveEntries();
// A whole settings file with the phone book given.
std::string SettingsFileWith(const std::string& phoneBookSection);

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file (UTF-8 lines) and loads a new record from it.
    void UseFile(const std::string& utf8);
    CSettings& Settings() { return *m_settings; }
    PlainIni ReadBack() const { return PlainIni(m_file.Read()); }

    // The names of the record's phone book, in list order, UTF-8.
    std::vector<std::string> RecordNames() const;

    TempSettingsFile m_file;
    std::unique_ptr<CSettings> m_settings;
    MessageBoxRecorder m_boxes;
};

// Runs dialog with DoModal and gives its result. Once its window is shown
// and active, steps runs from inside the dialog's loop, as a user's input
// would arrive. Steps that leave the dialog open fail the test, and the
// dialog is then ended with kLeftOpen so that nothing hangs.
inline constexpr int kLeftOpen = -100;
int RunModal(CDialog& dialog, const std::function<void(DialogDriver&)>& steps);

// Input through the window system, as a user's arrives: a key pressed and
// released on the dialog's window (it reaches the focused control), a left
// click at pos in a widget, a click in the middle of a control.
void KeyIn(DialogDriver& driver, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void ClickOn(QWidget* widget, const QPoint& pos);
void ClickControl(DialogDriver& driver, int id);

// The lines of a list box, UTF-8, and its selected line (-1 for none).
std::vector<std::string> ListLines(DialogDriver& driver, int id);
int SelectedLine(DialogDriver& driver, int id);
// A click on a line of a list box, scrolled into view first.
void ClickLine(DialogDriver& driver, int id, int line);
// Whether a control is enabled; whether a button is checked.
bool Enabled(DialogDriver& driver, int id);
bool Checked(DialogDriver& driver, int id);
// Moves the focus by a label's mnemonic (Alt+key) to the field after it,
// which then has all its text selected, and types text over it (the text
// goes to the focused field, character by character).
void TypeOver(DialogDriver& driver, Qt::Key mnemonic, const QString& text);
