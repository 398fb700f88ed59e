// The thumbnail pictures: one per image key, all different, drawn once.

#include "wizard/ui/ChartThumbnails.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ui/WizardArtwork.h"

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Checks the wizard's picture lists by content, reducing a pixmap to a hash of its pixels so that
// two pictures can be compared without an expected image on disk. The thumbnail test walks the
// catalogue's keys and remembers each hash with its key. The artwork test reads one list by number
// and the other by number and key.
QByteArray digest(const QPixmap& pixmap) {
    // One common format makes the bytes comparable, and at four bytes per pixel a row has no
    // padding that could disturb the hash.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Sha1);
}
} // namespace

TEST(ChartThumbnails, EveryKeyHasItsOwnPicture) {
    QHash<QByteArray, QString> seen;
    for (const QString& key : ChartCatalogue::imageKeys()) {
        const Picture& picture = ChartThumbnails::picture(key);
        ASSERT_FALSE(picture.isNull()) << key.toStdString();
        EXPECT_EQ(picture.pixmap().size(), ChartThumbnails::kSize);
        const QByteArray d = digest(picture.pixmap());
        // The map leads from hash to key, so a clash can name both pictures.
        EXPECT_FALSE(seen.contains(d)) << key.toStdString() << " looks like " << seen.value(d).toStdString();
        seen.insert(d, key);
        // Drawn once: the same key gives the same picture.
        EXPECT_EQ(ChartThumbnails::picture(key), picture);
    }
    // An unknown key gives a null picture and does not throw.
    EXPECT_TRUE(ChartThumbnails::picture(QStringLiteral("grid")).isNull());
    EXPECT_EQ(ChartThumbnails::imageList().count(), 60);
    EXPECT_NO_THROW(ChartThumbnails::imageList().picture(QStringLiteral("MSCombi3D")));
}

TEST(WizardArtwork, ListsHoldThePicturesTheWindowReadsByNumberAndKey) {
    ImageList wizard;
    // Two placeholders take numbers 1 and 2, so the appended pictures start at 3: four hover pairs
    // in 3 to 10 and nine step pairs in 11 to 28, which makes 2 + 8 + 18 = 28.
    wizard.add(QPixmap(4, 4));
    wizard.add(QPixmap(4, 4));
    WizardArtwork::appendWizardImages(wizard);
    EXPECT_EQ(wizard.count(), 28);
    // Every hover look differs from its normal look, and every step's two looks differ.
    for (int i = 3; i <= 6; ++i)
        EXPECT_NE(digest(wizard.picture(i).pixmap()), digest(wizard.picture(i + 4).pixmap())) << i;
    for (int step = 0; step < 9; ++step)
        EXPECT_NE(wizard.picture(11 + 2 * step).pixmap().size(), wizard.picture(12 + 2 * step).pixmap().size());
    const ImageList layout = WizardArtwork::layoutImages();
    EXPECT_EQ(layout.picture(1).pixmap().size(), QSize(962, 642));
    EXPECT_EQ(layout.picture(2).pixmap().size(), QSize(962, 702));
    for (const char16_t* key : {u"withoutsmalllogo", u"smalllogo", u"upnormal", u"downnormal"})
        EXPECT_NO_THROW(layout.picture(QString::fromUtf16(key)));
}
