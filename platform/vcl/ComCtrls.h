// The status bar along the bottom edge of a form.
#pragma once

#include "Controls.h"

struct TStatusPanel {
    QString Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

// Aligned to the bottom by default. Without panels (or with SimplePanel) it shows
// SimpleText; otherwise one sunken field per panel.
class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TStatusBar"); }

    std::vector<TStatusPanel>& Panels() { return panels_; }
    void SetPanels(std::vector<TStatusPanel> panels);
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple);
    const QString& SimpleText() const { return simpleText_; }
    void SetSimpleText(const QString& text);

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    bool Opaque() const override { return true; }

private:
    void Paint(QPainter& painter);

    std::vector<TStatusPanel> panels_;
    bool simplePanel_ = false;
    QString simpleText_;
};
