// The data-aware check box. A boolean field shows ticked for true, unticked for false and
// greyed for null; a field of another kind is compared by its text with ValueChecked and
// ValueUnchecked (each one or more texts separated by semicolons, in any case), greyed when
// it matches neither; without a field the box is unticked. A click or Space puts the row
// into editing (or starts a new row in an empty list) and toggles as the Windows control
// does: greyed and unticked become ticked, ticked becomes unticked. The new state reaches
// the field when the box loses the focus and whenever the dataset asks for pending input;
// Esc drops it.
#pragma once

#include "DBCtrls.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TDBCheckBox : public TFieldControl, public TReplicatable {
public:
    explicit TDBCheckBox(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TDBCheckBox"); }

    // The state shown, typed or not yet handed over.
    TCheckBoxState State() const { return state_; }
    bool Checked() const { return state_ == cbChecked; }
    // "True" and "False" by default; the first text of each is what a field that is not
    // boolean receives.
    const QString& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& value);
    const QString& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& value);
    // Where the caption stands: taRightJustify (the default) right of the box,
    // taLeftJustify left of it, the box then at the right end.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    // The copy leaves the background to the one who paints it (the row's panel).
    void PaintCopy(QPainter& painter, int row) const override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    bool HandleWidgetEvent(QEvent* event) override;
    void CaptionChanged() override;
    bool Opaque() const override { return true; }

private:
    void Toggle();
    TCheckBoxState StateOf(const QVariant& value) const;
    void Paint(QPainter& painter, TCheckBoxState state, bool focused) const;
    void DataChange();
    void UpdateData();

    TCheckBoxState state_ = cbUnchecked;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    TAlignment alignment_ = taRightJustify;
    bool mousePressed_ = false;
    bool spacePressed_ = false;
};
