// A form over a fresh database file: the editing windows' dataset ADOagenda (the five
// persistent fields, the Hora mask) over every row of agenda_pessoal in Cod_evento order,
// the data source dsAgenda, and the controls a test puts on it as resource text.
#pragma once

#include "BoxAnswerer.h"
#include "DbTestSupport.h"
#include "db/ADODB.h"
#include "vcl/Application.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class TDbCtrlsForm : public TForm {
public:
    // controls: object blocks placed on the form after dsAgenda; properties: lines of the
    // form's own block (KeyPreview, OnKeyPress = FormKeyPress ...).
    TDbCtrlsForm(TComponent* owner, const QString& databasePath, const QString& controls,
                 const QString& properties = QString());
    QString ClassName() const override { return QStringLiteral("TDbCtrlsForm"); }

    TADODataSet* ADOagenda;
    TDataSource* dsAgenda;
    // Every BeforePost and BeforeScroll, with the state then ("post:insert", "scroll:browse").
    QStringList events;
    // Run inside BeforePost when set (a check that may refuse the store).
    std::function<void()> beforePost;
    // The OnClick handler DBCheckBox1Click counts here.
    int clicks = 0;
    // Run inside BeforeScroll when set.
    std::function<void()> beforeScroll;
    // Makes BeforeScroll store the pending row, as the consultation window does when the
    // dataset announces a move: a row in the edit state always, a new row only when
    // something was typed into it (an untouched one is left to be dropped).
    void StorePendingBeforeScroll();
    // Run by FormKeyPress, the form's OnKeyPress when its resource names it.
    std::function<void(QChar& Key)> keyPress;

private:
    void DBCheckBox1Click(TObject*) { ++clicks; }
    void ADOagendaBeforePost(TDataSet* DataSet);
    void ADOagendaBeforeScroll(TDataSet* DataSet);
    void FormKeyPress(TObject* Sender, QChar& Key);
};

// Each test starts from the default date and time settings, as both the program's and the
// system's, and with the system clock; it may change them.
class DbCtrlsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds and shows the form with these controls (and lines of its own block), and waits
    // until it is active.
    void ShowForm(const QString& controls, const QString& properties = QString());
    template <class T>
    T* Get(const char* name) const {
        return dynamic_cast<T*>(form_->FindComponent(QString::fromLatin1(name)));
    }
    TADODataSet& DataSet() const { return *form_->ADOagenda; }
    TField* Field(const char* name) const {
        return form_->ADOagenda->FieldByName(QString::fromLatin1(name));
    }
    // A row stored as another program would store it; returns its number.
    int AddRow(const QString& values);
    // Columns of a stored row joined by "|", null as "null".
    QString Stored(int number, const char* columns = "Data, Hora, Obs, ativado") const;

    // Keys to the widget with the focus.
    static void Type(const QString& text);
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static QWidget* Focus();

    TestDatabase db_;
    TDbCtrlsForm* form_ = nullptr;
};
