// An editing window's ADOagenda built in code: the five persistent fields, the Hora mask,
// and BeforePost bound to the store check of one variant, as each window binds it. The
// fixture gives every test a fresh database file holding one stored appointment, the
// Brazilian date and time settings and a clock set in a chosen year.
#pragma once

#include "BoxAnswerer.h"
#include "DbTestSupport.h"
#include "agenda/ChecaGravacao.h"
#include "db/ADODB.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

// The commands as the windows store them.
inline const QString kEntryCommand =
    QStringLiteral("select  *\r\n from  Agenda_pessoal\r\nWhere data is null\r\n");
inline const QString kConsultationCommand = QStringLiteral(
    "select  *\r\n from  Agenda_pessoal\r\nWhere data >= :pData1  and data <= :pData2\r\n"
    "order by Data , hora\r\n");
// The entry window edits the rows it stored since its list was loaded, which its own
// command no longer selects; this one stands for that list.
inline const QString kAllRowsCommand = QStringLiteral("select  *\r\n from  Agenda_pessoal\r\n");

class AgendaDataSet {
public:
    AgendaDataSet(const QString& path, TVarianteGravacao variante, const QString& command);
    AgendaDataSet(const AgendaDataSet&) = delete;
    AgendaDataSet& operator=(const AgendaDataSet&) = delete;

    TADODataSet& DataSet() { return *dataSet_; }
    TAutoIncField* Cod_evento;
    TDateTimeField* Data;
    TWideStringField* Hora;
    TWideStringField* Obs;
    TBooleanField* Ativado;

private:
    template <class T>
    T* Add(const QString& fieldName);

    TComponent root_{nullptr};
    TADOConnection* connection_;
    TADODataSet* dataSet_;
};

// The current row's five values, null as "null", Data as Iso() gives it.
struct RowValues {
    QString cod, data, hora, obs, ativado;
    bool operator==(const RowValues&) const = default;
};
RowValues ValuesOf(const AgendaDataSet& agenda);
void PrintTo(const RowValues& row, std::ostream* out);

void PrintTo(TVarianteGravacao variante, std::ostream* out);
void PrintTo(TDataSetState state, std::ostream* out);

// "dd/mm/yyyy", optionally followed by " hh:mm" or " hh:mm:ss".
TDateTime At(const char* text);
// "yyyy-mm-dd hh:mm:ss.zzz", the value first rounded to the millisecond.
QString Iso(TDateTime value);

class StoreCheckTest : public testing::Test {
protected:
    // 3 March 2011, the day of the stored appointment, whose Data carries a time of day
    // of its own (not the one in Hora).
    static constexpr const char* kStoredDay = "03/03/2011";

    void SetUp() override;
    void TearDown() override;

    // Sets the clock to mid-June of that year.
    static void SetYear(int year);
    // Stores the appointment of kStoredDay, number 1, in a database file.
    static void Seed(const TestDatabase& db);
    // The command of the variant's own window, opened on the file (db_ unless given), then
    // the stored appointment put into editing or a new row started.
    std::unique_ptr<AgendaDataSet> OpenAgenda(TVarianteGravacao variante, TDataSetState state,
                                              const TestDatabase* db = nullptr);
    // Data (as Iso() gives it, from the stored number), Hora quoted and ativado of a stored
    // row, joined by "|".
    QString StoredRow(const QString& cod) const;

    TestDatabase db_;

private:
    TFormatSettings savedSettings_;
};
