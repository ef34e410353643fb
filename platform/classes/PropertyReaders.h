// Helpers for ReadProperty: typed values with the property named in the error.
#pragma once

#include "Classes.h"

#include <initializer_list>
#include <iterator>
#include <utility>

// Names in resources (of properties, identifiers, set elements) match whatever their case.
inline bool SameName(const QString& text, const char* name) {
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

inline bool PropIs(const TDfmProperty& property, const char* name) {
    return SameName(property.Name, name);
}

// The entry of names (pairs of a name and a value) that ident names; nullptr when none does.
template <class Names>
auto FindName(const QString& ident, const Names& names) -> decltype(&*std::begin(names)) {
    for (const auto& entry : names)
        if (SameName(ident, entry.first)) return &entry;
    return nullptr;
}

// Runs read and turns a value of the wrong kind into an error naming the property.
template <class F>
auto ReadChecked(TReader& reader, const TDfmProperty& property, F read) -> decltype(read()) {
    try {
        return read();
    } catch (const EReadError& error) {
        throw reader.Error(property, error.Message());
    }
}

inline int ReadInt(TReader& reader, const TDfmProperty& property) {
    return ReadChecked(reader, property,
                       [&] { return static_cast<int>(property.Value.AsInteger()); });
}
inline bool ReadBool(TReader& reader, const TDfmProperty& property) {
    return ReadChecked(reader, property, [&] { return property.Value.AsBoolean(); });
}
inline QString ReadString(TReader& reader, const TDfmProperty& property) {
    return ReadChecked(reader, property, [&] { return property.Value.AsString(); });
}

template <class E>
E ReadEnum(TReader& reader, const TDfmProperty& property,
           std::initializer_list<std::pair<const char*, E>> names) {
    const QString ident = ReadChecked(reader, property, [&] { return property.Value.AsIdent(); });
    if (const auto* found = FindName(ident, names)) return found->second;
    throw reader.Error(property, QStringLiteral("Invalid property value"));
}

inline unsigned ReadSet(TReader& reader, const TDfmProperty& property,
                        std::initializer_list<std::pair<const char*, unsigned>> names) {
    const QStringList& items = ReadChecked(
        reader, property, [&]() -> const QStringList& { return property.Value.AsSet(); });
    unsigned result = 0;
    for (const QString& item : items) {
        bool found = false;
        for (const auto& [name, bit] : names) {
            if (SameName(item, name)) {
                result |= bit;
                found = true;
            }
        }
        if (!found) throw reader.Error(property, QStringLiteral("Invalid property value"));
    }
    return result;
}

// Properties of Windows resources with no meaning here (3-D look, design-time sizes).
inline bool IsCosmeticProperty(const TDfmProperty& property) {
    static const char* const names[] = {
        "Ctl3D",        "ParentCtl3D",     "ParentBiDiMode", "BiDiMode",       "DesignSize",
        "ExplicitLeft", "ExplicitTop",     "ExplicitWidth",  "ExplicitHeight", "DragCursor",
        "DragKind",     "DragMode",        "UseDockManager", "DockSite",       "ImeMode",
        "ImeName",      "HelpContext",     "HelpType",       "HelpKeyword",    "FullRepaint",
        "Locked",       "ParentBackground"};
    for (const char* name : names)
        if (PropIs(property, name)) return true;
    return false;
}
