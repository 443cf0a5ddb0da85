// SIGTERM, SIGINT and SIGHUP (the end of a login) as events of the message
// loop. The handlers only write the signal's number into a pipe; a socket
// notifier reads it in the loop, where ending the program properly, with
// the line hung up and the settings saved, is safe.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class CStopSignals final : public QObject {
public:
    // From now on the three signals call onSignal with their number, in
    // the message loop, until the object is destroyed; the former handlers
    // come back then. A signal ignored at start stays ignored.
    explicit CStopSignals(std::function<void(int)> onSignal);
    ~CStopSignals() override;
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;

    // False when the pipe could not be made: the signals then keep their
    // former handling.
    bool Installed() const { return m_notifier != nullptr; }

private:
    void ReadSignals();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
