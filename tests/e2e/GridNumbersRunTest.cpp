// Whole runs through the wizard window with the real grid widget: numbers pasted, typed and sorted
// in the grid come back to the host, and reach the preview, as the numbers the user gave, in a
// chart that declares its separators or declares none.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/GridModel.h"
#include "grid/ui/IWizardGrid.h"
#include "grid/ui/QVGridControl.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartdoc/ChartDocument.h"
#include "wizard/ui/ChartBuilder.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

/// A column chart of one data set whose values are `values`, with the chart attributes `attributes`.
QString chartOf(const QString& attributes, const QStringList& values) {
    QString categories;
    QString sets;
    for (qsizetype i = 0; i < values.size(); ++i) {
        categories += u"<category label='C%1'/>"_s.arg(i + 1);
        sets += u"<set value='%1'/>"_s.arg(values[i]);
    }
    return u"<chart %1><categories>%2</categories><dataset seriesName='S'>%3</dataset></chart>"_s.arg(attributes,
                                                                                                  categories, sets);
}

/// What a reader that knows nothing of the wizard takes from a chart: the separators it declares,
/// each value read by them alone (the declared thousands mark dropped, the declared decimal mark,
/// else ".", the point), and the display separators. NaN for a value that reads as no number.
struct DeclaredReading {
    QList<double> values;
    QList<double> trend;
    QMap<QString, QStringList> root; ///< the root's attributes, by their names in lower case

    QString attribute(const QString& name) const {
        const QStringList found = root.value(name);
        if (found.size() > 1)
            ADD_FAILURE() << "the root declares " << name.toStdString() << " " << found.size() << " times";
        return found.value(0);
    }
    bool has(const QString& name) const { return root.contains(name); }

    static DeclaredReading of(const QString& xml) {
        DeclaredReading reading;
        QXmlStreamReader reader(xml);
        QStringList values;
        QList<QString> trend;
        int depth = 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement)
                --depth;
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            const QString name = reader.name().toString().toLower();
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                const QString attribute = a.qualifiedName().toString().toLower();
                if (depth == 1)
                    reading.root[attribute].append(a.value().toString());
                else if (name == u"set" && attribute == u"value")
                    values.append(a.value().toString());
                else if (name == u"line" && attribute == u"startvalue")
                    trend.append(a.value().toString());
            }
        }
        if (reader.hasError())
            ADD_FAILURE() << reader.errorString().toStdString() << "\n" << xml.toStdString();
        const QString decimal = reading.has(u"indecimalseparator"_s) ? reading.attribute(u"indecimalseparator"_s) : u"."_s;
        const QString thousands = reading.attribute(u"inthousandseparator"_s);
        const auto number = [&](QString text) {
            if (!thousands.isEmpty())
                text.remove(thousands);
            text.replace(decimal, u"."_s);
            bool ok = false;
            const double value = text.trimmed().toDouble(&ok);
            return ok ? value : std::nan("");
        };
        for (const QString& text : values)
            reading.values.append(number(text));
        for (const QString& text : trend)
            reading.trend.append(number(text));
        return reading;
    }
};

class GridNumbersRun : public WizardTest {
protected:
    /// Opens `chart` as a column chart, runs `edit` on the window and its grid widget, applies the
    /// grid and presses Finish; the values of the chart's first data set as handed back.
    QList<double> run(const QString& chart, const std::function<void(frmChartBuilder&, QVGridControl&)>& edit,
                      bool apply = true) {
        ChartBuilder builder;
        bool opened = false;
        whenShown([this, &edit, apply](frmChartBuilder& form) {
            auto* grid = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
            ASSERT_TRUE(grid);
            edit(form, *grid);
            if (apply)
                form.btnGrid_Click(2);
            drawn = previewValues(form);
            form.btnFin->click();
        });
        builder.ShowWizard(opened, true, 11, chart);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(builder.bWizardFinished);
        xml = builder.QuorvexXML;
        const auto doc = ChartDocument::read(xml);
        if (!doc || doc->dataSets.isEmpty()) {
            ADD_FAILURE() << xml.toStdString();
            return {};
        }
        QList<double> values;
        for (const ChartPoint& p : doc->dataSets[0].points)
            values.append(p.value);
        return values;
    }

    /// The values the preview draws for the first data set.
    static QList<double> previewValues(frmChartBuilder& form) {
        QList<double> values;
        QChart* chart = form.previewWidget()->chart();
        const auto* bars = chart ? qobject_cast<QAbstractBarSeries*>(chart->series().value(0)) : nullptr;
        if (!bars || bars->barSets().isEmpty())
            return values;
        const QBarSet* set = bars->barSets()[0];
        for (int i = 0; i < set->count(); ++i)
            values.append(set->at(i));
        return values;
    }

    static void select(QVGridControl& grid, int row, int col) {
        grid.gridModel().setSelectedRow(row);
        grid.gridModel().setSelectedCol(col);
    }
    /// Where a person's key goes: the cell editor while it is open, else the grid (the window of
    /// an offscreen run need not be the active one, so the focus is not asked).
    static QWidget* keyTarget(QVGridControl& grid) {
        return grid.txtEdit()->isVisible() ? static_cast<QWidget*>(grid.txtEdit()) : &grid;
    }
    /// Keys as a person types them: a press can open the editor, and the release then goes there.
    static void type(QVGridControl& grid, const QString& text) {
        for (const QChar ch : text) {
            QTest::keyPress(keyTarget(grid), ch.toLatin1());
            QTest::keyRelease(keyTarget(grid), ch.toLatin1());
        }
        QApplication::processEvents();
    }
    static void key(QVGridControl& grid, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyPress(keyTarget(grid), k, modifiers);
        QTest::keyRelease(keyTarget(grid), k, modifiers);
        QApplication::processEvents();
    }
    /// Opens the grid's menu at the selected cell and chooses the item named `name`.
    static void choose(QVGridControl& grid, const QString& name) {
        QTimer::singleShot(0, [&grid, name] {
            QMenu* menu = grid.commandUi().contextMenu();
            if (auto* action = menu->findChild<QAction*>(name))
                action->trigger();
            else
                ADD_FAILURE() << "no item " << name.toStdString();
            menu->close();
        });
        grid.commandUi().ShowContextMenu(grid.mapToGlobal(QPoint(10, 10)));
    }

    QList<double> drawn;
    QString xml;
};

// A block in the other separators, pasted into a chart that declares none: the chart now reads a
// decimal comma, and its other values are rewritten so that they keep their numbers.
TEST_F(GridNumbersRun, ABlockPastedInTheOtherSeparatorsKeepsEveryValue) {
    const QList<double> values =
        run(chartOf(u"caption='Sales'"_s, {u"102.37"_s, u"22.93"_s, u"568.5"_s, u"7.25"_s}),
            [](frmChartBuilder&, QVGridControl& grid) {
                TestServices::clipboard().setText(u"X\t1.234,5\r\nY\t2.345,6\r\n"_s);
                select(grid, 1, 1);
                key(grid, Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(grid.gridModel().Data(1, 2), u"1.234,5"_s);
                EXPECT_EQ(grid.gridModel().Data(3, 2), u"568,5"_s);
            });
    const QList<double> expected{1234.5, 2345.6, 568.5, 7.25};
    EXPECT_EQ(values, expected) << xml.toStdString();
    EXPECT_EQ(drawn, expected);
    const auto doc = ChartDocument::read(xml);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->chart.text(u"indecimalseparator"), u","_s);

    // One value pasted alone goes the same way.
    const QList<double> one = run(chartOf(u""_s, {u"102.37"_s, u"22.93"_s, u"568.5"_s}),
                                  [](frmChartBuilder&, QVGridControl& grid) {
                                      TestServices::clipboard().setText(u"1.234,5"_s);
                                      select(grid, 2, 2);
                                                            key(grid, Qt::Key_V, Qt::ControlModifier);
                                  });
    EXPECT_EQ(one, (QList<double>{102.37, 1234.5, 568.5})) << xml.toStdString();
}

// A number typed with a point into a chart that reads a decimal comma is kept in the chart's form:
// the chart reads the number typed, and its other values keep theirs.
TEST_F(GridNumbersRun, ANumberTypedIsTheNumberTheChartHolds) {
    const QString chart = chartOf(u"indecimalseparator=',' inthousandseparator='.'"_s, {u"1,5"_s, u"2,75"_s, u"1.000,5"_s});
    const QList<double> values = run(chart, [](frmChartBuilder&, QVGridControl& grid) {
        select(grid, 2, 2);
        type(grid, u"2.5"_s);
        key(grid, Qt::Key_Return);
        EXPECT_EQ(grid.gridModel().Data(2, 2), u"2,5"_s);
        // Opening the editor on a value and leaving it unchanged keeps the value as it was.
        select(grid, 3, 2);
        key(grid, Qt::Key_F2);
        key(grid, Qt::Key_Return);
        EXPECT_EQ(grid.gridModel().Data(3, 2), u"1.000,5"_s);
        // A word typed stays a word.
        select(grid, 1, 2);
        type(grid, u"n/a"_s);
        key(grid, Qt::Key_Return);
        EXPECT_EQ(grid.gridModel().Data(1, 2), u"n/a"_s);
    });
    ASSERT_EQ(values.size(), 3) << xml.toStdString();
    EXPECT_TRUE(std::isnan(values[0]));
    EXPECT_EQ(values.mid(1), (QList<double>{2.5, 1000.5})) << xml.toStdString();
}

// Sort Ascending and Descending on the value column of a chart that reads a decimal comma order the
// numbers the chart holds.
TEST_F(GridNumbersRun, ASortOrdersTheNumbersTheChartHolds) {
    const QString chart = chartOf(u"indecimalseparator=',' inthousandseparator='.'"_s,
                                  {u"3"_s, u"1,5"_s, u"2,75"_s, u"100,5"_s, u"10,25"_s, u"1.000,5"_s});
    const QList<double> ascending{1.5, 2.75, 3, 10.25, 100.5, 1000.5};
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "ascending" : "descending");
        const QList<double> values = run(chart, [up](frmChartBuilder&, QVGridControl& grid) {
            select(grid, 0, 2);
            choose(grid, up ? u"mnuAscSort"_s : u"mnuDesSort"_s);
        });
        QList<double> expected = ascending;
        if (!up)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(values, expected) << xml.toStdString();
        EXPECT_EQ(drawn, expected);
    }
}

// A change of the thousands separator drops the decimal separator the chart's values were written
// with: they are written the new way, in the chart and in the grid, and keep their numbers.
TEST_F(GridNumbersRun, AChangeOfTheThousandsSeparatorKeepsEveryValue) {
    const QString chart =
        chartOf(u"indecimalseparator=',' inthousandseparator='.'"_s, {u"1,5"_s, u"2,75"_s, u"1.000,5"_s});
    const QList<double> expected{1.5, 2.75, 1000.5};
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "then Apply" : "no Apply");
        const QList<double> values = run(
            chart,
            [](frmChartBuilder& form, QVGridControl& grid) {
                form.tbThousandSeparator->setText(u" "_s);
                EXPECT_FALSE(form.oChartElement->contains(u"indecimalseparator"_s));
                EXPECT_EQ(grid.gridModel().Data(3, 2), u"1000.5"_s);
                EXPECT_EQ(previewValues(form), (QList<double>{1.5, 2.75, 1000.5}));
            },
            apply);
        EXPECT_EQ(values, expected) << xml.toStdString();
        EXPECT_EQ(drawn, expected);
    }
}

/// A chart's declared separators and values, and the numbers the wizard reads them as.
struct DeclaredForm {
    const char* name;
    QString declared;
    QStringList values;
    QList<double> numbers;
    QString trendValue; ///< a trend line's start, written as the values are
    double trendNumber;
};

const QList<DeclaredForm>& declaredForms() {
    static const QList<DeclaredForm> forms{
        {"comma, point groups", u"inDecimalSeparator=',' inThousandSeparator='.'"_s,
         {u"1.449,5"_s, u"5,766"_s, u"12"_s, u"-0,25"_s}, {1449.5, 5.766, 12, -0.25}, u"1,5"_s, 1.5},
        {"comma alone", u"inDecimalSeparator=','"_s, {u"1449,5"_s, u"5,766"_s, u"12"_s}, {1449.5, 5.766, 12}, u"1,5"_s,
         1.5},
        {"point, comma groups", u"inDecimalSeparator='.' inThousandSeparator=','"_s,
         {u"1,449.5"_s, u"5.766"_s, u"12"_s}, {1449.5, 5.766, 12}, u"1.5"_s, 1.5},
        {"comma, apostrophe groups", u"inDecimalSeparator=',' inThousandSeparator='\u2019'"_s,
         {u"1\u2019449,5"_s, u"5,766"_s, u"12"_s}, {1449.5, 5.766, 12}, u"1,5"_s, 1.5},
        // A grouping mark equal to the decimal one is none: the wizard reads these values so.
        {"point, point groups", u"inDecimalSeparator='.' inThousandSeparator='.'"_s, {u"1449.5"_s, u"5.766"_s},
         {1449.5, 5.766}, u"1.5"_s, 1.5},
        {"comma, comma groups", u"inDecimalSeparator=',' inThousandSeparator=','"_s, {u"1449,5"_s, u"5,766"_s},
         {1449.5, 5.766}, u"1,5"_s, 1.5},
        {"none", u""_s, {u"1449.5"_s, u"5.766"_s, u"12"_s}, {1449.5, 5.766, 12}, u"1.5"_s, 1.5},
    };
    return forms;
}

/// A column chart of `form`'s values and trend line, with the display separators `display`.
QString chartIn(const DeclaredForm& form, const QString& display) {
    QString chart = chartOf(form.declared + u' ' + display, form.values);
    chart.replace(u"</chart>"_s, u"<trendlines><line startValue='%1' displayValue='T'/></trendlines></chart>"_s.arg(
                                     form.trendValue));
    return chart;
}

/// Each value of `reading` is the number of `expected` (NaN for none).
void expectNumbers(const QList<double>& read, const QList<double>& expected, const QString& xml) {
    ASSERT_EQ(read.size(), expected.size()) << xml.toStdString();
    for (qsizetype i = 0; i < read.size(); ++i)
        EXPECT_DOUBLE_EQ(read[i], expected[i]) << i << "\n" << xml.toStdString();
}

// Whatever the chart declared and whatever thousands separator the user types on the number format
// screen, the chart handed back declares the form its values are written in: a reader that follows
// the declaration alone reads every value, and the trend line, as the number it was. The display
// separators are the user's.
TEST_F(GridNumbersRun, AChangeOfTheThousandsSeparatorHandsBackTheFormTheValuesAreWrittenIn) {
    for (const DeclaredForm& form : declaredForms()) {
        for (const QString& typed : {u"'"_s, u"."_s, u","_s, u" "_s, u""_s}) {
            for (const bool apply : {false, true}) {
                SCOPED_TRACE(std::string(form.name) + ", typed [" + typed.toStdString() + "]" +
                             (apply ? ", then Apply" : ""));
                const QString shown = typed == u"." ? u","_s : u"."_s;
                const QString chart = chartIn(form, u"formatNumber='1' decimalSeparator='%1' thousandSeparator='%2'"_s.arg(
                                                         shown == u"." ? u","_s : u"."_s, shown));
                run(
                    chart,
                    [&typed](frmChartBuilder& window, QVGridControl&) {
                        // The number format screen, reached as a person reaches it.
                        for (int i = 0; i < 9 && window.iCurrentScreen() < 5; ++i)
                            QTest::mouseClick(window.btnNext, Qt::LeftButton, {}, QPoint(4, 4));
                        ASSERT_EQ(window.lblTitle->caption(), u"Configure number formatting on the chart"_s);
                        TextBox* box = window.tbThousandSeparator;
                        ASSERT_TRUE(box->isVisible());
                        // The box of a chart opened shows nothing: emptied, it holds a text first.
                        if (typed.isEmpty())
                            box->setText(u"."_s);
                        box->setText(typed);
                        ASSERT_EQ(box->text(), typed);
                    },
                    apply);
                const DeclaredReading reading = DeclaredReading::of(xml);
                expectNumbers(reading.values, form.numbers, xml);
                expectNumbers(reading.trend, {form.trendNumber}, xml);
                EXPECT_EQ(reading.attribute(u"thousandseparator"_s), typed) << xml.toStdString();
                EXPECT_EQ(reading.attribute(u"decimalseparator"_s), typed == u"." ? u","_s : u"."_s);
            }
        }
    }
}

// A paste that decides the chart's form rewrites the values around it into that form, and the
// chart declares it: a reader by the declaration alone reads every value as the number it was.
TEST_F(GridNumbersRun, APasteHandsBackTheFormTheValuesAreWrittenIn) {
    for (const DeclaredForm& form : declaredForms()) {
        for (const QString& pasted : {u"7.25"_s, u"7,25"_s}) {
            SCOPED_TRACE(std::string(form.name) + ", pasted " + pasted.toStdString());
            run(chartIn(form, QString()), [&pasted](frmChartBuilder&, QVGridControl& grid) {
                TestServices::clipboard().setText(pasted);
                select(grid, 2, 2);
                key(grid, Qt::Key_V, Qt::ControlModifier);
            });
            QList<double> expected = form.numbers;
            expected[1] = 7.25;
            const DeclaredReading reading = DeclaredReading::of(xml);
            expectNumbers(reading.values, expected, xml);
            expectNumbers(reading.trend, {form.trendNumber}, xml);
        }
    }
}

} // namespace
