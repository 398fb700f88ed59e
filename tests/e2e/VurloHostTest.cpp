// The stand-in host program refuses what it cannot run, with a message and a non-zero exit, before
// any window opens.

#include "support/TestEnvironment.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class VurloHostTest : public VurloTest {
protected:
    std::pair<int, QString> run(const QStringList& arguments) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(VURLO_BINARY_DIR "/bin/vurlo-host"), arguments);
        EXPECT_TRUE(host.waitForFinished(20000));
        return {host.exitCode(), QString::fromUtf8(host.readAllStandardError())};
    }
};

TEST_F(VurloHostTest, RefusesMissingFilesBadTypesAndUnknownArguments) {
    const QString chart = testFolder() + u"/chart.xml"_qs;
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<chart/>");
    file.close();
    struct Case {
        QStringList arguments;
        const char16_t* message;
    };
    for (const Case& c : {Case{{u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, testFolder() + u"/none.xml"_qs},
                               u"File not found"},
                          Case{{u"edit"_qs, u"--type"_qs, u"64"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--type"_qs, u"0"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--type"_qs, u"two"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--xml"_qs, chart}, u"needs --type and --xml"},
                          Case{{u"new"_qs, u"--theme"_qs, testFolder() + u"/none.txt"_qs}, u"File not found"},
                          Case{{u"show"_qs}, u"\"new\" or \"edit\""}}) {
        const auto [code, message] = run(c.arguments);
        EXPECT_EQ(code, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(message.contains(QStringView(c.message))) << message.toStdString();
        EXPECT_TRUE(message.contains(u"usage:"_qs));
    }
}

} // namespace
