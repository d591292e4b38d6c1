#pragma once

// A private program folder for tests: the library sees a temporary folder
// as the executable's folder (where envconfig.ini next to the executable is
// read) and a base name no other run uses, so names made from it do not
// collide.

#include "UExecutableFile.h"

#include "FileTestSupport.h"

#include <atomic>
#include <string>
#include <unistd.h>

class ScopedProgramFolder
{
public:
    ScopedProgramFolder()
    {
        static std::atomic<int> counter{0};
        m_BaseName = "zuf_monitor_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        UExecutableFile::SetForTesting(m_Dir.Path().c_str(), m_BaseName.c_str());
    }
    ~ScopedProgramFolder() { UExecutableFile::ResetForTesting(); }
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

    const std::string& Path() const { return m_Dir.Path(); }
    const std::string& BaseName() const { return m_BaseName; }
    std::string operator/(const std::string& name) const { return m_Dir / name; }
    void Write(const std::string& name, const std::string& text) const { WriteWholeFile(m_Dir / name, text); }

private:
    ScopedTempDir m_Dir;
    std::string m_BaseName;
};
