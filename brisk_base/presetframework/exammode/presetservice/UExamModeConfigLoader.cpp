/*
 * Loads the shipped exam-mode configuration into the caller's vectors. Files named by the host go
 * through LoadFile, which asks the host for a path and parses it; update lists go through
 * LoadUpdates with the path that GetUpdateFile composes. Probes and the standard probe map come
 * straight from the host and the configuration interface. A missing host, path or interface gives
 * false.
 */
#include "UExamModeConfigLoader.h"

#include "UAppFieldDef.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UExamModePersist.h"
#include "UExamModeXMLParser.h"
#include "UImageParameterPersist.h"
#include "UPathTool.h"
#include "UPresetConfig.h"
#include "UPresetInterface.h"
#include "UProbeDef.h"
#include "UString.h"

namespace
{
UPresetInterface* HostInterface()
{
    return UPresetConfig::Instance()->GetInterface();
}

// Parses the host's file of one kind with the parser's form for its items.
template <typename Item>
bool LoadFile(void (UPresetInterface::*p_get_file)(std::string&), int& n_version, std::vector<Item>& vec_items)
{
    // The item type of vec_items selects the parser's overload, and p_get_file selects the host's
    // getter, so one body serves the three kinds of file.
    UExamModeXMLParser parser;
    std::string str_path;
    if (UPresetInterface* p_host = HostInterface())
        (p_host->*p_get_file)(str_path);
    // Reached with an empty path both when there is no host and when the host names no file.
    if (str_path.empty())
    {
        parser.SetErrorCode(EXAM_MODE_PARSE_NO_FILE);
        return false;
    }
    return parser.Parse(str_path.c_str(), n_version, vec_items);
}

template <typename Id>
bool LoadUpdates(const std::string& str_path, int n_version, std::vector<Id>& vec_added, std::vector<Id>& vec_removed)
{
    UExamModeXMLParser parser;
    if (str_path.empty())
    {
        parser.SetErrorCode(EXAM_MODE_PARSE_NO_FILE);
        return false;
    }
    // Id is int for probes and UGUID for exam modes; the vector types select the matching Parse
    // overload.
    return parser.Parse(str_path.c_str(), n_version, vec_added, vec_removed);
}
}  // namespace

bool UExamModeConfigLoader::LoadAppFields(int& n_version, std::vector<UAppFieldDef>& vec_fields)
{
    return LoadFile(&UPresetInterface::GetAppFieldFile, n_version, vec_fields);
}

bool UExamModeConfigLoader::LoadStandardExamModes(int& n_version, std::vector<UExamModePersist>& vec_modes)
{
    return LoadFile(&UPresetInterface::GetStandardExamModeFile, n_version, vec_modes);
}

bool UExamModeConfigLoader::LoadImageParameters(int& n_version, std::vector<UImageParameterPersist>& vec_ips)
{
    return LoadFile(&UPresetInterface::GetImageParameterFile, n_version, vec_ips);
}

bool UExamModeConfigLoader::LoadProbes(std::vector<UProbeDef>& vec_probes)
{
    UPresetInterface* p_host = HostInterface();
    return p_host != nullptr && p_host->LoadProbes(vec_probes);
}

bool UExamModeConfigLoader::LoadStandardProbeMap(int /*n_unused*/, std::vector<UExamMode2Probe>& vec_links)
{
    UExamModeConfigInterface* p_config = UExamModeConfigMng::GetInstance()->GetInterface();
    // The missing interface is reported, and the null test in the return still yields false
    // instead of a call through null.
    ZUF_ASSERT_MSG(p_config != nullptr, "the release matrix has installed no configuration interface");
    return p_config != nullptr && p_config->GetAllProbeMapExamMode(vec_links);
}

bool UExamModeConfigLoader::LoadVersion(int n_version, std::vector<int>& vec_added, std::vector<int>& vec_removed)
{
    return LoadUpdates(GetUpdateFile(), n_version, vec_added, vec_removed);
}

bool UExamModeConfigLoader::LoadVersion(int n_version, std::vector<UGUID>& vec_added, std::vector<UGUID>& vec_removed)
{
    return LoadUpdates(GetUpdateFile(), n_version, vec_added, vec_removed);
}

std::string UExamModeConfigLoader::GetUpdateFile()
{
    const char* sz_location = UEnvironmentConfig::GetInstance()->GetLocation("ExamModeUpdateFile", true);
    UPresetInterface* p_host = HostInterface();
    // The empty string makes LoadUpdates return false without parsing.
    if (sz_location == nullptr || p_host == nullptr)
        return std::string();
    // Composed in strings of their own size, so no part of a long path is
    // cut off.
    UString str_dir, str_file;
    // The configured path is split so that the host's folder name can go between directory and
    // file; with an empty folder name the result is directory plus file again.
    UPathTool::GetDirFromPath(UString(sz_location), str_dir);
    UPathTool::GetFileFromPath(UString(sz_location), str_file);
    std::string str_folder;
    p_host->GetUpdatePath(str_folder);
    std::string str_path = str_dir.CStr();
    // One element at a time: the composer stops at the first empty one.
    for (const char* sz_element : {str_folder.c_str(), str_file.CStr()})
        if (sz_element != nullptr && *sz_element != '\0')
            UPathTool::ComposeDir(str_path, sz_element, "");
    return str_path;
}
