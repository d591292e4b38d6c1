#pragma once

// A test's temporary folder that its death-test children share. A child of
// the "threadsafe" style runs the test program anew, fixture and all, and
// ends without the process's destructors: a folder of its own would never
// be removed. So the parent makes the folder, names it to its children in
// the environment for the folder's lifetime, and removes it with everything
// a child left in it; a child only works in it.

#include "FileTestSupport.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

class DeathTestTempDir
{
public:
    DeathTestTempDir()
    {
        // Only a child that runs the program anew makes the fixture again
        // (a forked one goes on with its parent's); asked of the flag the
        // child was started with, since the fixture is made before a SetUp
        // can choose the style.
        const bool child = !GTEST_FLAG_GET(internal_run_death_test).empty();
        const char* parents = child ? std::getenv(kVariable) : nullptr;
        if (parents != nullptr && *parents != '\0')
        {
            m_Path = parents;
            return;
        }
        m_pOwn = std::make_unique<ScopedTempDir>();
        m_Path = m_pOwn->Path();
        m_pNamed = std::make_unique<ScopedEnvironmentVariable>(kVariable, m_Path.c_str());
    }
    ~DeathTestTempDir()
    {
        // The name goes before the folder it names.
        m_pNamed.reset();
        m_pOwn.reset();
    }
    DeathTestTempDir(const DeathTestTempDir&) = delete;
    DeathTestTempDir& operator=(const DeathTestTempDir&) = delete;

    const std::string& Path() const { return m_Path; }
    // Whether this process made the folder (false in a child working in its
    // parent's).
    bool Owned() const { return m_pOwn != nullptr; }

private:
    static constexpr const char* kVariable = "ZUF_TEST_PARENT_TEMP_DIR";

    std::string m_Path;
    std::unique_ptr<ScopedTempDir> m_pOwn;
    std::unique_ptr<ScopedEnvironmentVariable> m_pNamed;
};
