// The number-format screen's separator boxes changed while a long command lets events run, on a
// chart whose values are written with decimal commas. A change of the thousands separator drops the
// decimal comma the chart reads, and so writes every value again: wherever among the pumps of Finish,
// Apply or a change of group it comes, the values handed back (and those the chart and the grid hold
// once the command has ended) read, with the separators the chart declares, the numbers the same
// change made before the command gives; in Finish's last pass the change is refused in sight.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartValues.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "support/PumpProbe.h"
#include "wizard/ui/ChartBuilder.h"

#include <QCoreApplication>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSets = 3;
constexpr int kCategories = 400;

/// The number category `i` of set `s` holds: a half, some of them past a thousand.
double numberOf(int i, int s) {
    return (i * 7 + s * 13) % 2000 + 0.5;
}

/// The chart's values written with a decimal comma and a thousands point ("1.234,5"), as it declares.
QString chart() {
    QString xml = u"<chart caption='Timed' indecimalseparator=',' inthousandseparator='.'><categories>"_s;
    for (int i = 0; i < kCategories; ++i)
        xml += u"<category label='P%1'/>"_s.arg(i);
    xml += u"</categories>"_s;
    for (int s = 0; s < kSets; ++s) {
        xml += u"<dataset seriesName='S%1'>"_s.arg(s);
        for (int i = 0; i < kCategories; ++i) {
            const int whole = int(numberOf(i, s));
            const QString digits = whole >= 1000 ? u"%1.%2"_s.arg(whole / 1000).arg(whole % 1000, 3, 10, QChar(u'0'))
                                                 : QString::number(whole);
            xml += u"<set value='%1,5'/>"_s.arg(digits);
        }
        xml += u"</dataset>"_s;
    }
    return xml + u"</chart>"_s;
}

/// The cell edited before Apply and Finish, so that they rebuild: category P0 of S0.
constexpr double kEditedNumber = 5000;

enum class Command { Opening, Finish, Apply, GroupChange };

const char* nameOf(Command command) {
    switch (command) {
    case Command::Opening:
        return "the opening";
    case Command::Finish:
        return "Finish";
    case Command::Apply:
        return "Apply";
    case Command::GroupChange:
        return "a change of group";
    }
    return "";
}

struct Change {
    const char* name;
    bool thousands; ///< the thousands box, else the (hidden) decimal box
    QString text;
};

/// The decimal box is hidden and writes nothing of its own (the thousands box's change sets it and
/// writes it): changed alone, it leaves the chart as it is, whenever it comes.
const std::array<Change, 3> kChanges{{
    {"the thousands box set to a space", true, u" "_s},
    {"the thousands box set to a point", true, u"."_s},
    {"the decimal box set to a comma", false, u","_s},
}};

void make(frmChartBuilder& form, const Change& change) {
    (change.thousands ? form.tbThousandSeparator : form.decimalSeparator_TB)->setText(change.text);
}

/// The attributes that say how the chart reads and writes its numbers.
constexpr std::array<const char16_t*, 4> kDeclaration{u"indecimalseparator", u"inthousandseparator",
                                                      u"decimalseparator", u"thousandseparator"};

/// How a chart reads its values and shows its numbers: absent attributes as "-".
QString declarationOf(const XmlDoc& doc) {
    QStringList parts;
    const XmlNode root = doc.root();
    for (const char16_t* name : kDeclaration) {
        const QString n = QString::fromUtf16(name);
        const std::optional<QString> value = root.attribute(n, Qt::CaseInsensitive);
        parts.append(value ? u"'%1'"_s.arg(*value) : u"-"_s);
    }
    return parts.join(u' ');
}

/// What a chart holds, as checked.
struct Reading {
    bool read = false;
    int right = 0;       ///< values that read the number intended, of kSets x kCategories
    QString firstWrong;  ///< the first value that does not, as written and as read
    QString declaration; ///< declarationOf
    int gridRight = -1;  ///< cells that read it with the chart's separators (-1: not looked at)
};

/// The number the cell of category `i`, set `s` is meant to hold.
double intended(int i, int s, bool edited) {
    return edited && i == 0 && s == 0 ? kEditedNumber : numberOf(i, s);
}

Reading readingOf(const XmlDoc& doc, bool edited) {
    Reading reading;
    reading.declaration = declarationOf(doc);
    const auto read = ChartDocument::read(doc);
    if (!read || read->dataSets.size() != kSets)
        return reading;
    reading.read = true;
    const QList<XmlNode> sets = childrenNamed(doc, "dataset");
    for (int s = 0; s < kSets; ++s) {
        const QList<ChartPoint>& points = read->dataSets[s].points;
        for (int i = 0; i < kCategories && i < points.size(); ++i) {
            if (points[i].value == intended(i, s, edited)) {
                ++reading.right;
            } else if (reading.firstWrong.isEmpty()) {
                reading.firstWrong = u"S%1 P%2 '%3' read %4"_s.arg(s).arg(i).arg(
                    sets.value(s).childElements().value(i).attribute(u"value").value_or(QString()),
                    QString::number(points[i].value));
            }
        }
    }
    return reading;
}

/// The grid's cells read as the chart `doc` declares its values.
int gridRightOf(IGridModel& grid, const XmlDoc& doc, bool edited) {
    const XmlNode root = doc.root();
    const vb::NumberFormat form =
        ChartValues::formOf(root.attribute(u"indecimalseparator", Qt::CaseInsensitive).value_or(QString()),
                            root.attribute(u"inthousandseparator", Qt::CaseInsensitive).value_or(QString()));
    int right = 0;
    for (int s = 0; s < kSets; ++s) {
        for (int i = 0; i < kCategories; ++i) {
            const std::optional<double> value = ChartValues::read(grid.Data(i + 1, s + 2), form);
            right += value && *value == intended(i, s, edited) ? 1 : 0;
        }
    }
    return right;
}

struct Outcome {
    long long pumps = 0; ///< the command's pumps
    bool made = false;   ///< the change was made
    bool toldInSight = false;
    Reading afterCommand; ///< the session's chart and the grid once the command (and what it held) ended
    Reading handedBack;   ///< the chart Finish handed back
};

class SeparatorsDuringCommands : public WizardTest {
protected:
    /// The wizard on the chart as a column chart: `drive` runs on the window, then the chart handed
    /// back is read into `outcome`.
    void run(Outcome& outcome, bool edited, const std::function<void(frmChartBuilder&)>& drive) {
        whenShown(drive);
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, chart());
        EXPECT_TRUE(builder.bWizardFinished);
        if (const auto doc = XmlDoc::parse(builder.QuorvexXML))
            outcome.handedBack = readingOf(*doc, edited);
    }

    /// `command` run with `change` made in its pump `at` (0: none; -1: before it, or after the
    /// opening); after any command but Finish, the chart and the grid are read and Finish pressed.
    Outcome during(Command command, const Change& change, long long at) {
        Outcome outcome;
        const bool edited = command == Command::Finish || command == Command::Apply;
        const auto makeNow = [&change, &outcome] {
            // The opening makes the window's controls and fills them: a pump may come before them.
            frmChartBuilder* form = WizardModule::WizardForm();
            if (!form || !form->isLoaded() || !form->tbThousandSeparator || !form->decimalSeparator_TB)
                return false;
            make(*form, change);
            outcome.made = true;
            return true;
        };
        std::optional<PumpProbe> opening;
        if (command == Command::Opening)
            opening.emplace(std::max(at, 0LL), makeNow);
        run(outcome, edited, [&](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            if (opening) {
                outcome.pumps = opening->pumps;
                opening.reset();
            }
            if (edited)
                grid.setData(1, 2, QString::number(kEditedNumber));
            if (at < 0)
                makeNow();
            if (command != Command::Opening) {
                const PumpProbe probe(std::max(at, 0LL), makeNow);
                switch (command) {
                case Command::Finish:
                    form.btnFin->click();
                    break;
                case Command::Apply:
                    form.btnUpdateChart_Click();
                    break;
                case Command::GroupChange:
                    form.cbChartType->setCurrentIndex(3);
                    break;
                case Command::Opening:
                    break;
                }
                outcome.pumps = probe.pumps;
            }
            if (command == Command::Finish)
                return;
            // What the command held is made once it has ended, when the loop turns.
            QCoreApplication::processEvents();
            if (const XmlDoc* doc = form.session().document()) {
                outcome.afterCommand = readingOf(*doc, edited);
                outcome.afterCommand.gridRight = gridRightOf(grid, *doc, edited);
            }
            form.btnFin->click();
        });
        return outcome;
    }

    /// Finish with a cell edited in every pump until it makes its last pass, and `change` made in
    /// pump `at` of that pass (0: none); `pumps` counts the last pass's pumps.
    Outcome inFinishsLastPass(const Change& change, long long at) {
        Outcome outcome;
        run(outcome, false, [&](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            vb::EventPump::setSliceMs(0);
            vb::EventPump::setHandler([&] {
                if (!form.finishing()) {
                    // The same text each time: an edit all the same, and the number the chart holds.
                    QTimer::singleShot(0, qApp, [&] {
                        grid.setData(1, 4, u"0,5"_s);
                        grid.setData(1, 4, u"26,5"_s);
                    });
                } else if (++outcome.pumps == at) {
                    QTimer::singleShot(0, qApp, [&] {
                        QToolTip::hideText();
                        make(form, change);
                        outcome.made = true;
                        outcome.toldInSight = QToolTip::text() == frmChartBuilder::finishingRefusalText();
                    });
                }
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            form.btnFin->click();
            vb::EventPump::reset();
        });
        return outcome;
    }
};

constexpr int kValues = kSets * kCategories;

// Each moment of each command against the same change made before it: every value handed back, and
// every value the chart and the grid hold once the command has ended, reads the number intended with
// the separators the chart declares, and the chart declares what the change made before gives.
TEST_F(SeparatorsDuringCommands, AChangeInAnyPumpOfACommandKeepsEveryValueItsNumber) {
    for (const Command command : {Command::Opening, Command::Finish, Command::Apply, Command::GroupChange}) {
        for (const Change& change : kChanges) {
            SCOPED_TRACE(testing::Message() << nameOf(command) << ", " << change.name);
            const Outcome before = during(command, change, -1);
            ASSERT_TRUE(before.made);
            ASSERT_EQ(before.handedBack.right, kValues) << before.handedBack.firstWrong.toStdString();
            const long long pumps = during(command, change, 0).pumps;
            ASSERT_GT(pumps, 1);
            int made = 0;
            for (long long at = 1; at <= pumps; ++at) {
                SCOPED_TRACE(testing::Message() << "at pump " << at << " of " << pumps);
                const Outcome outcome = during(command, change, at);
                if (!outcome.made)
                    continue;
                ++made;
                for (const Reading* reading : {&outcome.afterCommand, &outcome.handedBack}) {
                    if (reading == &outcome.afterCommand && command == Command::Finish)
                        continue;
                    SCOPED_TRACE(reading == &outcome.handedBack ? "handed back" : "once the command ended");
                    EXPECT_TRUE(reading->read);
                    EXPECT_EQ(reading->right, kValues) << reading->firstWrong.toStdString();
                    EXPECT_EQ(reading->declaration.toStdString(), before.handedBack.declaration.toStdString());
                    if (reading->gridRight >= 0) {
                        EXPECT_EQ(reading->gridRight, kValues);
                    }
                }
            }
            EXPECT_GT(made, 0);
            if (HasFailure())
                return;
        }
    }
}

// Finish's last pass takes no edit: the change, whichever pump of it it comes in, is told as refused
// where it was made, and the chart handed back is the one made without it, its values read as declared.
TEST_F(SeparatorsDuringCommands, AChangeInFinishsLastPassIsRefusedInSight) {
    for (const Change& change : kChanges) {
        if (!change.thousands)
            continue; // the hidden box writes nothing of its own
        SCOPED_TRACE(change.name);
        const Outcome unchanged = inFinishsLastPass(change, 0);
        ASSERT_GT(unchanged.pumps, 0);
        ASSERT_EQ(unchanged.handedBack.right, kValues) << unchanged.handedBack.firstWrong.toStdString();
        int made = 0;
        for (long long at = 1; at <= unchanged.pumps; ++at) {
            SCOPED_TRACE(testing::Message() << "at pump " << at << " of " << unchanged.pumps);
            const Outcome outcome = inFinishsLastPass(change, at);
            if (!outcome.made)
                continue;
            ++made;
            EXPECT_TRUE(outcome.toldInSight);
            EXPECT_EQ(outcome.handedBack.right, kValues) << outcome.handedBack.firstWrong.toStdString();
            EXPECT_EQ(outcome.handedBack.declaration.toStdString(), unchanged.handedBack.declaration.toStdString());
            if (HasFailure())
                return;
        }
        EXPECT_GT(made, 0);
    }
}

} // namespace
