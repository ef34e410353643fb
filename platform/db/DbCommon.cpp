/*
 * Maps field kinds to and from the names used in messages and resource identifiers, and raises
 * database errors. One table of the seven kinds serves both directions, and identifiers outside it
 * fall back to a fixed list of nearest kinds.
 */
#include "DbCommon.h"

#include "../classes/Classes.h"
#include "../classes/PropertyReaders.h"

#include <array>
#include <utility>

namespace {

struct TypeNames {
    TFieldType type;
    const char* name;
};

constexpr std::array<TypeNames, 7> kTypeNames{{
    {TFieldType::ftUnknown, "Unknown"},
    {TFieldType::ftInteger, "Integer"},
    {TFieldType::ftFloat, "Float"},
    {TFieldType::ftBoolean, "Boolean"},
    {TFieldType::ftDateTime, "DateTime"},
    {TFieldType::ftWideString, "WideString"},
    {TFieldType::ftAutoInc, "AutoInc"},
}};

}  // namespace

// A linear scan of the table. A value outside it is reported as "Unknown", the same text that
// ftUnknown has.
QString FieldTypeName(TFieldType type) {
    for (const auto& entry : kTypeNames)
        if (entry.type == type) return QLatin1String(entry.name);
    return QStringLiteral("Unknown");
}

bool FieldTypeFromIdent(const QString& ident, TFieldType& type) {
    // Every table name is tried after the "ft" prefix, so "ftAutoInc" gives ftAutoInc. An
    // identifier without the prefix matches nothing here, and only the alias list below can still
    // take it.
    for (const auto& entry : kTypeNames) {
        if (ident.startsWith(QLatin1String("ft"), Qt::CaseInsensitive) &&
            SameName(ident.mid(2), entry.name)) {
            type = entry.type;
            return true;
        }
    }
    // Declarations of other kinds name the nearest kind that this layer keeps.
    static const std::array<std::pair<const char*, TFieldType>, 11> aliases{{
        {"ftString", TFieldType::ftWideString},
        {"ftFixedChar", TFieldType::ftWideString},
        {"ftMemo", TFieldType::ftWideString},
        {"ftWideMemo", TFieldType::ftWideString},
        {"ftSmallint", TFieldType::ftInteger},
        {"ftWord", TFieldType::ftInteger},
        {"ftLargeint", TFieldType::ftInteger},
        {"ftCurrency", TFieldType::ftFloat},
        {"ftBCD", TFieldType::ftFloat},
        {"ftDate", TFieldType::ftDateTime},
        {"ftTime", TFieldType::ftDateTime},
    }};
    if (const auto* found = FindName(ident, aliases)) {
        type = found->second;
        return true;
    }
    if (SameName(ident, "ftVariant")) {
        type = TFieldType::ftUnknown;
        return true;
    }
    // With no match, type is left as the caller passed it.
    return false;
}

void DatabaseError(const QString& message, const TComponent* component) {
    // A component with an empty name adds no prefix, so the message is raised bare.
    if (component && !component->Name().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: %2").arg(component->Name(), message));
    throw EDatabaseError(message);
}
