// The chart type as the user chooses it on the first screen: a thumbnail reached with the keys is
// chosen as a click chooses it, and a group or thumbnail chosen while a command runs is refused in
// sight, the box and the list showing the chart's type again. The type handed back is the one shown.

#include "wizard/ui/WizardTestSupport.h"

#include "platform/chartctl/IChartPreview.h"
#include "platform/forms/BusyGate.h"
#include "platform/forms/ComboBox.h"
#include "platform/vb/EventPump.h"
#include "session/ChartSession.h"
#include "support/LargeCharts.h"
#include "support/PumpProbe.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ui/ChartBuilder.h"
#include "grid/ui/IWizardGrid.h"

#include <QListWidget>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <optional>

namespace {

constexpr int kMultiSeriesColumn = 11;
constexpr int kMultiSeries = 1; // the group box's items
constexpr int kStacked = 3;
constexpr int kScroll = 4;

int typeOf(const QString& key) {
    return ChartCatalogue::changeChartNumber(key);
}

/// The key of the list's current thumbnail, lower-cased; empty without one.
QString currentKey(const frmChartBuilder& form) {
    const QListWidgetItem* item = form.ChartThumbsList->currentItem();
    return item ? item->data(Qt::UserRole).toString().toLower() : QString();
}

int rowOf(const frmChartBuilder& form, const QString& key) {
    QListWidget* thumbs = form.ChartThumbsList;
    for (int row = 0; row < thumbs->count(); ++row)
        if (thumbs->item(row)->data(Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

/// A click on the thumbnail at `row`, as the mouse makes it: the press makes it current, the
/// release clicks it.
void clickThumbnail(frmChartBuilder& form, int row) {
    QListWidget* thumbs = form.ChartThumbsList;
    thumbs->setCurrentRow(row);
    emit thumbs->itemClicked(thumbs->item(row));
}

class ChartTypeChoice : public WizardTest {
protected:
    /// A run on `xml` as a multi-series column chart, `drive` then Finish: the type handed back.
    int finishedType(const QString& xml, const std::function<void(frmChartBuilder&)>& drive) {
        whenShown([&](frmChartBuilder& form) {
            drive(form);
            form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, kMultiSeriesColumn, xml);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(builder.bWizardFinished);
        return builder.QuorvexType;
    }
};

// After a click, a key that moves the highlight chooses the type it reaches: the preview draws it
// and Finish hands it back.
TEST_F(ChartTypeChoice, AThumbnailReachedWithTheKeysIsTheTypeHandedBack) {
    struct Case {
        const char* name;
        const char* clicked; // the thumbnail clicked first
        Qt::Key key;
        const char* reached; // the thumbnail the key reaches
    };
    // The multi-series thumbnails in order: 2D Column, 3D Column, 2D Bar, 3D Bar, Area, Line, ...,
    // Radar, ..., Marimekko.
    const Case cases[] = {
        {"Right", "msbar2d", Qt::Key_Right, "msbar3d"},
        {"Left", "msbar2d", Qt::Key_Left, "mscolumn3d"},
        {"End", "mscolumn3d", Qt::Key_End, "marimekko"},
        {"Home", "msline", Qt::Key_Home, "mscolumn2d"},
        {"a letter", "mscolumn2d", Qt::Key_R, "radar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int previewType = 0;
        QString highlighted;
        const int type = finishedType(multiSeriesChart(3, 4, u"caption='Keys'"_qs), [&](frmChartBuilder& form) {
            const int row = rowOf(form, QString::fromLatin1(c.clicked));
            ASSERT_GE(row, 0);
            clickThumbnail(form, row);
            ASSERT_EQ(form.session().chartType(), typeOf(QString::fromLatin1(c.clicked)));
            form.ChartThumbsList->setFocus();
            QTest::keyClick(form.ChartThumbsList, c.key);
            highlighted = currentKey(form);
            previewType = form.VurloCharts1()->chartType();
        });
        EXPECT_EQ(highlighted, QString::fromLatin1(c.reached));
        EXPECT_EQ(previewType, typeOf(QString::fromLatin1(c.reached)));
        EXPECT_EQ(type, typeOf(QString::fromLatin1(c.reached)));
    }
}

/// The commands a choice is made in: a change of group or of thumbnail "edited" has a cell edited
/// before it, so that it takes the grid's data first, in pumps of its own.
enum class Command { Opening, Apply, GroupChange, EditedGroupChange, EditedThumbnailChange };
enum class Choice { Thumbnail, Group };

const char* nameOf(Command command) {
    switch (command) {
    case Command::Opening:
        return "the opening";
    case Command::Apply:
        return "Apply";
    case Command::GroupChange:
        return "a change of group";
    case Command::EditedGroupChange:
        return "a change of group with a cell edited";
    case Command::EditedThumbnailChange:
        return "a change of thumbnail with a cell edited";
    }
    return "";
}

/// What a run with a choice made in one pump of a command saw.
struct Refusal {
    long long pumps = 0;  ///< the command's pumps
    bool chosen = false;  ///< the choice was made
    bool told = false;    ///< the window said it refused it
    QString key;          ///< the list's current thumbnail once the command had ended
    int group = -1;       ///< the group box's item then
    int handedBack = 0;   ///< the type Finish handed back
};

class RefusedChoice : public ChartTypeChoice {
protected:
    /// `command` on a chart large enough for its parse, build and drawing to pump, with `choice`
    /// made at pump `at` (0: none) of it.
    Refusal run(Command command, Choice choice, long long at) {
        Refusal seen;
        const auto choose = [&seen, choice] {
            frmChartBuilder* form = WizardModule::WizardForm();
            if (!form || !form->isLoaded() || !form->ChartThumbsList || form->ChartThumbsList->count() < 2 ||
                form->cbChartType->count() <= kScroll)
                return false;
            QToolTip::hideText();
            if (choice == Choice::Thumbnail)
                clickThumbnail(*form, (form->ChartThumbsList->currentRow() + 1) % form->ChartThumbsList->count());
            else
                form->cbChartType->setCurrentIndex(kScroll);
            seen.chosen = true;
            seen.told = QToolTip::isVisible() && QToolTip::text() == BusyGate::refusalText();
            return true;
        };
        std::optional<PumpProbe> probe;
        if (command == Command::Opening)
            probe.emplace(at, choose);
        seen.handedBack = finishedType(
            multiSeriesChart(3, 400, u"caption='Busy'"_qs),
            [&](frmChartBuilder& form) {
                if (command == Command::Opening) {
                    seen.pumps = probe->pumps;
                    probe.reset();
                } else {
                    if (command != Command::GroupChange)
                        form.QVGridControl1()->model().setData(1, 2, u"5000"_qs);
                    const PumpProbe during(at, choose);
                    switch (command) {
                    case Command::Apply:
                        form.btnUpdateChart_Click();
                        break;
                    case Command::EditedThumbnailChange:
                        clickThumbnail(form, rowOf(form, u"msbar2d"_qs));
                        break;
                    default:
                        form.cbChartType->setCurrentIndex(kStacked);
                        break;
                    }
                    seen.pumps = during.pumps;
                }
                seen.key = currentKey(form);
                seen.group = form.cbChartType->currentIndex();
            });
        return seen;
    }
};

// Whichever pump of the opening (the parse, the preview's drawing), of an Apply or of a change of
// group or thumbnail a thumbnail or a group is chosen in, the window says it refused it, the list
// and the box show the chart's type afterwards, and that type is handed back: a change of type
// gives the one the user chose, even when the refused choice came before it began to give it
// (while it took the grid's edits).
TEST_F(RefusedChoice, AChoiceWhileACommandRunsIsToldAndPutBack) {
    for (const Command command : {Command::Opening, Command::Apply, Command::GroupChange, Command::EditedGroupChange,
                                  Command::EditedThumbnailChange}) {
        const bool toStacked = command == Command::GroupChange || command == Command::EditedGroupChange;
        const QString key = toStacked                                        ? u"stackedcolumn2d"_qs
                            : command == Command::EditedThumbnailChange ? u"msbar2d"_qs
                                                                         : u"mscolumn2d"_qs;
        const int group = toStacked ? kStacked : kMultiSeries;
        for (const Choice choice : {Choice::Thumbnail, Choice::Group}) {
            const long long pumps = run(command, choice, 0).pumps;
            ASSERT_GT(pumps, 2) << nameOf(command);
            for (long long at = 1; at <= pumps; ++at) {
                SCOPED_TRACE(testing::Message() << (choice == Choice::Thumbnail ? "a thumbnail" : "a group")
                                                << " chosen at pump " << at << " of " << pumps << " of "
                                                << nameOf(command));
                const Refusal seen = run(command, choice, at);
                if (!seen.chosen)
                    continue;
                EXPECT_TRUE(seen.told);
                EXPECT_EQ(seen.key, key);
                EXPECT_EQ(seen.group, group);
                EXPECT_EQ(seen.handedBack, typeOf(key));
                if (HasFailure())
                    return;
            }
        }
    }
}

} // namespace
