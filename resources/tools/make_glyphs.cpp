// Draws the editing windows' button pictures, 24 x 24 pixels in 256 colours on a magenta
// background that the button draws transparent, and prints each as the Glyph.Data block of
// a form resource (the bitmap file behind its size in four bytes), to be pasted into the
// .dfm files. With a folder argument it also writes each picture there as a PNG to look at.
// Run once when a picture changes.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

const QColor kMagenta(255, 0, 255);

// A blank sheet with its top-right corner folded.
void Sheet(QPainter& p) {
    QPainterPath page;
    page.moveTo(5.5, 2.5);
    page.lineTo(14.5, 2.5);
    page.lineTo(19.5, 7.5);
    page.lineTo(19.5, 21.5);
    page.lineTo(5.5, 21.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(14.5, 2.5);
    fold.lineTo(14.5, 7.5);
    fold.lineTo(19.5, 7.5);
    p.setBrush(QColor(192, 192, 192));
    p.drawPath(fold);
}

// A diskette: dark blue body, the metal shutter at the top, the white label below.
void Diskette(QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 64), 1));
    p.setBrush(QColor(0, 0, 160));
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(19.5, 2.5);
    body.lineTo(21.5, 4.5);
    body.lineTo(21.5, 21.5);
    body.lineTo(2.5, 21.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(6, 3, 11, 7));
    p.setBrush(QColor(0, 0, 160));
    p.drawRect(QRectF(13, 4, 2.5, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 13, 14, 8));
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(QPointF(7, 15.5), QPointF(17, 15.5));
    p.drawLine(QPointF(7, 18.5), QPointF(17, 18.5));
}

// An open door in its frame; behind it either a dark room or a green landscape.
void Door(QPainter& p, const QColor& leaf, bool landscape) {
    const QRectF opening(7, 2, 12, 20);
    p.setPen(Qt::NoPen);
    if (landscape) {
        p.setBrush(QColor(128, 192, 255));  // sky
        p.drawRect(opening);
        p.setBrush(QColor(0, 160, 0));  // hills
        QPainterPath hill;
        hill.moveTo(7, 16);
        hill.cubicTo(10, 11, 13, 12, 15, 14);
        hill.cubicTo(16.5, 12.5, 18, 12.5, 19, 13.5);
        hill.lineTo(19, 22);
        hill.lineTo(7, 22);
        hill.closeSubpath();
        p.drawPath(hill);
        p.setBrush(QColor(255, 255, 0));  // sun
        p.drawEllipse(QPointF(16.5, 6), 1.7, 1.7);
    } else {
        p.setBrush(QColor(32, 32, 32));
        p.drawRect(opening);
    }
    p.setPen(QPen(QColor(96, 48, 0), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(opening);
    // The leaf, swung open towards the viewer on its left hinges.
    QPainterPath open;
    open.moveTo(7, 2);
    open.lineTo(2.5, 4.5);
    open.lineTo(2.5, 23);
    open.lineTo(7, 22);
    open.closeSubpath();
    p.setPen(QPen(leaf.darker(170), 1));
    p.setBrush(leaf);
    p.drawPath(open);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 0));  // knob
    p.drawEllipse(QPointF(3.8, 13), 0.9, 0.9);
}

QImage Draw(const std::function<void(QPainter&)>& picture) {
    QImage drawn(24, 24, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        picture(p);
    }
    // Each pixel either the picture's colour or the magenta background: a half-covered
    // edge pixel blended with magenta would show as a purple fringe on the button.
    QImage image(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            QColor color = drawn.pixelColor(x, y);
            color.setAlpha(255);
            image.setPixelColor(x, y, drawn.pixelColor(x, y).alpha() >= 128 ? color : kMagenta);
        }
    // The bottom-left pixel stays magenta: the button takes it as the transparent colour.
    image.setPixelColor(0, 23, kMagenta);
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

void PutLittleEndian(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A bitmap file of 8 bits a pixel with a palette of 256 colours, rows bottom-up (Qt's
// writer would pick 4 bits for so few colours).
QByteArray Bmp256(const QImage& image) {
    const int width = image.width(), height = image.height();
    const int stride = (width + 3) / 4 * 4;
    const quint32 offset = 14 + 40 + 256 * 4;
    QByteArray out;
    out.append("BM");
    PutLittleEndian(out, offset + static_cast<quint32>(stride * height), 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, offset, 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, static_cast<quint32>(width), 4);
    PutLittleEndian(out, static_cast<quint32>(height), 4);
    PutLittleEndian(out, 1, 2);  // planes
    PutLittleEndian(out, 8, 2);  // bits a pixel
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, static_cast<quint32>(stride * height), 4);
    PutLittleEndian(out, 3780, 4);  // 96 pixels an inch
    PutLittleEndian(out, 3780, 4);
    PutLittleEndian(out, 256, 4);
    PutLittleEndian(out, 0, 4);
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb rgb = i < table.size() ? table[i] : 0;
        out.append(static_cast<char>(qBlue(rgb)));
        out.append(static_cast<char>(qGreen(rgb)));
        out.append(static_cast<char>(qRed(rgb)));
        out.append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), width);
        out.append(QByteArray(stride - width, '\0'));
    }
    return out;
}

// The resource's Glyph.Data text: the size in four bytes (little-endian), then the file.
QString GlyphData(const QImage& image) {
    const QByteArray bmp = Bmp256(image);
    QByteArray data;
    const quint32 size = static_cast<quint32>(bmp.size());
    for (int i = 0; i < 4; ++i)
        data.append(static_cast<char>((size >> (8 * i)) & 0xFF));
    data.append(bmp);
    const QByteArray hex = data.toHex().toUpper();
    QString text = QStringLiteral("  Glyph.Data = {");
    for (qsizetype at = 0; at < hex.size(); at += 64)
        text += QStringLiteral("\n    ") + QString::fromLatin1(hex.mid(at, 64));
    return text + QLatin1Char('}');
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const struct {
        const char* name;
        std::function<void(QPainter&)> picture;
    } glyphs[] = {
        {"novo", Sheet},
        {"gravar", Diskette},
        {"sair", [](QPainter& p) { Door(p, QColor(160, 82, 45), false); }},
        {"sair-consulta", [](QPainter& p) { Door(p, QColor(0, 64, 224), true); }},
    };
    for (const auto& glyph : glyphs) {
        const QImage image = Draw(glyph.picture);
        std::printf("%s:\n%s\n\n", glyph.name, qPrintable(GlyphData(image)));
        if (argc == 2)
            image.save(QStringLiteral("%1/%2.png")
                           .arg(QString::fromLocal8Bit(argv[1]), QString::fromLatin1(glyph.name)));
    }
    return 0;
}
