#pragma once

// A module root in a temporary folder that holds the base library's
// envconfig.ini, handed over to the library for the scope. The configuration
// manager and the exchange centre are process-wide: the scope starts and ends
// with no root or macros handed over and no configuration made.

#include "UStringArray.h"
#include "UZufBaseConfigManager.h"
#include "UZufBaseDataExchangeCenter.h"

#include "FileTestSupport.h"

#include <filesystem>
#include <string>

class ScopedBaseConfigRoot
{
public:
    explicit ScopedBaseConfigRoot(const std::string& envconfig)
    {
        Restore();
        std::filesystem::create_directories(DataDir());
        WriteData("envconfig.ini", envconfig);
        UString root(m_Dir.Path().c_str());
        UZufBaseDataExchangeCenter::Instance()->SetModuleRootDir(root);
    }
    ~ScopedBaseConfigRoot() { Restore(); }
    ScopedBaseConfigRoot(const ScopedBaseConfigRoot&) = delete;
    ScopedBaseConfigRoot& operator=(const ScopedBaseConfigRoot&) = delete;

    // The folder of envconfig.ini, which %ZufBaseDataDir% names.
    std::string DataDir() const { return m_Dir / "platform/zuf_base/data"; }
    void WriteData(const std::string& name, const std::string& text) const { WriteWholeFile(DataDir() + "/" + name, text); }

    static void Restore()
    {
        UZufBaseConfigManager::ReleaseResource();
        UZufBaseDataExchangeCenter* centre = UZufBaseDataExchangeCenter::Instance();
        UString none;
        centre->SetModuleRootDir(none);
        UStringArray noNames;
        UStringArray noValues;
        centre->SetEnvironmentMacrosConfig(noNames, noValues);
    }

private:
    ScopedTempDir m_Dir;
};
