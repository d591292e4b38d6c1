#include "UColorInfoFile.h"

#include "UEnvironmentConfigParser.h"
#include "UZufBaseConfigManager.h"

UColorInfoFile* UColorInfoFile::m_pInstance = nullptr;

UColorInfoFile::UColorInfoFile()
{
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    // The role library first: the colour information file, loaded over it,
    // overrides the roles it names again.
    LoadIniFile(config->GetLocation("ColorRoleLib", true));
    LoadIniFile(config->GetLocation("ColorInfo", true));
}

UColorInfoFile::~UColorInfoFile()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

UColorInfoFile* UColorInfoFile::GetInstance()
{
    // The pointer is set inside the one guarded initialisation, so threads
    // that ask at once neither build two tables nor race on the pointer.
    static UColorInfoFile* const instance = []
    {
        static UColorInfoFile file;
        m_pInstance = &file;
        return &file;
    }();
    return instance;
}

int UColorInfoFile::GetColorValue(const char* key)
{
    return GetKeyValue(key);
}
