// The single-series rewrite: the first data set's points copied under the root, labelled with their
// categories and followed by their vertical lines; everything else kept in place.

#include "datamodel/mXMLUtilsSingleSeries.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The vertical line stands between B and C, so its place in the result can be checked. The run
// made from this body is point 1 with label A, point 2 with label B, the line, then point 3 with
// label C. The values 4 to 6 of the second data set must not turn up in that run.
const QString kBody = u"<categories><category label=\"A\"/><category label=\"B\"/><vline color=\"1\"/>"
                      u"<category label=\"C\"/></categories>"
                      u"<dataset seriesName=\"S1\"><set value=\"1\"/><set value=\"2\"/><set value=\"3\"/></dataset>"
                      u"<dataset seriesName=\"S2\"><set value=\"4\"/><set value=\"5\"/><set value=\"6\"/></dataset>"_s;

// Input and expected text both go through this wrapper, so each case that uses it also checks that
// the root keeps its caption and that new points land before the closing root tag.
QString chart(const QString& children) {
    return u"<chart caption=\"c\">"_s + children + u"</chart>"_s;
}

// When a rewrite is refused, input and expected hold the same text.
struct RewriteCase {
    const char* name;
    QString input;
    QString expected;
};

class Rewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrite, GivesTheExpectedText) {
    EXPECT_EQ(mXMLUtils::ConvertToSingleSeriesXML(GetParam().input), GetParam().expected);
}

// Each of these texts serves as input and as expected result. They have to stand above kCases,
// because constants at namespace scope in one source file are initialised in the order they are
// written.
const QString kUnchangedNoDataSet = chart(u"<categories><category label=\"A\"/></categories><set value=\"1\"/>"_s);
// The foreign element comes after a usable point, so a rewrite that copied points as it met them
// would leave a half-done result. The refusal covers the whole data set.
const QString kUnchangedForeignPoint =
    chart(u"<categories><category label=\"A\"/></categories><dataset><set value=\"1\"/><line/></dataset>"_s);
const QString kUnchangedEmptyDataSet = chart(u"<categories><category label=\"A\"/></categories><dataset/>"_s);
const QString kUnchangedTwoLines = chart(
    u"<categories><category label=\"A\"/><vline a=\"1\"/><vline a=\"2\"/></categories><dataset><set value=\"1\"/></dataset>"_s);
// No category at all refuses the rewrite, whereas one category for two points, as in
// PointsBeyondTheCategoriesGoUnlabelled, only leaves the second point without a label.
const QString kUnchangedNoCategory = chart(u"<categories/><dataset><set value=\"1\"/></dataset>"_s);

// The text is parsed and written anew, so spelling can change outside the added points too: in the
// escaping case &gt; comes back as a bare > in the category as well as in the copy. A label
// already on a point is replaced in the copy alone; "old" stays in the data set.
const std::vector<RewriteCase> kCases = {
    {"FirstDataSetCopiedLabelledWithItsLines", chart(kBody),
     chart(kBody + u"<set value=\"1\" label=\"A\"/><set value=\"2\" label=\"B\"/><vline color=\"1\"/>"
                   u"<set value=\"3\" label=\"C\"/>"_s)},
    {"CategoryWithoutLabelGivesAnEmptyLabel",
     chart(u"<categories><category/></categories><dataset><set value=\"1\" label=\"old\"/></dataset>"_s),
     chart(u"<categories><category/></categories><dataset><set value=\"1\" label=\"old\"/></dataset>"
           u"<set value=\"1\" label=\"\"/>"_s)},
    {"PointsBeyondTheCategoriesGoUnlabelled",
     chart(u"<categories><category label=\"A\"/></categories><dataset><set value=\"1\"/><set value=\"2\"/></dataset>"_s),
     chart(u"<categories><category label=\"A\"/></categories><dataset><set value=\"1\"/><set value=\"2\"/></dataset>"
           u"<set value=\"1\" label=\"A\"/><set value=\"2\"/>"_s)},
    {"CommentsAndOtherElementsArePassedOver",
     chart(u"<!--x--><categories><!--y--><category label=\"A\"/><other/></categories><styles/>"
           u"<dataset><!--z--><set value=\"1\"/></dataset>"_s),
     chart(u"<!--x--><categories><!--y--><category label=\"A\"/><other/></categories><styles/>"
           u"<dataset><!--z--><set value=\"1\"/></dataset><set value=\"1\" label=\"A\"/>"_s)},
    {"LabelsAreEscapedByTheWriter",
     chart(u"<categories><category label=\"a&amp;b &lt;c&gt; &quot;d&quot;\"/></categories><dataset><set/></dataset>"_s),
     chart(u"<categories><category label=\"a&amp;b &lt;c> &quot;d&quot;\"/></categories><dataset><set/></dataset>"
           u"<set label=\"a&amp;b &lt;c> &quot;d&quot;\"/>"_s)},
    {"NoDataSetLeavesItUnchanged", kUnchangedNoDataSet, kUnchangedNoDataSet},
    {"ForeignElementInTheFirstDataSetLeavesItUnchanged", kUnchangedForeignPoint, kUnchangedForeignPoint},
    {"EmptyFirstDataSetLeavesItUnchanged", kUnchangedEmptyDataSet, kUnchangedEmptyDataSet},
    {"TwoLinesAfterOneCategoryLeaveItUnchanged", kUnchangedTwoLines, kUnchangedTwoLines},
    {"NoCategoryLeavesItUnchanged", kUnchangedNoCategory, kUnchangedNoCategory},
    {"NotWellFormedGivesNothing", u"<chart><categories></chart>"_s, QString()},
    {"EmptyTextGivesNothing", QString(), QString()},
};

// The names become part of the test names, for which GoogleTest needs unique words without blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Rewrite, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rewrite is not idempotent. The second call again finds the data set under the root and
// copies from it, while the points of the first call stay, so the result ends in two equal runs.
TEST(RewriteTwice, AppendsASecondRunOfPoints) {
    const QString once = mXMLUtils::ConvertToSingleSeriesXML(chart(kBody));
    const QString run = u"<set value=\"1\" label=\"A\"/><set value=\"2\" label=\"B\"/><vline color=\"1\"/>"
                        u"<set value=\"3\" label=\"C\"/>"_s;
    EXPECT_EQ(mXMLUtils::ConvertToSingleSeriesXML(once), chart(kBody + run + run));
}

} // namespace
