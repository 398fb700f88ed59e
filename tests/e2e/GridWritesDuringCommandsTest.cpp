// Writes that reach the grid's cells other than a cell's text, made by a timer in a pump of a long
// command: a vertical line turned on from the grid's menu or set in its window, a point's colour set
// in its window, rows inserted from the menu, a block pasted. In Finish's last making each is refused
// in sight and the chart handed back is the one made without it. In a change of group, which loads
// the cells again, a write of one cell's content is made again in the new cells and reaches the chart
// handed back, and rows or a paste are refused in sight. None is lost without a word.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/GridModel.h"
#include "grid/ItemProperties.h"
#include "grid/ui/IWizardGrid.h"
#include "grid/ui/ItemWindowOpener.h"
#include "grid/ui/QVGridControl.h"
#include "platform/forms/BusyGate.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "support/LargeCharts.h"
#include "support/PumpProbe.h"
#include "support/TestServices.h"
#include "wizard/ui/ChartBuilder.h"

#include <QCoreApplication>
#include <QTimer>
#include <QToolTip>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

enum class Write { VLineFromMenu, VLineFromWindow, PointColour, RowsInserted, BlockPasted };

struct WriteCase {
    Write write;
    const char* name;
    bool oneCell; ///< a write of one cell's content, which a change of group makes again
};

const WriteCase kWrites[] = {
    {Write::VLineFromMenu, "a vertical line turned on from the grid's menu", true},
    {Write::VLineFromWindow, "a vertical line set in its window", true},
    {Write::PointColour, "a point's colour set in its window", true},
    {Write::RowsInserted, "rows inserted from the grid's menu", false},
    {Write::BlockPasted, "a block pasted", false},
};

constexpr int kCategories = 400;

QString chart() {
    return multiSeriesChart(3, kCategories, u"caption='Timed'"_s);
}

/// Makes `write` through the grid as its menu, its item windows (once closed with OK) or its paste
/// make it, on category P1 (row 2) and the data sets S0 and S1 (columns 2 and 3).
void make(frmChartBuilder& form, Write write) {
    auto* grid = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
    ASSERT_TRUE(grid);
    GridModel& model = grid->gridModel();
    const auto closedWithOk = [&model](ItemProperties::Kind kind, int row, int col, const QString& name,
                                       const QString& value) {
        const ItemProperties::Opening opening = ItemProperties::open(model, {kind, row, col});
        ASSERT_TRUE(opening.merged);
        const vb::AttributeDictionaryPtr changes = vb::makeAttributeDictionary();
        changes->set(name, value);
        ItemProperties::merge(model, opening, false, *changes);
    };
    switch (write) {
    case Write::VLineFromMenu:
        model.setSelectedRow(2);
        model.setSelectedCol(1);
        grid->itemWindows().runMenuItem(GridMenuState::Item::mnuVLineBelow);
        return;
    case Write::VLineFromWindow:
        closedWithOk(ItemProperties::Kind::VerticalLine, 2, 1, u"thickness"_s, u"3"_s);
        return;
    case Write::PointColour:
        closedWithOk(ItemProperties::Kind::DataPoint, 2, 3, u"color"_s, u"FF0000"_s);
        return;
    case Write::RowsInserted:
        grid->commandUi().commands().insert(GridCommands::InsertKind::RowsBelow, 2, 2);
        return;
    case Write::BlockPasted:
        TestServices::clipboard().setText(u"11\t12\r\n13\t14\r\n"_s);
        grid->commandUi().commands().PasteFromClipboard(2, 2);
        return;
    }
}

/// Whether the chart handed back holds what `write` made.
bool holds(const QString& xml, Write write) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return false;
    const QList<XmlNode> categories = childrenNamed(*doc, "categories").value(0).childElements();
    const QList<XmlNode> sets = childrenNamed(*doc, "dataset");
    const auto point = [&sets](int set, int index) { return sets.value(set).childElements().value(index); };
    const auto lineAfterP1 = [&categories](const QString& thickness) {
        // The line follows category P1, the second, and nothing else holds one.
        int lines = 0;
        for (const XmlNode& child : categories)
            lines += child.hasBaseName(QLatin1StringView("vLine"), Qt::CaseInsensitive) ? 1 : 0;
        const XmlNode after = categories.value(2);
        return lines == 1 && after.hasBaseName(QLatin1StringView("vLine"), Qt::CaseInsensitive) &&
               after.attribute(u"thickness", Qt::CaseInsensitive) == thickness;
    };
    switch (write) {
    case Write::VLineFromMenu:
        return lineAfterP1(u"1"_s);
    case Write::VLineFromWindow:
        return lineAfterP1(u"3"_s);
    case Write::PointColour:
        return point(1, 1).attribute(u"color", Qt::CaseInsensitive) == u"FF0000"_s;
    case Write::RowsInserted:
        return categories.size() != kCategories;
    case Write::BlockPasted:
        return point(0, 1).attribute(u"value") == u"11"_s && point(1, 2).attribute(u"value") == u"14"_s;
    }
    return false;
}

struct Outcome {
    QString xml;              ///< the chart handed back
    long long pumps = 0;      ///< the pumps of the command the write waits for
    bool made = false;        ///< the write was made
    bool toldInSight = false; ///< a word at the pointer said it was refused
};

class GridWritesDuringCommands : public WizardTest {
protected:
    /// The wizard on the chart as a column chart: `drive` runs on the window, then Finish.
    Outcome run(const std::function<void(frmChartBuilder&, Outcome&)>& drive) {
        Outcome outcome;
        whenShown([&](frmChartBuilder& form) { drive(form, outcome); });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, chart());
        EXPECT_TRUE(builder.bWizardFinished);
        outcome.xml = builder.QuorvexXML;
        return outcome;
    }
    /// `write` made, the word at the pointer taken at once.
    static void makeAndLook(frmChartBuilder& form, Write write, const QString& refusal, Outcome& outcome) {
        QToolTip::hideText();
        make(form, write);
        outcome.made = true;
        outcome.toldInSight = QToolTip::text() == refusal;
    }

    /// Finish with a cell edited in every pump until it makes its last pass, and `write` made in
    /// pump `at` of that pass (0: none); `pumps` counts the last pass's pumps.
    Outcome finishWith(Write write, long long at) {
        return run([&](frmChartBuilder& form, Outcome& outcome) {
            IGridModel& grid = form.QVGridControl1()->model();
            int edits = 0;
            vb::EventPump::setSliceMs(0);
            vb::EventPump::setHandler([&] {
                if (!form.finishing()) {
                    QTimer::singleShot(0, qApp, [&] { grid.setData(1, 4, QString::number(++edits)); });
                } else if (++outcome.pumps == at) {
                    QTimer::singleShot(
                        0, qApp, [&] { makeAndLook(form, write, frmChartBuilder::finishingRefusalText(), outcome); });
                }
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            form.btnFin->click();
            vb::EventPump::reset();
        });
    }

    /// One run per pump of the command, `runAt(at)` making the write in pump `at`, each run that made
    /// it checked by `check`; a first run without the write counts the pumps. The pumps while work
    /// runs aside are as many as it takes slices, so a run may make fewer: some run makes the write.
    void atEveryPump(const WriteCase& c, const std::function<Outcome(long long at)>& runAt,
                     const std::function<void(const Outcome&)>& check) {
        const long long pumps = runAt(0).pumps;
        ASSERT_GT(pumps, 0) << c.name;
        int made = 0;
        for (long long at = 1; at <= pumps; ++at) {
            SCOPED_TRACE(testing::Message() << c.name << " at pump " << at << " of " << pumps);
            const Outcome outcome = runAt(at);
            if (!outcome.made)
                continue;
            ++made;
            check(outcome);
            if (HasFailure())
                return;
        }
        EXPECT_GT(made, 0) << c.name;
    }

    /// A change of group from multi-series to stacked, `write` made in its pump `at` (0: none),
    /// then Finish.
    Outcome changeGroupWith(Write write, long long at) {
        return run([&](frmChartBuilder& form, Outcome& outcome) {
            {
                const PumpProbe probe(at, [&] {
                    makeAndLook(form, write, BusyGate::refusalText(), outcome);
                    return true;
                });
                form.cbChartType->setCurrentIndex(3);
                outcome.pumps = probe.pumps;
            }
            form.btnFin->click();
        });
    }
};

// In Finish's last making the grid takes no write: whichever pump of it a write comes in, it is
// told as refused where it was made, and the chart handed back is the one made without it.
TEST_F(GridWritesDuringCommands, AWriteInFinishsLastMakingIsRefusedInSight) {
    for (const WriteCase& c : kWrites) {
        atEveryPump(
            c, [&](long long at) { return finishWith(c.write, at); },
            [&](const Outcome& outcome) {
                EXPECT_TRUE(outcome.toldInSight);
                EXPECT_FALSE(holds(outcome.xml, c.write));
            });
        if (HasFailure())
            return;
    }
}

// A change of group loads the cells again: a line or a colour set in any of its pumps is made again
// in the new cells and is in the chart handed back; rows or a paste, which could not be placed in
// cells loaded anew, are told as refused and the chart has none of them.
TEST_F(GridWritesDuringCommands, AWriteInAChangeOfGroupIsKeptOrRefusedInSight) {
    for (const WriteCase& c : kWrites) {
        atEveryPump(
            c, [&](long long at) { return changeGroupWith(c.write, at); },
            [&](const Outcome& outcome) {
                if (c.oneCell) {
                    EXPECT_TRUE(holds(outcome.xml, c.write));
                    return;
                }
                EXPECT_TRUE(outcome.toldInSight);
                EXPECT_FALSE(holds(outcome.xml, c.write));
            });
        if (HasFailure())
            return;
    }
}

} // namespace
