// A scroll bar driven with the mouse as a user drives it: clicks on its arrows and page
// areas, and its thumb dragged and released.
#pragma once

#include <QStyle>

class QScrollBar;

// Where a part of the bar lies, in its own coordinates, as its style draws it.
QRect ScrollBarPart(const QScrollBar* bar, QStyle::SubControl part);
// A left click in the middle of a part (arrows: SC_ScrollBarSubLine, SC_ScrollBarAddLine;
// page areas: SC_ScrollBarSubPage, SC_ScrollBarAddPage). False when the part is not shown.
bool ClickScrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// The thumb pressed, dragged to where value position lies and released there. False (with
// the button still released) when the drag did not bring the thumb to that value.
bool DragScrollBarThumb(QScrollBar* bar, int position);
