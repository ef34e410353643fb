// Colours and fonts as form resources spell them. A TColor is $00BBGGRR, or a system
// colour ($FF0000nn) that is looked up in the application's palette when drawn.
#pragma once

#include "../classes/Classes.h"

#include <QColor>
#include <QFont>
#include <cstdint>
#include <functional>

using TColor = std::int32_t;

constexpr TColor ColorFromBits(std::uint32_t bits) {
    return static_cast<TColor>(bits);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clScrollBar = ColorFromBits(0xFF000000);
constexpr TColor clBackground = ColorFromBits(0xFF000001);
constexpr TColor clActiveCaption = ColorFromBits(0xFF000002);
constexpr TColor clInactiveCaption = ColorFromBits(0xFF000003);
constexpr TColor clMenu = ColorFromBits(0xFF000004);
constexpr TColor clWindow = ColorFromBits(0xFF000005);
constexpr TColor clWindowFrame = ColorFromBits(0xFF000006);
constexpr TColor clMenuText = ColorFromBits(0xFF000007);
constexpr TColor clWindowText = ColorFromBits(0xFF000008);
constexpr TColor clCaptionText = ColorFromBits(0xFF000009);
constexpr TColor clActiveBorder = ColorFromBits(0xFF00000A);
constexpr TColor clInactiveBorder = ColorFromBits(0xFF00000B);
constexpr TColor clAppWorkSpace = ColorFromBits(0xFF00000C);
constexpr TColor clHighlight = ColorFromBits(0xFF00000D);
constexpr TColor clHighlightText = ColorFromBits(0xFF00000E);
constexpr TColor clBtnFace = ColorFromBits(0xFF00000F);
constexpr TColor clBtnShadow = ColorFromBits(0xFF000010);
constexpr TColor clGrayText = ColorFromBits(0xFF000011);
constexpr TColor clBtnText = ColorFromBits(0xFF000012);
constexpr TColor clInactiveCaptionText = ColorFromBits(0xFF000013);
constexpr TColor clBtnHighlight = ColorFromBits(0xFF000014);
constexpr TColor cl3DDkShadow = ColorFromBits(0xFF000015);
constexpr TColor cl3DLight = ColorFromBits(0xFF000016);
constexpr TColor clInfoText = ColorFromBits(0xFF000017);
constexpr TColor clInfoBk = ColorFromBits(0xFF000018);
constexpr TColor clHotLight = ColorFromBits(0xFF00001A);
constexpr TColor clGradientActiveCaption = ColorFromBits(0xFF00001B);
constexpr TColor clGradientInactiveCaption = ColorFromBits(0xFF00001C);
constexpr TColor clMenuHighlight = ColorFromBits(0xFF00001D);
constexpr TColor clMenuBar = ColorFromBits(0xFF00001E);

// The colour to paint with; system colours come from the application's palette.
QColor ColorToQColor(TColor color);
// clBlack, clBtnFace ... ; false for an unknown name.
bool IdentToColor(const QString& ident, TColor& color);
// A colour property of a resource: an identifier or a number.
TColor ReadColor(TReader& reader, const TDfmProperty& property);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Font names of the resources mapped to installed, metric-compatible families.
void InstallFontSubstitutes();

class TFont : public TObject {
public:
    TFont();
    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    // Negative: the character height in pixels (-13 = 13 px); positive: the cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    // Points at 96 dots per inch.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    int Charset() const { return charset_; }
    void SetCharset(int charset) { charset_ = charset; }

    void Assign(const TFont& source);
    QFont ToQFont() const;

    // Reads Font.<sub> of a resource; false when sub is no font property.
    bool ReadProperty(TReader& reader, const TDfmProperty& property, const QString& sub);

    std::function<void()> OnChange;

private:
    void Changed();

    QString name_;
    int height_;
    TColor color_;
    TFontStyles style_ = 0;
    int charset_ = 1;
};
