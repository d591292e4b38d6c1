#pragma once

// The environment configuration bound to an envconfig.ini of the given lines
// (section CONFIG) for the scope, forgotten at its end.

#include "FileTestSupport.h"
#include "UEnvironmentConfig.h"

#include <fstream>
#include <string>

class ScopedEnvConfig
{
public:
    explicit ScopedEnvConfig(const std::string& lines)
    {
        const std::string ini = m_Folder.Path() + "/envconfig.ini";
        {
            std::ofstream out(ini);
            out << "[CONFIG]\n" << lines;
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    ~ScopedEnvConfig() { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    ScopedEnvConfig(const ScopedEnvConfig&) = delete;
    ScopedEnvConfig& operator=(const ScopedEnvConfig&) = delete;

private:
    ScopedTempDir m_Folder;
};
