#pragma once
// Drives the modal wizard window in tests: scripted message-box answers (an unscripted box fails
// the test), a driver that runs once the window is up, and a guard that closes a window left open.

#include "support/TestEnvironment.h"
#include "wizard/WizardModule.h"
#include "wizard/frmChartBuilder.h"

#include <QList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class WizardTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        WizardModule::reset();
        WizardModule::setMessageHandler([this](const WizardModule::MessageRequest& request) {
            messages.append(request);
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
                return request.defaultButton;
            }
            return answers.takeFirst();
        });
    }
    void TearDown() override {
        WizardModule::reset();
        VurloTest::TearDown();
    }

    /// Runs `driver` on the wizard window once its modal loop is up; a guard ends a forgotten one.
    void whenShown(std::function<void(frmChartBuilder&)> driver) {
        QTimer::singleShot(0, [driver] {
            frmChartBuilder* form = WizardModule::WizardForm();
            ASSERT_NE(form, nullptr);
            driver(*form);
        });
        QTimer::singleShot(5000, [] {
            if (frmChartBuilder* form = WizardModule::WizardForm(); form && form->isVisible()) {
                ADD_FAILURE() << "the wizard window was left open";
                form->CloseWizard();
            }
        });
    }

    QList<QMessageBox::StandardButton> answers;
    QList<WizardModule::MessageRequest> messages;
};
