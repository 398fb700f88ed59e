// A host's 100 % chart of more categories than the preview draws apart, opened in the window: the
// picture the preview shows gives each data set the part of the plot its shares give it with every
// category drawn apart, however few categories one data set tops by far.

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
    void TearDown() override {
        closeForm();
        WizardTest::TearDown();
    }
};

/// Of the pixels of `image` that are plainly red, green or blue (one channel well above the two
/// others: a series' fill, its edge or its blend with the white plot), blue's part.
double bluePart(const QImage& image) {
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
    return all > 0 ? double(counts[2]) / double(all) : 0;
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
        ChartPreviewWidget* preview = m_form->previewWidget();
        ASSERT_TRUE(preview->chart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview->drawCount() > 0 && !preview->picturePending(); },
                                    TestTimes::eventMs()));
        const QImage picture = preview->chartImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_NEAR(bluePart(picture), 0.145, 0.04);
        closeForm();
    }
}

} // namespace
