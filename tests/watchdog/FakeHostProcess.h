#pragma once
// Drives one fake host program: start it, send commands, watch how it ends.

#include <QByteArray>
#include <QProcess>

class FakeHostProcess {
public:
    FakeHostProcess();
    ~FakeHostProcess();

    /// Starts the program and waits for its "ready" line.
    bool start();
    /// Sends one command and returns its answer line ("" after 15 s without one).
    QByteArray command(const QByteArray& line);
    /// Waits up to `ms` for the program to end.
    bool waitForEnd(int ms);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    /// Ended by SIGKILL.
    bool wasKilled() const;

    int32_t token() const { return m_token; }
    qint64 pid() const { return m_pid; }

private:
    QByteArray readLine(int ms);

    QProcess m_process;
    int32_t m_token = 0;
    qint64 m_pid = 0;
};
