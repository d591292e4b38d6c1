#include "UZufBaseConfigManager.h"

#include "UEnvironmentConfigParser.h"
#include "ULayoutInfoFileParser.h"
#include "UStringArray.h"
#include "UZufBaseDataExchangeCenter.h"

#include <string>

UEnvironmentConfigParser* UZufBaseConfigManager::m_pEnvironmentConfigParser = nullptr;
ULayoutInfoFileParser* UZufBaseConfigManager::m_pLayoutInfoFileParser = nullptr;
bool UZufBaseConfigManager::m_bBoundFromModuleRoot = false;

UEnvironmentConfigParser* UZufBaseConfigManager::GetEnvironmentConfig()
{
    if (m_pEnvironmentConfigParser == nullptr)
        m_pEnvironmentConfigParser = new UEnvironmentConfigParser;
    if (m_bBoundFromModuleRoot)
        return m_pEnvironmentConfigParser;

    // Without a root the parser stays as its user left it; a later request
    // looks for the root again.
    if (!BindToModuleRoot(m_pEnvironmentConfigParser, "zuf_base", "ZufBaseDataDir"))
        return m_pEnvironmentConfigParser;
    m_bBoundFromModuleRoot = true;
    return m_pEnvironmentConfigParser;
}

bool UZufBaseConfigManager::BindToModuleRoot(UEnvironmentConfigParser* parser, const char* module,
                                             const char* dataDirMacro)
{
    UZufBaseDataExchangeCenter* centre = UZufBaseDataExchangeCenter::Instance();
    const char* root = centre->GetModuleRootDir();
    if (parser == nullptr || root == nullptr)
        return false;

    const std::string dataDir = std::string(root) + "/platform/" + module + "/data";
    const std::string path = dataDir + "/envconfig.ini";
    UStringArray names;
    UStringArray values;
    centre->GetEnvironmentMacrosConfig(names, values);
    parser->AddEnumSectionKeys("MACROS", names, values);
    // Added on its own, after the program's macros: appended to arrays of
    // different sizes it would be paired with the wrong value or dropped.
    UStringArray dataDirName;
    UStringArray dataDirValue;
    dataDirName.insert(UString(dataDirMacro));
    dataDirValue.insert(UString(dataDir.c_str()));
    parser->AddEnumSectionKeys("MACROS", dataDirName, dataDirValue);
    parser->BindProfileFile(path.c_str());
    return true;
}

ULayoutInfoFileParser* UZufBaseConfigManager::GetLayoutInfoFile()
{
    if (m_pLayoutInfoFileParser != nullptr)
        return m_pLayoutInfoFileParser;
    m_pLayoutInfoFileParser = new ULayoutInfoFileParser;
    // LoadIniFile refuses a null path, so a missing location leaves the
    // reader empty.
    m_pLayoutInfoFileParser->LoadIniFile(GetEnvironmentConfig()->GetLocation("LayoutInfo", true));
    return m_pLayoutInfoFileParser;
}

void UZufBaseConfigManager::ReleaseResource()
{
    delete m_pEnvironmentConfigParser;
    m_pEnvironmentConfigParser = nullptr;
    delete m_pLayoutInfoFileParser;
    m_pLayoutInfoFileParser = nullptr;
    // The binding belonged to the parser just deleted: its successor would
    // otherwise stay unbound and answer null for every location.
    m_bBoundFromModuleRoot = false;
}
