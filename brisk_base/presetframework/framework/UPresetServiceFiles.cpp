// Files of a preset service: where its databases, appendix files and region
// files lie, the appendix copies, and the region configuration.

#include "UPresetService.h"

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UPathTool.h"
#include "UPresetConfig.h"
#include "UPresetFileStrategy.h"
#include "UPresetFileTransferTool.h"
#include "UPresetInterface.h"
#include "UPresetNotifier.h"
#include "UStrLogItem.h"
#include "UStringArray.h"
#include "USysLog.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <functional>
#include <initializer_list>

namespace
{
constexpr const char* kLogger = "zuvavir.preset";
constexpr const char* kRegionConfigName = "RegionConfig.xml";
constexpr const char* kSceneTitle = "Config";
constexpr int kAppendixProgress = 20;

// Scene, region and title texts become folder and file names: only one
// plain component may, so that no name reaches outside its folder.
bool IsPlainComponent(const std::string& str_name)
{
    return !str_name.empty() && str_name != "." && str_name != ".." &&
           str_name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// base / part / part ...: each part after one separator of base's style; an
// empty part ends the list. Empty for an empty base.
std::string Compose(std::string str_base, std::initializer_list<std::string> parts)
{
    if (str_base.empty())
        return {};
    bool b_first = true;
    for (const std::string& str_part : parts)
    {
        if (!b_first && str_part.empty())
            break;
        UPathTool::ComposeDir(str_base, str_part.c_str(), "");
        if (str_part.empty())
            break;
        b_first = false;
    }
    return str_base;
}

std::string EnvText(const char* sz_key)
{
    const char* sz_value = UEnvironmentConfig::GetInstance()->GetLocation(sz_key, true);
    return sz_value != nullptr ? sz_value : "";
}

// One answer of the host interface; empty without an interface (the
// configuration reports the missing one).
std::string HostText(void (UPresetInterface::*p_get)(std::string&))
{
    std::string str_text;
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
        (p_interface->*p_get)(str_text);
    return str_text;
}

std::string PresetPath()
{
    return HostText(&UPresetInterface::GetPresetPath);
}

std::string FactoryPath()
{
    return HostText(&UPresetInterface::GetFactoryPath);
}

// The work folder of the region exchange files.
std::string WorkPath()
{
    std::string str_text;
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
        p_interface->GetTempPath(str_text, false);
    return str_text;
}

std::string DefaultScene()
{
    return HostText(&UPresetInterface::GetDefaultScene);
}

// The file copy of the file transfer tool; empty paths are a failed copy.
bool CopyOne(const std::string& str_src, const std::string& str_dst)
{
    if (str_src.empty() || str_dst.empty())
        return false;
    UPresetFileTransferTool tool(str_src, str_dst);
    UPresetFileTransferStrategy strategy;
    return strategy.TransferData(&tool, nullptr);
}

// The part of a path below the folder: without the folder and one
// separator, so a folder given with a trailing separator keeps the first
// character of the part. Empty when the path does not lie in the folder.
std::string RelativePart(const std::string& str_path, const std::string& str_folder)
{
    if (str_folder.empty() || str_path.compare(0, str_folder.size(), str_folder) != 0)
        return {};
    std::string str_rest = str_path.substr(str_folder.size());
    if (!IsSeparator(str_folder.back()))
    {
        if (str_rest.empty() || !IsSeparator(str_rest.front()))
            return {};
        str_rest.erase(0, 1);
    }
    return str_rest;
}

// Copies every file of the list to the same relative place below the
// destination folder; stops at the first failure.
bool CopyAppendix(const std::vector<std::string>& vec_files, const std::string& str_from,
                  const std::string& str_to)
{
    for (const std::string& str_file : vec_files)
    {
        const std::string str_rel = RelativePart(str_file, str_from);
        if (str_rel.empty() || !CopyOne(str_file, Compose(str_to, {str_rel})))
            return false;
    }
    return true;
}

// The element of the service's regions in a region configuration: the first
// element in document order whose tag is the title.
UXmlNode* ServiceElement(UXmlDocument* p_document, const std::string& str_title)
{
    if (p_document == nullptr || str_title.empty())
        return nullptr;
    UXmlNodeList* p_list = p_document->GetElementsByTagName(str_title.c_str());
    return (p_list != nullptr && p_list->GetCount() > 0) ? p_list->GetNode(0) : nullptr;
}

// Calls the visitor with each child element that carries a non-empty name.
void ForEachRegion(UXmlNode* p_service, const std::function<void(UXmlNode*, const std::string&)>& visit)
{
    UXmlNodeList* p_children = p_service->GetChildNodes();
    if (p_children == nullptr)
        return;
    const std::uint64_t n_count = p_children->GetCount();
    for (std::uint64_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_child = p_children->GetNode(static_cast<std::int32_t>(i));
        if (p_child == nullptr)
            continue;
        // Only elements carry attributes.
        const std::string str_name = p_child->GetAttribute("name");
        if (!str_name.empty())
            visit(p_child, str_name);
    }
}

// Rewrites the "current" attribute of every region of the service in the
// file; nothing happens when the file or the service's element is missing.
void MarkRegions(const std::string& str_file, const std::string& str_title,
                 const std::function<bool(const std::string&)>& is_current)
{
    if (str_file.empty() || !UFsObj().IsFileExist(str_file.c_str()))
        return;
    UXMLParser parser;
    if (!parser.Parse(str_file.c_str()))
        return;
    UXmlDocument* p_document = parser.GetDocument();
    UXmlNode* p_service = ServiceElement(p_document, str_title);
    if (p_service == nullptr)
        return;
    ForEachRegion(p_service, [&](UXmlNode* p_region, const std::string& str_name) {
        p_region->SetAttribute("current", is_current(str_name) ? "true" : "false");
    });
    if (!UXMLWriter().Write(p_document, str_file.c_str()))
        USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Region configuration %s cannot be written",
                                                        str_title.c_str(), str_file.c_str()));
}
} // namespace

std::string UPresetService::GetMainFile(const std::string& str_folder, std::string str_scene)
{
    std::string str_part = str_scene;
    if ((GetType() & s_nSceneTypeBit) == 0)
        str_part = DefaultScene();
    else if (str_part.empty())
        str_part = HostText(&UPresetInterface::GetCurrentScene);
    const std::string str_file = GetTitle() + GetSuffix();
    std::vector<std::string> vec_names = {str_part, GetTitle(), str_file};
    const bool b_region = !m_strCurRegion.empty() && !str_folder.empty() && str_folder == FactoryPath();
    if (b_region)
        vec_names = {str_scene, EnvText("REGION_USING_PRESET_NAME"), GetTitle(), m_strCurRegion, str_file};
    for (const std::string& str_name : vec_names)
    {
        if (!IsPlainComponent(str_name))
        {
            USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset path part \"%s\" is not a plain name",
                                                            GetTitle().c_str(), str_name.c_str()));
            return {};
        }
    }
    if (b_region)
        return Compose(str_folder, {str_scene, vec_names[1], GetTitle(), m_strCurRegion, str_file});
    return Compose(str_folder, {str_part, str_file});
}

std::string UPresetService::GetCurrentFile()
{
    // A named scene is taken as it is by services kept per scene, and
    // replaced by the default scene by the others.
    const bool b_scene = (GetType() & s_nSceneTypeBit) != 0 && !m_bCurFileFallback;
    const std::string str_scene = b_scene ? HostText(&UPresetInterface::GetCurrentScene) : DefaultScene();
    if (str_scene.empty())
        return {};
    return GetMainFile(PresetPath(), str_scene);
}

std::string UPresetService::GetFactoryFile()
{
    return GetMainFile(FactoryPath(), DefaultScene());
}

std::string UPresetService::GetScene(const std::string& str_folder)
{
    // The scene database of an exported folder lies directly in it.
    const std::string str_db = Compose(str_folder, {kSceneTitle + GetSuffix()});
    if (str_db.empty() || !UFsObj().IsFileExist(str_db.c_str()))
        return {};
    UDBSession session(str_db.c_str());
    if (!session.IsDBOpenSuccess() || !session.IsTableExists("SceneDef", "main"))
        return {};
    std::string str_scene;
    // The last row in use wins, as the scene reader takes it.
    if (UDBRecordSet* p_rows = session.ExecQuery("SELECT Name FROM main.SceneDef WHERE Status <> 0 ORDER BY rowid;"))
    {
        for (; !p_rows->AtEnd(); p_rows->StepRow())
            str_scene = p_rows->ReadString(0, "");
    }
    session.Finalize();
    return str_scene;
}

std::vector<std::string> UPresetService::GetAppendixFile(const std::string& str_folder, std::string str_scene)
{
    std::vector<std::string> vec_files;
    // The database path of the same folder and scene, without its file
    // name, is the appendix folder's parent.
    const std::string str_db = GetMainFile(str_folder, str_scene);
    if (str_db.empty())
        return vec_files;
    const std::string str_dir = str_db.substr(0, str_db.size() - (GetTitle() + GetSuffix()).size()) + GetTitle();
    if (!UFsObj().IsDirExist(str_dir.c_str()))
        return vec_files;
    UStringArray list;
    UFileUtil().GetFileList(str_dir.c_str(), list);
    for (int i = 0; i < list.size(); ++i)
        vec_files.emplace_back(list[i]);
    return vec_files;
}

bool UPresetService::ImportAppendix(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::vector<std::string> vec_files = GetAppendixFile(str_folder, GetScene(str_folder));
    if (!CopyAppendix(vec_files, str_folder, PresetPath()))
        return false;
    notifier(kAppendixProgress, 100, this);
    return true;
}

bool UPresetService::ExportAppendix(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::string str_preset = PresetPath();
    const std::vector<std::string> vec_files = GetAppendixFile(str_preset, "");
    if (!CopyAppendix(vec_files, str_preset, str_folder))
        return false;
    notifier(kAppendixProgress, 100, this);
    return true;
}

std::string UPresetService::GetUsingRegionConfigFile()
{
    return Compose(EnvText("REGION_USING_CONFIG_FILE_NAME"), {kRegionConfigName});
}

std::string UPresetService::GetFactoryRegionConfigFile()
{
    const std::string str_def = DefaultScene();
    const std::string str_using = EnvText("REGION_USING_PRESET_NAME");
    if (!IsPlainComponent(str_def) || !IsPlainComponent(str_using))
        return {};
    return Compose(FactoryPath(), {str_def, str_using, kRegionConfigName});
}

std::string UPresetService::GetRegionUsingFile(std::string str_folder, std::string str_region)
{
    const std::string str_scene = GetScene(str_folder);
    const std::string str_using = EnvText("REGION_USING_PRESET_NAME");
    for (const std::string& str_name : {str_scene, str_using, GetTitle(), str_region})
        if (!IsPlainComponent(str_name))
            return {};
    return Compose(FactoryPath(), {str_scene, str_using, GetTitle(), str_region, GetTitle() + GetSuffix()});
}

std::string UPresetService::GetRegionBackupFile(std::string str_region)
{
    if (!IsPlainComponent(str_region) || !IsPlainComponent(GetTitle()))
        return {};
    return Compose(WorkPath(), {str_region, GetTitle() + GetSuffix()});
}

bool UPresetService::InitRegionList()
{
    const std::string str_file = GetUsingRegionConfigFile();
    if (str_file.empty() || !UFsObj().IsFileExist(str_file.c_str()))
        return false;
    UXMLParser parser;
    if (!parser.Parse(str_file.c_str()))
        return true;
    UXmlNode* p_service = ServiceElement(parser.GetDocument(), GetTitle());
    if (p_service == nullptr)
        return true;
    bool b_ok = true;
    ForEachRegion(p_service, [&](UXmlNode* p_region, const std::string& str_name) {
        // A region's name becomes a folder name of its files.
        if (!IsPlainComponent(str_name))
        {
            USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Region name \"%s\" is not a plain name",
                                                            GetTitle().c_str(), str_name.c_str()));
            b_ok = false;
            return;
        }
        m_vecRegionNames.push_back(str_name);
        if (p_region->GetAttribute("current") == "true")
            m_strCurRegion = str_name;
    });
    return b_ok;
}

void UPresetService::UpdateCurrentRegionConfig(std::string str_region)
{
    MarkRegions(GetUsingRegionConfigFile(), GetTitle(),
                [&str_region](const std::string& str_name) { return str_name == str_region; });
}

void UPresetService::ResetRegionConfig()
{
    if (!IsSupportRegionPreset())
        return;
    MarkRegions(GetUsingRegionConfigFile(), GetTitle(), [](const std::string&) { return false; });
}
