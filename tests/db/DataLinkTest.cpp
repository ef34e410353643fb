// The data-link side that the data-aware controls build on: a stand-in edit control shows
// when its input is handed over (before a store and in the pending-row check), and what
// the links hear of the dataset.
#include "DataSetHarness.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An edit control reduced to its link: the text it shows and what the user typed.
class EditStandIn {
public:
    EditStandIn(TDataSource* source, const char* fieldName, QStringList* log) : log_(log) {
        link_.SetFieldName(QString::fromLatin1(fieldName));
        link_.OnDataChange = [this] {
            text_ = link_.Field() ? link_.Field()->Text() : QString();
            *log_ << QStringLiteral("data:") + text_;
        };
        link_.OnUpdateData = [this] {
            *log_ << QStringLiteral("hand over:") + text_;
            link_.Field()->SetText(text_);
        };
        link_.OnEditingChange = [this] {
            *log_ << (link_.Editing() ? QStringLiteral("editing") : QStringLiteral("not editing"));
        };
        link_.OnActiveChange = [this] {
            *log_ << (link_.Active() ? QStringLiteral("active") : QStringLiteral("inactive"));
        };
        link_.SetDataSource(source);
    }

    // A key press: editing starts (a new row in an empty list), the text changes.
    void Type(const QString& text) {
        if (!link_.Edit()) return;
        text_ = text;
        link_.Modified();
    }
    const QString& Text() const { return text_; }
    TFieldDataLink& Link() { return link_; }

private:
    TFieldDataLink link_;
    QString text_;
    QStringList* log_;
};

class DataLinks : public testing::Test {
protected:
    DataLinks()
        : harness_(db_.Path(),
                   QStringLiteral("select  *\r\n from  Agenda_pessoal\r\nWhere data is null\r\n")) {
        harness_.AddAgendaFields();
        source_.SetDataSet(&harness_.DataSet());
    }

    TestDatabase db_;
    DataSetHarness harness_;
    TDataSource source_{nullptr};
    QStringList log_;
};

TEST_F(DataLinks, HearOfOpeningEditingAndClosing) {
    db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('um')"));
    EditStandIn edit(&source_, "Obs", &log_);
    TADODataSet& ds = harness_.DataSet();
    EXPECT_EQ(source_.State(), TDataSetState::dsInactive);
    ds.Open();
    EXPECT_EQ(log_, QStringList({"active", "data:um"}));
    log_.clear();
    ds.Edit();
    harness_.Field("Obs")->SetAsString(QStringLiteral("dois"));
    ds.Post();
    EXPECT_EQ(log_, QStringList({"editing", "data:um", "data:dois", "not editing", "data:dois"}));
    log_.clear();
    ds.Close();
    EXPECT_EQ(log_, QStringList({"inactive", "data:"}));
    EXPECT_EQ(edit.Link().Field(), nullptr);
}

TEST_F(DataLinks, InputIsHandedOverBeforeTheStore) {
    EditStandIn obs(&source_, "Obs", &log_);
    EditStandIn hora(&source_, "Hora", &log_);
    TADODataSet& ds = harness_.DataSet();
    QString seenByBeforePost;
    ds.BeforePost = [&](TDataSet*) { seenByBeforePost = harness_.Field("Obs")->AsString(); };
    ds.Open();
    ds.Append();
    obs.Type(QStringLiteral("reunião"));
    hora.Type(ApplyEditMask(QStringLiteral("!99:99;1;_"), QStringLiteral("0915")));
    log_.clear();
    ds.Post();
    EXPECT_EQ(seenByBeforePost, QStringLiteral("reunião"));
    EXPECT_TRUE(log_.contains(QStringLiteral("hand over:reunião")));
    EXPECT_TRUE(log_.contains(QStringLiteral("hand over:09:15")));
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|09:15|reunião|1"));
}

TEST_F(DataLinks, PendingRowCheckAsksForTheInputFirst) {
    EditStandIn obs(&source_, "Obs", &log_);
    TADODataSet& ds = harness_.DataSet();
    ds.Open();
    ds.Append();
    obs.Type(QStringLiteral("digitado"));
    // Nothing was written to a field yet; the check gets the input and so stores the row.
    EXPECT_FALSE(ds.Modified());
    ds.Append();
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|null|digitado|1"));
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(obs.Text(), QString()) << "the new row shows empty";
    // Unchanged input is not handed over: the empty row is dropped.
    log_.clear();
    ds.Append();
    EXPECT_FALSE(log_.join(' ').contains(QStringLiteral("hand over")));
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(DataLinks, RefusedHandOverStopsTheStoreAndKeepsTheInput) {
    EditStandIn ativado(&source_, "ativado", &log_);
    TADODataSet& ds = harness_.DataSet();
    ds.Open();
    ds.Append();
    ativado.Type(QStringLiteral("sim"));
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_TRUE(ativado.Link().IsModified());
    EXPECT_EQ(ativado.Text(), QStringLiteral("sim"));
    // The user corrects it, and the store goes through.
    ativado.Type(QStringLiteral("f"));
    ds.Post();
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|null|null|0"));
}

TEST_F(DataLinks, TypingIntoAnEmptyListStartsANewRow) {
    EditStandIn obs(&source_, "Obs", &log_);
    harness_.DataSet().Open();
    obs.Type(QStringLiteral("primeiro"));
    EXPECT_EQ(harness_.DataSet().State(), TDataSetState::dsInsert);
    harness_.DataSet().Post();
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|null|primeiro|1"));
    // Typing into a stored row edits it.
    obs.Type(QStringLiteral("segundo"));
    EXPECT_EQ(harness_.DataSet().State(), TDataSetState::dsEdit);
    // A read-only field takes no input; nor does a link of a closed dataset.
    EditStandIn cod(&source_, "Cod_evento", &log_);
    EXPECT_FALSE(cod.Link().CanModify());
    EXPECT_TRUE(obs.Link().CanModify());
    harness_.DataSet().Close();
    obs.Type(QStringLiteral("fechado"));
    EXPECT_FALSE(obs.Link().Editing());
}

TEST_F(DataLinks, ResetDropsTheTypedInput) {
    db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('um')"));
    EditStandIn obs(&source_, "Obs", &log_);
    harness_.DataSet().Open();
    obs.Type(QStringLiteral("esquecer"));
    obs.Link().Reset();
    EXPECT_EQ(obs.Text(), QStringLiteral("um"));
    EXPECT_FALSE(obs.Link().IsModified());
    harness_.DataSet().Post();
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|null|um|1"));
}

TEST_F(DataLinks, RowsAsAGridDrawsThem) {
    db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('um'), ('dois')"));
    TADODataSet& ds = harness_.DataSet();
    ds.Open();
    ds.Next();
    ds.Insert();
    harness_.Field("Obs")->SetAsString(QStringLiteral("novo"));
    TField* obs = harness_.Field("Obs");
    ASSERT_EQ(ds.RowCount(), 3);
    EXPECT_EQ(ds.CurrentRow(), 1);
    EXPECT_EQ(ds.RowText(0, obs), QStringLiteral("um"));
    EXPECT_EQ(ds.RowText(1, obs), QStringLiteral("novo"));
    EXPECT_EQ(ds.RowText(2, obs), QStringLiteral("dois"));
    EXPECT_EQ(ds.RowText(3, obs), QString());
    ds.Cancel();
    EXPECT_EQ(ds.RowCount(), 2);
    EXPECT_EQ(ds.CurrentRow(), 1);
    EXPECT_EQ(obs->AsString(), QStringLiteral("dois"));
}

}  // namespace
