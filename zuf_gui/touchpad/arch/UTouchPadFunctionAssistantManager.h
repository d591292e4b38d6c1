#pragma once

#include "UFuncDesc.h"
#include "ZufGuiExport.h"

#include <map>
#include <string>

// The function descriptions of each scene by function title: layouts save
// touch-panel buttons by a title, because function ids differ between
// scenes (the measurement package, an exam application, the touch-panel
// pages). The application that owns a scene registers its descriptions and
// sets the current scene; buttons built from layouts look their title up.
// A second, independent family holds the descriptions a scene may offer
// ("possible" ones). Every operation works on the current scene.
//
// One per process, made on first use (safely from any thread) and kept to
// the end of the process; used by the main task after that.
class ZUF_GUI_EXPORT UTouchPadFunctionAssistantManager
{
public:
    static UTouchPadFunctionAssistantManager* Instance();
    // For test programs: no scene and no descriptions, as in a new process.
    static void ResetForTesting();

    UTouchPadFunctionAssistantManager(const UTouchPadFunctionAssistantManager& other) = default;
    UTouchPadFunctionAssistantManager& operator=(const UTouchPadFunctionAssistantManager& other) = default;
    ~UTouchPadFunctionAssistantManager() = default;

    void SetCurrentScene(std::string scene) { m_CurrentScene = std::move(scene); }
    const std::string& GetCurrentScene() const { return m_CurrentScene; }

    // Stored under its function name in the current scene (made by the first
    // one). Nothing without a name or a scene; a name already there keeps
    // its description, and another id for it is logged.
    void AddFunctionDesc(const UFuncDesc& desc);
    // A copy of the current scene's description of the name; else id -10,
    // no name, no formatter.
    UFuncDesc GetFunctionDesc(std::string name);
    // The current scene and its descriptions go.
    void ClearAllFunctionDesc();

    void AddPossibleFunctionDesc(const UFuncDesc& desc);
    UFuncDesc GetPossibleFunctionDesc(std::string name);
    void ClearAllPossibleFunctionDesc();

private:
    using SceneMap = std::map<std::string, std::map<std::string, UFuncDesc>>;

    UTouchPadFunctionAssistantManager() = default;

    void RemoveFunctionDesc(std::string name);
    void RemovePossibleFunctionDesc(std::string name);

    void Add(SceneMap& scenes, const UFuncDesc& desc) const;
    UFuncDesc Get(const SceneMap& scenes, const std::string& name) const;
    void Clear(SceneMap& scenes) const;
    void Remove(SceneMap& scenes, const std::string& name) const;

    SceneMap m_FunctionDescs;
    SceneMap m_PossibleFunctionDescs;
    std::string m_CurrentScene;
};
