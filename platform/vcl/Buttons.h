// The button with a picture beside its caption. A Kind other than bkCustom gives the
// caption, the picture, the default or cancel role and the modal result of its kind.
#pragma once

#include "StdCtrls.h"

#include <QPixmap>

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The picture of a kind, 18 x 18 pixels (bkOK: a green check mark); null for kinds
// without one. disabled: the grey outline shown while the button is disabled.
QPixmap KindGlyph(TBitBtnKind kind, bool disabled = false);

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TBitBtn"); }

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    // A picture of NumGlyphs images side by side (normal, disabled, ...); the colour of
    // its bottom-left pixel is transparent.
    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

private:
    void UpdateIcon();

    TBitBtnKind kind_ = bkCustom;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
};
