// The dataset's moves, the pending row and its settling: the pending-row check, append,
// insert, edit, post, cancel and delete, with BeforePost and BeforeScroll at their moments.
#include "DataSet.h"

#include "Field.h"

#include <algorithm>

void TDataSet::DoBeforeScroll() {
    if (BeforeScroll) BeforeScroll(this);
}

void TDataSet::DoBeforePost() {
    if (BeforePost) BeforePost(this);
}

void TDataSet::UpdateRecord() {
    if (!HasPendingRow()) DatabaseError(QString::fromLatin1(DbText::NotEditing), this);
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (!HasPendingRow()) return;
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

// ---- Moves

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    if (state_ != TDataSetState::dsBrowse) return;  // the handler started a row itself
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    if (state_ != TDataSetState::dsBrowse) return;
    current_ = static_cast<int>(rows_.size()) - 1;
    bof_ = eof_ = rows_.empty();
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    DoBeforeScroll();
    if (state_ != TDataSetState::dsBrowse) return 0;
    if (rows_.empty()) {
        bof_ = eof_ = true;
        return 0;
    }
    const int last = static_cast<int>(rows_.size()) - 1;
    const int from = current_;
    if (distance > 0 && !eof_) {
        current_ = std::min(last, from + distance);
        eof_ = from + distance > last;
        bof_ = false;
    } else if (distance < 0 && !bof_) {
        current_ = std::max(0, from + distance);
        bof_ = from + distance < 0;
        eof_ = false;
    }
    const int moved = current_ - from;
    DataEvent(TDataEvent::deDataSetScroll, nullptr, moved);
    return moved;
}

void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    const int count = RowCount();
    if (count == 0) return;
    recNo = std::clamp(recNo, 1, count);
    if (recNo == RecNo()) return;
    const bool wasInsert = state_ == TDataSetState::dsInsert;
    const int newRowAt = insertAt_;
    const size_t storedBefore = rows_.size();
    DoBeforeScroll();
    if (HasPendingRow()) {
        UpdateRecord();
        if (modified_)
            Post();
        else
            DiscardPending();
    }
    // The number counted a pending new row; where that row went decides which stored row
    // the number now means.
    int target = recNo - 1;
    if (wasInsert && rows_.size() == storedBefore && target > newRowAt) --target;
    if (rows_.empty()) return;
    current_ = std::clamp(target, 0, static_cast<int>(rows_.size()) - 1);
    bof_ = eof_ = false;
    DataEvent(TDataEvent::deDataSetScroll);
}

// ---- The pending row

void TDataSet::StartInsert(bool append) {
    CheckBrowseMode();
    DoBeforeScroll();
    if (state_ != TDataSetState::dsBrowse) return;  // the handler started a row itself
    currentBeforeInsert_ = current_;
    insertAt_ = append || rows_.empty() ? static_cast<int>(rows_.size()) : current_;
    pending_ = TDataRow{std::vector<QVariant>(columns_.size()), QVariant(), {}};
    written_.assign(columns_.size(), false);
    modified_ = false;
    bof_ = eof_ = false;
    SetState(TDataSetState::dsInsert);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Append() {
    StartInsert(true);
}

void TDataSet::Insert() {
    StartInsert(false);
}

void TDataSet::Edit() {
    if (HasPendingRow()) return;
    CheckActive();
    if (rows_.empty()) DatabaseError(QString::fromLatin1(DbText::DataSetEmpty), this);
    CheckBrowseMode();
    pending_ = rows_.at(current_);
    written_.assign(columns_.size(), false);
    modified_ = false;
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
}

void TDataSet::Post() {
    if (!HasPendingRow()) DatabaseError(QString::fromLatin1(DbText::NotEditing), this);
    UpdateRecord();
    DoBeforePost();
    if (!HasPendingRow()) return;  // the handler settled the row itself
    // Written to the table first: a refusal leaves the row pending exactly as it was.
    TDataRow row = pending_;
    if (state_ == TDataSetState::dsInsert) {
        InternalInsert(row, written_);
        rows_.insert(rows_.begin() + insertAt_, std::move(row));
        current_ = insertAt_;
    } else {
        InternalUpdate(row, written_);
        rows_.at(current_) = std::move(row);
    }
    ResetPendingRow();
    bof_ = eof_ = false;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::DiscardPending() {
    if (state_ == TDataSetState::dsInsert) current_ = currentBeforeInsert_;
    ResetPendingRow();
    bof_ = eof_ = rows_.empty();
    SetState(TDataSetState::dsBrowse);
}

void TDataSet::ResetPendingRow() {
    pending_ = TDataRow();
    written_.clear();
    modified_ = false;
    insertAt_ = -1;
}

void TDataSet::Cancel() {
    if (!HasPendingRow()) return;
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (state_ == TDataSetState::dsInsert) {
        // Dropping a new row moves the cursor off it: announced while the row is pending.
        DoBeforeScroll();
        if (state_ != TDataSetState::dsInsert) return;  // the handler stored it instead
    }
    DiscardPending();
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (rows_.empty()) DatabaseError(QString::fromLatin1(DbText::DataSetEmpty), this);
    DataEvent(TDataEvent::deCheckBrowseMode);
    DoBeforeScroll();
    if (state_ == TDataSetState::dsInsert) return;  // the handler started a new row instead
    InternalDelete(rows_.at(current_));
    if (state_ == TDataSetState::dsEdit) DiscardPending();  // changes the handler left unstored
    rows_.erase(rows_.begin() + current_);
    current_ = std::min(current_, static_cast<int>(rows_.size()) - 1);
    bof_ = eof_ = rows_.empty();
    DataEvent(TDataEvent::deDataSetChange);
}
