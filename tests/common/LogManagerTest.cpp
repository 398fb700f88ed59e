#include "common/cLogManager.h"
#include "common/mUtils.h"
#include "platform/files/Paths.h"
#include "platform/vb/StepLog.h"

#include "support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QByteArray kSeparator(61, '=');

class ErrorLog : public VurloTest {
protected:
    QString logPath() const { return Paths::stateFolder() + QStringLiteral("/vurlo/vurloChartWizard.log"); }
    QByteArray logBytes() const {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

/// The record as it must stand in the file, with its date line given.
QByteArray record(const QByteArray& dateLine, const QByteArray& step, const QByteArray& code,
                  const QByteArray& description, const QByteArray& procedure, const QByteArray& module) {
    return dateLine + "\r\n" + "Line Number      : " + step + "\r\n" + "Error Code       : " + code + "\r\n" +
           "Error Description: " + description + "\r\n" + "In Procedure     : " + procedure + "\r\n" +
           "Module Name      : " + module + "\r\n" + kSeparator + "\r\n";
}

/// The date lines of a log text, checked for their form and for today's date.
QList<QByteArray> takeDateLines(QByteArray& text) {
    static const QRegularExpression pattern(
        QStringLiteral("Date Time        : (\\d\\d/\\d\\d/\\d{4})\\t\\d\\d:\\d\\d:\\d\\d"));
    QList<QByteArray> lines;
    const QString s = QString::fromUtf8(text);
    auto it = pattern.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString date = m.captured(1);
        // Day first, then month: "MM", never Qt's "mm" (minutes).
        const QDate today = QDate::currentDate();
        EXPECT_TRUE(date == today.toString(u"dd/MM/yyyy") || date == today.addDays(-1).toString(u"dd/MM/yyyy"))
            << date.toStdString();
        lines.append(m.captured(0).toUtf8());
    }
    return lines;
}

} // namespace

TEST_F(ErrorLog, FirstAndSecondRecordByteForByte) {
    ASSERT_FALSE(QDir(Paths::stateFolder() + QStringLiteral("/vurlo")).exists());
    mUtils::LogError(u"20"_qs, u"9"_qs, u"Subscript out of range"_qs, u"UpdateChartXML"_qs, u"frmChartBuilder"_qs);
    mUtils::LogError(u"0"_qs, u"1001"_qs, u"Line one\r\nLine two"_qs, u"DeleteAttributesFromANode"_qs, u"mXMLUtils"_qs);

    QByteArray text = logBytes();
    const QList<QByteArray> dates = takeDateLines(text);
    ASSERT_EQ(dates.size(), 2) << text.constData();
    const QByteArray expected =
        kSeparator + "\r\n" +
        record(dates[0], "20", "9", "Subscript out of range", "UpdateChartXML", "frmChartBuilder") +
        record(dates[1], "0", "1001", "Line one\r\nLine two", "DeleteAttributesFromANode", "mXMLUtils");
    EXPECT_EQ(text, expected);
}

TEST_F(ErrorLog, EmptyValuesKeepTheirLabelsAndTextIsUtf8) {
    cLogManager().AddLogEvent(u"other.log"_qs, QString(), QString(), u"Fehler: ü €"_qs, QString(), QString());
    QFile f(Paths::stateFolder() + QStringLiteral("/vurlo/other.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    const QList<QByteArray> dates = takeDateLines(text);
    ASSERT_EQ(dates.size(), 1);
    EXPECT_EQ(text, kSeparator + "\r\n" + record(dates[0], "", "", "Fehler: \xC3\xBC \xE2\x82\xAC", "", ""));
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
}

TEST_F(ErrorLog, AnExistingFileIsAppendedWithoutASeparatorOfItsOwn) {
    QDir().mkpath(Paths::stateFolder() + QStringLiteral("/vurlo"));
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older content\r\n");
    }
    mUtils::LogError(u"1"_qs, u"5"_qs, u"d"_qs, u"p"_qs, u"m"_qs);
    QByteArray text = logBytes();
    const QList<QByteArray> dates = takeDateLines(text);
    ASSERT_EQ(dates.size(), 1);
    EXPECT_EQ(text, "older content\r\n" + record(dates[0], "1", "5", "d", "p", "m"));
}

TEST_F(ErrorLog, MissingParentFoldersAreCreated) {
    Paths::setStateFolder(testFolder() + QStringLiteral("/not/yet/there"));
    mUtils::LogError(u"1"_qs, u"5"_qs, u"d"_qs, u"p"_qs, u"m"_qs);
    EXPECT_TRUE(QFile::exists(testFolder() + QStringLiteral("/not/yet/there/vurlo/vurloChartWizard.log")));
}

TEST_F(ErrorLog, AFolderThatCannotBeMadeLosesTheRecordQuietly) {
    // A plain file where the state folder should be: neither the folder nor the log can exist.
    const QString blocker = testFolder() + QStringLiteral("/blocker");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    Paths::setStateFolder(blocker);
    EXPECT_NO_THROW(mUtils::LogError(u"1"_qs, u"5"_qs, u"d"_qs, u"p"_qs, u"m"_qs));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x"));

    // The log path taken by a folder: the record is lost, nothing is left behind.
    Paths::setStateFolder(testFolder() + QStringLiteral("/state2"));
    QDir().mkpath(testFolder() + QStringLiteral("/state2/vurlo/vurloChartWizard.log"));
    EXPECT_NO_THROW(mUtils::LogError(u"1"_qs, u"5"_qs, u"d"_qs, u"p"_qs, u"m"_qs));
    EXPECT_TRUE(QFileInfo(testFolder() + QStringLiteral("/state2/vurlo/vurloChartWizard.log")).isDir());
}

TEST_F(ErrorLog, StepFailuresEndInTheLog) {
    // The library's own sink is installed: a failing numbered-step operation writes one record.
    EXPECT_FALSE(vb::runSteps(u"ShowWizard", u"ChartBuilder", [](int& step) {
        step = 40;
        throw vb::Error(vb::ErrorNumber::TypeMismatch);
    }));
    QByteArray text = logBytes();
    const QList<QByteArray> dates = takeDateLines(text);
    ASSERT_EQ(dates.size(), 1);
    EXPECT_EQ(text, kSeparator + "\r\n" + record(dates[0], "40", "13", "Type mismatch", "ShowWizard", "ChartBuilder"));
}

TEST_F(ErrorLog, ALongDescriptionIsCutAndAFullLogMovesAsideOnce) {
    // A ten-megabyte description adds a record of a few kilobytes.
    const QString huge(10 * 1000 * 1000, u'x');
    mUtils::LogError(u"1"_qs, u"5"_qs, huge, u"p"_qs, u"m"_qs);
    QByteArray text = logBytes();
    const QList<QByteArray> dates = takeDateLines(text);
    ASSERT_EQ(dates.size(), 1);
    const QByteArray cut = QByteArray(cLogManager::kMaxDescription, 'x') + "...";
    EXPECT_EQ(text, kSeparator + "\r\n" + record(dates[0], "1", "5", cut, "p", "m"));
    // At the limit itself nothing is cut.
    const QString atLimit(cLogManager::kMaxDescription, u'y');
    EXPECT_TRUE(cLogManager::recordText(u"1"_qs, u"5"_qs, atLimit, u"p"_qs, u"m"_qs).contains(atLimit + u"\r\n"_qs));

    // Records until the file would pass its limit: the full file becomes ".1", a new one starts
    // with its own separator, and the file before that is gone.
    const QString oldPath = logPath() + u".1"_qs;
    const auto fill = [&] {
        // Small records up to less than one large record (about 2,200 bytes) below the limit.
        while (QFileInfo(logPath()).size() + 2100 <= cLogManager::kMaxLogBytes)
            mUtils::LogError(u"1"_qs, u"5"_qs, QString(100, u'f'), u"fill"_qs, u"m"_qs);
    };
    fill();
    EXPECT_FALSE(QFile::exists(oldPath));
    const QByteArray full = logBytes();
    mUtils::LogError(u"2"_qs, u"5"_qs, QString(2000, u'g'), u"next"_qs, u"m"_qs);
    QFile old(oldPath);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), full);
    old.close();
    QByteArray fresh = logBytes();
    ASSERT_EQ(takeDateLines(fresh).size(), 1);
    EXPECT_TRUE(fresh.startsWith(kSeparator + "\r\n")) << fresh.left(80).constData();
    EXPECT_TRUE(fresh.contains("In Procedure     : next\r\n"));

    fill();
    mUtils::LogError(u"3"_qs, u"5"_qs, QString(2000, u'h'), u"third"_qs, u"m"_qs);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray kept = old.readAll();
    EXPECT_TRUE(kept.contains("In Procedure     : next\r\n"));
    EXPECT_LE(kept.size(), cLogManager::kMaxLogBytes);
    EXPECT_FALSE(QFile::exists(logPath() + u".2"_qs));
}
