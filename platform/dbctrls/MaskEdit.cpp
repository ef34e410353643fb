/*
 * A line edit that either edits plain text or, with an edit mask, keeps the user's characters in
 * typed_, one per input position of the mask, and shows them through the mask's EditText. Every
 * change first asks CanEdit through Begin: a refusal beeps and calls Refused, and an accepted
 * change calls Edited. FieldText and SetFieldText convert between the field's text and the edit.
 * ShowField applies a field's maximum length, mask and text, in that order. With a mask, keys,
 * composed input, paste and cut go through MaskedKey and TypeText instead of QLineEdit's own
 * editing.
 */
#include "MaskEdit.h"

#include "db/Field.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Keys that change a plain edit's text.
bool EditingKey(QKeyEvent* event) {
    // Shortcut edits, Backspace, Delete and printable characters typed without Ctrl or Alt count
    // as edits. Navigation and copy do not, so they pass without asking CanEdit.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord) ||
        event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) ||
        event->matches(QKeySequence::DeleteCompleteLine))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

TMaskEditWidget::TMaskEditWidget(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { OnTextEdited(); });
}

void TMaskEditWidget::SetEditMask(const QString& mask) {
    if (mask.isEmpty()) {
        if (!mask_) return;
        mask_.reset();
        maskText_.clear();
        setDragEnabled(true);
        // Once the mask is gone, FieldText() is the shown text, so setting it again records that
        // text as confirmed_ and leaves the display unchanged.
        SetFieldText(FieldText());
        return;
    }
    // The same mask again keeps what was typed; a new mask starts with every input position blank.
    if (mask_ && maskText_ == mask) return;
    maskText_ = mask;
    mask_.emplace(mask);
    typed_ = QString(mask_->InputCount(), QLatin1Char(' '));
    setDragEnabled(false);
    setAcceptDrops(false);
    Redisplay(0);
}

void TMaskEditWidget::SetFieldText(const QString& text) {
    // A new text puts the cursor at its start, as a Windows edit does.
    if (!mask_) {
        confirmed_ = text;
        if (QLineEdit::text() != text) {
            setText(text);
            setCursorPosition(0);
        }
        return;
    }
    // With a mask, the field's text is spread over the input positions and the cursor goes to the
    // start.
    typed_ = mask_->TypedFromFieldText(text);
    Redisplay(0);
}

QString TMaskEditWidget::FieldText() const {
    return mask_ ? mask_->FieldText(typed_) : text();
}

void TMaskEditWidget::ShowField(const TField* field) {
    const QString mask = field ? field->EditMask() : QString();
    const bool text = field && field->DataType() == TFieldType::ftWideString;
    // Only wide-string fields without a mask are limited, to the field's Size; everything else
    // gets 32767. The limit and the mask are set before the text, so the text arrives under the
    // new rules.
    const int maxLength = text && mask.isEmpty() && field->Size() > 0 ? field->Size() : 32767;
    SetMaxLength(maxLength);
    SetEditMask(mask);
    SetFieldText(field ? field->Text() : QString());
}

bool TMaskEditWidget::HasInput() const {
    // With a mask, spaces count as empty, so only literals showing means no input.
    return mask_ ? !typed_.trimmed().isEmpty() : !text().isEmpty();
}

void TMaskEditWidget::SetFlat(bool flat) {
    flat_ = flat;
    // A flat edit drops the native frame. paintEvent draws a one-pixel rectangle in the text
    // colour instead, and the margins keep the text clear of it.
    setFrame(!flat);
    setTextMargins(flat ? QMargins(2, 1, 2, 1) : QMargins());
    update();
}

void TMaskEditWidget::SetBaseColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, color);
    setPalette(palette);
    setAutoFillBackground(false);
}

void TMaskEditWidget::Redisplay(int cursor) {
    // The selection is saved before setText can clear it, and it is restored only when the text
    // stays the same.
    const int anchor = hasSelectedText() ? selectionStart() : -1;
    const int length = selectedText().size();
    // The blank character marks the open positions only while the user types.
    QString shown = mask_->EditText(typed_);
    if (!hasFocus()) shown.replace(mask_->Blank(), QLatin1Char(' '));
    if (shown != text()) {
        setText(shown);
        setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
    } else if (anchor >= 0) {
        setSelection(anchor, length);
    }
}

bool TMaskEditWidget::Begin() {
    // Without a CanEdit callback, editing is always allowed.
    return !CanEdit || CanEdit();
}

void TMaskEditWidget::Refuse() {
    QApplication::beep();
    if (Refused) Refused();
}

void TMaskEditWidget::keyPressEvent(QKeyEvent* event) {
    if (mask_) {
        if (!MaskedKey(event)) QLineEdit::keyPressEvent(event);
        return;
    }
    if (!EditingKey(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!Begin()) {
        Refuse();
        return;
    }
    // asking_ tells OnTextEdited that Begin has already been asked for this key.
    asking_ = true;
    QLineEdit::keyPressEvent(event);
    asking_ = false;
}

void TMaskEditWidget::OnTextEdited() {
    // With a mask this signal is ignored, since MaskedKey reports Edited itself.
    if (mask_) return;
    // A change the keys did not ask for (a paste from the context menu, a drop): ask now,
    // keeping what the user did when the row can be edited.
    if (!asking_) {
        const QString edited = text();
        const int cursor = cursorPosition();
        if (!Begin()) {
            // When refused, the last confirmed text comes back.
            setText(confirmed_);
            Refuse();
            return;
        }
        // If asking changed the text, the user's edit and cursor are put back.
        if (text() != edited) {
            setText(edited);
            setCursorPosition(cursor);
        }
    }
    KeepWithinMaxLength();
    if (text() == confirmed_) return;  // nothing of it fitted
    confirmed_ = text();
    if (Edited) Edited();
}

void TMaskEditWidget::KeepWithinMaxLength() {
    const QString now = text();
    if (now.size() <= maxLength_) return;
    // What the edit put in lies between the beginning and the end that the text shares with
    // the text before it, taken in whole code points; it keeps the whole characters that
    // fit.
    const QString& before = confirmed_;
    // Example: maxLength_ 5, the text before "abcd", "xyz" pasted after "ab" gives "abxyzcd". head
    // is 2 and tail is 2, which leaves room for 5 − 2 − 2 = 1 of the inserted characters, and the
    // cursor ends after them.
    const qsizetype shared = std::min(before.size(), now.size());
    qsizetype head = 0;
    while (head < shared && before[head] == now[head])
        ++head;
    // Stepping back over a low surrogate keeps a surrogate pair whole inside the inserted part.
    if (head > 0 && head < now.size() && now[head].isLowSurrogate()) --head;
    qsizetype tail = 0;
    while (tail < shared - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    if (tail > 0 && now[now.size() - tail].isLowSurrogate()) --tail;
    const QString put = TWideStringField::Cut(now.mid(head, now.size() - head - tail),
                                              static_cast<int>(maxLength_ - head - tail));
    setText(now.left(head) + put + now.right(tail));
    setCursorPosition(static_cast<int>(head + put.size()));
}

void TMaskEditWidget::ClearRange(int from, int to) {
    // Input positions whose edit position lies in [from, to) become blank; literals are not stored
    // in typed_.
    for (int i = 0; i < typed_.size(); ++i) {
        const int at = mask_->EditPosition(i);
        if (at >= from && at < to) typed_[i] = QLatin1Char(' ');
    }
}

void TMaskEditWidget::TypeText(const QString& text) {
    int cursor = cursorPosition();
    // A selection is cleared first, and typing starts at its start.
    if (hasSelectedText()) {
        cursor = selectionStart();
        ClearRange(cursor, cursor + static_cast<int>(selectedText().size()));
        deselect();
    }
    bool refused = false;
    for (const QChar c : text) {
        const int input = mask_->InputAtOrAfter(cursor);
        // Example, with a mask whose places take digits, "99/99/9999" typed "3/" from the start: 3
        // fills the first place and the cursor stops at the second. "/" is refused there, so the
        // scan finds the literal at 2, the cursor moves to 3 and the second day place stays blank.
        if (input >= mask_->InputCount() || !mask_->Accepts(input, c)) {
            // A full group already put the cursor past its literal: typed now, that literal
            // is the one just passed, not the next one.
            if (cursor > 0 && mask_->LiteralAt(cursor - 1) == c) continue;
            // The literal that comes next, typed: the cursor moves past it.
            int literal = cursor;
            while (literal < mask_->EditLength() && mask_->LiteralAt(literal).isNull())
                ++literal;
            if (literal < mask_->EditLength() && mask_->LiteralAt(literal) == c)
                cursor = literal + 1;
            else
                refused = true;
            continue;
        }
        typed_[input] = c;
        cursor = mask_->EditPosition(input) + 1;
        // On to the next input position, past the literals between.
        cursor = mask_->EditPosition(mask_->InputAtOrAfter(cursor));
    }
    Redisplay(cursor);
    // Redisplay does not move the cursor when the text is unchanged, so it is set here as well.
    setCursorPosition(std::min(cursor, static_cast<int>(QLineEdit::text().size())));
    if (refused) Refuse();
}

bool TMaskEditWidget::MaskedKey(QKeyEvent* event) {
    const bool paste = event->matches(QKeySequence::Paste);
    const bool cut = event->matches(QKeySequence::Cut);
    const int key = event->key();
    const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    const QString text = event->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // With a mask, undo and redo are swallowed.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) return true;
    // Other keys, such as navigation and copy, fall through to QLineEdit.
    if (!paste && !cut && !erase && !typing) return false;
    if (!Begin()) {
        Refuse();
        return true;
    }
    if (paste) {
        TypeText(QApplication::clipboard()->text());
    } else if (cut || (erase && hasSelectedText())) {
        if (cut) copy();
        const int from = selectionStart();
        ClearRange(from, from + static_cast<int>(selectedText().size()));
        deselect();
        Redisplay(from);
        setCursorPosition(from);
    } else if (key == Qt::Key_Backspace) {
        // Backspace skips literals to the left and clears the first input position before the
        // cursor; at the start nothing happens.
        int at = cursorPosition() - 1;
        while (at >= 0 && !mask_->LiteralAt(at).isNull())
            --at;
        if (at >= 0) {
            ClearRange(at, at + 1);
            Redisplay(at);
            setCursorPosition(at);
        }
    } else if (key == Qt::Key_Delete) {
        const int at = cursorPosition();
        // Delete clears from the cursor through the next input position, across any literals in
        // between.
        ClearRange(at, mask_->EditPosition(mask_->InputAtOrAfter(at)) + 1);
        Redisplay(at);
        setCursorPosition(at);
    } else {
        TypeText(text);
    }
    // Edited is reported for every accepted key, even one whose characters were all refused.
    if (Edited) Edited();
    return true;
}

void TMaskEditWidget::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!mask_) return;
    // Whether everything was selected is checked before Redisplay, which may replace the text and
    // lose the selection.
    const bool all = hasSelectedText() && selectedText().size() == text().size();
    // Entered by the keyboard or by code, typing starts at the first place; a click leaves
    // the cursor where it was put.
    const bool click = event->reason() == Qt::MouseFocusReason;
    Redisplay(click ? cursorPosition() : 0);
    if (all)
        selectAll();
    else if (!click)
        setCursorPosition(0);
}

void TMaskEditWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (mask_) Redisplay(cursorPosition());
}

void TMaskEditWidget::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!flat_) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TMaskEditWidget::inputMethodEvent(QInputMethodEvent* event) {
    // Composed input goes through the mask like typed characters.
    if (mask_) {
        // With a mask, composed text is typed only when Begin allows it; otherwise it is dropped
        // without Refuse. The event is accepted either way, so QLineEdit never inserts it.
        if (!event->commitString().isEmpty() && Begin()) {
            TypeText(event->commitString());
            if (Edited) Edited();
        }
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TMaskEditWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The line edit's menu would edit around the mask.
    if (mask_) {
        event->accept();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}
