#pragma once

#include "UPresetSceneDef.h"
#include "UPresetService.h"

#include <string>
#include <vector>

// The service that records which scenes exist and which one is in use, in
// the SceneDef table of its own database "Config". It is itself not kept
// per scene: its database lies directly in a preset folder.
class BRISK_BASE_EXPORT UPresetSceneService : public UPresetService
{
public:
    static constexpr int s_nObjectId = 1858;
    static constexpr int s_nType = 4096;

    UPresetSceneService(UObject* p_parent, int n_id);
    ~UPresetSceneService() override;

    bool Initialize() override;
    // Reads the scene list from the table; an empty table gets the default
    // scene, in use.
    bool InitSceneDef();
    bool InitFactorySceneDef();

    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<int>& vec_probes) override;
    bool ImportScene(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<std::string>& vec_scenes) override;
    // Every export writes the whole scene database.
    bool Export(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ExportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<int>& vec_probes) override;
    bool ExportScene(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<std::string>& vec_scenes) override;
    // A user's scene: the type gets 0x100, not in use.
    bool AddScene(const std::string& str_name, int n_type) override;
    bool DeleteScene(const std::string& str_name) override;
    bool SwitchScene(const std::string& str_name) override;
    // The scene database in the folder, whatever the scene.
    std::string GetMainFile(const std::string& str_folder, std::string str_scene) override;
    std::vector<std::string> GetAppendixFile(const std::string& str_folder, std::string str_scene) override;

    // The scene in use (the last in list order when several are); false
    // when none is, and the text is then left as it was.
    bool GetCurScene(UPresetSceneDef& scene);
    bool GetCurScene(std::string& str_name);
    bool GetSceneDef(std::vector<std::string>& vec_names);
    bool GetSceneDef(std::vector<UPresetSceneDef>& vec_scenes);
    bool GetSceneDef(const std::string& str_name, UPresetSceneDef& scene);

    // Makes the scene the only one in use in the SceneDef table of the
    // session, in one transaction; false (rolled back) on any failure.
    static bool WriteCurScene(UDBSession* p_session, UPresetSceneDef scene);

protected:
    bool AddScene(const std::string& str_name, int n_type, bool b_using);

private:
    // Export of the whole database, or of the rows of the listed scenes.
    bool ExportWith(const std::string& str_folder, UPresetNotifier& notifier, UPresetTransferStrategy* p_strategy);

    std::vector<UPresetSceneDef> m_vecScenes;
};
