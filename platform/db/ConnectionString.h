// A connection string: "key=value" settings separated by ";". Keys are matched without
// regard to case and blanks around them; a value may be quoted with " or ' (doubling the
// quote inside), so that "" is an empty value and a quoted value may hold ";".
#pragma once

#include <QString>
#include <utility>
#include <vector>

class TConnectionString {
public:
    explicit TConnectionString(const QString& text);

    bool Has(const QString& key) const;
    QString Value(const QString& key) const;  // empty when absent
    const std::vector<std::pair<QString, QString>>& Settings() const { return settings_; }

private:
    std::vector<std::pair<QString, QString>> settings_;
};
