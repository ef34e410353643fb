/*
 * Checks that MainIcon holds 16, 32 and 48 pixel images and that each one is drawn: an opaque
 * light middle and an opaque dark pixel near the top edge.
 */
#include "MainIcon.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// Whether the image has drawn pixels and, in the middle, the bell's white.
bool LooksDrawn(const QImage& image) {
    // For the 16 pixel image this reads (8,8) for the middle and (8,1) for the top, which must be
    // opaque with lightness above 200 and below 160.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    const QColor corner = image.pixelColor(image.width() / 2, 1);
    return middle.alpha() == 255 && middle.lightness() > 200 && corner.alpha() == 255 &&
           corner.lightness() < 160;
}

TEST(MainIcon, HasTheThreeSizes) {
    const QIcon icon = MainIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(LooksDrawn(image)) << size;
    }
}

}  // namespace
