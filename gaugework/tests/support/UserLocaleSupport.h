#pragma once

// Locales for the text conversion tests and benchmark: a zh_CN.GBK locale
// compiled by localedef into a folder of the caller's (the system has none
// installed), the user's default locale named through the environment for
// a scope, and a locale for the calling thread only for a scope. Every
// scope puts back what it changed.

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <locale.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace meas_test
{
// Compiles zh_CN with the GBK character map into <folder>/zh_CN.GBK; false
// when localedef is missing or fails.
inline bool BuildGbkLocale(const std::string& str_folder)
{
    const std::string str_target = str_folder + "/zh_CN.GBK";
    std::vector<std::string> args = {"localedef", "-i", "zh_CN", "-f", "GBK", str_target};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int n_spawned = posix_spawnp(&pid, "localedef", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (n_spawned != 0)
        return false;
    int n_status = 0;
    if (waitpid(pid, &n_status, 0) != pid || !WIFEXITED(n_status) || WEXITSTATUS(n_status) != 0)
        return false;
    return true;
}

// One environment variable set (or removed, for no value) for a scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* sz_name, const std::optional<std::string>& value) : m_strName(sz_name)
    {
        if (const char* sz_old = std::getenv(sz_name))
            m_Saved = sz_old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_Saved); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(m_strName.c_str(), value->c_str(), 1);
        else
            unsetenv(m_strName.c_str());
    }

    std::string m_strName;
    std::optional<std::string> m_Saved;
};

// The user's default locale for a scope: LC_ALL names it, LOCPATH (when
// given) the folder it was compiled into.
class ScopedUserDefaultLocale
{
public:
    ScopedUserDefaultLocale(const std::string& str_name, const std::string& str_folder)
        : m_LocPath("LOCPATH", str_folder.empty() ? std::nullopt : std::optional<std::string>(str_folder)),
          m_All("LC_ALL", str_name)
    {
    }

private:
    ScopedEnv m_LocPath;
    ScopedEnv m_All;
};

// A locale of the calling thread for a scope; valid() tells whether the
// locale exists (under LOCPATH when that is set).
class ScopedThreadLocale
{
public:
    explicit ScopedThreadLocale(const std::string& str_name)
        : m_Locale(newlocale(LC_ALL_MASK, str_name.c_str(), static_cast<locale_t>(nullptr)))
    {
        if (valid())
            m_Previous = uselocale(m_Locale);
    }
    ~ScopedThreadLocale()
    {
        if (!valid())
            return;
        uselocale(m_Previous);
        freelocale(m_Locale);
    }
    ScopedThreadLocale(const ScopedThreadLocale&) = delete;
    ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;
    bool valid() const { return m_Locale != static_cast<locale_t>(nullptr); }

private:
    locale_t m_Locale;
    locale_t m_Previous = static_cast<locale_t>(nullptr);
};
} // namespace meas_test
