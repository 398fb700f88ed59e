#pragma once
// Drives the modal wizard window in tests: message boxes answered by the scripted message service
// (an unscripted box fails the test), a driver that runs once the window's modal loop is up, and
// the modal runner's guard that closes a window left open.

#include "support/ModalRunner.h"
#include "support/ScriptedMessageService.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"
#include "wizard/ui/WizardModule.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QListWidget>
#include <QPointer>

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

class WizardTest : public VurloTest {
protected:
    using Answer = MessageService::Answer;

    void SetUp() override {
        VurloTest::SetUp();
        WizardModule::reset();
    }
    void TearDown() override {
        m_runner.reset();
        WizardModule::reset();
        VurloTest::TearDown();
    }

    /// Runs `driver` on the wizard form once its window is up modally.
    /// `guardMs` bounds the whole run, from now on (a large chart's opening included).
    void whenShown(std::function<void(frmChartBuilder&)> driver, int guardMs = TestTimes::kGuardMs) {
        m_runner = std::make_unique<ModalRunner>(guardMs);
        m_runner->whenModal([driver](QWidget*) {
            frmChartBuilder* form = WizardModule::WizardForm();
            ASSERT_NE(form, nullptr);
            driver(*form);
        });
    }

    /// Queues the answers of the next message boxes.
    static void answer(std::initializer_list<Answer> answers) {
        for (const Answer a : answers)
            TestServices::messages().answerNext(a);
    }
    /// The message boxes shown so far.
    static const QList<MessageService::Request>& messages() { return TestServices::messages().shown(); }

private:
    std::unique_ptr<ModalRunner> m_runner;
};

/// Ends a window a test made itself as the end of a run does: an unload alone leaves it (with its
/// grid) to a deferred delete that no loop of a test runs. Nothing when there is none.
inline void closeWizardForm(std::unique_ptr<frmChartBuilder>& form) {
    if (!form)
        return;
    const QPointer<FormWindow> window = form->window();
    if (window)
        form->unload();
    delete window.data();
    form.reset();
}

/// Chooses the thumbnail of the chart named `key` (any letter case) as a click would.
inline void selectThumbnail(frmChartBuilder& form, const QString& key) {
    QListWidget* thumbs = form.ChartThumbsList;
    for (int row = 0; row < thumbs->count(); ++row)
        if (thumbs->item(row)->data(Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            thumbs->setCurrentRow(row);
    form.ChartThumbsList_Click();
}

/// The root's child elements whose name after any prefix is `name` in any letter case, in order.
inline QList<XmlNode> childrenNamed(const XmlDoc& doc, const char* name) {
    QList<XmlNode> found;
    doc.root().forEachChildElement([&](const XmlNode& child) {
        if (child.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive))
            found.append(child);
    });
    return found;
}
