// Test support: the one offscreen QApplication of a window test program,
// prepared for the dialog host (dialog font stand-ins, application font).
#pragma once

class QApplication;

// Makes the application on the first call and gives it on every call. It
// lives until the program ends.
QApplication& TestApplication();
