// A change of chart group on a chart as a host hands it in (categories and data sets, no private
// record): the chart handed back holds the data in the form the new type is drawn from, a
// single-series type its sets under the root, whichever way the type was chosen. Edits made in the
// pumps of an opening or of a group change are in the chart handed back, once, and of themes chosen
// one after another the last.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "support/LargeCharts.h"
#include "support/SeaTheme.h"
#include "support/PumpProbe.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ui/ChartBuilder.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr int kSets = 3;
constexpr int kCategories = 4;
constexpr int kSingleSeries = 0; // the group box's items
constexpr int kMultiSeries = 1;

/// The value of category `i` in set `s` of multiSeriesChart.
QString valueOf(int i, int s) {
    return QString::number((i * 7 + s * 13) % 1000);
}

/// The chart a host keeps for type 11: categories and data sets, no sets under the root, no record.
QString hostChart() {
    return multiSeriesChart(kSets, kCategories, u"caption='Host'"_qs);
}

struct HandedBack {
    int type = 0;
    QString xml;
};

class GroupChangeHandBack : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        // A theme the theme box offers, so that choosing it changes the chart.
        ASSERT_TRUE(writeSeaTheme());
    }
    void TearDown() override {
        WizardTest::TearDown();
        mReg_Handler::InitAppPaths();
    }
    HandedBack run(const QString& xml, const std::function<void(frmChartBuilder&)>& drive) {
        whenShown([&](frmChartBuilder& form) {
            drive(form);
            form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, xml);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(builder.bWizardFinished);
        return {builder.QuorvexType, builder.QuorvexXML};
    }
    /// A run whose command is given `edit` at pump `at` of it (0: none): the chart handed back,
    /// the command's pumps and whether the edit was made.
    struct Probed {
        HandedBack back;
        long long pumps = 0;
        bool edited = false;
    };
    /// The command is the opening of `chart`.
    Probed openingProbed(const QString& chart, long long at, const std::function<bool()>& edit) {
        Probed seen;
        std::optional<PumpProbe> probe(std::in_place, at, edit);
        seen.back = run(chart, [&](frmChartBuilder&) {
            seen.pumps = probe->pumps;
            seen.edited = probe->edited;
            probe.reset();
        });
        return seen;
    }
    /// The command is a change of group, multi-series to stacked (the cells keep their places).
    Probed groupChangeProbed(const QString& chart, long long at, const std::function<bool()>& edit) {
        Probed seen;
        seen.back = run(chart, [&](frmChartBuilder& form) {
            const PumpProbe during(at, edit);
            form.cbChartType->setCurrentIndex(3);
            seen.pumps = during.pumps;
            seen.edited = during.edited;
        });
        return seen;
    }
};

TEST_F(GroupChangeHandBack, ASingleSeriesTypeHandsBackItsSetsUnderTheRoot) {
    enum class Way { GroupBox, PieThumbnail };
    struct Case {
        const char* name;
        Way way;
        bool applyFirst;  // Apply pressed before the change
        bool editFirst;   // a cell of the first data set edited before the change, not applied
        bool applyAfter;  // Apply pressed after the change, before Finish
    };
    const Case cases[] = {
        {"the group box alone", Way::GroupBox, false, false, false},
        {"the pie's thumbnail", Way::PieThumbnail, false, false, false},
        {"Apply first", Way::GroupBox, true, false, false},
        {"Apply after", Way::PieThumbnail, false, false, true},
        {"a grid edit first", Way::GroupBox, false, true, false},
        {"a grid edit first, then the pie", Way::PieThumbnail, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HandedBack back = run(hostChart(), [&c](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            if (c.editFirst)
                grid.setData(1, 2, u"4242"_qs);
            if (c.applyFirst)
                form.btnUpdateChart_Click();
            form.cbChartType->setCurrentIndex(kSingleSeries);
            if (c.way == Way::PieThumbnail)
                selectThumbnail(form, u"pie2d"_qs);
            if (c.applyAfter)
                form.btnUpdateChart_Click();
        });
        const QString key = c.way == Way::PieThumbnail ? u"pie2d"_qs : u"column2d"_qs;
        EXPECT_EQ(back.type, ChartCatalogue::changeChartNumber(key));
        const auto doc = XmlDoc::parse(back.xml);
        ASSERT_TRUE(doc);
        QStringList labels;
        QStringList values;
        doc->root().forEachChildElement([&](const XmlNode& child) {
            if (child.hasBaseName(QLatin1StringView("set"), Qt::CaseInsensitive)) {
                labels.append(child.attribute(u"label").value_or(QString()));
                values.append(child.attribute(u"value").value_or(QString()));
            }
        });
        QStringList wantLabels;
        QStringList wantValues;
        for (int i = 0; i < kCategories; ++i) {
            wantLabels.append(QStringLiteral("P%1").arg(i));
            wantValues.append(i == 0 && c.editFirst ? u"4242"_qs : valueOf(i, 0));
        }
        EXPECT_EQ(labels, wantLabels) << back.xml.toStdString();
        EXPECT_EQ(values, wantValues) << back.xml.toStdString();
    }
}

TEST_F(GroupChangeHandBack, BackToMultiSeriesKeepsEveryDataSet) {
    for (const bool pie : {false, true}) {
        SCOPED_TRACE(pie ? "by the pie" : "by the group box");
        const HandedBack back = run(hostChart(), [pie](frmChartBuilder& form) {
            form.cbChartType->setCurrentIndex(kSingleSeries);
            if (pie)
                selectThumbnail(form, u"pie2d"_qs);
            form.cbChartType->setCurrentIndex(kMultiSeries);
        });
        EXPECT_EQ(back.type, ChartCatalogue::changeChartNumber(u"mscolumn2d"_qs));
        const auto doc = XmlDoc::parse(back.xml);
        ASSERT_TRUE(doc);
        const QList<XmlNode> sets = childrenNamed(*doc, "dataset");
        ASSERT_EQ(sets.size(), kSets) << back.xml.toStdString();
        for (int s = 0; s < kSets; ++s) {
            QStringList values;
            for (const XmlNode& point : sets[s].childElements())
                values.append(point.attribute(u"value").value_or(QString()));
            QStringList want;
            for (int i = 0; i < kCategories; ++i)
                want.append(valueOf(i, s));
            EXPECT_EQ(values, want) << "data set " << s;
        }
    }
}

enum class Edit { Caption, Cell, Theme };

/// The edit a probe makes: the caption typed and its box left, a value cell of the second data set
/// written, or the theme "Sea" chosen; false while the window is still being made (a pump of its
/// making comes first).
bool makeEdit(Edit edit) {
    frmChartBuilder* form = WizardModule::WizardForm();
    if (!form || !form->isLoaded() || !form->QVGridControl1() || !form->tbCaption)
        return false;
    switch (edit) {
    case Edit::Cell: {
        IGridModel& grid = form->QVGridControl1()->model();
        if (grid.Rows() < 2 || grid.Cols() < 3)
            return false;
        grid.setData(2, 3, u"4242"_qs);
        return true;
    }
    case Edit::Caption: {
        TextBox* box = form->tbCaption;
        emit box->events()->GotFocus();
        box->setText(u"Typed meanwhile"_qs);
        emit box->events()->LostFocus(Qt::TabFocusReason);
        return true;
    }
    case Edit::Theme: {
        ComboBox* box = form->PreDefineTheme_CB;
        const int sea = box->findText(u"Sea"_qs);
        if (sea < 0)
            return false;
        box->setCurrentIndex(sea);
        return true;
    }
    }
    return false;
}

const char* nameOf(Edit edit) {
    switch (edit) {
    case Edit::Caption:
        return "the caption";
    case Edit::Cell:
        return "a cell";
    case Edit::Theme:
        return "the theme";
    }
    return "";
}

/// The root attribute `name` of the chart, matched ignoring case.
QString rootAttribute(const XmlDoc& doc, QStringView name) {
    return doc.root().attribute(name, Qt::CaseInsensitive).value_or(QString());
}

/// The chart handed back holds the edit, once.
void expectEdited(const QString& xml, Edit edit) {
    const auto doc = XmlDoc::parse(xml);
    ASSERT_TRUE(doc);
    switch (edit) {
    case Edit::Caption:
        EXPECT_EQ(rootAttribute(*doc, u"caption"), u"Typed meanwhile"_qs);
        EXPECT_EQ(xml.count(u"Typed meanwhile"_qs), 1);
        return;
    case Edit::Cell: {
        const QList<XmlNode> sets = childrenNamed(*doc, "dataset");
        ASSERT_GE(sets.size(), 2);
        const QList<XmlNode> points = sets[1].childElements();
        ASSERT_GE(points.size(), 2);
        EXPECT_EQ(points[1].attribute(u"value").value_or(QString()), u"4242"_qs);
        EXPECT_EQ(xml.count(u"4242"_qs), 1);
        return;
    }
    case Edit::Theme: {
        EXPECT_EQ(rootAttribute(*doc, u"bgcolor"), u"AA0000"_qs);
        const QList<XmlNode> records = childrenNamed(*doc, "PP_Internal");
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].firstChildElement().attribute(u"themename").value_or(QString()), u"Sea"_qs);
        EXPECT_EQ(xml.count(u"AA0000"_qs), 1);
        return;
    }
    }
}

// Whichever pump of an opening or of a change of group an edit comes in, the chart handed back
// holds it, once: the opening fills its controls and loads the cells after it, the group change
// loads the cells in the new group's form, and both show the chart's own theme and grid lines in
// their boxes after the edit was made.
TEST_F(GroupChangeHandBack, AnEditInAPumpOfAnOpeningOrAGroupChangeIsHandedBackOnce) {
    enum class Command { Opening, GroupChange };
    const QString chart = multiSeriesChart(kSets, 400, u"caption='Host'"_qs);
    for (const Command command : {Command::Opening, Command::GroupChange}) {
        for (const Edit edit : {Edit::Caption, Edit::Cell, Edit::Theme}) {
            // The held change of a text box is tried on the opening; what a group change alone
            // loses is its cells.
            if (command == Command::GroupChange && edit == Edit::Caption)
                continue;
            const auto runWithProbe = [&](long long at) {
                const auto makeIt = [edit] { return makeEdit(edit); };
                return command == Command::Opening ? openingProbed(chart, at, makeIt)
                                                   : groupChangeProbed(chart, at, makeIt);
            };
            const long long pumps = runWithProbe(0).pumps;
            ASSERT_GT(pumps, 2);
            int made = 0;
            for (long long at = 1; at <= pumps; ++at) {
                SCOPED_TRACE(testing::Message() << (command == Command::Opening ? "opening" : "group change") << ", "
                                                << nameOf(edit) << " at pump " << at << " of " << pumps);
                const Probed seen = runWithProbe(at);
                if (!seen.edited)
                    continue;
                ++made;
                expectEdited(seen.back.xml, edit);
                if (HasFailure())
                    return;
            }
            // Some pump comes once the window lists the theme.
            if (edit == Edit::Theme) {
                EXPECT_GT(made, 0) << nameOf(edit);
            }
        }
    }
}

// Themes chosen one after another in a pump of a change of group are each held, and the chart
// handed back has the last one: the chart's own theme too, chosen after another one was held.
TEST_F(GroupChangeHandBack, TheLastThemeChosenInAPumpIsHandedBack) {
    const QStringList cases[] = {{u"Sea"_qs}, {u"Sea"_qs, u"Default"_qs}, {u"Sea"_qs, u"Default"_qs, u"Sea"_qs}};
    const QString chart = multiSeriesChart(kSets, 400, u"caption='Host'"_qs);
    for (const QStringList& themes : cases) {
        const auto choose = [&themes] {
            frmChartBuilder* form = WizardModule::WizardForm();
            if (!form || !form->isLoaded() || !form->PreDefineTheme_CB)
                return false;
            ComboBox* box = form->PreDefineTheme_CB;
            if (box->findText(u"Sea"_qs) < 0)
                return false;
            for (const QString& theme : themes)
                box->setCurrentIndex(box->findText(theme));
            return true;
        };
        const long long pumps = groupChangeProbed(chart, 0, choose).pumps;
        ASSERT_GT(pumps, 2);
        int made = 0;
        for (long long at = 1; at <= pumps; ++at) {
            SCOPED_TRACE(testing::Message() << themes.join(u", "_qs).toStdString() << " chosen at pump " << at
                                            << " of " << pumps);
            const Probed seen = groupChangeProbed(chart, at, choose);
            // A run may make fewer pumps than the first (work aside takes as many as it takes slices).
            if (!seen.edited)
                continue;
            const HandedBack& back = seen.back;
            ++made;
            const auto doc = XmlDoc::parse(back.xml);
            ASSERT_TRUE(doc);
            const QList<XmlNode> records = childrenNamed(*doc, "PP_Internal");
            ASSERT_EQ(records.size(), 1);
            EXPECT_EQ(records[0].firstChildElement().attribute(u"themename").value_or(QString()), themes.last());
            EXPECT_EQ(back.xml.contains(u"AA0000"_qs), themes.last() == u"Sea"_qs);
            if (HasFailure())
                return;
        }
        EXPECT_GT(made, 0);
    }
}

// The first change of group on a large chart as a host hands it in (no private record) parses the
// grid's chart aside, as every other command parses a large text: the window answers throughout.
TEST_F(GroupChangeHandBack, TheFirstGroupChangeOfALargeHostChartParsesAside) {
    constexpr int kLargeCategories = 1000;
    quint64 parsedHere = 0;
    const HandedBack back = run(multiSeriesChart(200, kLargeCategories, u"caption='Host' animation='0'"_qs),
                                [&](frmChartBuilder& form) {
                                    const quint64 before = XmlDoc::charactersParsedHere();
                                    form.cbChartType->setCurrentIndex(kSingleSeries);
                                    parsedHere = XmlDoc::charactersParsedHere() - before;
                                });
    // The samples and records a change parses are short; the grid's chart is megabytes.
    EXPECT_LT(parsedHere, 100'000u);
    const auto doc = XmlDoc::parse(back.xml);
    ASSERT_TRUE(doc);
    int rootSets = 0;
    doc->root().forEachChildElement([&](const XmlNode& child) {
        rootSets += child.hasBaseName(QLatin1StringView("set"), Qt::CaseInsensitive) ? 1 : 0;
    });
    EXPECT_EQ(rootSets, kLargeCategories);
}

} // namespace
