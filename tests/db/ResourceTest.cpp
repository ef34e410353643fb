// The db components read from form resources as the windows and the data module store
// them: the connection, a dataset with its parameter collection, fields and events, and a
// data source.
#include "DataSetHarness.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A root component that reads db components from form text or from a resource. ClassName gives
// back the class name it was built with, which the tests set to the root object's type in the
// text: TTeste or TDM.
class TestModule : public TComponent {
public:
    // The db classes are registered and the handler published before the text is loaded. That lets
    // the type names resolve and lets "BeforePost = ADOagendaBeforePost" bind to the private
    // method below.
    explicit TestModule(const QString& className, const QString& text)
        : TComponent(nullptr), className_(className) {
        RegisterDbClasses();
        PublishHandler(QStringLiteral("ADOagendaBeforePost"), this,
                       &TestModule::ADOagendaBeforePost);
        LoadFromText(text);
    }
    // The unnamed bool only tells this overload apart from the text one. It reads a resource by
    // path and publishes no handler.
    TestModule(const QString& className, const char* path, bool)
        : TComponent(nullptr), className_(className) {
        RegisterDbClasses();
        LoadFromResource(QString::fromUtf8(path));
    }
    QString ClassName() const override { return className_; }
    // Fetches a component the loaded text published under that name.
    template <class T>
    T* Get(const char* name) const {
        return Published<T>(QString::fromLatin1(name));
    }
    // Counts the calls that reach the handler bound from the text's BeforePost line.
    int beforePosts = 0;

private:
    void ADOagendaBeforePost(TDataSet*) { ++beforePosts; }
    QString className_;
};

// The stored form text with the data source path put in at %1. The connection string is split over
// a '+' continuation, and each #13#10 stands for CR LF, as the CommandText check below expects.
QString Consultation(const QString& dataSource) {
    return QStringLiteral(R"(object frm_Teste: TTeste
  object ADOdm: TADOConnection
    ConnectionString = 'Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Sour' +
      'ce=%1;Mode=Share Deny None'
    LoginPrompt = False
    Provider = 'Microsoft.Jet.OLEDB.4.0'
    Left = 24
    Top = 16
  end
  object ADOagenda: TADODataSet
    Connection = ADOdm
    CursorType = ctStatic
    BeforePost = ADOagendaBeforePost
    CommandText = 
      'select  *'#13#10' from  Agenda_pessoal'#13#10'Where data >= :pData1  and data ' +
      '<= :pData2'#13#10'order by Data , hora'#13#10
    Parameters = <
      item
        Name = 'pData1'
        Attributes = [paNullable]
        DataType = ftWideString
        NumericScale = 255
        Precision = 255
        Size = 510
        Value = Null
      end
      item
        Name = 'pData2'
        Attributes = [paNullable]
        DataType = ftWideString
        NumericScale = 255
        Precision = 255
        Size = 510
        Value = Null
      end>
    Left = 56
    Top = 16
    object ADOagendaCod_evento: TAutoIncField
      FieldName = 'Cod_evento'
      ReadOnly = True
    end
    object ADOagendaData: TDateTimeField
      FieldName = 'Data'
    end
    object ADOagendaHora: TWideStringField
      FieldName = 'Hora'
      EditMask = '!99:99;1;_'
      Size = 5
    end
    object ADOagendaObs: TWideStringField
      FieldName = 'Obs'
      Size = 50
    end
    object ADOagendaativado: TBooleanField
      FieldName = 'ativado'
    end
  end
  object dsAgenda: TDataSource
    DataSet = ADOagenda
    Left = 88
    Top = 16
  end
end
)")
        .arg(dataSource);
}

TEST(Resource, ConsultationDatasetAsStored) {
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Obs) VALUES (38541.5, 'dia')"));
    TestModule module(QStringLiteral("TTeste"), Consultation(db.Path()));
    auto* connection = module.Get<TADOConnection>("ADOdm");
    auto* ds = module.Get<TADODataSet>("ADOagenda");
    auto* source = module.Get<TDataSource>("dsAgenda");
    // Loading alone leaves the connection unconnected and wires the dataset, the data source and
    // the connection to each other by name.
    EXPECT_FALSE(connection->LoginPrompt());
    EXPECT_FALSE(connection->Connected());
    EXPECT_EQ(ds->Connection(), connection);
    EXPECT_EQ(ds->CursorType(), TCursorType::ctStatic);
    EXPECT_EQ(source->DataSet(), ds);
    EXPECT_EQ(ds->CommandText(),
              QStringLiteral("select  *\r\n from  Agenda_pessoal\r\nWhere data >= :pData1  and "
                             "data <= :pData2\r\norder by Data , hora\r\n"));
    // Both parameters are read with every attribute. The stored ftWideString type, Size 510 and
    // Null value are kept as written.
    ASSERT_EQ(ds->Parameters()->Count(), 2);
    const TParameter* first = ds->Parameters()->Items(0);
    EXPECT_EQ(first->Name, QStringLiteral("pData1"));
    EXPECT_EQ(first->DataType, TFieldType::ftWideString);
    EXPECT_EQ(first->Size, 510);
    EXPECT_EQ(first->Precision, 255);
    EXPECT_EQ(first->NumericScale, 255);
    EXPECT_EQ(first->Attributes, std::set<TParameterAttribute>{TParameterAttribute::paNullable});
    EXPECT_TRUE(first->Value.isNull());
    // Fields keep their stored order: index 0 is Cod_evento, index 2 is Hora with its mask, index
    // 3 is Obs.
    ASSERT_EQ(ds->FieldCount(), 5);
    EXPECT_EQ(ds->Fields(0)->Name(), QStringLiteral("ADOagendaCod_evento"));
    EXPECT_TRUE(ds->Fields(0)->ReadOnly());
    EXPECT_EQ(ds->Fields(2)->EditMask(), QStringLiteral("!99:99;1;_"));
    EXPECT_EQ(ds->Fields(2)->Size(), 5);
    EXPECT_EQ(ds->Fields(3)->Size(), 50);

    // Double values are given although the parameters are declared ftWideString. The range 38541
    // to 38542 covers the row at 38541.5.
    ds->Parameters()->ParamByName(QStringLiteral("pData1"))->Value = 38541.0;
    ds->Parameters()->ParamByName(QStringLiteral("pData2"))->Value = 38542.0;
    // Opening the dataset connects the connection that loading left closed.
    ds->Open();
    EXPECT_TRUE(connection->Connected());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("dia"));
    // An Edit followed by a Post with nothing changed still calls the handler once.
    ds->Edit();
    ds->Post();
    EXPECT_EQ(module.beforePosts, 1);
}

TEST(Resource, DataModuleOfTheProgram) {
    // PROGRAM_DATA_MODULE is the path of the program's own data module resource.
    TestModule module(QStringLiteral("TDM"), PROGRAM_DATA_MODULE, true);
    auto* connection = module.Get<TADOConnection>("ADOdm");
    EXPECT_EQ(connection->ConnectionString(),
              ProgramConnectionString(
                  QStringLiteral("C:\\Arquivos de programas\\Pravena\\dados_agenda.mdb")));
    EXPECT_FALSE(connection->LoginPrompt());
    EXPECT_TRUE(connection->KeepConnection());
    EXPECT_FALSE(connection->Connected());
    // The stored Windows path is read back as a path with forward slashes.
    EXPECT_TRUE(connection->DataSourcePath().endsWith(
        QStringLiteral("/Arquivos de programas/Pravena/dados_agenda.mdb")));
}

// Each edit changes one setting of the working text: an unknown property, an unknown data type, an
// unknown cursor type, a DataSet that names the connection, and a handler moved to AfterPost.
// Every one must make loading throw EReadError.
TEST(Resource, UnknownSettingsAreRefused) {
    TestDatabase db;
    const struct {
        const char* from;
        const char* to;
    } edits[] = {
        {"      FieldName = 'Obs'", "      FieldName = 'Obs'\n      Cor = 5"},
        {"        DataType = ftWideString\n        NumericScale = 255\n        Precision = 255\n"
         "        Size = 510\n        Value = Null\n      end>",
         "        DataType = ftNada\n      end>"},
        {"    CursorType = ctStatic", "    CursorType = ctRapido"},
        {"    DataSet = ADOagenda", "    DataSet = ADOdm"},
        {"    BeforePost = ADOagendaBeforePost", "    AfterPost = ADOagendaBeforePost"},
    };
    for (const auto& edit : edits) {
        QString text = Consultation(db.Path());
        // Checks that the text to replace is still in the form text, so each case changes
        // something.
        ASSERT_TRUE(text.contains(QString::fromLatin1(edit.from))) << edit.from;
        text.replace(QString::fromLatin1(edit.from), QString::fromLatin1(edit.to));
        EXPECT_THROW(TestModule(QStringLiteral("TTeste"), text), EReadError) << edit.to;
    }
}

// Names come in order of first appearance. Case-insensitive duplicates are dropped (":X" after
// ":x"). Names inside quotes or comments are skipped, and so is the ":00" inside a string.
TEST(Parameters, NamesInTheCommandText) {
    const struct {
        const char* text;
        const char* names;
    } cases[] = {
        {"select * from t where a = :pData   and b = true", "pData"},
        {"where data >= :pData1  and data <= :pData2", "pData1,pData2"},
        {"where a = :x or b = :X or c = ':y' or \"d:z\" = 1 -- :w\n and e = :v", "x,v"},
        {"select 1 /* :a */ where b = :b", "b"},
        {"select time(':00') from t", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandParameterNames(QString::fromLatin1(c.text)).join(QLatin1Char(',')),
                  QString::fromLatin1(c.names))
            << c.text;
}

// ParamByName ignores case. A parameter declared by the text defaults to ftWideString, Size 510.
// Setting a new command text keeps the value of a parameter still named and adds pFim, giving 2.
// An unknown name throws EDatabaseError prefixed with the dataset's name.
TEST(Parameters, DeclaredByTheCommandTextKeepingTheirValues) {
    TADODataSet ds(nullptr);
    ds.SetName(QStringLiteral("ADOevento"));
    ds.SetCommandText(QStringLiteral("select * from agenda_pessoal where data = :pData"));
    TParameter* parameter = ds.Parameters()->ParamByName(QStringLiteral("PDATA"));
    EXPECT_EQ(parameter->DataType, TFieldType::ftWideString);
    EXPECT_EQ(parameter->Size, 510);
    parameter->Value = 38541.5;
    ds.SetCommandText(
        QStringLiteral("select * from agenda_pessoal where data >= :pData"
                       " and data < :pFim"));
    EXPECT_EQ(ds.Parameters()->Count(), 2);
    EXPECT_EQ(ds.Parameters()->ParamByName(QStringLiteral("pData"))->Value, QVariant(38541.5));
    try {
        ds.Parameters()->ParamByName(QStringLiteral("pCod_evento"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ADOevento: Parameter 'pCod_evento' not found"));
    }
}

}  // namespace
