// Panels with 3-D bevels and the radio group.
#pragma once

#include "StdCtrls.h"

#include <QStringList>

class QRadioButton;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with an outer and an inner bevel of BevelWidth pixels each, BorderWidth
// pixels of Color between them, and its caption in the middle.
class TCustomPanel : public TWinControl {
public:
    QString ClassName() const override { return QStringLiteral("TCustomPanel"); }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    bool SingleBorder() const { return singleBorder_; }
    void SetSingleBorder(bool single);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    QRect AlignRect() const override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    explicit TCustomPanel(TComponent* owner);
    void CaptionChanged() override;
    bool Opaque() const override { return true; }
    virtual void Paint(QPainter& painter);

private:
    void Changed();

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    bool singleBorder_ = false;
    TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
    QString ClassName() const override { return QStringLiteral("TPanel"); }
};

// A group box of radio buttons, one per item, in Columns columns; ItemIndex is the
// checked item (-1: none). OnClick runs when the user checks an item.
class TRadioGroup : public TCustomGroupBox {
public:
    explicit TRadioGroup(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TRadioGroup"); }

    const QStringList& Items() const { return items_; }
    void SetItems(const QStringList& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }

    void AppendFocusWidgets(std::vector<QWidget*>& widgets) const override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    void Resized() override;
    void ApplyFont() override;
    void ApplyFocusPolicy(Qt::FocusPolicy) override { UpdateChecks(); }

private:
    void RebuildButtons();
    void ArrangeButtons();
    void UpdateChecks();

    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};
