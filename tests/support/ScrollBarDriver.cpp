/*
 * Fills a slider style option from the bar's current state, asks the bar's style where a part
 * lies, and sends QTest mouse events there. A click hits the centre of a part's rect. A drag
 * presses the thumb's centre and moves it by the pixel distance between the current and the target
 * slider positions.
 */
#include "ScrollBarDriver.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

QStyleOptionSlider ScrollBarOption(const QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    // No part is marked pressed or hovered, so the rects are those of a bar at rest.
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return option;
}

}  // namespace

QRect ScrollBarPart(const QScrollBar* bar, QStyle::SubControl part) {
    const QStyleOptionSlider option = ScrollBarOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

bool ClickScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    const QRect rect = ScrollBarPart(bar, part);
    if (rect.isEmpty()) return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

bool DragScrollBarThumb(QScrollBar* bar, int position) {
    const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    // Pixel travel of the thumb, measured along the height only, so the bar must be vertical. For
    // example, a 200 pixel groove and a 40 pixel thumb give a span of 160; over the range 0..100,
    // moving from 25 to 75 is 40 to 120 pixels, a move of 80.
    const int span = groove.height() - thumb.height();
    const int from = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(),
                                                     bar->sliderPosition(), span);
    const int to = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), position, span);
    const QPoint grip = thumb.center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(bar, grip + QPoint(0, (to - from) / 2));
    QTest::mouseMove(bar, grip + QPoint(0, to - from));
    // Checked while the thumb is still held, before the release.
    const bool there = bar->sliderPosition() == position;
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, to - from));
    return there;
}
