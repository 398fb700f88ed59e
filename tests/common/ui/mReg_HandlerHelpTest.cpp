/*
 * Asks for help topics and reads from a recording viewer which page paths were requested. SetUp
 * sets the application paths first, because the expected pages lie in the Help folder below the
 * library folder.
 */
#include "common/ui/mReg_HandlerHelp.h"
#include "common/mReg_Handler.h"
#include "platform/files/Paths.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class HelpTopic : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        mReg_Handler::InitAppPaths();
    }
};

TEST_F(HelpTopic, TopicBecomesAPageInTheHelpFolder) {
    // ".html" is added unless the topic already has it in any case, with or without an anchor
    // behind it. An empty topic becomes just ".html".
    const struct {
        const char* topic;
        const char* page;
    } cases[] = {
        {"0025", "0025.html"},
        {"0015.html#B2", "0015.html#B2"},
        {"0003.HTML", "0003.HTML"},
        {"0004.Html#x", "0004.Html#x"},
        {"", ".html"},
    };
    const QString help = Paths::join(Paths::libraryFolder(), u"Help"_qs);
    for (const auto& c : cases) {
        TestServices::helpViewer().clear();
        mReg_Handler::ShowHelpTopic(0, QString::fromUtf8(c.topic));
        EXPECT_EQ(TestServices::helpViewer().paths(), QStringList{help + u'/' + QString::fromUtf8(c.page)}) << c.topic;
    }
}

// The number passed first makes no difference, and a repeated topic is shown again.
TEST_F(HelpTopic, EveryRequestReachesTheViewer) {
    mReg_Handler::ShowHelpTopic(0, u"0009"_qs);
    mReg_Handler::ShowHelpTopic(1234, u"0009"_qs);
    EXPECT_EQ(TestServices::helpViewer().paths().size(), 2);
}

class ThrowingViewer final : public IHelpViewer {
public:
    void showHelp(const QString&) override { throw std::runtime_error("viewer gone"); }
};

TEST_F(HelpTopic, ViewerFailureIsIgnored) {
    IHelpViewer::setInstance(std::make_unique<ThrowingViewer>());
    EXPECT_NO_THROW(mReg_Handler::ShowHelpTopic(0, u"0000"_qs));
}

} // namespace
