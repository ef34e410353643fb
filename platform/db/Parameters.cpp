#include "Parameters.h"

#include <algorithm>

TParameter* TParameters::AddParameter() {
    items_.push_back(std::make_unique<TParameter>());
    return items_.back().get();
}

TParameter* TParameters::FindParam(const QString& name) const {
    for (const auto& item : items_)
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

TParameter* TParameters::ParamByName(const QString& name) const {
    TParameter* found = FindParam(name);
    if (!found) DatabaseError(QString::fromLatin1(DbText::ParameterNotFound).arg(name), owner_);
    return found;
}

void TParameters::DeclareFrom(const QString& commandText) {
    std::vector<std::unique_ptr<TParameter>> declared;
    for (const QString& name : CommandParameterNames(commandText)) {
        const auto kept = std::find_if(items_.begin(), items_.end(), [&name](const auto& item) {
            return item && item->Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept != items_.end()) {
            declared.push_back(std::move(*kept));
            continue;
        }
        auto parameter = std::make_unique<TParameter>();
        parameter->Name = name;
        parameter->DataType = TFieldType::ftWideString;
        parameter->Size = 510;
        parameter->Precision = 255;
        parameter->NumericScale = 255;
        parameter->Attributes = {TParameterAttribute::paNullable};
        declared.push_back(std::move(parameter));
    }
    items_ = std::move(declared);
}

namespace {

void ReadItem(TReader& reader, const TDfmProperty& collection,
              const std::vector<TDfmProperty>& properties, TParameter& parameter) {
    for (const TDfmProperty& property : properties) {
        const TDfmValue& value = property.Value;
        const auto is = [&property](const char* name) {
            return property.Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (is("Name")) {
            parameter.Name = value.AsString();
        } else if (is("DataType")) {
            if (!FieldTypeFromIdent(value.AsIdent(), parameter.DataType))
                throw reader.Error(collection,
                                   QStringLiteral("Unknown data type %1").arg(value.Text));
        } else if (is("Size")) {
            parameter.Size = static_cast<int>(value.AsInteger());
        } else if (is("Precision")) {
            parameter.Precision = static_cast<int>(value.AsInteger());
        } else if (is("NumericScale")) {
            parameter.NumericScale = static_cast<int>(value.AsInteger());
        } else if (is("Attributes")) {
            parameter.Attributes.clear();
            for (const QString& element : value.AsSet()) {
                if (element.compare(QLatin1String("paSigned"), Qt::CaseInsensitive) == 0)
                    parameter.Attributes.insert(TParameterAttribute::paSigned);
                else if (element.compare(QLatin1String("paNullable"), Qt::CaseInsensitive) == 0)
                    parameter.Attributes.insert(TParameterAttribute::paNullable);
                else if (element.compare(QLatin1String("paLong"), Qt::CaseInsensitive) == 0)
                    parameter.Attributes.insert(TParameterAttribute::paLong);
                else
                    throw reader.Error(collection,
                                       QStringLiteral("Unknown attribute %1").arg(element));
            }
        } else if (is("Direction")) {
            static const std::pair<const char*, TParameterDirection> directions[] = {
                {"pdUnknown", TParameterDirection::pdUnknown},
                {"pdInput", TParameterDirection::pdInput},
                {"pdOutput", TParameterDirection::pdOutput},
                {"pdInputOutput", TParameterDirection::pdInputOutput},
                {"pdReturnValue", TParameterDirection::pdReturnValue},
            };
            const QString ident = value.AsIdent();
            const auto found = std::find_if(
                std::begin(directions), std::end(directions), [&ident](const auto& entry) {
                    return ident.compare(QLatin1String(entry.first), Qt::CaseInsensitive) == 0;
                });
            if (found == std::end(directions))
                throw reader.Error(collection, QStringLiteral("Unknown direction %1").arg(ident));
            parameter.Direction = found->second;
        } else if (is("Value")) {
            switch (value.kind) {
                case TDfmValue::Kind::Identifier:
                    if (value.Text.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0 ||
                        value.Text.compare(QLatin1String("Unassigned"), Qt::CaseInsensitive) == 0)
                        parameter.Value = QVariant();
                    else
                        parameter.Value = value.AsBoolean();
                    break;
                case TDfmValue::Kind::Integer:
                    parameter.Value = QVariant(value.Int);
                    break;
                case TDfmValue::Kind::Float:
                    parameter.Value = QVariant(value.Float);
                    break;
                default:
                    parameter.Value = value.AsString();
                    break;
            }
        } else {
            throw reader.Error(
                collection,
                QStringLiteral("Property %1 does not exist in TParameter").arg(property.Name));
        }
    }
}

}  // namespace

void TParameters::Read(TReader& reader, const TDfmProperty& property) {
    if (property.Value.kind != TDfmValue::Kind::Collection)
        throw reader.Error(property, QStringLiteral("Invalid property value"));
    items_.clear();
    for (const auto& item : property.Value.Collection)
        ReadItem(reader, property, item, *AddParameter());
}

QStringList CommandParameterNames(const QString& text) {
    QStringList names;
    const auto isNameChar = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = text.indexOf(close, i + 1);
            if (end < 0) break;
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0) break;
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) break;
            i = end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(text[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(text[end]))
                ++end;
            const QString name = text.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive)) names << name;
            i = end - 1;
        }
    }
    return names;
}
