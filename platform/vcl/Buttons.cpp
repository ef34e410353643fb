/*
 * Implements the bitmap button. Info maps each kind to a caption and a modal result, and KindGlyph
 * draws a check for OK and Yes or a cross for Cancel and No. SetKind, SetGlyph and SetNumGlyphs
 * store their value and then rebuild the widget's QIcon through UpdateIcon. UpdateIcon prefers a
 * loaded glyph strip and falls back to the kind's drawn picture. ReadProperty sends form resource
 * properties to these setters. It decodes Glyph.Data as a BMP that may carry a 4-byte size prefix.
 */
#include "Buttons.h"

#include "../classes/PropertyReaders.h"
#include "Dialogs.h"

#include <QBitmap>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// The caption and modal result a kind imposes; a & in the caption marks its accelerator letter.
struct KindInfo {
    const char* caption;
    int modalResult;
};

// bkHelp and bkClose give mrNone, so they set no modal result. bkCustom and any unlisted value
// fall through to an empty caption.
KindInfo Info(TBitBtnKind kind) {
    switch (kind) {
        case bkOK:
            return {"OK", mrOk};
        case bkCancel:
            return {"Cancel", mrCancel};
        case bkHelp:
            return {"&Help", mrNone};
        case bkYes:
            return {"&Yes", mrYes};
        case bkNo:
            return {"&No", mrNo};
        case bkClose:
            return {"&Close", mrNone};
        case bkAbort:
            return {"Abort", mrAbort};
        case bkRetry:
            return {"&Retry", mrRetry};
        case bkIgnore:
            return {"&Ignore", mrIgnore};
        case bkAll:
            return {"&All", mrAll};
        case bkCustom:
            break;
    }
    // Reached for bkCustom; the empty caption here never matches in SetKind's loop, because the
    // loop starts at bkOK.
    return {"", mrNone};
}

// A bitmap property of a form resource: its size as 4 bytes, then the BMP file.
QPixmap ReadBitmap(const QByteArray& data) {
    QPixmap pixmap;
    // The prefix-skipping decode is tried first, and the whole buffer is tried only if that fails.
    // Data of 4 bytes or fewer is not decoded at all, so the pixmap stays null and ReadProperty
    // rejects it.
    if (data.size() > 4 && !pixmap.loadFromData(data.mid(4), "BMP"))
        pixmap.loadFromData(data, "BMP");
    return pixmap;
}

}  // namespace

// Only bkOK, bkYes, bkCancel and bkNo get a picture. It is drawn as a stroked path on a
// transparent 18 x 18 pixmap, and every other kind returns a null pixmap.
QPixmap KindGlyph(TBitBtnKind kind, bool disabled) {
    const bool check = kind == bkOK || kind == bkYes;
    const bool cross = kind == bkCancel || kind == bkNo;
    if (!check && !cross) return QPixmap();
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (check) {
        path.moveTo(3, 9.5);
        path.lineTo(7, 13.5);
        path.lineTo(15, 4.5);
    } else {
        path.moveTo(4, 4);
        path.lineTo(14, 14);
        path.moveTo(14, 4);
        path.lineTo(4, 14);
    }
    // The white stroke goes at (+1, +1) first, so the grey stroke painted afterwards at the
    // original place covers all of it except the lower-right edge.
    if (disabled) {
        // Embossed outline: white shifted down-right under grey.
        painter.translate(1, 1);
        painter.strokePath(path, QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.translate(-1, -1);
        painter.strokePath(
            path, QPen(QColor(128, 128, 128), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        // Enabled pictures are drawn 3 pixels wide, in green for the check and dark red for the
        // cross.
        const QColor color = check ? QColor(0, 128, 0) : QColor(192, 0, 0);
        painter.strokePath(path, QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return pixmap;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

// The default and cancel roles and the modal result change only for non-custom kinds; switching to
// bkCustom leaves the earlier values in place.
void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind != bkCustom) {
        SetDefault(kind == bkOK || kind == bkYes);
        SetCancel(kind == bkCancel || kind == bkNo);
        SetModalResult(Info(kind).modalResult);
        // A caption of its own stays; an empty one or that of a kind takes the kind's.
        bool standard = Caption().isEmpty();
        // The loop relies on the enum order bkOK..bkAll. For example, a button captioned "Cancel"
        // that is switched to bkOK becomes "OK", while a caption "Save" is kept.
        for (int k = bkOK; k <= bkAll; ++k)
            if (Caption() == QLatin1String(Info(static_cast<TBitBtnKind>(k)).caption))
                standard = true;
        if (standard) SetCaption(QString::fromLatin1(Info(kind).caption));
    }
    // This runs for bkCustom too, so the drawn kind picture is dropped unless a glyph has been
    // loaded.
    UpdateIcon();
}

void TBitBtn::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    UpdateIcon();
}

void TBitBtn::SetNumGlyphs(int count) {
    // Out-of-range counts are pulled into 1..4: 0 becomes 1 and 7 becomes 4. This keeps the
    // division in UpdateIcon from ever dividing by zero.
    numGlyphs_ = std::clamp(count, 1, 4);
    UpdateIcon();
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    // Only blGlyphRight changes anything; blGlyphTop and blGlyphBottom get the same left-to-right
    // direction as blGlyphLeft.
    Button()->setLayoutDirection(layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

// The glyph is cut into numGlyphs_ equal frames using integer division. A 64 x 16 strip with
// NumGlyphs 4 gives 16-pixel frames. Only frame 0 (normal) and frame 1 (disabled) are used. With
// no glyph and a kind without a picture, the icon stays empty.
void TBitBtn::UpdateIcon() {
    QIcon icon;
    if (!glyph_.isNull()) {
        const int width = glyph_.width() / numGlyphs_;
        auto image = [&](int index) {
            QPixmap part = glyph_.copy(index * width, 0, width, glyph_.height());
            // Each frame takes its own bottom-left pixel as the transparent colour, and every
            // pixel of exactly that colour is masked out.
            const QColor transparent = part.toImage().pixelColor(0, part.height() - 1);
            part.setMask(part.createMaskFromColor(transparent, Qt::MaskInColor));
            return part;
        };
        icon.addPixmap(image(0), QIcon::Normal);
        if (numGlyphs_ > 1) icon.addPixmap(image(1), QIcon::Disabled);
        // The icon size is one frame, not the whole strip.
        Button()->setIconSize(QSize(width, glyph_.height()));
    } else if (kind_ != bkCustom) {
        const QPixmap normal = KindGlyph(kind_);
        if (!normal.isNull()) {
            icon.addPixmap(normal, QIcon::Normal);
            icon.addPixmap(KindGlyph(kind_, true), QIcon::Disabled);
            // The drawn picture and its disabled twin share one 18 x 18 size.
            Button()->setIconSize(normal.size());
        }
    }
    // Setting an empty QIcon removes any icon from an earlier call.
    Button()->setIcon(icon);
}

void TBitBtn::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Kind")) {
        SetKind(ReadEnum<TBitBtnKind>(reader, property,
                                      {{"bkCustom", bkCustom},
                                       {"bkOK", bkOK},
                                       {"bkCancel", bkCancel},
                                       {"bkHelp", bkHelp},
                                       {"bkYes", bkYes},
                                       {"bkNo", bkNo},
                                       {"bkClose", bkClose},
                                       {"bkAbort", bkAbort},
                                       {"bkRetry", bkRetry},
                                       {"bkIgnore", bkIgnore},
                                       {"bkAll", bkAll}}));
    } else if (PropIs(property, "Glyph.Data")) {
        // A Glyph.Data value that is not binary is rejected before any decoding.
        if (property.Value.kind != TDfmValue::Kind::Binary)
            throw reader.Error(property, QStringLiteral("Invalid property value"));
        const QPixmap glyph = ReadBitmap(property.Value.Binary);
        // A null pixmap means both decode attempts in ReadBitmap failed.
        if (glyph.isNull())
            throw reader.Error(property, QStringLiteral("Bitmap image is not valid"));
        SetGlyph(glyph);
    } else if (PropIs(property, "NumGlyphs")) {
        SetNumGlyphs(ReadInt(reader, property));
    } else if (PropIs(property, "Layout")) {
        SetLayout(ReadEnum<TButtonLayout>(reader, property,
                                          {{"blGlyphLeft", blGlyphLeft},
                                           {"blGlyphRight", blGlyphRight},
                                           {"blGlyphTop", blGlyphTop},
                                           {"blGlyphBottom", blGlyphBottom}}));
    } else if (PropIs(property, "Margin") || PropIs(property, "Spacing") ||
               PropIs(property, "Style")) {
        // The style centres picture and caption with its own spacing.
    } else {
        // Every other property, including Caption and the default and cancel flags, is handled by
        // TButton.
        TButton::ReadProperty(reader, property);
    }
}
