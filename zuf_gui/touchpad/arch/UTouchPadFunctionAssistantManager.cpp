/*
 * Keeps two separate maps, each from scene to function name to description, and serves both
 * through the same four helpers, which take the map as an argument. The current scene selects the
 * inner map, so it must be set before descriptions are added. With an empty scene name nothing is
 * stored and each lookup gives the "no function" description.
 */
#include "UTouchPadFunctionAssistantManager.h"

#include "UStrLogItem.h"
#include "USysLog.h"

namespace
{
constexpr int kNoFunction = -10;
} // namespace

UTouchPadFunctionAssistantManager* UTouchPadFunctionAssistantManager::Instance()
{
    static UTouchPadFunctionAssistantManager instance;
    return &instance;
}

// The contents are replaced and the object stays, so pointers from Instance remain valid.
void UTouchPadFunctionAssistantManager::ResetForTesting()
{
    *Instance() = UTouchPadFunctionAssistantManager();
}

void UTouchPadFunctionAssistantManager::Add(SceneMap& scenes, const UFuncDesc& desc) const
{
    if (desc.m_strFuncName.empty() || m_CurrentScene.empty())
        return;
    // The indexing creates the scene on first use, which is why empty names are turned away before
    // it. If a name is held with id 5, adding it with id 7 logs an error and keeps 5; adding it
    // with id 5 again does nothing.
    std::map<std::string, UFuncDesc>& descs = scenes[m_CurrentScene];
    const auto it = descs.find(desc.m_strFuncName);
    if (it == descs.end())
    {
        descs.emplace(desc.m_strFuncName, desc);
        return;
    }
    if (it->second.m_nId != desc.m_nId)
        USysLog::Instance()->Error("zuvavir.zuf.gui", UStrLogItem("Exist FuncId: %d  FuncName: %s", desc.m_nId,
                                                                  desc.m_strFuncName.c_str()));
}

// Uses find and not indexing, so a lookup creates no empty scene. The copy returned stays usable
// after the scene is cleared.
UFuncDesc UTouchPadFunctionAssistantManager::Get(const SceneMap& scenes, const std::string& name) const
{
    const auto scene = scenes.find(m_CurrentScene);
    if (scene != scenes.end())
    {
        const auto it = scene->second.find(name);
        if (it != scene->second.end())
            return it->second;
    }
    return UFuncDesc(kNoFunction, std::string(), nullptr);
}

// Only the stored entry goes; m_CurrentScene keeps its name, and the next Add makes the scene
// again.
void UTouchPadFunctionAssistantManager::Clear(SceneMap& scenes) const
{
    scenes.erase(m_CurrentScene);
}

// An unknown scene or name is ignored, and a scene whose last description goes stays in the map,
// empty.
void UTouchPadFunctionAssistantManager::Remove(SceneMap& scenes, const std::string& name) const
{
    const auto scene = scenes.find(m_CurrentScene);
    if (scene != scenes.end())
        scene->second.erase(name);
}

void UTouchPadFunctionAssistantManager::AddFunctionDesc(const UFuncDesc& desc)
{
    Add(m_FunctionDescs, desc);
}

UFuncDesc UTouchPadFunctionAssistantManager::GetFunctionDesc(std::string name)
{
    return Get(m_FunctionDescs, name);
}

void UTouchPadFunctionAssistantManager::ClearAllFunctionDesc()
{
    Clear(m_FunctionDescs);
}

void UTouchPadFunctionAssistantManager::RemoveFunctionDesc(std::string name)
{
    Remove(m_FunctionDescs, name);
}

void UTouchPadFunctionAssistantManager::AddPossibleFunctionDesc(const UFuncDesc& desc)
{
    Add(m_PossibleFunctionDescs, desc);
}

UFuncDesc UTouchPadFunctionAssistantManager::GetPossibleFunctionDesc(std::string name)
{
    return Get(m_PossibleFunctionDescs, name);
}

void UTouchPadFunctionAssistantManager::ClearAllPossibleFunctionDesc()
{
    Clear(m_PossibleFunctionDescs);
}

void UTouchPadFunctionAssistantManager::RemovePossibleFunctionDesc(std::string name)
{
    Remove(m_PossibleFunctionDescs, name);
}
