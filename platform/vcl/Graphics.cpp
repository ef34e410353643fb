/*
 * Turns resource colour values and font settings into Qt colours and fonts. A colour identifier is
 * looked up in kColorNames and a number is taken as raw bits. ColorToQColor either splits the bits
 * into red, green and blue or, for the system range, asks SystemColor for a colour of the
 * application palette, so system colours follow the palette in use when drawing. TFont holds the
 * resource's name, height, colour, style and charset, calls OnChange when SetName, SetHeight,
 * SetColor, SetStyle or Assign change a value, and builds a QFont when ToQFont is called.
 */
#include "Graphics.h"

#include "../classes/PropertyReaders.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace {

// One identifier a resource may use for a colour, paired with the TColor it stands for.
struct ColorName {
    const char* name;
    TColor color;
};

// Searched in order by IdentToColor. clLtGray and clDkGray are second names for clSilver and
// clGray, so they give the same values as those.
constexpr ColorName kColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clLtGray", clSilver},
    {"clDkGray", clGray},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
};

// The index is the low byte of a system colour, the same number that ends each cl... system
// constant in Graphics.h. Each call reads the application palette afresh, so a palette change
// shows on the next paint. Any index with no case of its own, such as 15 (clBtnFace), 10, 11 or
// 25, falls to the Button colour.
QColor SystemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
        case 0:  // scroll bar
        case 3:  // inactive caption
        case 12:
            return palette.color(QPalette::Mid);
        case 1:
            return palette.color(QPalette::Dark);
        case 2:
        case 13:
        case 27:
        case 28:
        case 29:
            return palette.color(QPalette::Highlight);
        case 4:
        case 30:
            return palette.color(QPalette::Window);
        case 5:
            return palette.color(QPalette::Base);
        case 6:
        case 21:
            return palette.color(QPalette::Shadow);
        case 7:
        case 8:
            return palette.color(QPalette::WindowText);
        case 9:
        case 14:
            return palette.color(QPalette::HighlightedText);
        case 16:
            return palette.color(QPalette::Dark);
        case 17:
        case 19:
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 18:
            return palette.color(QPalette::ButtonText);
        case 20:
            return palette.color(QPalette::Light);
        case 22:
            return palette.color(QPalette::Midlight);
        case 23:
            return palette.color(QPalette::ToolTipText);
        case 24:
            return palette.color(QPalette::ToolTipBase);
        case 26:
            return palette.color(QPalette::Link);
        default:  // button face, borders
            return palette.color(QPalette::Button);
    }
}

}  // namespace

// clNone is tested first and paints nothing. clDefault is drawn as index 15, which SystemColor
// answers with the Button colour.
QColor ColorToQColor(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if (color == clNone) return QColor(Qt::transparent);
    if (color == clDefault) return SystemColor(15);
    // Top byte 0xFF marks a system colour, and only the low byte picks the palette entry; bits 8
    // to 23 are ignored. Example: clBtnFace, 0xFF00000F, gives index 15.
    if ((bits & 0xFF000000u) == 0xFF000000u) return SystemColor(static_cast<int>(bits & 0xFFu));
    // Every other value, whatever its top byte, is read as $00BBGGRR. Example: clMaroon, 0x000080,
    // gives red 128, green 0, blue 0.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

// Returns the first entry whose name matches. On false, color is left as the caller passed it.
bool IdentToColor(const QString& ident, TColor& color) {
    for (const ColorName& entry : kColorNames) {
        if (SameName(ident, entry.name)) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

// A number is reinterpreted bit for bit, so a negative value in a resource can name a system
// colour. Example: -16777201 is 0xFF00000F, which is clBtnFace.
TColor ReadColor(TReader& reader, const TDfmProperty& property) {
    if (property.Value.kind == TDfmValue::Kind::Integer)
        return ColorFromBits(static_cast<std::uint32_t>(property.Value.Int));
    // Any value other than an integer must be a known colour identifier; anything else makes the
    // reader throw for this property.
    TColor color = clBlack;
    if (property.Value.kind != TDfmValue::Kind::Identifier ||
        !IdentToColor(property.Value.Text, color))
        throw reader.Error(property, QStringLiteral("Invalid property value"));
    return color;
}

// Each call adds fallback families for a font name, tried in the order listed when that name is
// not installed. The sans names try Liberation Sans first, Tahoma and Verdana try DejaVu Sans
// first.
void InstallFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"),
                                                               QStringLiteral("DejaVu Sans Mono")});
}

// A height of -11 is an 11-pixel character height, which Size reports as 8 points.
TFont::TFont() : name_(QStringLiteral("MS Sans Serif")), height_(-11), color_(clWindowText) {}

// The only place OnChange is called. Nothing happens when no handler is set.
void TFont::Changed() {
    if (OnChange) OnChange();
}

// Setting the current name again leaves OnChange uncalled. SetHeight, SetColor and SetStyle follow
// the same rule.
void TFont::SetName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    Changed();
}

// Converts pixels to points at 96 dots per inch and flips the sign. Example: height -11 gives
// -lround(-8.25) = 8. A positive cell height gives a negative size.
int TFont::Size() const {
    return -static_cast<int>(std::lround(height_ * 72.0 / 96.0));
}

// Inverse of Size, going through SetHeight so OnChange still runs. Example: 8 points gives
// -lround(10.67) = -11, so 8 round-trips to the default height.
void TFont::SetSize(int points) {
    SetHeight(-static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

// Copies all five fields, charset included, and calls OnChange once, and only when at least one
// field differs. Calling the setters one by one would call it up to four times and would not copy
// the charset.
void TFont::Assign(const TFont& source) {
    if (name_ == source.name_ && height_ == source.height_ && color_ == source.color_ &&
        style_ == source.style_ && charset_ == source.charset_)
        return;
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    charset_ = source.charset_;
    Changed();
}

// Only the size of the height is used, so a positive cell height is also taken as a pixel size; a
// height of 0 becomes 1 pixel. The colour is not part of the QFont, so painters must set it
// themselves.
QFont TFont::ToQFont() const {
    QFont font(name_);
    font.setPixelSize(std::max(1, std::abs(height_)));
    font.setBold(style_ & fsBold);
    font.setItalic(style_ & fsItalic);
    font.setUnderline(style_ & fsUnderline);
    font.setStrikeOut(style_ & fsStrikeOut);
    return font;
}

// Size in a resource is turned into a height, so the stored value is always a height. An
// identifier for Charset is accepted but not stored, and Pitch is accepted and ignored.
bool TFont::ReadProperty(TReader& reader, const TDfmProperty& property, const QString& sub) {
    auto is = [&](const char* name) { return SameName(sub, name); };
    if (is("Name")) {
        SetName(ReadString(reader, property));
    } else if (is("Height")) {
        SetHeight(ReadInt(reader, property));
    } else if (is("Size")) {
        SetSize(ReadInt(reader, property));
    } else if (is("Color")) {
        SetColor(ReadColor(reader, property));
    } else if (is("Style")) {
        SetStyle(ReadSet(reader, property,
                         {{"fsBold", fsBold},
                          {"fsItalic", fsItalic},
                          {"fsUnderline", fsUnderline},
                          {"fsStrikeOut", fsStrikeOut}}));
    } else if (is("Charset")) {
        // ANSI_CHARSET and the like: the text is Unicode here, so only kept.
        if (property.Value.kind == TDfmValue::Kind::Integer)
            charset_ = static_cast<int>(property.Value.Int);
        else if (property.Value.kind != TDfmValue::Kind::Identifier)
            throw reader.Error(property, QStringLiteral("Invalid property value"));
    } else if (is("Pitch")) {
        // fpDefault, fpVariable, fpFixed: the family decides.
    } else {
        // Tells the caller that sub is no font property, so the caller can handle the property
        // another way or report it.
        return false;
    }
    return true;
}
