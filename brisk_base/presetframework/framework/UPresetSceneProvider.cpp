#include "UPresetSceneProvider.h"

#include "UDBSession.h"
#include "UException.h"
#include "UObject.h"
#include "UPresetDataReader.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetSceneService.h"

#include <algorithm>

UPresetSceneService* UPresetSceneProvider::AskService()
{
    UPresetGetServiceMsg msg;
    msg.m_nServiceId = UPresetSceneService::s_nObjectId;
    UObject sender;
    sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, PRESET_MSG_GET_SERVICE, 0, reinterpret_cast<long long>(&msg));
    return dynamic_cast<UPresetSceneService*>(msg.m_pService);
}

UPresetSceneProvider::UPresetSceneProvider() : m_pService(AskService())
{
    ZUF_ASSERT(m_pService != nullptr);
}

UPresetSceneProvider::UPresetSceneProvider(const std::string& str_path, bool b_db_file)
{
    std::string str_file = str_path;
    if (!b_db_file)
    {
        if (UPresetSceneService* p_service = AskService())
            str_file = p_service->GetMainFile(str_path, "");
    }
    Load(str_file);
}

UPresetSceneProvider::~UPresetSceneProvider()
{
    m_pService = nullptr;
    delete m_pSession;
}

bool UPresetSceneProvider::Load(const std::string& str_db_file)
{
    if (str_db_file.empty())
        return false;
    UPresetSceneService* p_service = AskService();
    delete m_pSession;
    m_pSession = new UDBSession(str_db_file.c_str());
    if (p_service == nullptr || !p_service->InitDB(m_pSession) || !m_pSession->IsTableExists("SceneDef", "main"))
        return false;
    LoadScene();
    return true;
}

void UPresetSceneProvider::LoadScene()
{
    m_vecScenes.clear();
    m_vecNames.clear();
    if (m_pSession == nullptr)
        return;
    UPresetSceneDef prototype;
    UPresetDataReader reader(&prototype);
    reader.Read(m_pSession, nullptr);
    for (; reader.HasData(); reader.Next())
    {
        auto* p_row = dynamic_cast<UPresetSceneDef*>(*reader);
        if (p_row == nullptr)
            continue;
        m_vecScenes.push_back(*p_row);
        m_vecNames.push_back(p_row->GetName());
        if (p_row->IsUsing())
            m_CurScene = *p_row;
    }
    m_pSession->Finalize();
}

bool UPresetSceneProvider::GetCurScene(std::string& str_name)
{
    if (m_pService != nullptr)
        return m_pService->GetCurScene(str_name);
    str_name = m_CurScene.GetName();
    return m_pSession != nullptr && !str_name.empty();
}

bool UPresetSceneProvider::GetCurScene(UPresetSceneDef& scene)
{
    if (m_pService != nullptr)
        return m_pService->GetCurScene(scene);
    scene = m_CurScene;
    return m_pSession != nullptr && !m_CurScene.GetName().empty();
}

bool UPresetSceneProvider::GetSceneDef(std::vector<std::string>& vec_names)
{
    if (m_pService != nullptr)
        return m_pService->GetSceneDef(vec_names);
    vec_names = m_vecNames;
    return m_pSession != nullptr && !vec_names.empty();
}

bool UPresetSceneProvider::GetSceneDef(std::vector<UPresetSceneDef>& vec_scenes)
{
    if (m_pService != nullptr)
        return m_pService->GetSceneDef(vec_scenes);
    vec_scenes = m_vecScenes;
    return m_pSession != nullptr && !vec_scenes.empty();
}

bool UPresetSceneProvider::GetSceneDef(const std::string& str_name, UPresetSceneDef& scene)
{
    if (m_pService != nullptr)
        return m_pService->GetSceneDef(str_name, scene);
    auto it = std::find(m_vecScenes.begin(), m_vecScenes.end(), str_name);
    if (m_pSession == nullptr || it == m_vecScenes.end())
        return false;
    scene = *it;
    return true;
}

bool UPresetSceneProvider::SetCurScene(const std::string& str_name)
{
    if (m_pService != nullptr)
        return m_pService->SwitchScene(str_name);
    UPresetSceneDef scene;
    if (m_pSession == nullptr || !GetSceneDef(str_name, scene))
        return false;
    return UPresetSceneService::WriteCurScene(m_pSession, scene);
}
