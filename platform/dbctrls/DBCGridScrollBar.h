// The panel grid's vertical scroll bar.
#pragma once

#include <QScrollBar>

class TDBCtrlGridScrollBar : public QScrollBar {
public:
    explicit TDBCtrlGridScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}
    // Ends the repeating of a held arrow or page area; after a failure the button's
    // release may never come (an error box takes the mouse).
    void StopRepeating() { setRepeatAction(SliderNoAction); }
};
