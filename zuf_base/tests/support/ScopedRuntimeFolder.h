#pragma once

// A runtime folder of the test program's own: a fresh 0700 folder that
// XDG_RUNTIME_DIR names for as long as the scope lasts, what was there put
// back after. The launcher's local socket lives in the runtime folder (or,
// without one, in the user's home, where a launcher of the same account
// that the user runs has it): a test program that opens the local server
// or starts a program that connects to it takes one before anything opens
// the socket, so that it neither meets the user's launcher nor another
// test program, and the programs it starts inherit it.

#include "FileTestSupport.h"
#include "ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

class ScopedRuntimeFolder
{
public:
    ScopedRuntimeFolder()
        : m_Chmod(::chmod(m_Folder.Path().c_str(), 0700)), m_Variable("XDG_RUNTIME_DIR", m_Folder.Path().c_str())
    {
        EXPECT_EQ(m_Chmod, 0) << "the runtime folder " << m_Folder.Path() << " cannot be made the user's alone";
    }
    ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
    ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

    const std::string& Path() const { return m_Folder.Path(); }

private:
    ScopedTempDir m_Folder;
    int m_Chmod;
    ScopedEnvironmentVariable m_Variable;
};
