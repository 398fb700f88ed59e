// The text builder of the generator: appends of every kind, empty ones included, into storage that
// grows as it goes.

#include "datamodel/TextBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBuilder, EmptyAppendsToAFreshOrAUsedBuilderChangeNothing) {
    // A builder that reserved nothing has no storage yet, and a null text no data: both are empty
    // appends, not copies.
    for (const qsizetype reserve : {qsizetype(0), qsizetype(8)}) {
        TextBuilder out(reserve);
        out += QString();
        out += QStringView();
        out += u"";
        EXPECT_EQ(out.size(), 0);
        EXPECT_EQ(out.take(), QString());
        out += u"ab";
        out += QString();
        out += QStringView();
        out += u"";
        out += QChar(u'c');
        EXPECT_EQ(out.take(), u"abc"_qs);
        out += QStringView(); // after take() the builder has no storage again
        EXPECT_EQ(out.take(), QString());
    }
}

TEST(TextBuilder, GrowsPastItsReserveAndDropsTrailingBlanks) {
    TextBuilder out(2);
    QString expected;
    for (int i = 0; i < 1000; ++i) {
        const QString piece = QString::number(i) + u' ';
        out += piece;
        expected += piece;
    }
    out += u"  ";
    out.chopBlanks();
    expected.chop(1);
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_EQ(out.take(), expected);
}

} // namespace
