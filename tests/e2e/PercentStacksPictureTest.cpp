// A host's stacked or 100 % chart of more categories than the preview draws apart, opened in the
// window: the picture the preview shows gives each data set the part of the plot its shares give it
// with every category drawn apart, however few categories one data set tops by far, and however
// narrow its part of most stacks.

#include "wizard/ui/WizardTestSupport.h"

#include "support/TestTimes.h"

#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/FormWindow.h"
#include "wizard/ChartCatalogue.h"

#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// The planted chart: 3 data sets in red, green and blue; one category in ten huge and almost all
/// blue, the nine others 90/5/5. Blue's part, with every category drawn apart, is 14.5 %.
QString plantedChart(int categories) {
    QString xml = u"<chart animation='0' showValues='0' showLegend='0' showBorder='0'><categories>"_s;
    for (int c = 0; c < categories; ++c)
        xml += u"<category label='D%1'/>"_s.arg(c);
    xml += u"</categories>"_s;
    const std::array<const char*, 3> colours{"FF0000", "00C000", "0000FF"};
    for (int s = 0; s < 3; ++s) {
        xml += u"<dataset seriesName='S%1' color='%2'>"_s.arg(s).arg(QString::fromLatin1(colours[s]));
        for (int c = 0; c < categories; ++c) {
            const double v = c % 10 == 0 ? (s == 2 ? 100000 : 10) : (s == 0 ? 90 : 5);
            xml += u"<set value='%1'/>"_s.arg(v);
        }
        xml += u"</dataset>"_s;
    }
    return xml + u"</chart>"_s;
}

class PercentStacksPicture : public WizardTest {
protected:
    std::unique_ptr<frmChartBuilder> m_form;

    void closeForm() { closeWizardForm(m_form); }
    /// The picture the preview shows once it has drawn the chart opened.
    QImage previewPicture() {
        ChartPreviewWidget* preview = m_form->previewWidget();
        if (!preview->chart())
            return {};
        if (!QTest::qWaitFor([&] { return preview->drawCount() > 0 && !preview->picturePending(); },
                             TestTimes::eventMs()))
            return {};
        return preview->chartImage();
    }
    void TearDown() override {
        closeForm();
        WizardTest::TearDown();
    }
};

/// Of the pixels of `image` that are plainly red, green or blue (one channel well above the two
/// others: a series' fill, its edge or its blend with the white plot), each colour's part.
std::array<double, 3> colourParts(const QImage& image) {
    std::array<qsizetype, 3> counts{0, 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const std::array<int, 3> channel{qRed(p), qGreen(p), qBlue(p)};
            for (int c = 0; c < 3; ++c)
                if (channel[c] - std::max(channel[(c + 1) % 3], channel[(c + 2) % 3]) > 60)
                    ++counts[c];
        }
    const qsizetype all = counts[0] + counts[1] + counts[2];
    std::array<double, 3> parts{0, 0, 0};
    for (int c = 0; c < 3; ++c)
        parts[size_t(c)] = all > 0 ? double(counts[size_t(c)]) / double(all) : 0;
    return parts;
}

double bluePart(const QImage& image) {
    return colourParts(image)[2];
}

// Columns and bars at 3,000 categories, ten to a place: blue takes its 14.5 %, not the whole
// picture. (An area's part of the pixels is no measure: its edge's pen, drawn over the fill, shades
// a band as wide as the edge swings from column to column.)
TEST_F(PercentStacksPicture, EachDataSetTakesItsPartOfThePicture) {
    for (const char* chartName : {"stacked100percolumn2d", "stacked100perbar2d"}) {
        SCOPED_TRACE(chartName);
        m_form = std::make_unique<frmChartBuilder>();
        m_form->Form_Load1();
        m_form->window()->show();
        bool opened = false;
        m_form->ShowEditForm(opened, ChartCatalogue::chartNumberByName(QString::fromLatin1(chartName)),
                             plantedChart(3000), true, nullptr);
        ASSERT_TRUE(opened);
        const QImage picture = previewPicture();
        ASSERT_FALSE(picture.isNull());
        EXPECT_NEAR(bluePart(picture), 0.145, 0.04);
        closeForm();
    }
}

/// Three data sets in red, green and blue over `categories` categories, as a year of daily weather
/// goes: a steady one, a spiky one (0 on most days, below 0 on some, now and then far above the
/// others) and a small one. Every stack reaches 100 above 0, to the bit (whole numbers), so that
/// whichever category of a stretch a merged place draws stands for it as well as any other; the
/// values follow two low-discrepancy sequences, so that a regular sample of the categories holds
/// them in the mix of all.
/// Without `negatives` the spiky set has 0 for them: areas stack with their sign, so a value below 0
/// would be drawn over the area under it.
QList<std::array<double, 3>> weatherValues(int categories, bool negatives) {
    QList<std::array<double, 3>> values;
    for (int c = 0; c < categories; ++c) {
        const double u = std::fmod(double(c) * 0.6180339887498949, 1.0);
        const double w = std::fmod(double(c) * 0.4142135623730950, 1.0);
        double spiky = 0;
        if (u >= 0.7)
            spiky = std::round(10 + 100 * (u - 0.7));
        else if (u >= 0.55 && negatives)
            spiky = std::round(-5 - 100 * (u - 0.55));
        const double small = std::round(2 + 3 * w);
        values.append({100 - small - std::max(spiky, 0.0), spiky, small});
    }
    return values;
}

QString weatherChart(const QList<std::array<double, 3>>& values) {
    QString xml = u"<chart animation='0' showValues='0' showLegend='0' showBorder='0'><categories>"_s;
    for (qsizetype c = 0; c < values.size(); ++c)
        xml += u"<category label='D%1'/>"_s.arg(c);
    xml += u"</categories>"_s;
    const std::array<const char*, 3> colours{"FF0000", "00C000", "0000FF"};
    for (size_t s = 0; s < 3; ++s) {
        xml += u"<dataset seriesName='S%1' color='%2'>"_s.arg(s).arg(QString::fromLatin1(colours[s]));
        for (const auto& day : values)
            xml += u"<set value='%1'/>"_s.arg(day[s]);
        xml += u"</dataset>"_s;
    }
    return xml + u"</chart>"_s;
}

/// Each data set's part of the picture with every category drawn apart at any size: in a 100 %
/// chart the mean over the categories of its share of each one's magnitudes (each stack as tall as
/// any other); in a stacked chart its part of all the stacks' heights together.
std::array<double, 3> dataParts(const QList<std::array<double, 3>>& values, bool percent) {
    std::array<double, 3> parts{0, 0, 0};
    double all = 0;
    for (const auto& day : values) {
        const double stack = std::fabs(day[0]) + std::fabs(day[1]) + std::fabs(day[2]);
        for (size_t s = 0; s < 3; ++s)
            parts[s] += percent ? std::fabs(day[s]) / stack : std::fabs(day[s]);
        all += percent ? 1 : stack;
    }
    for (double& part : parts)
        part /= all;
    return parts;
}

// Stacked and 100 % columns, bars and areas, from a few categories a pixel apart to many to a pixel:
// each data set covers its part of the picture (100 %) or of the stacks' heights (stacked) within
// two points, the spiky one too, which drawn a category to less than a pixel takes half its part or
// vanishes between its neighbours.
TEST_F(PercentStacksPicture, EachDataSetTakesItsPartAtEverySize) {
    struct Kind {
        const char* chartName;
        bool percent;
        bool negatives;
    };
    const std::array<Kind, 10> kinds{{
        {"stackedcolumn2d", false, true},
        {"stackedcolumn3d", false, true},
        {"stackedbar2d", false, true},
        {"stackedbar3d", false, true},
        {"stacked100percolumn2d", true, true},
        {"stacked100percolumn3d", true, true},
        {"stacked100perbar2d", true, true},
        {"stacked100perbar3d", true, true},
        {"stackedarea2d", false, false},
        {"stacked100perarea2d", true, true},
    }};
    for (const Kind& kind : kinds) {
        for (const int categories : {100, 300, 3000, 30000}) {
            SCOPED_TRACE(std::string(kind.chartName) + " " + std::to_string(categories));
            const QList<std::array<double, 3>> values = weatherValues(categories, kind.negatives);
            m_form = std::make_unique<frmChartBuilder>();
            m_form->Form_Load1();
            m_form->window()->show();
            bool opened = false;
            m_form->ShowEditForm(opened, ChartCatalogue::chartNumberByName(QString::fromLatin1(kind.chartName)),
                                 weatherChart(values), true, nullptr);
            ASSERT_TRUE(opened);
            const QImage picture = previewPicture();
            ASSERT_FALSE(picture.isNull());
            const std::array<double, 3> drawn = colourParts(picture);
            const std::array<double, 3> data = dataParts(values, kind.percent);
            std::printf("%-22s %6d  drawn %5.1f %5.1f %5.1f  data %5.1f %5.1f %5.1f\n", kind.chartName, categories,
                        100 * drawn[0], 100 * drawn[1], 100 * drawn[2], 100 * data[0], 100 * data[1], 100 * data[2]);
            for (size_t s = 0; s < 3; ++s)
                EXPECT_NEAR(drawn[s], data[s], 0.02) << "data set " << s;
            closeForm();
        }
    }
}

} // namespace
