// A value typed into the grid and not yet taken by the chart stays in the grid, and reaches the
// chart at Finish, whatever choice of attributes comes after it: a theme (which takes the points'
// colours off), the separators (which write every value again), a style, an advanced window's OK or
// Cancel, an item window's OK, each followed by an update of the chart, and all of them in a row;
// typed idle through the grid widget, or set together with the choice in a pump of Apply or of
// Finish.

#include "wizard/ui/WizardTestSupport.h"

#include "advanced/ui/frmAdvChartCosmetics.h"
#include "advanced/ui/frmAdvDataProper.h"
#include "grid/GridMenuState.h"
#include "grid/ui/IWizardGrid.h"
#include "grid/ui/ItemWindowOpener.h"
#include "grid/ui/QVGridControl.h"
#include "itemwindows/frmSets.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/xml/XmlDoc.h"
#include "styles/ui/frmStyles.h"
#include "support/LargeCharts.h"
#include "support/PumpProbe.h"
#include "support/SeaTheme.h"
#include "wizard/ui/ChartBuilder.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMultiSeriesColumn = 11;
const QString kTyped = u"77"_s;

/// A multi-series chart whose values are declared with a decimal comma (the thousands box drops it
/// and writes every value again), the first point of the first set red when `coloured`.
QString chart(bool coloured) {
    QString xml = multiSeriesChart(
        3, 400, u"caption='Typed' animation='0' indecimalseparator=',' inthousandseparator='.'"_s);
    if (coloured)
        xml.replace(xml.indexOf(u"<set value='0'/>"_s), 16, u"<set value='0' color='FF0000'/>"_s);
    return xml;
}

/// The window of type `T` that is up modally now.
template <typename T> T* modal(QWidget* dialog) {
    auto* window = dynamic_cast<FormWindow*>(dialog);
    return window ? dynamic_cast<T*>(window->controller()) : nullptr;
}

/// Opens a window with `open` and works it with `drive` while it is modal.
template <typename T> void inWindow(const std::function<void()>& open, const std::function<void(T&)>& drive) {
    ModalRunner runner;
    runner.whenModal([&drive](QWidget* dialog) {
        T* window = modal<T>(dialog);
        if (!window) {
            ADD_FAILURE() << "not the expected window";
            dialog->close();
            return;
        }
        drive(*window);
    });
    open();
    EXPECT_TRUE(runner.driverRan());
    EXPECT_FALSE(runner.timedOut());
}

void chooseTheme(frmChartBuilder& form, const QString& theme) {
    form.PreDefineTheme_CB->setCurrentIndex(form.PreDefineTheme_CB->findText(theme));
}

/// The caption typed and left, as a user changes an option: an update of the chart.
void typeCaption(frmChartBuilder& form, const QString& caption) {
    TextBox* box = form.tbCaption;
    emit box->events()->GotFocus();
    box->setText(caption);
    emit box->events()->LostFocus(Qt::TabFocusReason);
}

/// Types `text` over the cell at (row, col) of the grid on the data screen and presses Enter, as a
/// user does.
void typeIntoCell(frmChartBuilder& form, int row, int col, const QString& text) {
    auto* grid = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
    ASSERT_NE(grid, nullptr);
    for (int step = 0; step < 9 && !grid->isVisible(); ++step) {
        form.btnNext_Click();
        QApplication::processEvents();
    }
    ASSERT_TRUE(grid->isVisible());
    const GridModel& model = grid->gridModel();
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += model.FldWidth(0, c);
    int y = 0;
    for (int r = 0; r < row; ++r)
        y += model.FldHeight(r, 0);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(x + model.FldWidth(0, col) / 2, y + model.FldHeight(row, 0) / 2));
    QApplication::processEvents();
    // Each release goes where its press left the focus: the editor once it opened.
    for (const QChar ch : text) {
        QTest::keyPress(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyRelease(QApplication::focusWidget(), ch.toLatin1());
    }
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

/// What the chart handed back holds of what the tests change.
struct HandedBack {
    bool read = false;
    QString first;      ///< the value of the first set's first point (the typed cell)
    QString firstColor; ///< its colour, "-" without one
    QString other;      ///< the value of the second set's second point
    QString otherAlpha; ///< its alpha, "-" without one
    bool styled = false; ///< the chart holds a styles element
    QString declared;   ///< the root's indecimalseparator, "-" without one
    QString root(const char* name) const { return attributes.value(QString::fromLatin1(name), u"-"_s); }
    QHash<QString, QString> attributes; ///< the root's attributes, lower-case names
};

HandedBack read(const QString& xml) {
    HandedBack back;
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return back;
    const QList<XmlNode> sets = childrenNamed(*doc, "dataset");
    if (sets.size() < 2)
        return back;
    back.read = true;
    const XmlNode first = sets[0].firstChildElement();
    back.first = first.attribute(u"value").value_or(u"-"_s);
    back.firstColor = first.attribute(u"color", Qt::CaseInsensitive).value_or(u"-"_s);
    const XmlNode other = sets[1].childElements().value(1);
    back.other = other.attribute(u"value").value_or(u"-"_s);
    back.otherAlpha = other.attribute(u"alpha", Qt::CaseInsensitive).value_or(u"-"_s);
    back.styled = !childrenNamed(*doc, "styles").isEmpty();
    for (const XmlAttribute& a : doc->root().attributes())
        back.attributes.insert(a.name.toLower(), a.value);
    back.declared = back.root("indecimalseparator");
    return back;
}

class TypedCellKept : public WithSeaTheme<WizardTest> {
protected:
    /// The wizard on the chart as a column chart: `drive` runs on the window, which it ends by
    /// Finish; the chart handed back.
    HandedBack run(bool coloured, const std::function<void(frmChartBuilder&)>& drive) {
        whenShown(drive);
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, kMultiSeriesColumn, chart(coloured));
        EXPECT_TRUE(builder.bWizardFinished);
        return read(builder.QuorvexXML);
    }
};

/// The advanced window `index` opens (0: theme customization, 1: data plot) with its first margin
/// or its anchor radius typed "9", then OK or Cancel.
template <typename T> std::function<void(frmChartBuilder&)> typedInAdvancedWindow(int index, bool ok) {
    return [index, ok](frmChartBuilder& form) {
        inWindow<T>([&form, index] { form.BtnCustomize_Click(int16_t(index)); },
                    [index, ok](T& w) {
                        w.template controlAs<TextBox>(index == 0 ? u"p0_Margin_Bottom"_s : u"p1_Anchors_Radius"_s)
                            ->setText(u"9"_s);
                        emit (ok ? w.btnOK : w.btnCancel)->events()->Click();
                    });
    };
}

struct Choice {
    const char* name;
    std::function<void(frmChartBuilder&)> make;
    /// Checks that the choice reached the chart handed back.
    std::function<void(const HandedBack&)> check;
    /// The choice takes the points' colours off.
    bool uncolours = false;
};

const QList<Choice>& choices() {
    static const QList<Choice> all{
        {"the theme Sea", [](frmChartBuilder& form) { chooseTheme(form, u"Sea"_s); },
         [](const HandedBack& back) { EXPECT_EQ(back.root("bgcolor"), u"AA0000"_s); }, true},
        {"the thousands separator", [](frmChartBuilder& form) { form.tbThousandSeparator->setText(u" "_s); },
         [](const HandedBack& back) { EXPECT_EQ(back.declared, u"-"_s); }},
        {"the decimal separator", [](frmChartBuilder& form) { form.decimalSeparator_TB->setText(u"."_s); },
         [](const HandedBack& back) { EXPECT_EQ(back.declared, u","_s); }},
        {"the legend's style window: OK",
         [](frmChartBuilder& form) {
             inWindow<frmStyles>([&form] { form.LegendStyle_Click(); },
                                 [](frmStyles& w) { emit w.btnOK->events()->Click(); });
         },
         [](const HandedBack& back) { EXPECT_TRUE(back.styled); }},
        {"the theme customization window: a margin typed, OK", typedInAdvancedWindow<frmAdvChartCosmetics>(0, true),
         [](const HandedBack& back) { EXPECT_EQ(back.root("chartbottommargin"), u"9"_s); }},
        {"the theme customization window: a margin typed, Cancel",
         typedInAdvancedWindow<frmAdvChartCosmetics>(0, false),
         [](const HandedBack& back) { EXPECT_EQ(back.root("chartbottommargin"), u"-"_s); }},
        {"the data-plot window: an anchor radius typed, OK", typedInAdvancedWindow<frmAdvDataProper>(1, true),
         [](const HandedBack& back) { EXPECT_EQ(back.root("anchorradius"), u"9"_s); }},
        {"the data-plot window: an anchor radius typed, Cancel", typedInAdvancedWindow<frmAdvDataProper>(1, false),
         [](const HandedBack& back) { EXPECT_EQ(back.root("anchorradius"), u"-"_s); }},
        {"a point's item window: its alpha typed, OK",
         [](frmChartBuilder& form) {
             auto* grid = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
             ASSERT_NE(grid, nullptr);
             grid->gridModel().setSelectedRow(2);
             grid->gridModel().setSelectedCol(3);
             inWindow<frmSets>([grid] { grid->itemWindows().runMenuItem(GridMenuState::Item::mnuProperties); },
                               [](frmSets& w) {
                                   w.Alpha_tb->setText(u"50"_s);
                                   emit w.okButton()->events()->Click();
                               });
         },
         [](const HandedBack& back) { EXPECT_EQ(back.otherAlpha, u"50"_s); }},
    };
    return all;
}

// Typed through the grid widget, then one choice and an update of the chart (the caption typed),
// then Finish: the typed value is shown in the grid all along and is in the chart handed back, and
// the choice is too. A theme takes the first point's colour off, and it stays off.
TEST_F(TypedCellKept, AValueTypedIntoTheGridSurvivesEveryChoiceThatFollows) {
    for (const bool coloured : {true, false}) {
        for (const Choice& choice : choices()) {
            SCOPED_TRACE(testing::Message() << choice.name << (coloured ? ", a point coloured" : ", no colours"));
            QString shown;
            QString shownAfterUpdate;
            const HandedBack back = run(coloured, [&](frmChartBuilder& form) {
                typeIntoCell(form, 1, 2, kTyped);
                choice.make(form);
                QApplication::processEvents();
                shown = form.QVGridControl1()->model().Data(1, 2);
                typeCaption(form, u"Updated"_s);
                QApplication::processEvents();
                shownAfterUpdate = form.QVGridControl1()->model().Data(1, 2);
                form.btnFin->click();
            });
            EXPECT_EQ(shown, kTyped);
            EXPECT_EQ(shownAfterUpdate, kTyped);
            ASSERT_TRUE(back.read);
            EXPECT_EQ(back.first, kTyped);
            EXPECT_EQ(back.firstColor, coloured && !choice.uncolours ? u"FF0000"_s : u"-"_s);
            EXPECT_EQ(back.root("caption"), u"Updated"_s);
            choice.check(back);
            if (HasFailure())
                return;
        }
    }
}

// Every choice one after the other, typed before all of them: the value and every choice arrive.
TEST_F(TypedCellKept, AValueTypedIntoTheGridSurvivesAllChoicesInARow) {
    for (const bool themeFirst : {true, false}) {
        SCOPED_TRACE(themeFirst ? "the theme first" : "the theme last");
        QString shown;
        const HandedBack back = run(true, [&](frmChartBuilder& form) {
            typeIntoCell(form, 1, 2, kTyped);
            QList<Choice> row = choices();
            if (!themeFirst)
                std::reverse(row.begin(), row.end());
            for (const Choice& choice : row) {
                choice.make(form);
                typeCaption(form, QString::fromLatin1(choice.name));
            }
            QApplication::processEvents();
            shown = form.QVGridControl1()->model().Data(1, 2);
            form.btnFin->click();
        });
        EXPECT_EQ(shown, kTyped);
        ASSERT_TRUE(back.read);
        EXPECT_EQ(back.first, kTyped);
        EXPECT_EQ(back.firstColor, u"-"_s);
        EXPECT_EQ(back.root("chartbottommargin"), u"9"_s);
        EXPECT_EQ(back.root("anchorradius"), u"9"_s);
        EXPECT_EQ(back.declared, u"-"_s);
    }
}

enum class Command { Apply, Finish };

struct Timed {
    long long pumps = 0; ///< the command's pumps
    bool made = false;   ///< the cell and the choice were made
    QString shown;       ///< the typed cell once the command (and what it held) ended; "" after Finish
    HandedBack back;
};

// The cell and a choice set together in one pump of a command, as a timer or a host's call would
// set them, in either order: once the command has ended the grid shows the value, and Finish hands
// it back with the choice made.
TEST_F(TypedCellKept, AValueSetWithAChoiceInAPumpOfACommandSurvivesIt) {
    const QList<Choice> timedChoices{choices()[0], choices()[1]};
    const auto during = [this](Command command, const Choice& choice, bool cellFirst, long long at) {
        Timed timed;
        const auto makeNow = [&timed, &choice, cellFirst] {
            frmChartBuilder* form = WizardModule::WizardForm();
            if (!form)
                return false;
            if (!cellFirst)
                choice.make(*form);
            form->QVGridControl1()->model().setData(1, 2, kTyped);
            if (cellFirst)
                choice.make(*form);
            timed.made = true;
            return true;
        };
        timed.back = run(true, [&](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            {
                // Another cell edited, so that the command rebuilds.
                grid.setData(2, 3, u"5000"_s);
                const PumpProbe probe(at, makeNow);
                if (command == Command::Apply)
                    form.btnUpdateChart_Click();
                else
                    form.btnFin->click();
                timed.pumps = probe.pumps;
            }
            if (command == Command::Finish)
                return;
            // What the command held is made once it has ended, when the loop turns.
            QApplication::processEvents();
            timed.shown = grid.Data(1, 2);
            form.btnFin->click();
        });
        return timed;
    };
    for (const Command command : {Command::Apply, Command::Finish}) {
        for (const Choice& choice : timedChoices) {
            for (const bool cellFirst : {true, false}) {
                SCOPED_TRACE(testing::Message() << (command == Command::Apply ? "Apply" : "Finish") << ", " << choice.name
                                                << (cellFirst ? ", the cell first" : ", the choice first"));
                const long long pumps = during(command, choice, cellFirst, 0).pumps;
                ASSERT_GT(pumps, 1);
                int made = 0;
                for (long long at = 1; at <= pumps; ++at) {
                    SCOPED_TRACE(testing::Message() << "at pump " << at << " of " << pumps);
                    const Timed timed = during(command, choice, cellFirst, at);
                    if (!timed.made)
                        continue;
                    ++made;
                    if (command != Command::Finish) {
                        EXPECT_EQ(timed.shown, kTyped);
                    }
                    ASSERT_TRUE(timed.back.read);
                    EXPECT_EQ(timed.back.first, kTyped);
                    EXPECT_EQ(timed.back.firstColor, choice.uncolours ? u"-"_s : u"FF0000"_s);
                    EXPECT_EQ(timed.back.other, u"5000"_s);
                    choice.check(timed.back);
                    if (HasFailure())
                        return;
                }
                EXPECT_GT(made, 0);
            }
        }
    }
}

} // namespace
