// The grid's own commands (a paste, an import, rows or columns inserted or deleted, a sort, a reset)
// and the wizard's Cancel and close box, made by a timer in a pump of a long command. A grid command
// never starts inside the command that pumps: it is refused in sight and the chart handed back is
// the one made without it. Cancel called during any command is refused in sight, never kept for its
// end, so a run Finish ended is never also reported cancelled.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/GridModel.h"
#include "grid/ui/IWizardGrid.h"
#include "grid/ui/GridCommandUi.h"
#include "grid/ui/QVGridControl.h"
#include "platform/forms/BusyGate.h"
#include "platform/forms/ComboBox.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "support/LargeCharts.h"
#include "support/PumpProbe.h"
#include "support/TestServices.h"
#include "wizard/ui/ChartBuilder.h"
#include "wizard/ui/WizardModule.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCategories = 400;
constexpr int kSets = 3;

QString chart() {
    return multiSeriesChart(kSets, kCategories, u"caption='Timed'"_s);
}

enum class GridCommand { Paste, Import, RowsInserted, RowDeleted, ColumnInserted, ColumnDeleted, Sort, ResetButton, GridReset };

struct GridCommandCase {
    GridCommand command;
    const char* name;
};

const GridCommandCase kGridCommands[] = {
    {GridCommand::Paste, "a paste"},
    {GridCommand::Import, "an import"},
    {GridCommand::RowsInserted, "rows inserted"},
    {GridCommand::RowDeleted, "a row deleted"},
    {GridCommand::ColumnInserted, "a column inserted"},
    {GridCommand::ColumnDeleted, "a column deleted"},
    {GridCommand::Sort, "a sort"},
    {GridCommand::ResetButton, "the Reset button"},
    {GridCommand::GridReset, "the grid reset"},
};

/// Asks `command` of the grid as its menu, its keys, its paste-special dialog or the Reset button
/// ask it, on category P1 (row 2) and data set S1 (column 3).
void ask(frmChartBuilder& form, GridCommand command) {
    auto* grid = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
    ASSERT_TRUE(grid);
    GridModel& model = grid->gridModel();
    GridCommands& commands = grid->commandUi().commands();
    model.setSelectedRow(2);
    model.setSelectedCol(3);
    switch (command) {
    case GridCommand::Paste:
        TestServices::clipboard().setText(u"11\t12\r\n13\t14\r\n"_s);
        commands.PasteFromClipboard(2, 2);
        return;
    case GridCommand::Import:
        commands.PasteFromOthersSource_ByForm(u"\t"_s, QString(), false, u"X\t21\t22\r\nY\t23\t24"_s, u"\r\n"_s, false);
        return;
    case GridCommand::RowsInserted:
        commands.insert(GridCommands::InsertKind::RowsBelow, 2, 2);
        return;
    case GridCommand::RowDeleted:
        commands.DeleteRow();
        return;
    case GridCommand::ColumnInserted:
        commands.insert(GridCommands::InsertKind::ColumnsRight, 3, 1);
        return;
    case GridCommand::ColumnDeleted:
        commands.DeleteColumn();
        return;
    case GridCommand::Sort:
        commands.mnuDesSort_Click();
        return;
    case GridCommand::ResetButton:
        form.btnGrid_Click(0);
        return;
    case GridCommand::GridReset:
        model.ResetGrid();
        return;
    }
}

/// The grid's cells as text, for a look whether a command changed them.
QString cellsOf(IGridModel& grid) {
    QString cells = u"%1x%2:"_s.arg(grid.Rows()).arg(grid.Cols());
    for (int row = 0; row <= grid.Rows(); ++row)
        for (int col = 1; col <= grid.Cols(); ++col)
            cells += grid.Data(row, col) + u'|';
    return cells;
}

/// Whether `xml` holds the chart's data as opened, with the value 5000 the run typed first;
/// `lastEdited`: but for the last data set's first value, which the run edited again.
bool dataAsOpened(const QString& xml, bool lastEdited) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return false;
    const QList<XmlNode> categories = childrenNamed(*doc, "categories").value(0).childElements();
    const QList<XmlNode> sets = childrenNamed(*doc, "dataset");
    if (categories.size() != kCategories || sets.size() != kSets)
        return false;
    for (int s = 0; s < kSets; ++s) {
        const QList<XmlNode> points = sets[s].childElements();
        if (points.size() != kCategories || sets[s].attribute(u"seriesName") != u"S%1"_s.arg(s))
            return false;
        for (int i = 0; i < kCategories; ++i) {
            const QString expected = s == 0 && i == 0 ? u"5000"_s : QString::number((i * 7 + s * 13) % 1000);
            if (lastEdited && s == kSets - 1 && i == 0)
                continue;
            if (points[i].attribute(u"value") != expected ||
                categories[i].attribute(u"label") != u"P%1"_s.arg(i))
                return false;
        }
    }
    return true;
}

enum class Command { Apply, Finish, FinishLastPass };

const char* nameOf(Command command) {
    switch (command) {
    case Command::Apply:
        return "Apply";
    case Command::Finish:
        return "Finish";
    case Command::FinishLastPass:
        return "Finish's last pass";
    }
    return "";
}

struct Outcome {
    long long pumps = 0;        ///< the pumps of the command the grid command waits for
    bool asked = false;         ///< the grid command was asked
    bool unchanged = false;     ///< the cells were as before it, right after it was asked
    bool toldInSight = false;   ///< a word at the pointer said it was refused
    bool nested = false;        ///< a command of the grid ran while the command pumped
    bool finished = false;      ///< what the host saw: bWizardFinished
    bool cancelled = false;     ///< and WizardCancelled, once the events after the run have run
    QString xml;                ///< the chart handed back
};

class GridCommandsDuringCommands : public WizardTest {
protected:
    /// The wizard on the chart, a value typed first so that Apply and Finish rebuild: `drive`
    /// runs on the window; the host's view is taken once the events queued meanwhile have run.
    Outcome run(const std::function<void(frmChartBuilder&, Outcome&)>& drive) {
        Outcome outcome;
        whenShown([&](frmChartBuilder& form) {
            form.QVGridControl1()->model().setData(1, 2, u"5000"_s);
            drive(form, outcome);
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, chart());
        // A command kept for the end of the run would run now, in the host's loop.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        outcome.finished = builder.bWizardFinished;
        outcome.cancelled = WizardModule::results().WizardCancelled;
        outcome.xml = builder.QuorvexXML;
        return outcome;
    }

    /// `command` run with `grid` asked in its pump `at` (0: never).
    Outcome commandWith(Command command, GridCommand grid, long long at) {
        return run([&](frmChartBuilder& form, Outcome& outcome) {
            IGridModel& model = form.QVGridControl1()->model();
            int edits = 0;
            const auto askAndLook = [&] {
                const QString before = cellsOf(model);
                QToolTip::hideText();
                outcome.asked = true;
                ask(form, grid);
                outcome.unchanged = cellsOf(model) == before;
                // The window's word for a busy run, or Finish's own in its last pass.
                const QString told = QToolTip::text();
                outcome.toldInSight = told == BusyGate::refusalText() || told == frmChartBuilder::finishingRefusalText();
            };
            vb::EventPump::setSliceMs(0);
            vb::EventPump::setHandler([&] {
                // A pump inside a pump: a command started inside the one that pumps.
                if (outcome.asked && vb::EventPump::busy() && model.bGridIsBusy())
                    outcome.nested = true;
                if (command == Command::FinishLastPass && !form.finishing()) {
                    // An edit in every pump until Finish makes its last pass.
                    QTimer::singleShot(0, qApp, [&] { model.setData(1, 4, QString::number(++edits)); });
                } else if (++outcome.pumps == at) {
                    QTimer::singleShot(0, qApp, askAndLook);
                }
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            if (command == Command::Apply)
                form.btnGrid_Click(2);
            else
                form.btnFin->click();
            vb::EventPump::reset();
            if (command == Command::Apply)
                form.btnFin->click();
        });
    }
};

// Whichever pump of Apply or of Finish a grid command is asked in, it does not run: it is refused
// where it was asked, the cells stay as they were, and the chart handed back is the one made
// without it, finished and not cancelled.
TEST_F(GridCommandsDuringCommands, AGridCommandAskedInAnyPumpOfApplyOrFinishIsRefusedInSight) {
    for (const Command command : {Command::Apply, Command::Finish, Command::FinishLastPass}) {
        for (const GridCommandCase& c : kGridCommands) {
            const long long pumps = commandWith(command, c.command, 0).pumps;
            ASSERT_GT(pumps, 0) << nameOf(command);
            int asked = 0;
            // The pumps while work runs aside are as many as it takes slices, so a run may make
            // fewer than the first: some run asks.
            for (long long at = 1; at <= pumps; ++at) {
                SCOPED_TRACE(testing::Message() << c.name << " in " << nameOf(command) << " at pump " << at << " of "
                                                << pumps);
                const Outcome outcome = commandWith(command, c.command, at);
                if (!outcome.asked)
                    continue;
                ++asked;
                EXPECT_TRUE(outcome.toldInSight);
                EXPECT_TRUE(outcome.unchanged);
                EXPECT_FALSE(outcome.nested);
                EXPECT_TRUE(outcome.finished);
                EXPECT_FALSE(outcome.cancelled);
                EXPECT_TRUE(dataAsOpened(outcome.xml, command == Command::FinishLastPass));
                if (HasFailure())
                    return;
            }
            EXPECT_GT(asked, 0) << c.name << " in " << nameOf(command);
        }
    }
}

enum class During { Apply, Finish, GroupChange, Paste, PasteInFinish };
enum class Stop { CancelButton, CloseBox, WindowClosed };

const char* nameOf(During during) {
    switch (during) {
    case During::Apply:
        return "Apply";
    case During::Finish:
        return "Finish";
    case During::GroupChange:
        return "a change of group";
    case During::Paste:
        return "a paste";
    case During::PasteInFinish:
        return "a paste asked in a pump of Finish";
    }
    return "";
}

const char* nameOf(Stop stop) {
    switch (stop) {
    case Stop::CancelButton:
        return "Cancel";
    case Stop::CloseBox:
        return "the close box";
    case Stop::WindowClosed:
        return "the window manager's close";
    }
    return "";
}

/// Lines enough for a paste to pump several times.
QString longPaste() {
    QString text;
    for (int i = 0; i < 6000; ++i)
        text += u"R%1\t%2\t%3\r\n"_s.arg(i).arg(i % 97).arg(i % 89);
    return text;
}

struct StopOutcome {
    long long pumps = 0;       ///< the pumps of the command
    bool pressed = false;      ///< the stop was pressed
    bool toldInSight = false;  ///< a word at the pointer said it was refused
    bool stayed = false;       ///< the window was still up after it
    bool asked = false;        ///< "Are you sure you want to cancel?" was asked at any time
    bool finished = false;     ///< bWizardFinished
    bool cancelled = false;    ///< WizardCancelled, once the events after the run have run
};

class StopsDuringCommands : public WizardTest {
protected:
    /// `during` run with `stop` pressed in its pump `at` (0: never), then Finish if the run goes on.
    StopOutcome stopWith(During during, Stop stop, long long at) {
        StopOutcome outcome;
        // Had the question been asked, the answer would have been Yes.
        TestServices::messages().clear();
        answer({Answer::Yes, Answer::Yes, Answer::Yes});
        whenShown([&](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            grid.setData(1, 2, u"5000"_s);
            const auto press = [&] {
                QToolTip::hideText();
                outcome.pressed = true;
                switch (stop) {
                case Stop::CancelButton:
                    form.btnCancel->click();
                    break;
                case Stop::CloseBox:
                    QTest::mouseClick(form.btnCross, Qt::LeftButton);
                    break;
                case Stop::WindowClosed:
                    form.window()->close();
                    break;
                }
                outcome.toldInSight = QToolTip::text() == BusyGate::refusalText();
                outcome.stayed = form.window() && form.window()->isVisible();
            };
            const auto paste = [&form] {
                auto* control = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
                control->gridModel().setSelectedRow(1);
                control->gridModel().setSelectedCol(1);
                TestServices::clipboard().setText(longPaste());
                control->commandUi().commands().PasteFromClipboard(1, 1);
            };
            bool pasteAsked = false;
            vb::EventPump::setSliceMs(0);
            vb::EventPump::setHandler([&] {
                ++outcome.pumps;
                if (during == During::PasteInFinish && !pasteAsked) {
                    // The paste is asked in Finish's first pump; the stop comes in a later one, the
                    // paste's own where it runs.
                    pasteAsked = true;
                    QTimer::singleShot(0, qApp, paste);
                } else if (outcome.pumps == at) {
                    QTimer::singleShot(0, qApp, press);
                }
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            switch (during) {
            case During::Apply:
                form.btnGrid_Click(2);
                break;
            case During::Finish:
            case During::PasteInFinish:
                form.btnFin->click();
                break;
            case During::GroupChange:
                form.cbChartType->setCurrentIndex(3);
                break;
            case During::Paste:
                paste();
                break;
            }
            vb::EventPump::reset();
            if (during != During::Finish && during != During::PasteInFinish && form.window() &&
                form.window()->isVisible())
                form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, chart());
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        outcome.finished = builder.bWizardFinished;
        outcome.cancelled = WizardModule::results().WizardCancelled;
        for (const MessageService::Request& request : messages())
            outcome.asked = outcome.asked || request.text.contains(u"Are you sure you want to cancel?"_s);
        return outcome;
    }
};

// Cancel called in a pump of Apply, of Finish, of a change of group or of a paste is refused where
// it was pressed and kept for nothing; the close box clicked and the window closed wait for the
// command's end, after which Finish ends the run at once. Either way the question is never asked,
// and Finish hands the chart back as finished and not cancelled.
TEST_F(StopsDuringCommands, CancelOrCloseInAnyCommandIsRefusedInSightAndAFinishedRunIsNotCancelled) {
    for (const During during :
         {During::Apply, During::Finish, During::GroupChange, During::Paste, During::PasteInFinish}) {
        for (const Stop stop : {Stop::CancelButton, Stop::CloseBox, Stop::WindowClosed}) {
            const long long pumps = stopWith(during, stop, 0).pumps;
            ASSERT_GT(pumps, 1) << nameOf(during);
            // Every pump of the short commands; the first ones, a middle and the last of a paste.
            std::vector<long long> moments;
            for (long long at = 1; at <= pumps; ++at)
                if (pumps <= 40 || at <= 3 || at == pumps / 2 || at == pumps)
                    moments.push_back(at);
            int pressed = 0;
            for (const long long at : moments) {
                SCOPED_TRACE(testing::Message() << nameOf(stop) << " in " << nameOf(during) << " at pump " << at
                                                << " of " << pumps);
                const StopOutcome outcome = stopWith(during, stop, at);
                if (!outcome.pressed)
                    continue;
                ++pressed;
                // Cancel called so is refused; the close box clicked and the window's close wait
                // for the command's end, where Finish has already ended the run.
                EXPECT_EQ(outcome.toldInSight, stop == Stop::CancelButton);
                EXPECT_TRUE(outcome.stayed);
                EXPECT_FALSE(outcome.asked);
                EXPECT_TRUE(outcome.finished);
                EXPECT_FALSE(outcome.cancelled);
                if (HasFailure())
                    return;
            }
            EXPECT_GT(pressed, 0) << nameOf(stop) << " in " << nameOf(during);
        }
    }
}

// Once Finish has handed the chart back, Cancel and the close box that still reach the window (a
// call of the host's, a click queued behind Finish) ask nothing and leave the run finished.
TEST_F(StopsDuringCommands, CancelOrCloseAfterFinishHasHandedTheChartBackLeavesTheRunFinished) {
    for (const Stop stop : {Stop::CancelButton, Stop::CloseBox}) {
        SCOPED_TRACE(nameOf(stop));
        TestServices::messages().clear();
        answer({Answer::Yes});
        whenShown([stop](frmChartBuilder& form) {
            form.btnFin->click();
            if (stop == Stop::CancelButton)
                form.btnCancel_Click();
            else
                form.btnCross_Click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, chart());
        QCoreApplication::processEvents();
        EXPECT_TRUE(builder.bWizardFinished);
        EXPECT_FALSE(WizardModule::results().WizardCancelled);
        EXPECT_TRUE(messages().isEmpty());
        TestServices::messages().clear();
    }
}

} // namespace
