#include "UPresetSceneService.h"

#include "UDBSession.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UPathTool.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetConfig.h"
#include "UPresetDataReader.h"
#include "UPresetFileTransferTool.h"
#include "UPresetFrameworkTables.h"
#include "UPresetInterface.h"
#include "UPresetKeyTransferStrategy.h"
#include "UPresetNotifier.h"
#include "UPresetTableInstruct.h"
#include "UQueryExpression.h"
#include "UStringArray.h"

#include <algorithm>

namespace
{
constexpr const char* kTitle = "Config";

// The condition "Name = name", the name quoted by the query builder.
UQueryExpression NameIs(const std::string& str_name)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("Name", str_name));
    return condition;
}

// Every scene row the reader holds, in order.
std::vector<UPresetSceneDef> RowsOf(UPresetDataReader& reader)
{
    std::vector<UPresetSceneDef> vec_rows;
    for (reader.Reset(); reader.HasData(); reader.Next())
        if (auto* p_row = dynamic_cast<UPresetSceneDef*>(*reader))
            vec_rows.push_back(*p_row);
    return vec_rows;
}
} // namespace

UPresetSceneService::UPresetSceneService(UObject* p_parent, int n_id)
    : UPresetService(p_parent, n_id, kTitle, s_nType)
{
    AddTableDef(&g_SceneDefTable);
    AddTableInstruct("SceneDef", PRESET_INSTRUCT_SCENE, "Name");
}

UPresetSceneService::~UPresetSceneService() = default;

bool UPresetSceneService::Initialize()
{
    const bool b_base = UPresetService::Initialize();
    const bool b_scenes = InitSceneDef();
    return b_base && b_scenes;
}

bool UPresetSceneService::InitSceneDef()
{
    m_vecScenes.clear();
    UPresetSceneDef prototype;
    UPresetDataReader reader(&prototype);
    const bool b_read = LoadPresetData(&reader, nullptr);
    m_vecScenes = RowsOf(reader);
    if (m_vecScenes.empty())
        return InitFactorySceneDef();
    return b_read;
}

bool UPresetSceneService::InitFactorySceneDef()
{
    std::string str_default;
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
        p_interface->GetDefaultScene(str_default);
    return AddScene(str_default, s_nType, true);
}

bool UPresetSceneService::AddScene(const std::string& str_name, int n_type, bool b_using)
{
    if (m_pSession == nullptr)
        return false;
    UQueryExpression condition = NameIs(str_name);
    UPresetSceneDef prototype;
    UPresetDataReader reader(&prototype);
    bool b_ok = LoadPresetData(&reader, &condition) && reader.Size() > 0;
    if (!b_ok)
    {
        UPresetSceneDef scene(str_name, n_type, b_using);
        UQueryExpression where = NameIs(str_name);
        b_ok = UpdatePresetData(&scene, &where);
    }
    if (b_ok && std::find(m_vecScenes.begin(), m_vecScenes.end(), str_name) == m_vecScenes.end())
        m_vecScenes.emplace_back(str_name, n_type, b_using);
    return b_ok;
}

bool UPresetSceneService::AddScene(const std::string& str_name, int n_type)
{
    return AddScene(str_name, n_type | s_nSceneTypeBit, false);
}

bool UPresetSceneService::DeleteScene(const std::string& str_name)
{
    if (m_pSession == nullptr)
        return false;
    m_pSession->Finalize();
    UQueryExpression condition = NameIs(str_name);
    const std::string str_sql = std::string("DELETE FROM main.SceneDef WHERE ") + condition.ToString() + ";";
    if (!m_pSession->StartTransaction())
        return false;
    if (!m_pSession->ExecDML(str_sql.c_str()) || !m_pSession->CommitTransaction())
    {
        m_pSession->RollBack();
        return false;
    }
    m_vecScenes.erase(std::remove(m_vecScenes.begin(), m_vecScenes.end(), str_name), m_vecScenes.end());
    return true;
}

bool UPresetSceneService::WriteCurScene(UDBSession* p_session, UPresetSceneDef scene)
{
    if (p_session == nullptr)
        return false;
    UQueryExpression in_use;
    in_use.And(UQueryExpression::EqualExp("Status", static_cast<std::int32_t>(1)));
    UPresetSceneDef prototype;
    UPresetDataReader reader(&prototype);
    // No row in use is no failure: the new scene becomes the one.
    reader.Read(p_session, &in_use);
    std::vector<UPresetSceneDef> vec_using = RowsOf(reader);
    p_session->Finalize();
    if (!p_session->StartTransaction())
        return false;
    bool b_ok = true;
    for (UPresetSceneDef& row : vec_using)
    {
        if (row == scene.GetName())
            continue;
        row.SetUsing(false);
        UQueryExpression where = NameIs(row.GetName());
        b_ok = p_session->Update(&row, &where);
        if (!b_ok)
            break;
    }
    scene.SetUsing(true);
    if (b_ok)
    {
        UQueryExpression where = NameIs(scene.GetName());
        b_ok = p_session->Update(&scene, &where);
    }
    if (b_ok && p_session->CommitTransaction())
        return true;
    p_session->RollBack();
    return false;
}

bool UPresetSceneService::SwitchScene(const std::string& str_name)
{
    UPresetSceneDef scene;
    if (m_pSession == nullptr || !GetSceneDef(str_name, scene))
        return false;
    const bool b_written = WriteCurScene(m_pSession, scene);
    if (!b_written)
        return false;
    return Initialize();
}

std::string UPresetSceneService::GetMainFile(const std::string& str_folder, std::string)
{
    if (str_folder.empty())
        return {};
    std::string str_file = str_folder;
    UPathTool::ComposeDir(str_file, (GetTitle() + GetSuffix()).c_str(), "");
    return str_file;
}

std::vector<std::string> UPresetSceneService::GetAppendixFile(const std::string& str_folder, std::string)
{
    std::vector<std::string> vec_files;
    if (str_folder.empty())
        return vec_files;
    std::string str_dir = str_folder;
    UPathTool::ComposeDir(str_dir, GetTitle().c_str(), "");
    if (!UFsObj().IsDirExist(str_dir.c_str()))
        return vec_files;
    UStringArray list;
    UFileUtil().GetFileList(str_dir.c_str(), list);
    for (int i = 0; i < list.size(); ++i)
        vec_files.emplace_back(list[i]);
    return vec_files;
}

bool UPresetSceneService::ExportWith(const std::string& str_folder, UPresetNotifier& notifier,
                                     UPresetTransferStrategy* p_strategy)
{
    const std::string str_file = GetMainFile(str_folder, "");
    if (str_file.empty())
        return false;
    ReleaseFile(str_file);
    UPresetFileTransferTool(str_file, str_file).DeleteFile();
    {
        UDBSession session(str_file.c_str());
        if (!InitDB(&session))
            return false;
    }
    notifier(20, 100, this);
    if (!TransferTableData(str_file, GetCurrentFile(), p_strategy))
        return false;
    notifier(40, 100, this);
    if (!ExportAppendix(str_folder, notifier))
        return false;
    notifier(20, 100, this);
    return true;
}

bool UPresetSceneService::Export(const std::string& str_folder, UPresetNotifier& notifier)
{
    UPresetAllTransferStrategy strategy;
    return ExportWith(str_folder, notifier, &strategy);
}

bool UPresetSceneService::ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                         const std::vector<UGUID>&)
{
    return UPresetSceneService::Export(str_folder, notifier);
}

bool UPresetSceneService::ExportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                                      const std::vector<int>&)
{
    return UPresetSceneService::Export(str_folder, notifier);
}

bool UPresetSceneService::ExportScene(const std::string& str_folder, UPresetNotifier& notifier,
                                      const std::vector<std::string>& vec_scenes)
{
    UPresetSceneTransferStrategy strategy(vec_scenes);
    return ExportWith(str_folder, notifier, &strategy);
}

bool UPresetSceneService::Import(const std::string& str_folder, UPresetNotifier& notifier)
{
    return UPresetService::Import(str_folder, notifier);
}

bool UPresetSceneService::ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                         const std::vector<UGUID>& vec_exam_modes)
{
    return UPresetService::ImportExamMode(str_folder, notifier, vec_exam_modes);
}

bool UPresetSceneService::ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                                      const std::vector<int>& vec_probes)
{
    return UPresetService::ImportProbe(str_folder, notifier, vec_probes);
}

bool UPresetSceneService::ImportScene(const std::string& str_folder, UPresetNotifier& notifier,
                                      const std::vector<std::string>& vec_scenes)
{
    const std::string str_file = GetMainFile(str_folder, "");
    if (str_file.empty())
        return false;
    {
        UDBSession session(str_file.c_str());
        if (!InitDB(&session))
            return false;
    }
    notifier(20, 100, this);
    UPresetSceneTransferStrategy strategy(vec_scenes);
    if (!TransferTableData(GetCurrentFile(), str_file, &strategy))
        return false;
    notifier(40, 100, this);
    if (!ImportAppendix(str_folder, notifier) || !NotifyPresetDataChanged())
        return false;
    notifier(20, 100, this);
    return true;
}

bool UPresetSceneService::GetCurScene(UPresetSceneDef& scene)
{
    for (auto it = m_vecScenes.rbegin(); it != m_vecScenes.rend(); ++it)
    {
        if (it->IsUsing())
        {
            scene = *it;
            return true;
        }
    }
    return false;
}

bool UPresetSceneService::GetCurScene(std::string& str_name)
{
    UPresetSceneDef scene;
    if (!GetCurScene(scene))
        return false;
    str_name = scene.GetName();
    return true;
}

bool UPresetSceneService::GetSceneDef(std::vector<std::string>& vec_names)
{
    vec_names.clear();
    for (const UPresetSceneDef& scene : m_vecScenes)
        vec_names.push_back(scene.GetName());
    return !vec_names.empty();
}

bool UPresetSceneService::GetSceneDef(std::vector<UPresetSceneDef>& vec_scenes)
{
    vec_scenes = m_vecScenes;
    return !vec_scenes.empty();
}

bool UPresetSceneService::GetSceneDef(const std::string& str_name, UPresetSceneDef& scene)
{
    auto it = std::find(m_vecScenes.begin(), m_vecScenes.end(), str_name);
    if (it == m_vecScenes.end())
        return false;
    scene = *it;
    return true;
}
