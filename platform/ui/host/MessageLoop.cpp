#include "host/MessageLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QPointer>

#include <vector>

namespace {

bool g_quitPosted = false;
int g_nestedDepth = 0;
int g_exitCode = 0;
std::vector<QPointer<QObject>> g_pendingDeletes;

// One pass of the loop: waits for events when there are none and
// dispatches what has arrived. It returns after each pass, so the caller
// can test its flag between events.
void ProcessOnePass(QEventLoop& loop)
{
    loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::EventLoopExec);
}

} // namespace

void RunNestedLoop(const bool& done)
{
    QEventLoop loop;
    ++g_nestedDepth;
    while (!done)
        ProcessOnePass(loop);
    --g_nestedDepth;
    // The loop below may be waiting on a flag that was set while this one
    // ran; let it look again.
    WakeMessageLoop();
}

int NestedLoopDepth()
{
    return g_nestedDepth;
}

void WakeMessageLoop()
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void PostQuitMessage(int nExitCode)
{
    g_quitPosted = true;
    g_exitCode = nExitCode;
    WakeMessageLoop();
}

bool IsQuitPosted()
{
    return g_quitPosted;
}

int RunMainLoop()
{
    QEventLoop loop;
    DeletePendingObjects();
    while (!g_quitPosted) {
        ProcessOnePass(loop);
        DeletePendingObjects();
    }
    g_quitPosted = false;
    return g_exitCode;
}

void ClearQuitMessage()
{
    g_quitPosted = false;
    g_exitCode = 0;
}

void DeleteInMainLoop(QObject* object)
{
    if (object)
        g_pendingDeletes.emplace_back(object);
}

void DeletePendingObjects()
{
    // Deleting one object may hand over another, so take the list first.
    while (!g_pendingDeletes.empty()) {
        std::vector<QPointer<QObject>> pending;
        pending.swap(g_pendingDeletes);
        for (QPointer<QObject>& object : pending)
            delete object.data();
    }
}
