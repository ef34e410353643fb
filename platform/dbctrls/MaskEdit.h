// The line edit under the data-aware edits and the grid's cell editor. With an edit mask
// (EditMask.h) it types through it: it shows the mask's literals and, while it has the
// focus, the blank character in each position not filled; a character goes into the input
// position at or after the cursor when that position takes it, anything else is refused
// with a beep; typing the literal that comes next moves past it, and typing the literal
// just before the cursor (where a full group leaves it) keeps the cursor there, so that
// "08/07" fills the same places as "0807"; Backspace and Delete empty positions without
// shifting the others. Without a mask it is a plain line edit.
//
// Either way every change the user makes is asked for first (CanEdit; false refuses it
// with a beep) and reported after (Edited), so that a data-aware control can put its row
// into editing before the text changes.
#pragma once

#include "db/EditMask.h"

#include <QLineEdit>
#include <functional>
#include <optional>

class TField;

class TMaskEditWidget : public QLineEdit {
public:
    explicit TMaskEditWidget(QWidget* parent = nullptr);

    // "" for none. The text typed so far is dropped.
    void SetEditMask(const QString& mask);
    bool Masked() const { return mask_.has_value(); }
    const TEditMask* Mask() const { return mask_ ? &*mask_ : nullptr; }
    // Shows a field's text: through the mask when there is one. The cursor and the
    // selection stay when the text shown does not change.
    void SetFieldText(const QString& text);
    // What the field receives: the mask's text of what was typed, or the plain text.
    QString FieldText() const;
    // Edits field (none: an empty text): its EditMask, for a text field without one at most
    // its Size characters, and its text shown.
    void ShowField(const TField* field);
    // Whether anything is typed into the mask's input positions (plain: any text).
    bool HasInput() const;
    // The most UTF-16 units the plain text takes from the user (a Windows edit's text
    // limit): what a key, a paste or a drop brings beyond it is cut at the end of the last
    // whole character that fits. (QLineEdit's own maximum length would cut inside one.)
    void SetMaxLength(int length) { maxLength_ = length; }
    int MaxLength() const { return maxLength_; }
    // A flat one-pixel frame instead of the style's sunken one.
    void SetFlat(bool flat);
    bool Flat() const { return flat_; }
    // The colour behind the text. The edit paints it itself: its widget's fill stays off.
    void SetBaseColor(const QColor& color);

    std::function<bool()> CanEdit;
    std::function<void()> Edited;

    // Rings the bell for a change that is refused, and tells Refused (which tests count).
    void Refuse();
    std::function<void()> Refused;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool Begin();
    void Redisplay(int cursor);
    bool MaskedKey(QKeyEvent* event);
    void TypeText(const QString& text);
    void ClearRange(int from, int to);  // input positions whose edit positions lie in [from, to)
    void OnTextEdited();
    void KeepWithinMaxLength();

    std::optional<TEditMask> mask_;
    QString maskText_;
    QString typed_;      // one character an input position; a space: nothing typed there
    QString confirmed_;  // the plain text last shown or accepted
    int maxLength_ = 32767;
    bool asking_ = false;  // inside a key of our own, which asked CanEdit already
    bool flat_ = false;
};
