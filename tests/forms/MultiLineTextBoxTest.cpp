// The multi-line text box: CR LF line ends both ways, Change only on a real change.

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "platform/forms/MultiLineTextBox.h"

#include <QSignalSpy>
#include <QTest>

namespace {

TEST(MultiLineTextBox, LinesEndInCrLfAndChangeFiresOnlyOnARealChange) {
    MultiLineTextBox box;
    EXPECT_EQ(box.typeName(), u"TextBox"_qs);
    QSignalSpy change(box.events(), &ControlEvents::Change);

    box.setText(u"one\r\ntwo\nthree\rfour"_qs);
    EXPECT_EQ(box.text(), u"one\r\ntwo\r\nthree\r\nfour"_qs);
    EXPECT_EQ(box.blockCount(), 4);
    EXPECT_EQ(change.count(), 1);

    box.setText(u"one\ntwo\r\nthree\nfour"_qs); // the same text with other line ends
    box.setFont(QFont(u"Monospace"_qs, 14));      // layout only
    EXPECT_EQ(change.count(), 1);

    box.setFocus();
    QTest::keyClicks(&box, u"x"_qs);
    EXPECT_EQ(change.count(), 2);
    box.setText(QString());
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(change.count(), 3);
}

} // namespace
