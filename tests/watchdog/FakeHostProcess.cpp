/*
 * Runs the fake host program as a child process and talks to it in single lines over its stdin and
 * stdout. start() has to succeed first: it consumes the ready line and takes the token and pid
 * from it. After that, each command() writes one line and waits for one line back, so answers stay
 * paired with commands.
 */
#include "FakeHostProcess.h"
#include "support/TestTimes.h"

#include <QTest>
#include <csignal>

FakeHostProcess::FakeHostProcess() {
    m_process.setProgram(QStringLiteral(VURLO_FAKE_HOST));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

FakeHostProcess::~FakeHostProcess() {
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool FakeHostProcess::start() {
    m_process.start();
    if (!m_process.waitForStarted(TestTimes::eventMs()))
        return false;
    const QList<QByteArray> ready = readLine(TestTimes::eventMs()).split(' ');
    if (ready.size() != 3 || ready[0] != "ready")
        return false;
    m_token = ready[1].toInt();
    m_pid = ready[2].toLongLong();
    return true;
}

QByteArray FakeHostProcess::readLine(int ms) {
    if (!QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, ms))
        return QByteArray();
    return m_process.readLine().trimmed();
}

QByteArray FakeHostProcess::command(const QByteArray& line) {
    m_process.write(line + '\n');
    return readLine(TestTimes::eventMs());
}

bool FakeHostProcess::waitForEnd(int ms) {
    return QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, ms);
}

bool FakeHostProcess::wasKilled() const {
    // On Unix, QProcess gives the signal number as the exit code of a crashed child.
    return !isRunning() && m_process.exitStatus() == QProcess::CrashExit && m_process.exitCode() == SIGKILL;
}
