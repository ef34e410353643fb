/*
 * Drives the entry window as a user does and reads back what it shows. Show opens it from the tray
 * and sets form_, which every other helper here reads, so it must come first. Grid and Fields turn
 * the window into '|'-joined text, and the Expect helpers check the single box a step left.
 */
#include "EntryWindowFixture.h"

#include <QPushButton>
#include <QTest>

Tfrm_AgendaPessoal* EntryWindow::Show() {
    form_ = ShowEntry();
    EXPECT_TRUE(WaitFocused(form_->DBDateEdit1));
    return form_;
}

void EntryWindow::TypeAppointment(const QString& date, const QString& time, const QString& obs) {
    Type(date);
    Key(Qt::Key_Return);
    Type(time);
    Key(Qt::Key_Return);
    Type(obs);
    Key(Qt::Key_Return);
}

void EntryWindow::Reactivate() const {
    form_->Widget()->activateWindow();
    EXPECT_TRUE(WaitActive(form_));
}

void EntryWindow::Alt(Qt::Key letter) const {
    Key(letter, Qt::AltModifier);
    // Waits on all three buttons, not only the one pressed, since the letter alone does not say
    // which button it was.
    for (TBitBtn* button : {form_->btNovo, form_->btCad, form_->btSair})
        EXPECT_TRUE(WaitUntil([button] { return !button->Button()->isDown(); }));
}

void EntryWindow::Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QStringList EntryWindow::Grid() const {
    QStringList lines;
    TDBGrid* grid = form_->DBGrid1;
    // Rows are counted from the dataset and columns from the grid, so the untouched new row still
    // appears, as "|||".
    for (int row = 0; row < form_->ADOagenda->RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->Columns().Count(); ++column)
            cells << grid->CellText(column, row);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

QString EntryWindow::Fields() const {
    return QStringList{form_->DBDateEdit1->Text(), form_->DBEdit1->Text(), form_->DBEdit2->Text()}
        .join(QLatin1Char('|'));
}

void EntryWindow::ExpectOnlyNotice(const std::vector<SeenBox>& seen) {
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, kNoticeCaption);
    EXPECT_EQ(seen[0].text, kNoticeText);
    EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seen[0].buttons, QStringList{QStringLiteral("OK")});
}

void EntryWindow::ExpectError(const std::vector<SeenBox>& seen, const QString& text) {
    // ASSERT returns early on a wrong count, so seen[0] is read only when exactly one box came up.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(seen[0].text, text);
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].buttons, QStringList{QStringLiteral("OK")});
}
