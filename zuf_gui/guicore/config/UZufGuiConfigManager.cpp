#include "UZufGuiConfigManager.h"

#include "UEnvironmentConfigParser.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UZufBaseConfigManager.h"

UEnvironmentConfigParser* UZufGuiConfigManager::m_pEnvironmentConfigParser = nullptr;
UImageInfoFileParser* UZufGuiConfigManager::m_pImageInfoFileParser = nullptr;
bool UZufGuiConfigManager::m_bBoundFromModuleRoot = false;

UEnvironmentConfigParser* UZufGuiConfigManager::GetEnvironmentConfig()
{
    if (m_pEnvironmentConfigParser == nullptr)
        m_pEnvironmentConfigParser = new UEnvironmentConfigParser;
    // Without a root the parser stays unbound; a later request looks for the
    // root again.
    if (!m_bBoundFromModuleRoot)
        m_bBoundFromModuleRoot =
            UZufBaseConfigManager::BindToModuleRoot(m_pEnvironmentConfigParser, "zuf_gui", "ZufGuiDataDir");
    return m_pEnvironmentConfigParser;
}

UImageInfoFileParser* UZufGuiConfigManager::GetImageInfoFile()
{
    if (m_pImageInfoFileParser != nullptr)
        return m_pImageInfoFileParser;
    m_pImageInfoFileParser = new UImageInfoFileParser;
    // LoadIniFile refuses a null path, so a missing location leaves the
    // reader empty.
    m_pImageInfoFileParser->LoadIniFile(GetEnvironmentConfig()->GetLocation("ImageInfo", true));
    return m_pImageInfoFileParser;
}

ULayoutInfoFileParser* UZufGuiConfigManager::GetLayoutInfoFile()
{
    return ULayoutInfoFile::GetInstance()->GetLayoutInfoFile();
}

void UZufGuiConfigManager::ReleaseResource()
{
    delete m_pEnvironmentConfigParser;
    m_pEnvironmentConfigParser = nullptr;
    delete m_pImageInfoFileParser;
    m_pImageInfoFileParser = nullptr;
    // The binding belonged to the parser just deleted.
    m_bBoundFromModuleRoot = false;
}
