// A whole run with the grid widget on the data screen: a new chart, values typed into the grid,
// Apply, Finish; the chart handed back holds what was typed.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/QVGridControl.h"
#include "platform/forms/QVButton.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ui/ChartBuilder.h"
#include "grid/ui/IWizardGrid.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class GridWizardRun : public WizardTest {};

TEST_F(GridWizardRun, ValuesTypedIntoTheGridAndAppliedComeBackInTheFinishedChart) {
    ChartBuilder builder;
    bool opened = false;
    QString typedCell;
    whenShown([&typedCell](frmChartBuilder& form) {
        auto* grid = qobject_cast<QVGridControl*>(form.QVGridControl1()->widget());
        ASSERT_NE(grid, nullptr) << "the data screen shows the grid widget";
        form.btnNext_Click(); // to the data screen
        QApplication::processEvents();
        ASSERT_TRUE(grid->isVisible());
        GridModel& model = grid->gridModel();
        ASSERT_GE(model.Rows(), 2);
        ASSERT_GE(model.Cols(), 2);
        // Two values of the first series, each typed over its cell and closed with Enter.
        for (const auto& [row, text] : {std::pair{1, "123"}, std::pair{2, "456"}}) {
            const int x = model.FldWidth(0, 0) + model.FldWidth(0, 1) + model.FldWidth(0, 2) / 2;
            int y = model.FldHeight(0, 0) + model.FldHeight(row, 0) / 2;
            for (int r = 1; r < row; ++r)
                y += model.FldHeight(r, 0);
            QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(x, y));
            QApplication::processEvents();
            // Each release goes where its press left the focus: the editor once it opened.
            for (const char* ch = text; *ch; ++ch) {
                QTest::keyPress(QApplication::focusWidget(), *ch);
                QTest::keyRelease(QApplication::focusWidget(), *ch);
            }
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
        typedCell = model.Data(2, 2);
        form.btnGrid.item(2)->click(); // Apply
        QApplication::processEvents();
        form.btnFin->click();
    });
    builder.ShowWizard(opened, false, 0, QString());
    ASSERT_TRUE(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_EQ(typedCell, u"456"_s);
    const auto doc = XmlDoc::parse(builder.QuorvexXML);
    ASSERT_TRUE(doc) << builder.QuorvexXML.toStdString();
    QStringList values;
    // The first series' points: in its data set, or in the root for a single-series chart.
    const XmlNode dataset = doc->root().childElement(u"dataset");
    for (const XmlNode& set : (dataset ? dataset : doc->root()).childElements())
        if (set.name() == u"set")
            values.append(set.attribute(u"value").value_or(QString()));
    ASSERT_GE(values.size(), 2) << builder.QuorvexXML.toStdString();
    EXPECT_EQ(values.mid(0, 2), (QStringList{u"123"_s, u"456"_s})) << builder.QuorvexXML.toStdString();
}

} // namespace
