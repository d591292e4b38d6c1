#pragma once

// Drive letters standing for temporary folders, for the file dialogs'
// tests: Map('E', MEDIUM_USB) makes a folder, maps the letter to it and
// gives it the medium type; Unmap takes the letter out of the table as a
// removed medium would. The drive table, the file dialogs' default folder
// and its initial value are put back when the scope ends. Only "/" is
// present at the start: letters of earlier tests are gone.

#include "FileTestSupport.h"
#include "UDrvSymbol.h"
#include "UFileUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

class MappedDrives
{
public:
    MappedDrives()
    {
        std::memcpy(m_SavedDefault, UFileUtil::m_szDefaultPath, sizeof(m_SavedDefault));
        std::memcpy(m_SavedInit, UFileUtil::m_szInitPath, sizeof(m_SavedInit));
        for (char c = 'A'; c <= 'Z'; ++c)
            Clear(c);
    }
    ~MappedDrives()
    {
        std::memcpy(UFileUtil::m_szDefaultPath, m_SavedDefault, sizeof(m_SavedDefault));
        std::memcpy(UFileUtil::m_szInitPath, m_SavedInit, sizeof(m_SavedInit));
    }
    MappedDrives(const MappedDrives&) = delete;
    MappedDrives& operator=(const MappedDrives&) = delete;

    // The folder the letter stands for (made on the first call).
    const std::string& Map(char letter, MediumType type = MEDIUM_HARD_DISK)
    {
        auto& dir = m_Dirs[letter];
        if (dir == nullptr)
            dir = std::make_unique<ScopedTempDir>();
        EXPECT_TRUE(UBasicFileFunc::MapDrive(letter, dir->Path().c_str())) << letter;
        UDrvSymbol::Instance()->SetMediumType(letter, type);
        return dir->Path();
    }
    // The letter leaves the table; its folder stays for a later Map.
    void Unmap(char letter) { Clear(letter); }
    // The local folder of a path under a mapped letter ("E:\a\b" gives
    // <folder of E>/a/b).
    std::string Local(const std::string& path) const
    {
        auto it = m_Dirs.find(path.empty() ? 0 : path[0]);
        if (it == m_Dirs.end())
            return std::string();
        std::string out = it->second->Path();
        for (size_t i = 2; i < path.size(); ++i)
            out += path[i] == '\\' ? '/' : path[i];
        return out;
    }
    static void SetDefaultPath(const char* path)
    {
        std::strncpy(UFileUtil::m_szDefaultPath, path, 255);
        UFileUtil::m_szDefaultPath[255] = 0;
    }
    static void SetInitPath(const char* path)
    {
        std::strncpy(UFileUtil::m_szInitPath, path, 255);
        UFileUtil::m_szInitPath[255] = 0;
    }

private:
    static void Clear(char letter)
    {
        UBasicFileFunc::MapDrive(letter, nullptr);
        UDrvSymbol::Instance()->SetDrvActive(letter, false);
        UDrvSymbol::Instance()->SetMediumType(letter, MEDIUM_NONE);
    }

    ScopedDriveTable m_Table;
    std::map<char, std::unique_ptr<ScopedTempDir>> m_Dirs;
    char m_SavedDefault[256];
    char m_SavedInit[256];
};
