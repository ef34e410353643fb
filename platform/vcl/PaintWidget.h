// A plain widget whose picture its control draws.
#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

class TPaintWidget : public QWidget {
public:
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!OnPaint) return;
        QPainter painter(this);
        OnPaint(painter);
    }
};

// Windows' 3-D frame: width rings inside rect, top and left edges in top, bottom and
// right edges in bottom. Returns the rectangle inside the rings.
QRect Frame3D(QPainter& painter, QRect rect, const QColor& top, const QColor& bottom, int width);
