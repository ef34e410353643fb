// The entry window when its list cannot be opened, when the file fails under a typed row,
// and when the program ends under it.
#include "EntryWindowFixture.h"
#include "FileAccess.h"
#include "FileFaults.h"
#include "monitor/Tolmeras.h"
#include "vcl/Application.h"

#include <QAbstractButton>
#include <QFile>

namespace {

// What becomes of the database file before the window is first shown.
struct BrokenCase {
    const char* name;
    bool remove;        // else overwritten with what is no database
    const char* error;  // %1: the file
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryBrokenFile : public EntryWindow, public testing::WithParamInterface<BrokenCase> {
protected:
    // The tray's double-click while an error box may come up inside the activation.
    void ShowFromTray() {
        Application->Deliver(
            [] { frm_Tolmera->RxTrayIcon1->OnDblClick(frm_Tolmera->RxTrayIcon1); });
        form_ = frm_AgendaPessoal;
    }
};

TEST_P(EntryBrokenFile, ShowsTheErrorTakesNoTypingAndTriesAgainOnTheNextActivation) {
    QFile file(db_->Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    if (GetParam().remove) {
        ASSERT_TRUE(QFile::remove(db_->Path()));
    } else {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
    }

    {
        BoxAnswerer answerer;
        ShowFromTray();
        ASSERT_TRUE(WaitUntil([&] { return !answerer.Seen().empty(); }));
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Pravena - Alerta"));
        EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(answerer.Seen()[0].text,
                  QString::fromUtf8(GetParam().error).arg(ProgramDatabasePath()));
    }
    Reactivate();
    EXPECT_TRUE(form_->Widget()->isVisible()) << "the window stays open";
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInactive);
    EXPECT_TRUE(Grid().isEmpty());

    // The fields are empty and take no typing.
    int beeps = 0;
    for (TMaskEditWidget* edit :
         {form_->DBDateEdit1->Edit(), form_->DBEdit1->Edit(), form_->DBEdit2->Edit()})
        edit->Refused = [&beeps] { ++beeps; };
    for (TWinControl* field :
         {static_cast<TWinControl*>(form_->DBDateEdit1), static_cast<TWinControl*>(form_->DBEdit1),
          static_cast<TWinControl*>(form_->DBEdit2)}) {
        field->SetFocus();
        ASSERT_TRUE(WaitFocused(field));
        Type(QStringLiteral("1"));
    }
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(form_->DBDateEdit1->Text().trimmed(), QStringLiteral("/  /")) << "no date";
    EXPECT_EQ(Fields().section(QLatin1Char('|'), 1), QStringLiteral("|"));

    // Gravar does nothing; Novo reports the closed list.
    {
        BoxAnswerer answerer;
        Alt(Qt::Key_G);
        EXPECT_TRUE(answerer.Seen().empty());
        Alt(Qt::Key_N);
        ExpectError(
            answerer.Seen(),
            QStringLiteral("ADOagenda: Cannot perform this operation on a closed dataset."));
    }
    Reactivate();

    // With the file back, the next activation opens the list.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(saved);
    file.close();
    {
        BoxAnswerer answerer;  // in case the consultation window fails on the old connection
        ShowConsultation();
        Click(frm_AgendaPessoalConsulta->btSair);
    }
    BoxAnswerer none;
    ShowEntry();
    EXPECT_TRUE(WaitFocused(form_->DBDateEdit1));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("x"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|x|1"}));
}

INSTANTIATE_TEST_SUITE_P(Files, EntryBrokenFile,
                         testing::Values(BrokenCase{"Removed", true, "Could not find file '%1'."},
                                         BrokenCase{"NoDatabase", false,
                                                    "Unrecognized database format '%1'."}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file fails under a typed row: "&Gravar" shows the provider's message while the fault
// lasts, and once the file is mended the same "&Gravar" stores the row as typed, without
// another activation.
class EntryFileMended : public EntryWindow, public testing::WithParamInterface<FileFault> {
protected:
    void TearDown() override {
        ChangeMode(db_->Path(), 0644);
        EntryWindow::TearDown();
    }
    WithoutFileOverride noOverride_;
};

TEST_P(EntryFileMended, GravarStoresTheTypedRow) {
    const FileFault& fault = GetParam();
    ASSERT_TRUE(noOverride_.Active());
    const QString backup = db_->Folder() + QStringLiteral("/backup.mdb");
    ASSERT_TRUE(QFile::copy(db_->Path(), backup));
    if (fault.beforeOpen) {
        ASSERT_TRUE(fault.cause(db_->Path(), backup));
    }
    Show();
    if (!fault.beforeOpen) {
        ASSERT_TRUE(fault.cause(db_->Path(), backup));
    }
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("Dentista"));
    const QString typed = Fields();
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            BoxAnswerer answerer;
            Alt(Qt::Key_G);
            ExpectError(answerer.Seen(),
                        QString::fromUtf8(fault.refused).arg(ProgramDatabasePath()));
        }
        Reactivate();
        EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
        EXPECT_EQ(Fields(), typed);
    }

    ASSERT_TRUE(fault.mend(db_->Path(), backup));
    BoxAnswerer none;
    Alt(Qt::Key_G);
    ASSERT_TRUE(none.Seen().empty());
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Dentista|1"}));
    // And on: the next appointment is stored too.
    Alt(Qt::Key_N);
    TypeAppointment(QStringLiteral("090705"), QStringLiteral("0800"), QStringLiteral("Banco"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Dentista|1",
                                     "09/07/2005 08:00:00|08:00|Banco|1"}));
}

INSTANTIATE_TEST_SUITE_P(Files, EntryFileMended, testing::ValuesIn(kFileFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's end while the window holds typed input: nothing is stored and no box comes
// up, neither the close notice nor an error.
struct EndCase {
    const char* name;
    bool fromMenu;  // "&Fechar" answered Yes; else the application told to terminate
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryProgramEnd : public EntryWindow, public testing::WithParamInterface<EndCase> {};

TEST_P(EntryProgramEnd, DropsTheTypedRowQuietly) {
    Show();
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("Dentista"));
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Type(QStringLiteral(" e banco"));  // typed into the description, not handed over
    ASSERT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);

    BoxAnswerer answerer([](QMessageBox* box) {
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            BoxAnswerer::PressOk(box);
    });
    const bool fromMenu = GetParam().fromMenu;
    Application->Post([fromMenu] {
        if (fromMenu)
            Application->Deliver([] { frm_Tolmera->Sair1->Click(); });
        else
            Application->Terminate();
    });
    Application->Run();
    ASSERT_TRUE(Application->Terminated());
    DoneUnits();  // the end, as the main block runs it after the loop
    EXPECT_EQ(answerer.Seen().size(), fromMenu ? 1u : 0u) << "at most the question";
    if (fromMenu) {
        EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("ATENÇÃO"));
    }
    EXPECT_EQ(RowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, EntryProgramEnd,
                         testing::Values(EndCase{"Fechar", true}, EndCase{"Terminate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
