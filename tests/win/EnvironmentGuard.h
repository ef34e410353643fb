// Puts environment variables back as they were when the test ends.
#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <string>

class EnvironmentGuard {
public:
    EnvironmentGuard() = default;
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }

    // Sets 'name' to 'value', or unsets it when 'value' is null.
    void Set(const char* name, const char* value) {
        if (saved_.count(name) == 0) {
            saved_[name] = qEnvironmentVariableIsSet(name)
                               ? std::optional<QByteArray>(qgetenv(name))
                               : std::nullopt;
        }
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};
