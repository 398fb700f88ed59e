// What a user does while a long command runs (Apply, Finish, a change of group or of type), sent
// through the window system's queue as a user's keys and clicks come, in one of the command's
// pumps: it waits, and once the command has ended it runs in the order it was made, each question
// asked then, nothing refused or lost on the way.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/GridCommandUi.h"
#include "grid/ui/IWizardGrid.h"
#include "grid/ui/QVGridControl.h"
#include "grid/ui/PasteSpecialDialog.h"
#include "platform/forms/BusyGate.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/QVButton.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "support/LargeCharts.h"
#include "support/TestServices.h"
#include "support/WindowSystemInput.h"
#include "wizard/ui/ChartBuilder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using WindowSystemInput::click;
using WindowSystemInput::key;

/// A chart whose commands pump; for the opening, one large enough for the preview's first drawing,
/// made once the window shows, to pump.
QString chart(bool opening) {
    return opening ? multiSeriesChart(10, 21000, u"caption='Timed'"_s) : multiSeriesChart(3, 400, u"caption='Timed'"_s);
}

enum class Command { Opening, Apply, Finish, GroupChange, TypeChange, Paste };

const char* nameOf(Command command) {
    switch (command) {
    case Command::Opening:
        return "the opening";
    case Command::Apply:
        return "Apply";
    case Command::Finish:
        return "Finish";
    case Command::GroupChange:
        return "a change of group";
    case Command::TypeChange:
        return "a change of type";
    case Command::Paste:
        return "a long paste";
    }
    return "";
}

enum class Input { TypedCell, Paste, Reset, Import, Cancel, CloseBox, WindowClosed };

const char* nameOf(Input input) {
    switch (input) {
    case Input::TypedCell:
        return "a value typed into a cell";
    case Input::Paste:
        return "Ctrl+V in the grid";
    case Input::Reset:
        return "the Reset button";
    case Input::Import:
        return "the import's button";
    case Input::Cancel:
        return "Cancel";
    case Input::CloseBox:
        return "the close box";
    case Input::WindowClosed:
        return "the window manager's close";
    }
    return "";
}

/// Lines enough for a paste to pump many times.
QString longLabels() {
    QString text;
    for (int i = 0; i < 6000; ++i)
        text += u"R%1\r\n"_s.arg(i);
    return text;
}

/// The clipboard pasted at `row`, `col`, as the grid's Ctrl+V pastes it, the selection left where
/// it was.
void pasteAt(frmChartBuilder& form, int row, int col) {
    auto* grid = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
    grid->commandUi().commands().PasteFromClipboard(col, row);
}

/// Sends `input` through the window system's queue; the grid has the focus on category P1 (row
/// 2), data set S1 (column 3).
void send(frmChartBuilder& form, Input input) {
    QWindow* window = form.window()->windowHandle();
    switch (input) {
    case Input::TypedCell:
        key(window, Qt::Key_7, Qt::NoModifier, u"7"_s);
        key(window, Qt::Key_7, Qt::NoModifier, u"7"_s);
        key(window, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        return;
    case Input::Paste:
        key(window, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        return;
    case Input::Reset:
        click(form.btnGrid(0));
        return;
    case Input::Import:
        click(form.btnGrid(1));
        return;
    case Input::Cancel:
        click(form.btnCancel);
        return;
    case Input::CloseBox:
        click(form.btnCross);
        return;
    case Input::WindowClosed:
        WindowSystemInput::close(form.window());
        return;
    }
}

struct Outcome {
    long long pumps = 0;        ///< the command's pumps
    bool sent = false;          ///< the input was sent in one of them
    bool ranDuring = false;     ///< something of it ran before the command ended
    bool told = false;          ///< a word at the pointer refused something
    QString cell;               ///< the cell typed or pasted into, once the command has ended
    QString nextCell;           ///< the one right of it
    bool importOpened = false;  ///< the import's window opened after the command
    int questions = 0;          ///< message boxes asked after the command
    QStringList asked;          ///< their texts
    bool finished = false;      ///< what the host saw
    bool cancelled = false;
    QString xml;
};

class InputDuringCommands : public WizardTest {
protected:
    // The runs click the same places one after another: no click may make a double click with
    // the one of the run before.
    void SetUp() override {
        WizardTest::SetUp();
        m_doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }
    void TearDown() override {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_doubleClick);
        WizardTest::TearDown();
    }

    Outcome run(Command command, Input input, long long at) {
        Outcome outcome;
        TestServices::messages().clear();
        // Every question is answered No: the window stays, and Finish ends the run.
        answer({Answer::No, Answer::No, Answer::No});
        TestServices::clipboard().setText(u"11\t12"_s);
        QString before;
        int questionsBefore = 0;
        // The import's window, once it opens, is closed again.
        QTimer importWatch;
        QObject::connect(&importWatch, &QTimer::timeout, [&] {
            if (PasteSpecialDialog* dialog = PasteSpecialDialog::current(); dialog && dialog->isVisible()) {
                outcome.importOpened = true;
                outcome.ranDuring = outcome.ranDuring || vb::EventPump::busy();
                dialog->reject();
            }
        });
        importWatch.start(0);
        const auto prepare = [&](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            // From the chart type's screen, where the wizard opens, to the grid's, where its buttons are.
            form.btnNext_Click();
            form.QVGridControl1()->widget()->setFocus();
            grid.setSelectedRow(2);
            grid.setSelectedCol(3);
            before = grid.Data(2, 3);
            questionsBefore = int(messages().size());
        };
        // The pumps of the command count; the opening's from the moment its window shows.
        bool counting = false;
        bool driven = false;
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([&] {
            frmChartBuilder* form = WizardModule::WizardForm();
            if (command == Command::Opening && !counting && !driven && form && form->window() &&
                form->window()->isVisible()) {
                prepare(*form);
                counting = true;
            }
            if (counting && ++outcome.pumps == at) {
                QToolTip::hideText();
                send(*form, input);
                outcome.sent = true;
            }
            QCoreApplication::processEvents(vb::EventPump::inputHeld() ? QEventLoop::ExcludeUserInputEvents
                                                                       : QEventLoop::AllEvents);
            if (outcome.sent && counting) {
                outcome.told = outcome.told || QToolTip::text() == BusyGate::refusalText();
                // The long paste writes the cell itself.
                const bool cellChanged =
                    command != Command::Paste && form->QVGridControl1()->model().Data(2, 3) != before;
                outcome.ranDuring = outcome.ranDuring || int(messages().size()) != questionsBefore || cellChanged;
            }
        });
        whenShown([&](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            counting = false;
            driven = true;
            if (command != Command::Opening) {
                grid.setData(1, 2, u"5000"_s);
                prepare(form);
                counting = true;
            }
            switch (command) {
            case Command::Opening:
                break;
            case Command::Apply:
                form.btnGrid_Click(2);
                break;
            case Command::Finish:
                form.btnFin->click();
                break;
            case Command::GroupChange:
                form.cbChartType->setCurrentIndex(3);
                break;
            case Command::TypeChange:
                form.ChartThumbsList->setCurrentRow(1);
                form.ChartThumbsList_Click();
                break;
            case Command::Paste:
                // A paste the user may stop, its pumps letting the input run, into the cell the
                // input types into and the ones below it.
                TestServices::clipboard().setText(longLabels());
                pasteAt(form, 2, 3);
                break;
            }
            counting = false;
            // The user's input runs now, as the events run once the command has ended.
            for (int turn = 0; turn < 10; ++turn)
                QCoreApplication::processEvents();
            if (!form.window() || !form.window()->isVisible())
                return;
            // A paste leaves the last cell it filled selected: the keys typed during it go there.
            outcome.cell = command == Command::Paste ? grid.Data(grid.SelectedRow(), grid.SelectedCol()) : grid.Data(2, 3);
            outcome.nextCell = grid.Data(2, 4);
            for (qsizetype i = questionsBefore; i < messages().size(); ++i)
                outcome.asked.append(messages()[i].text);
            outcome.questions = int(outcome.asked.size());
            form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, chart(command == Command::Opening));
        vb::EventPump::reset();
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        importWatch.stop();
        outcome.finished = builder.bWizardFinished;
        outcome.cancelled = WizardModule::results().WizardCancelled;
        outcome.xml = builder.QuorvexXML;
        return outcome;
    }

private:
    int m_doubleClick = 0;
};

/// The value of category P1 in data set `set` of the chart handed back.
QString pointOf(const QString& xml, int set) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return QString();
    const QList<XmlNode> sets = childrenNamed(*doc, "dataset");
    if (set >= sets.size())
        return QString();
    const QList<XmlNode> points = sets[set].childElements();
    return points.size() > 1 ? points[1].attribute(u"value").value_or(QString()) : QString();
}

// Whichever pump of Apply, a change of group or of type, or of a long paste (whose pumps let input
// run, to its stop controls only) the input comes in, it runs once the
// command has ended, as made: the cell typed or pasted into holds the value and the chart handed
// back holds it, Reset and Cancel (its button, the close box, the window manager's) ask their
// question then, the import's window opens then; nothing runs during the command, nothing is
// refused, and the run ends finished.
TEST_F(InputDuringCommands, InputMadeWhileACommandRunsRunsOnceItHasEndedInOrder) {
    for (const Command command : {Command::Apply, Command::GroupChange, Command::TypeChange, Command::Paste}) {
        for (const Input input : {Input::TypedCell, Input::Paste, Input::Reset, Input::Import, Input::Cancel,
                                  Input::CloseBox, Input::WindowClosed}) {
            // The clipboard holds the long paste's text then.
            if (command == Command::Paste && (input == Input::Paste || input == Input::Import))
                continue;
            const long long pumps = run(command, input, 0).pumps;
            ASSERT_GT(pumps, 1) << nameOf(command);
            int sent = 0;
            for (const long long at : std::vector<long long>{1, 2, pumps / 2, pumps - 1, pumps}) {
                SCOPED_TRACE(testing::Message() << nameOf(input) << " in " << nameOf(command) << " at pump " << at
                                                << " of " << pumps);
                const Outcome outcome = run(command, input, at);
                if (!outcome.sent)
                    continue;
                ++sent;
                EXPECT_FALSE(outcome.ranDuring);
                EXPECT_FALSE(outcome.told);
                EXPECT_TRUE(outcome.finished);
                EXPECT_FALSE(outcome.cancelled);
                switch (input) {
                case Input::TypedCell:
                    EXPECT_EQ(outcome.cell, u"77"_s);
                    if (command == Command::Apply || command == Command::Opening) {
                        EXPECT_EQ(pointOf(outcome.xml, 1), u"77"_s);
                    }
                    break;
                case Input::Paste:
                    EXPECT_EQ(outcome.cell, u"11"_s);
                    EXPECT_EQ(outcome.nextCell, u"12"_s);
                    if (command == Command::Apply || command == Command::Opening) {
                        EXPECT_EQ(pointOf(outcome.xml, 2), u"12"_s);
                    }
                    break;
                case Input::Reset:
                    ASSERT_EQ(outcome.questions, 1);
                    EXPECT_TRUE(outcome.asked[0].contains(u"erase all data"_s));
                    break;
                case Input::Import:
                    EXPECT_TRUE(outcome.importOpened);
                    break;
                case Input::Cancel:
                case Input::CloseBox:
                case Input::WindowClosed:
                    ASSERT_EQ(outcome.questions, 1);
                    EXPECT_TRUE(outcome.asked[0].contains(u"Are you sure you want to cancel?"_s));
                    break;
                }
                if (HasFailure())
                    return;
            }
            EXPECT_GT(sent, 0) << nameOf(input) << " in " << nameOf(command);
        }
    }
}

// Finish ends the run: input made during it finds no window after it and cancels nothing.
TEST_F(InputDuringCommands, InputMadeWhileFinishRunsLeavesTheRunFinished) {
    for (const Input input : {Input::Reset, Input::Cancel, Input::CloseBox, Input::WindowClosed}) {
        const long long pumps = run(Command::Finish, input, 0).pumps;
        ASSERT_GT(pumps, 1);
        for (const long long at : std::vector<long long>{1, pumps / 2, pumps}) {
            SCOPED_TRACE(testing::Message() << nameOf(input) << " in Finish at pump " << at << " of " << pumps);
            const Outcome outcome = run(Command::Finish, input, at);
            EXPECT_FALSE(outcome.ranDuring);
            EXPECT_FALSE(outcome.told);
            EXPECT_TRUE(outcome.finished);
            EXPECT_FALSE(outcome.cancelled);
            for (const MessageService::Request& request : messages()) {
                EXPECT_FALSE(request.text.contains(u"Are you sure you want to cancel?"_s));
                EXPECT_FALSE(request.text.contains(u"erase all data"_s));
            }
        }
    }
}

} // namespace
