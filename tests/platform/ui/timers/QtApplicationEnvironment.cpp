// One offscreen QApplication for the whole test program, prepared for the
// dialog host as the program prepares its own. It is made before the first
// test and destroyed after the last, while Qt's own globals still exist.
#include "CWinApp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class QtApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        PrepareDialogHost();
    }

    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
