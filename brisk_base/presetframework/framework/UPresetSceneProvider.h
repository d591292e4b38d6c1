#pragma once

#include "BriskBaseExport.h"
#include "UPresetSceneDef.h"

#include <string>
#include <vector>

class UDBSession;
class UPresetSceneService;

// Reads the scenes either from the live scene service (asked for through the
// preset service manager) or, in file mode, from a scene database of its own
// session, such as the one inside an exported preset folder.
class BRISK_BASE_EXPORT UPresetSceneProvider
{
public:
    // Live mode: the registered scene service; without one every query
    // answers false.
    UPresetSceneProvider();
    // File mode: the scene database at the path, or the one inside the
    // exported folder the path names.
    UPresetSceneProvider(const std::string& str_path, bool b_db_file);
    ~UPresetSceneProvider();

    UPresetSceneProvider(const UPresetSceneProvider&) = delete;
    UPresetSceneProvider& operator=(const UPresetSceneProvider&) = delete;

    // Opens the file and reads its scenes; false for an empty path, without
    // a scene service, or for a file without a SceneDef table.
    bool Load(const std::string& str_db_file);

    bool GetCurScene(std::string& str_name);
    bool GetCurScene(UPresetSceneDef& scene);
    bool GetSceneDef(std::vector<std::string>& vec_names);
    bool GetSceneDef(std::vector<UPresetSceneDef>& vec_scenes);
    bool GetSceneDef(const std::string& str_name, UPresetSceneDef& scene);
    // Makes the scene the one in use (through the service in live mode).
    bool SetCurScene(const std::string& str_name);

private:
    static UPresetSceneService* AskService();
    void LoadScene();

    UPresetSceneService* m_pService = nullptr; // not owned
    UDBSession* m_pSession = nullptr;          // owned
    std::vector<UPresetSceneDef> m_vecScenes;
    std::vector<std::string> m_vecNames;
    UPresetSceneDef m_CurScene;
};
