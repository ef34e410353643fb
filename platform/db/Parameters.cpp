/*
 * Keeps a dataset's command parameters as an owned list of TParameter objects, looked up by name
 * with case ignored. Read fills the list from the form resource, replacing it with the declared
 * items. DeclareFrom instead rebuilds the list from the ':name' places that CommandParameterNames
 * finds in the command text. A parameter the text still names keeps its object, and so its value,
 * while the list's order follows the text.
 */
#include "Parameters.h"

#include "../classes/PropertyReaders.h"

#include <algorithm>

TParameter* TParameters::AddParameter() {
    items_.push_back(std::make_unique<TParameter>());
    return items_.back().get();
}

// Linear search; if two items differ only in case, the first one wins.
TParameter* TParameters::FindParam(const QString& name) const {
    for (const auto& item : items_)
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

TParameter* TParameters::ParamByName(const QString& name) const {
    TParameter* found = FindParam(name);
    // A missing name is reported through DatabaseError, naming the owner dataset.
    if (!found) DatabaseError(QString::fromLatin1(DbText::ParameterNotFound).arg(name), owner_);
    return found;
}

void TParameters::DeclareFrom(const QString& commandText) {
    std::vector<std::unique_ptr<TParameter>> declared;
    for (const QString& name : CommandParameterNames(commandText)) {
        // Entries already moved out of items_ are null, hence the check.
        const auto kept = std::find_if(items_.begin(), items_.end(), [&name](const auto& item) {
            return item && item->Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept != items_.end()) {
            // The existing object moves to its new place with its declared type and value, so
            // pointers to it stay valid.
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
    // Objects for names the text no longer holds are destroyed with the old list. Example:
    // declared A and B with the text ":b and :c" leave B, kept with its value, then a new c.
    items_ = std::move(declared);
}

namespace {

void ReadItem(TReader& reader, const TDfmProperty& collection,
              const std::vector<TDfmProperty>& properties, TParameter& parameter) {
    for (const TDfmProperty& property : properties) {
        const TDfmValue& value = property.Value;
        if (PropIs(property, "Name")) {
            parameter.Name = value.AsString();
        } else if (PropIs(property, "DataType")) {
            // An unknown type identifier is an error against the whole collection property, as are
            // unknown attributes, directions and property names below.
            if (!FieldTypeFromIdent(value.AsIdent(), parameter.DataType))
                throw reader.Error(collection,
                                   QStringLiteral("Unknown data type %1").arg(value.Text));
        } else if (PropIs(property, "Size")) {
            parameter.Size = static_cast<int>(value.AsInteger());
        } else if (PropIs(property, "Precision")) {
            parameter.Precision = static_cast<int>(value.AsInteger());
        } else if (PropIs(property, "NumericScale")) {
            parameter.NumericScale = static_cast<int>(value.AsInteger());
        } else if (PropIs(property, "Attributes")) {
            // Attributes replace the earlier set rather than adding to it: an empty set in the
            // resource leaves none.
            parameter.Attributes.clear();
            static const std::pair<const char*, TParameterAttribute> attributes[] = {
                {"paSigned", TParameterAttribute::paSigned},
                {"paNullable", TParameterAttribute::paNullable},
                {"paLong", TParameterAttribute::paLong},
            };
            for (const QString& element : value.AsSet()) {
                const auto* found = FindName(element, attributes);
                if (!found)
                    throw reader.Error(collection,
                                       QStringLiteral("Unknown attribute %1").arg(element));
                parameter.Attributes.insert(found->second);
            }
        } else if (PropIs(property, "Direction")) {
            static const std::pair<const char*, TParameterDirection> directions[] = {
                {"pdUnknown", TParameterDirection::pdUnknown},
                {"pdInput", TParameterDirection::pdInput},
                {"pdOutput", TParameterDirection::pdOutput},
                {"pdInputOutput", TParameterDirection::pdInputOutput},
                {"pdReturnValue", TParameterDirection::pdReturnValue},
            };
            const QString ident = value.AsIdent();
            const auto* found = FindName(ident, directions);
            if (!found)
                throw reader.Error(collection, QStringLiteral("Unknown direction %1").arg(ident));
            parameter.Direction = found->second;
        } else if (PropIs(property, "Value")) {
            // The resource's literal kind decides the value's type. The identifiers Null and
            // Unassigned give null, and any other identifier is read as a boolean. Integers and
            // floats keep their number type, and everything else is taken as text.
            switch (value.kind) {
                case TDfmValue::Kind::Identifier:
                    if (SameName(value.Text, "Null") || SameName(value.Text, "Unassigned"))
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
    // Read replaces the whole list. Each item is appended first and then filled in place, so a
    // failing item leaves the earlier items, and the partly read one, in the list.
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
            // An unclosed quote, like an unclosed comment below, ends the scan: no name after it
            // is collected.
            if (end < 0) break;
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            // The scan resumes at the newline, which the loop's increment then passes.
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
            // A name runs over letters, digits, '_' and '$'. Example: "WHERE a = :Id OR b = :ID --
            // :x" gives only "Id": the second spelling matches with case ignored, and :x lies in a
            // comment.
            const QString name = text.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive)) names << name;
            i = end - 1;
        }
    }
    return names;
}
