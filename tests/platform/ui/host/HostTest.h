// The fixture of the dialog host tests: the offscreen application, the
// dialog colours of the program, a clean quit flag, and destroyed windows
// really deleted after each test.
#pragma once

#include "host/DialogColors.h"
#include "DialogDriver.h"
#include "host/MessageLoop.h"
#include "RecordingDialog.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        SetDialogColors(QColor(0, 255, 255), QColor(0, 0, 0));
        ClearQuitMessage();
    }

    void TearDown() override
    {
        DeletePendingObjects();
        ClearQuitMessage();
    }
};

using Lines = std::vector<std::string>;

// The head of every test template: a captioned dialog with a system menu in
// the program's font. Controls follow, one "control" line each.
inline std::string TestDialog(const std::string& controls, int cx = 200, int cy = 120)
{
    return "dialog 900 \"Test\" 10 10 " + std::to_string(cx) + " " + std::to_string(cy)
           + " WS_POPUP|WS_VISIBLE|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_SETFONT\n"
             "font 10 \"ＭＳ 明朝\"\n"
           + controls;
}
