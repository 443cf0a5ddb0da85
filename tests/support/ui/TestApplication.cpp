#include "TestApplication.h"

#include "host/CWinApp.h"
#include "host/MessageLoop.h"
#include "ProgramResources.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

QApplication* g_application = nullptr;

// Destroys the application after the last test, while the program's other
// objects still exist; Qt cannot be taken down from a static destructor.
class ApplicationTearDown final : public ::testing::Environment {
public:
    void TearDown() override
    {
        DeletePendingObjects();
        delete g_application;
        g_application = nullptr;
    }
};

} // namespace

QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!g_application) {
        // The test runner sets the offscreen platform; a test started by
        // hand gets it too.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_application = new QApplication(argc, argv);
        PrepareDialogHost();
        InstallProgramResources();
        ::testing::AddGlobalTestEnvironment(new ApplicationTearDown);
    }
    return *g_application;
}
