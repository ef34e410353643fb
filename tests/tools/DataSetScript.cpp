/*
 * Builds one dataset with five persistent fields on a connection, all created with root_ as owner,
 * and interprets script lines against it. Run clears the event log, passes the line to Execute and
 * turns a thrown exception into an ERROR result, so a failing command does not end the script.
 * Execute splits the line into a command word and the rest, then matches the command together with
 * its argument count. For most commands, a wrong count falls through to the unknown-command error.
 * The BeforePost and BeforeScroll handlers log each event with the state at that moment and obey
 * the modes set by the on commands.
 */
#include "DataSetScript.h"

#include "rtl/Exceptions.h"

#include <QFileInfo>

#include <map>

namespace {

// %1 is the only placeholder; ProgramConnectionString puts the data source there as given, with no
// quoting or escaping.
const char* const kConnectionString =
    "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=%1;Mode=Share Deny None;"
    "Extended Properties=\"\";Persist Security Info=False;Jet OLEDB:System database=\"\";"
    "Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;"
    "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
    "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=\"\";"
    "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
    "Jet OLEDB:Don't Copy Locale on Compact=False;"
    "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False";

// These names appear in the state column and in each logged event; a state outside these four
// gives an empty name.
QString StateName(TDataSetState state) {
    switch (state) {
        case TDataSetState::dsInactive:
            return QStringLiteral("inactive");
        case TDataSetState::dsBrowse:
            return QStringLiteral("browse");
        case TDataSetState::dsEdit:
            return QStringLiteral("edit");
        case TDataSetState::dsInsert:
            return QStringLiteral("insert");
    }
    return QString();
}

double Number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a number").arg(text));
    return value;
}

// Rendering for the value command depends on the field's type. A date-time or float prints with 9
// fixed decimals (noon of day 45000 is 45000.500000000). An integer prints with no decimals.
// Anything else prints in quotes, so an empty text shows as "" and is distinct from null.
QString ValueText(const TField* field) {
    const QVariant value = field->Value();
    // The null check comes before the type switch, so a null of any type prints null.
    if (value.isNull()) return QStringLiteral("null");
    switch (field->DataType()) {
        case TFieldType::ftDateTime:
        case TFieldType::ftFloat:
            return QString::number(value.toDouble(), 'f', 9);
        case TFieldType::ftBoolean:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case TFieldType::ftInteger:
        case TFieldType::ftAutoInc:
            return QString::number(value.toLongLong());
        default:
            return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    }
}

}  // namespace

QString ProgramConnectionString(const QString& dataSource) {
    return QString::fromLatin1(kConnectionString).arg(dataSource);
}

// The connection must exist before the dataset is linked to it, and dataSet_ must be set before
// AddField attaches fields to it.
TDataSetScript::TDataSetScript(const QString& file) {
    connection_ = new TADOConnection(&root_);
    connection_->SetName(QStringLiteral("ADOdm"));
    connection_->SetLoginPrompt(false);
    connection_->SetProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    // A relative FILE is resolved against the working directory at construction time.
    connection_->SetConnectionString(ProgramConnectionString(QFileInfo(file).absoluteFilePath()));
    dataSet_ = new TADODataSet(&root_);
    dataSet_->SetName(QStringLiteral("ADOagenda"));
    dataSet_->SetConnection(connection_);
    dataSet_->SetCursorType(TCursorType::ctStatic);
    // AddField prefixes the component name with ADOagenda, so Data becomes ADOagendaData while its
    // field name stays Data.
    AddField(new TAutoIncField(&root_), QStringLiteral("Cod_evento"))->SetReadOnly(true);
    AddField(new TDateTimeField(&root_), QStringLiteral("Data"));
    TField* hora = AddField(new TWideStringField(&root_), QStringLiteral("Hora"));
    // Five characters, the length of 99:99 in the mask.
    hora->SetSize(5);
    hora->SetEditMask(QStringLiteral("!99:99;1;_"));
    AddField(new TWideStringField(&root_), QStringLiteral("Obs"))->SetSize(50);
    AddField(new TBooleanField(&root_), QStringLiteral("ativado"));
    // The event is logged before the mode is applied, so an aborted or failed post still lists
    // BeforePost.
    dataSet_->BeforePost = [this](TDataSet* dataSet) {
        Log(QStringLiteral("BeforePost"), dataSet);
        if (beforePost_ == QLatin1String("abort")) Abort();
        // The message is whatever followed "fail" in the on command, and may be empty.
        if (beforePost_ == QLatin1String("fail")) throw Exception(failMessage_);
    };
    dataSet_->BeforeScroll = [this](TDataSet* dataSet) {
        Log(QStringLiteral("BeforeScroll"), dataSet);
        // HasPendingRow keeps Post from being called in browse state.
        if (scrollPosts_ && dataSet->HasPendingRow()) dataSet->Post();
    };
}

// events_ is cleared for each command so its output line lists only that command's events. The
// state is read after the command, even when it failed, for example "BeforePost(insert) | insert |
// ERROR: msg".
QString TDataSetScript::Run(const QString& line) {
    events_.clear();
    QString result;
    try {
        result = Execute(line);
    } catch (const Exception& e) {
        result = QStringLiteral("ERROR: ") + e.Message();
    } catch (const std::exception& e) {
        result = QStringLiteral("ERROR: ") + QString::fromUtf8(e.what());
    }
    // With no events and a successful command, the line reads "- | browse | ok".
    const QString events = events_.isEmpty() ? QStringLiteral("-") : events_.join(' ');
    return events + QStringLiteral(" | ") + StateName(dataSet_->State()) + QStringLiteral(" | ") +
           result;
}

TField* TDataSetScript::AddField(TField* field, const QString& fieldName) {
    field->SetName(QStringLiteral("ADOagenda") + fieldName);
    field->SetFieldName(fieldName);
    field->SetDataSet(dataSet_);
    return field;
}

void TDataSetScript::Log(const QString& event, const TDataSet* dataSet) {
    events_ << event + QLatin1Char('(') + StateName(dataSet->State()) + QLatin1Char(')');
}

// rest keeps everything after the first space verbatim, for commands whose text contains blanks;
// args drops empty pieces. For "set Obs  a b", args is Obs, a, b, and rest is "Obs  a b".
QString TDataSetScript::Execute(const QString& line) {
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    const QStringList args = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto is = [&command](const char* name) { return command == QLatin1String(name); };
    const QString ok = QStringLiteral("ok");
    TADODataSet& ds = *dataSet_;
    if (is("command")) {
        QString text = rest;
        // A literal backslash-n in the script becomes CR LF, so multi-line command text fits on
        // one script line.
        ds.SetCommandText(text.replace(QLatin1String("\\n"), QLatin1String("\r\n")));
        return ok;
    }
    // A datetime parameter is stored as a double. An int parameter is a 64-bit integer with its
    // fraction cut off, so 3.9 gives 3.
    if (is("param") && args.size() == 3) {
        TParameter* parameter = ds.Parameters()->ParamByName(args[0]);
        if (args[1] == QLatin1String("datetime"))
            parameter->Value = Number(args[2]);
        else if (args[1] == QLatin1String("int"))
            parameter->Value = static_cast<qlonglong>(Number(args[2]));
        else
            throw Exception(QStringLiteral("param: datetime or int, not %1").arg(args[1]));
        return ok;
    }
    // Built once. Each entry is a TDataSet member that takes no arguments and is called through
    // the pointer; an entry matches only when the line has no arguments.
    static const std::map<QString, void (TDataSet::*)()> actions = {
        {QStringLiteral("open"), &TDataSet::Open},
        {QStringLiteral("close"), &TDataSet::Close},
        {QStringLiteral("append"), &TDataSet::Append},
        {QStringLiteral("insert"), &TDataSet::Insert},
        {QStringLiteral("edit"), &TDataSet::Edit},
        {QStringLiteral("post"), &TDataSet::Post},
        {QStringLiteral("cancel"), &TDataSet::Cancel},
        {QStringLiteral("delete"), &TDataSet::Delete},
        {QStringLiteral("first"), &TDataSet::First},
        {QStringLiteral("next"), &TDataSet::Next},
        {QStringLiteral("prior"), &TDataSet::Prior},
        {QStringLiteral("last"), &TDataSet::Last},
    };
    if (const auto action = actions.find(command); action != actions.end() && args.isEmpty()) {
        (ds.*(action->second))();
        return ok;
    }
    if (is("moveby") && args.size() == 1)
        return QString::number(ds.MoveBy(static_cast<int>(Number(args[0]))));
    if (is("recno") && args.isEmpty()) return QString::number(ds.RecNo());
    if (is("recno") && args.size() == 1) {
        ds.SetRecNo(static_cast<int>(Number(args[0])));
        return ok;
    }
    // eof and count ignore any arguments.
    if (is("eof")) return ds.Eof() ? QStringLiteral("true") : QStringLiteral("false");
    if (is("count")) return QString::number(ds.RecordCount());
    if ((is("set") || is("type")) && !args.isEmpty()) {
        TField* field = ds.FieldByName(args[0]);
        // The text is the rest of the line after the field's name, blanks included.
        const QString text = rest.mid(args[0].size() + 1);
        bool number = false;
        const double days = text.toDouble(&number);
        // type sends the characters through the edit mask even for a date-time field; the
        // day-count path is taken only by set on a date-time field with a number, as in "set Data
        // 45000.5".
        if (is("type"))
            field->SetText(ApplyEditMask(field->EditMask(), text));
        else if (field->DataType() == TFieldType::ftDateTime && number)
            field->SetAsDateTime(days);
        else
            field->SetText(text);
        return ok;
    }
    if (is("setnull") && args.size() == 1) {
        ds.FieldByName(args[0])->Clear();
        return ok;
    }
    if (is("get") && args.size() == 1) return ds.FieldByName(args[0])->AsString();
    if (is("value") && args.size() == 1) return ValueText(ds.FieldByName(args[0]));
    // failMessage_ is the line after the mode word, so "on BeforePost fail Bad hour" fails with
    // "Bad hour". Any mode other than abort or fail behaves like ok.
    if (is("on") && args.size() >= 2 && args[0] == QLatin1String("BeforePost")) {
        beforePost_ = args[1];
        failMessage_ = rest.section(QLatin1Char(' '), 2);
        return ok;
    }
    if (is("on") && args.size() == 2 && args[0] == QLatin1String("BeforeScroll")) {
        // Any word other than post turns this off.
        scrollPosts_ = args[1] == QLatin1String("post");
        return ok;
    }
    // Also reached by known commands with the wrong number of arguments; the message quotes the
    // whole line.
    throw Exception(QStringLiteral("unknown command: %1").arg(line));
}
