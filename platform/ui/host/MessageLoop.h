// The program's message loops on top of the Qt event loop.
//
// Every modal wait of the system (a modal dialog, a message box) runs a
// nested loop on the one thread, and the main loop runs at the bottom. Qt's
// own QCoreApplication::exit would end every nested loop of the thread at
// once, so the quit request is a flag of ours instead: the main loop ends
// when it sees it, and a nested loop only ever ends when its own flag is set.
#pragma once

// Runs a nested loop that dispatches every event of the program until done
// becomes true. The flag is usually set by a handler that the loop itself
// dispatched (EndDialog, a button of a message box); call WakeMessageLoop
// when it is set from anywhere else.
void RunNestedLoop(const bool& done);

// How many nested loops are running now (0 in the main loop): a box or a
// modal dialog is open while it is more than 0.
int NestedLoopDepth();

// Wakes the running loop so that it looks at its flag again.
void WakeMessageLoop();

// Asks the main loop to end with nExitCode. Nested loops go on until their
// own flags are set; the main loop ends once all of them have returned.
void PostQuitMessage(int nExitCode);

// True once PostQuitMessage has been called and RunMainLoop has not yet
// taken the request.
bool IsQuitPosted();

// Runs the main loop until the quit request, then gives its exit code and
// clears the request, so that a later loop (in tests) starts afresh.
int RunMainLoop();

// Forgets a pending quit request. Tests use it between cases.
void ClearQuitMessage();

class QObject;

// Deletes object once control is back in the main loop, between two of its
// passes, when no handler that might still use it is running. A window
// destroyed from inside its own handler is removed this way.
void DeleteInMainLoop(QObject* object);

// Deletes every object handed to DeleteInMainLoop now. The main loop calls
// it after each pass; tests and the end of the program call it directly.
void DeletePendingObjects();
