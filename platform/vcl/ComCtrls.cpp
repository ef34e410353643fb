/*
 * Draws the status bar itself through TPaintWidget's OnPaint hook. Each setter stores its value
 * and calls update(), so the next paint shows it. Paint draws one sunken field in simple mode or
 * one field per panel. ReadProperty builds the panel list from the resource collection and ignores
 * some appearance properties.
 */
#include "ComCtrls.h"

#include "../classes/PropertyReaders.h"
#include "PaintWidget.h"

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner, new TPaintWidget) {
    // The paint widget calls back into Paint for every repaint; the lambda holds this, so it
    // relies on the widget not outliving the control.
    static_cast<TPaintWidget*>(Widget())->OnPaint = [this](QPainter& painter) { Paint(painter); };
    SetColor(clBtnFace);
    // The width of 0 is only a start; once the bar is parented, alBottom alignment stretches it
    // across the parent.
    SetBounds(0, 0, 0, 19);
    SetAlign(alBottom);
}

void TStatusBar::SetPanels(std::vector<TStatusPanel> panels) {
    panels_ = std::move(panels);
    Widget()->update();
}

void TStatusBar::SetSimplePanel(bool simple) {
    simplePanel_ = simple;
    Widget()->update();
}

void TStatusBar::SetSimpleText(const QString& text) {
    simpleText_ = text;
    Widget()->update();
}

void TStatusBar::Paint(QPainter& painter) {
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor shadow = ColorToQColor(clBtnShadow);
    painter.setPen(Widget()->palette().color(QPalette::WindowText));
    const int height = Widget()->height();
    // Frame3D draws the sunken border and returns the area inside it. The text is inset 2 pixels
    // left and right and centred vertically.
    auto field = [&](QRect rect, const QString& text, TAlignment alignment) {
        const QRect inside = Frame3D(painter, rect, shadow, light, 1);
        const Qt::Alignment horizontal = alignment == taCenter         ? Qt::AlignHCenter
                                         : alignment == taRightJustify ? Qt::AlignRight
                                                                       : Qt::AlignLeft;
        // The pen is set again because Frame3D's drawing may have changed it.
        painter.setPen(Widget()->palette().color(QPalette::WindowText));
        painter.drawText(inside.adjusted(2, 0, -2, 0), horizontal | Qt::AlignVCenter, text);
    };
    // In simple mode, or with no panels, an empty SimpleText draws nothing, not even a frame.
    if (simplePanel_ || panels_.empty()) {
        if (!simpleText_.isEmpty())
            field(QRect(0, 2, Widget()->width(), height - 2), simpleText_, taLeftJustify);
        return;
    }
    int left = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        const bool last = i + 1 == panels_.size();
        // The last panel ignores its Width and takes the rest of the bar. With a bar 300 wide and
        // widths 100, 80 and 50, the fields start at 0, 100 and 180. They are drawn 98, 78 and 118
        // wide, since 2 pixels of each are left as a gap.
        const int width = last ? Widget()->width() - left : panels_[i].Width;
        field(QRect(left, 2, width - 2, height - 2), panels_[i].Text, panels_[i].Alignment);
        left += width;
    }
}

void TStatusBar::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Panels")) {
        if (property.Value.kind != TDfmValue::Kind::Collection)
            throw reader.Error(property, QStringLiteral("Invalid property value"));
        std::vector<TStatusPanel> panels;
        // Each collection item is a list of fields. Fields it lacks keep TStatusPanel's defaults:
        // empty text, width 50, left-justified.
        for (const auto& item : property.Value.Collection) {
            TStatusPanel panel;
            for (const TDfmProperty& field : item) {
                if (PropIs(field, "Text"))
                    panel.Text = ReadString(reader, field);
                else if (PropIs(field, "Width"))
                    panel.Width = ReadInt(reader, field);
                else if (PropIs(field, "Alignment"))
                    panel.Alignment = ReadEnum<TAlignment>(reader, field,
                                                           {{"taLeftJustify", taLeftJustify},
                                                            {"taRightJustify", taRightJustify},
                                                            {"taCenter", taCenter}});
                else if (!PropIs(field, "Bevel") && !PropIs(field, "Style"))
                    reader.UnknownProperty(this, field);
            }
            panels.push_back(panel);
        }
        SetPanels(std::move(panels));
    } else if (PropIs(property, "SimplePanel")) {
        SetSimplePanel(ReadBool(reader, property));
    } else if (PropIs(property, "SimpleText")) {
        SetSimpleText(ReadString(reader, property));
    } else if (PropIs(property, "SizeGrip") || PropIs(property, "UseSystemFont") ||
               PropIs(property, "AutoHint")) {
        // Fixed-size forms show no size grip; the font is the control's own.
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}
