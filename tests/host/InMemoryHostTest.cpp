#include "platform/host/InMemoryHost.h"
#include "platform/vb/Error.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Gives 0 when nothing was thrown, so 0 stands for success. An exception of another type passes
// through and fails the test.
int errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(InMemoryHost, WalksFromTheApplicationToTheChartControls) {
    auto app = InMemoryHostApplication::create();
    auto slide = app->addSlide(u"Slide7"_qs, 3);
    auto control = std::make_shared<InMemoryChartControl>(InMemoryChartControl::Values{});
    // Shapes are listed in the order they were added, so this plain one is at index 0 and the
    // control at index 1.
    slide->addShape(1);
    slide->addChartControl(control);

    const auto slides = app->activeWindow()->presentation()->slides();
    ASSERT_EQ(slides.size(), 1);
    EXPECT_EQ(slides[0]->name(), u"Slide7"_qs);
    EXPECT_EQ(slides[0]->slideNumber(), 3);
    const auto shapes = slides[0]->shapes();
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_EQ(shapes[0]->type(), 1);
    EXPECT_EQ(errorOf([&] { shapes[0]->oleProgId(); }), InMemoryMembers::kMemberFailed);
    EXPECT_EQ(shapes[1]->type(), IHostShape::kControlType);
    EXPECT_EQ(shapes[1]->oleProgId(), u"Vurlo.VurloCharts"_qs);
    EXPECT_EQ(shapes[1]->oleObject(), control);

    // With the presentation closed, activeWindow() gives null and does not throw.
    app->closePresentation();
    EXPECT_EQ(app->activeWindow(), nullptr);
}

TEST(InMemoryHost, MissingAndFailingMembersThrowTheirErrors) {
    auto app = InMemoryHostApplication::create();
    auto control = std::make_shared<InMemoryChartControl>(InMemoryChartControl::Values{});
    control->removeMember(u"version"_qs);
    control->failMember(u"Width"_qs);
    EXPECT_EQ(errorOf([&] { control->version(); }), InMemoryMembers::kMissingMember);
    EXPECT_EQ(errorOf([&] { control->Width(); }), InMemoryMembers::kMemberFailed);
    EXPECT_EQ(errorOf([&] { control->Height(); }), 0);
    control->restoreMember(u"Width"_qs);
    EXPECT_EQ(errorOf([&] { control->Width(); }), 0);

    // The names here are the host's spelling, ActiveWindow and COMAddIns, not that of the C++
    // methods activeWindow() and comAddIns().
    app->failMember(u"ActiveWindow"_qs);
    app->removeMember(u"COMAddIns"_qs);
    EXPECT_EQ(errorOf([&] { app->activeWindow(); }), InMemoryMembers::kMemberFailed);
    EXPECT_EQ(errorOf([&] { app->comAddIns(); }), InMemoryMembers::kMissingMember);
}

TEST(InMemoryHost, AddInsGiveSettingsEmptyFailingOrNoDictionary) {
    auto app = InMemoryHostApplication::create();
    auto settings = vb::makeAttributeDictionary();
    settings->set(u"BgColor"_qs, u"FFFFFF"_qs);
    app->addAddIn(u"other.addin"_qs, nullptr);
    auto addIn = app->addAddIn(QString::fromUtf16(InMemoryHostApplication::kAddInProgId), settings);

    const auto addIns = app->comAddIns();
    ASSERT_EQ(addIns.size(), 2);
    EXPECT_EQ(addIns[0]->getThemeSettings(), nullptr);
    EXPECT_EQ(addIns[1]->progId().toLower(), u"vurlo.powerpointaddin"_qs);
    EXPECT_EQ(addIns[1]->getThemeSettings()->value(u"BgColor"_qs), u"FFFFFF"_qs);
    // Set through the pointer addAddIn returned but seen through the list fetched earlier, so both
    // must refer to the same add-in.
    addIn->failMember(u"GetThemeSettings"_qs);
    EXPECT_EQ(errorOf([&] { addIns[1]->getThemeSettings(); }), InMemoryMembers::kMemberFailed);
}

} // namespace
