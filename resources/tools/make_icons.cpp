// Draws the program's icon, a white bell on a blue tile, as mainicon-16/32/48.png in the
// folder given on the command line. Run once when the picture changes; the PNGs are
// kept in the source tree.
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The picture on a 48 x 48 grid; smaller sizes draw it scaled, with the thin parts
// (knob, clapper) a little heavier so that they survive at 16 pixels.
QImage Draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    const double heavy = size <= 16 ? 1.5 : size <= 32 ? 1.2 : 1.0;

    QLinearGradient tile(0, 0, 0, 48);
    tile.setColorAt(0, QColor(0x2F, 0x7B, 0xD8));
    tile.setColorAt(1, QColor(0x12, 0x47, 0x9A));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0, 0, 48, 48), 9, 9);

    const QColor bell(0xFF, 0xFF, 0xFF);
    p.setBrush(bell);
    p.drawEllipse(QPointF(24, 9), 2.6 * heavy, 2.6 * heavy);  // knob

    QPainterPath body;
    body.moveTo(12.5, 33);
    body.lineTo(13.5, 23);
    body.cubicTo(13.5, 15, 18, 10.5, 24, 10.5);
    body.cubicTo(30, 10.5, 34.5, 15, 34.5, 23);
    body.lineTo(35.5, 33);
    body.closeSubpath();
    p.drawPath(body);
    p.drawRoundedRect(QRectF(8, 31, 32, 5.5), 2.7, 2.7);  // rim

    p.setBrush(QColor(0xFF, 0xC1, 0x2E));
    p.drawEllipse(QPointF(24, 39.5), 3.6 * heavy, 3.6 * heavy);  // clapper
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    for (const int size : {16, 32, 48}) {
        const QString file =
            QStringLiteral("%1/mainicon-%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!Draw(size).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
