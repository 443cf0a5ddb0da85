// The recorder that tests put in place of the real box: one scripted
// action a box, in the order the boxes open, nested boxes included.
#include "MessageBoxRecorder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Show(const char* text)
{
    return MessageBox(nullptr, text, "caption", MB_OK | MB_ICONHAND);
}

TEST(MessageBoxRecorderTest, OnNextBoxReplacesWhatWasWaitingAndRunsOnce)
{
    MessageBoxRecorder recorder;
    std::vector<std::string> ran;
    recorder.OnNextBox([&] { ran.push_back("dropped"); });
    // Throws away the waiting "dropped" action. Box "one" uses up "kept", and box "two" finds
    // nothing waiting yet still returns IDOK.
    recorder.OnNextBox([&] { ran.push_back("kept"); });
    EXPECT_EQ(Show("one"), IDOK);
    EXPECT_EQ(Show("two"), IDOK);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"one", "two"}));
}

TEST(MessageBoxRecorderTest, QueuedActionsGoOneToEachBoxAndNestedBoxesTakeTheNext)
{
    MessageBoxRecorder recorder;
    std::vector<std::string> ran;
    int openInsideSecond = 0;
    recorder.ThenOnBox([&] {
        ran.push_back("first");
        // Opens while "outer" is still open, so it takes the second action, sees two open boxes
        // and is recorded at nesting 1. "last" is left with the third action.
        Show("nested");
    });
    recorder.ThenOnBox([&] {
        ran.push_back("second");
        openInsideSecond = recorder.OpenBoxes();
    });
    recorder.ThenOnBox([&] { ran.push_back("third"); });
    Show("outer");
    Show("last");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(openInsideSecond, 2);
    EXPECT_EQ(recorder.PendingActions(), 0u);
    ASSERT_EQ(recorder.Messages().size(), 3u);
    EXPECT_EQ(recorder.Messages()[0].text, "outer");
    EXPECT_EQ(recorder.Messages()[0].nesting, 0);
    EXPECT_EQ(recorder.Messages()[1].text, "nested");
    EXPECT_EQ(recorder.Messages()[1].nesting, 1);
    EXPECT_EQ(recorder.Messages()[2].nesting, 0);
}

TEST(MessageBoxRecorderTest, PutsThePreviousServiceBack)
{
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        Show("inner");
        EXPECT_EQ(inner.Messages().size(), 1u);
    }
    Show("outer");
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"outer"}));
}

} // namespace
