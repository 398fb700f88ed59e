#pragma once
// Changes the user's environment variables (HOME and the base-directory ones) for one test and puts
// them back as they were when the scope ends.

#include <QByteArray>
#include <QtGlobal>
#include <tuple>
#include <vector>

class EnvironmentScope {
public:
    EnvironmentScope() {
        for (const char* name : kNames)
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
    }
    ~EnvironmentScope() {
        for (const auto& [name, wasSet, value] : m_saved) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    /// Sets `name` to `value`; nullptr unsets it.
    static void set(const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                             "XDG_CONFIG_DIRS"};
    std::vector<std::tuple<const char*, bool, QByteArray>> m_saved;
};
