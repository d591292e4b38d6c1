#include "UDisplayLogFiles.h"

#include "UEnvironmentConfigParser.h"
#include "UZufBaseConfigManager.h"
#include "UZufBaseDataExchangeCenter.h"

std::string UDisplayLogFiles::Path(const char* settingKey, const char* defaultName)
{
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    const char* configured = config != nullptr ? config->GetLocation(settingKey, true) : nullptr;
    if (configured != nullptr && configured[0] != '\0')
        return configured;
    const char* folder = UZufBaseDataExchangeCenter::Instance()->GetSystemLogDir();
    if (folder == nullptr || folder[0] == '\0')
        return {};
    return std::string(folder) + "/" + defaultName;
}
