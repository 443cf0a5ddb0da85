// The phone book list of the settings record: appending, walking by
// position, and removing the current entry with the link to the end of the
// list kept right.
#include "Settings.h"

#include "MessageBoxRecorder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a settings record with entries named "A", "B", ...
class PhoneBook : public ::testing::Test {
protected:
    // ASSERT_NE needs a void function and on failure leaves only Fill, so the calling test would
    // run on with a shorter list.
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            PHONEENTRY* e = settings.NewEntry();
            ASSERT_NE(e, nullptr);
            // Only the first byte is set; the terminator after it is there because NewEntry hands
            // out zeroed entries.
            e->szName[0] = static_cast<char>('A' + i);
        }
    }

    std::string Names()
    {
        std::string names;
        for (PHONEENTRY* e = settings.GetFirstEntry(); e != nullptr; e = e->lpNext)
            names += e->szName;
        return names;
    }

    // The link that ends the list must be where the next entry will go.
    void ExpectLinkAtEnd()
    {
        // Starts at the head field itself, so an empty list needs no case of its own: the loop
        // does not run and the expected link is the address of m_lpFirstEntry. After A, B and C it
        // is the address of C's lpNext.
        PHONEENTRY** end = &settings.m_lpFirstEntry;
        while (*end != nullptr)
            end = &(*end)->lpNext;
        EXPECT_EQ(settings.m_lplpLink, end);
    }

    CSettings settings;
};

TEST(SettingsRecord, NewObjectIsEmpty)
{
    CSettings s;
    EXPECT_EQ(s.GetCurrentIndex(), -1);
    EXPECT_EQ(s.GetFirstEntry(), nullptr);
    EXPECT_EQ(s.GetCurrentEntry(), nullptr);
    EXPECT_EQ(s.m_lplpLink, &s.m_lpFirstEntry);
    EXPECT_STREQ(s.m_szIniPath, "");
    EXPECT_STREQ(s.GetModemInfo()->szInitCommand, "");
    EXPECT_STREQ(s.GetModemInfo()->szPort, "");
    EXPECT_STREQ(s.GetModemInfo()->szLineType, "");
    EXPECT_STREQ(s.GetSendInfo()->szDocomoEndCode, "");
    EXPECT_STREQ(s.GetSendInfo()->szTokyoEndCode, "");
    EXPECT_EQ(s.GetSendInfo()->nDocomoWait, 0);
    EXPECT_EQ(s.GetSendInfo()->nTokyoWait, 0);
}

TEST_F(PhoneBook, NewEntryIsZeroedAndAppended)
{
    // Position 7 is neither the initial -1 nor one of the three entries, so a change made by
    // NewEntry would show.
    settings.SetCurrentIndex(7);
    Fill(3);
    EXPECT_EQ(Names(), "ABC");
    EXPECT_EQ(settings.GetCurrentIndex(), 7);
    PHONEENTRY* last = settings.GetFirstEntry()->lpNext->lpNext;
    EXPECT_EQ(last->lpNext, nullptr);
    // Fill never sets the carrier or the number, so these are the values NewEntry leaves.
    EXPECT_EQ(last->nCarrier, CARRIER_DOCOMO);
    EXPECT_STREQ(last->szNumber, "");
    ExpectLinkAtEnd();
}

struct CurrentCase {
    int count;
    std::int16_t current;
    const char* expected; // name of the current entry, or nullptr
};

class CurrentEntry : public PhoneBook, public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(CurrentEntry, SelectsByPosition)
{
    const CurrentCase& c = GetParam();
    Fill(c.count);
    settings.SetCurrentIndex(c.current);
    PHONEENTRY* e = settings.GetCurrentEntry();
    if (c.expected == nullptr) {
        EXPECT_EQ(e, nullptr);
    } else {
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->szName, c.expected);
    }
}

// With three entries the valid positions are 0 to 2, and 3 is the first one past the end. The
// limits of the 16-bit index must also give no entry.
INSTANTIATE_TEST_SUITE_P(Positions, CurrentEntry, ::testing::Values(
    CurrentCase{0, 0, nullptr},
    CurrentCase{3, -1, nullptr},
    CurrentCase{3, -32768, nullptr},
    CurrentCase{3, 0, "A"},
    CurrentCase{3, 2, "C"},
    CurrentCase{3, 3, nullptr},
    CurrentCase{3, 40, nullptr},
    CurrentCase{3, 32767, nullptr}));

struct DeleteCase {
    int count;
    std::int16_t current;
    const char* namesAfter;
    std::int16_t currentAfter;
};

class DeleteEntry : public PhoneBook, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteEntry, RemovesCurrentAndKeepsTheEndLink)
{
    const DeleteCase& c = GetParam();
    Fill(c.count);
    settings.SetCurrentIndex(c.current);
    settings.DeleteCurrentEntry();
    EXPECT_EQ(Names(), c.namesAfter);
    EXPECT_EQ(settings.GetCurrentIndex(), c.currentAfter);
    ExpectLinkAtEnd();

    // The next entry must be reachable by walking the list.
    PHONEENTRY* e = settings.NewEntry();
    // If the link still pointed into the removed entry, as it could after deleting C from ABC, Z
    // would be hung there and the walk would give AB instead of ABZ.
    ASSERT_NE(e, nullptr);
    e->szName[0] = 'Z';
    EXPECT_EQ(Names(), std::string(c.namesAfter) + "Z");
}

// A removal moves the position one back, so 2 becomes 1, and 0 becomes -1 even while B and C
// remain. A position that selects no entry removes nothing and stays as it was, such as 3 in a
// list of three.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteEntry, ::testing::Values(
    DeleteCase{1, 0, "", -1},
    DeleteCase{3, 2, "AB", 1},
    DeleteCase{3, 1, "AC", 0},
    DeleteCase{3, 0, "BC", -1},
    DeleteCase{3, -1, "ABC", -1},
    DeleteCase{3, 3, "ABC", 3},
    DeleteCase{3, 40, "ABC", 40},
    DeleteCase{0, 0, "", 0},
    DeleteCase{0, -1, "", -1}));

TEST_F(PhoneBook, FreeEntriesEmptiesTheListAndKeepsThePosition)
{
    Fill(4);
    settings.SetCurrentIndex(2);
    EXPECT_EQ(settings.FreeEntries(), TRUE);
    EXPECT_EQ(settings.GetFirstEntry(), nullptr);
    EXPECT_EQ(settings.m_lplpLink, &settings.m_lpFirstEntry);
    // The position outlives its entry, so a caller that empties the list has to reset it
    // separately.
    EXPECT_EQ(settings.GetCurrentIndex(), 2);
    Fill(1);
    EXPECT_EQ(Names(), "A");
}

TEST_F(PhoneBook, NoMemoryShowsTheMessageAndLeavesTheList)
{
    Fill(2);
    settings.SetCurrentIndex(1);
    MessageBoxRecorder boxes;
    auto previous = CSettings::SetEntryAllocator([]() -> PHONEENTRY* { return nullptr; });
    PHONEENTRY* e = settings.NewEntry();
    // The allocator is set through the class, not through this object, so it is put back before
    // the first assertion: a failing ASSERT returns early and would leave later tests without
    // memory.
    CSettings::SetEntryAllocator(previous);

    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(Names(), "AB");
    EXPECT_EQ(settings.GetCurrentIndex(), 1);
    ExpectLinkAtEnd();
    // Has to be an ASSERT, because the lines below read element 0.
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, S("メモリが足らないよ"));
    EXPECT_EQ(boxes.Messages()[0].caption, S("へんっ"));
    EXPECT_EQ(boxes.Messages()[0].type, MB_OK | MB_ICONHAND);
}

} // namespace
