/*
 * The constructor saves the variable's old state before changing it and the destructor writes that
 * back, so nested scopes on one name must end in reverse order.
 */
#pragma once

#include <cstdlib>
#include <string>

// Sets an environment variable for the scope and puts back what was there.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = ::getenv(name))
        {
            m_Had = true;
            // Copied now, because the setenv or unsetenv below may invalidate the pointer from
            // getenv.
            m_Old = old;
        }
        // A null value removes the variable for the scope, while "" leaves it set but empty.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_Had)
            ::setenv(m_Name.c_str(), m_Old.c_str(), 1);
        else
            ::unsetenv(m_Name.c_str());
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string m_Name;
    // Tells a variable that was set but empty from one that was unset; m_Old is empty in both
    // cases.
    bool m_Had = false;
    std::string m_Old;
};
