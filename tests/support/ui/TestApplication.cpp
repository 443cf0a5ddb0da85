#include "TestApplication.h"

#include "CWinApp.h"

#include <QApplication>

#include <memory>

QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application;
    if (!application) {
        // The test runner sets the offscreen platform; a test started by
        // hand gets it too.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
        PrepareDialogHost();
    }
    return *application;
}
