#pragma once

#include "UPresetServiceBase.h"

#include <string>
#include <vector>

class UExamModeService;
class UPresetSceneService;
class UPresetService;

// The registry of a program's preset services and the one object (id 1857)
// the rest of the system sends preset messages to. It creates the scene
// and exam-mode services, takes the host's services from the configured
// factory, starts them in list order and fans every cross-service operation
// out over its list, stopping at the first failure.
class BRISK_BASE_EXPORT UPresetServiceManager : public UPresetServiceBase
{
public:
    static constexpr int s_nObjectId = 1857;
    static constexpr const char* s_szModuleErrorSuffix = "_(Preset Module Error)";

    UPresetServiceManager(UObject* p_parent, int n_id);
    ~UPresetServiceManager() override;
    UPresetServiceManager(const UPresetServiceManager&) = delete;
    UPresetServiceManager& operator=(const UPresetServiceManager&) = delete;

    bool Initialize() override;
    bool InitializeService();
    bool InitVersion();
    bool ResetService();
    int GetPrePresetVersion();

    // Appends in order; a null entry is ignored and a service whose id is
    // listed already is reported and deleted.
    void AddService(UPresetService* p_service);
    void AddService(std::vector<UPresetService*>& vec_services);
    UPresetService* GetService(int n_id) const;
    UPresetService* GetService(const std::string& str_title) const;
    const std::vector<UPresetService*>& GetServices() const { return m_vecServices; }

    bool LoadFactory(UPresetNotifier& notifier) override;
    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<int>& vec_probes) override;
    bool ImportIP(const std::string& str_folder, UPresetNotifier& notifier,
                  const std::vector<UPresetIPTransferStruct>& vec_ips) override;
    bool ImportScene(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<std::string>& vec_scenes) override;
    bool Export(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ExportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<int>& vec_probes) override;
    bool ExportScene(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<std::string>& vec_scenes) override;
    bool DeleteExamMode(const std::vector<UGUID>& vec_exam_modes) override;
    bool DeleteIP(const std::vector<UPresetIPTransferStruct>& vec_ips) override;
    bool DeleteProbe(const std::vector<int>& vec_probes) override;
    bool CopyExamMode(const UGUID& from, const UGUID& to) override;
    bool CopyIP(UPresetIPTransferStruct& ip) override;
    bool CopyProbe(int n_from, int n_to) override;
    // Refused when the scene exists already; a failed add takes back only
    // what this add created.
    bool AddScene(const std::string& str_name, int n_type) override;
    bool AddScene(const std::string& str_name, int n_type, const std::vector<int>& vec_excluded);
    // Refused unless the name is one plain component that is neither the
    // default nor the current scene.
    bool DeleteScene(const std::string& str_name) override;
    // A failed switch deletes nothing; the host decides what follows.
    bool SwitchScene(const std::string& str_name) override;
    bool UpdatePresetData(UPresetDataSaver*) override { return false; }
    bool LoadPresetData(UPresetDataReader*, UQueryExpression*) override { return false; }
    unsigned GetServiceSize() override;

    // Forms for derived managers: the excluded services are skipped.
    bool Import(const std::string& str_folder, UPresetNotifier& notifier, const std::vector<int>& vec_excluded);
    bool LoadFactory(const std::vector<int>& vec_excluded, UPresetNotifier& notifier);
    // Pairwise copies; lists of different lengths copy nothing.
    bool CopyExamMode(const std::vector<UGUID>& vec_from, const std::vector<UGUID>& vec_to);
    bool CopyIP(std::vector<UPresetIPTransferStruct>& vec_ips);
    // Back to the default scene, then every other scene deleted.
    bool ClearScene();

    bool GetScene(const std::string& str_name, std::vector<UPresetService*>& vec_out) const;
    bool GetScene(int n_mask, std::vector<UPresetService*>& vec_out) const;

    const std::string& GetFailedModule() const { return m_strFailedModule; }

protected:
    // Answers 23304 and 23306 itself, every other id through the map.
    void HandleSyncMessage(UMessage* p_msg) override;

    bool OnAddScene(UPresetMsg* p_msg);
    bool OnDeleteScene(UPresetMsg* p_msg);
    bool OnSwitchScene(UPresetMsg* p_msg);
    bool OnQueryScene(UPresetMsg* p_msg);
    bool OnGetService(UPresetMsg* p_msg);
    bool OnDeleteProbe(UPresetMsg* p_msg);
    bool OnDeleteExamMode(UPresetMsg* p_msg);
    bool OnDeleteIP(UPresetMsg* p_msg);
    bool OnCopyExamMode(UPresetMsg* p_msg);
    bool OnCopyProbe(UPresetMsg* p_msg);
    bool OnResetRegionConfig(UPresetMsg* p_msg);
    bool ClearRegionInfo(UPresetMsg* p_msg);

private:
    // Adds the scene on the listed services not excluded; on failure the
    // services that added it delete it again.
    bool AddSceneTo(const std::string& str_name, int n_type, const std::vector<int>& vec_excluded);
    bool SceneExists(const std::string& str_name);

    UPresetSceneService* m_pSceneService = nullptr;
    UExamModeService* m_pExamModeService = nullptr;
    std::vector<UPresetService*> m_vecServices;
    bool m_bInitializing = false;
    std::string m_strFailedModule;
    // The answer of 23306, composed afresh from the failed module each time.
    std::string m_strFailedModuleText;
};
