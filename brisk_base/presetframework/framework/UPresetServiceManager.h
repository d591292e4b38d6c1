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

    // Whether this is the first start after a restored package: the marker
    // folder named by the location key RECOVER_PACKAGE_FLAG_FILE is removed
    // by the start that finds it.
    bool IsFirstRunAfterRecover();

    // One service and the services it leans on, into or out of a folder;
    // false when no listed service has the id.
    bool ExportModule(int n_id, const std::string& str_folder, UPresetNotifier& notifier);
    bool ImportModule(int n_id, const std::string& str_folder, UPresetNotifier& notifier);
    bool ExportRegion(int n_id, std::vector<std::string> vec_regions, const std::string& str_folder,
                      UPresetNotifier& notifier);
    // True when no listed service has the id.
    bool ImportRegion(int n_id, std::vector<std::string> vec_regions, const std::string& str_folder,
                      UPresetNotifier& notifier);
    bool LoadFactory(int n_id, UPresetNotifier& notifier);

    // Creates the exam mode or image parameter in the exam-mode service and
    // copies it into every other service; when one fails, what was created
    // is deleted again.
    bool NewExamMode(const std::string& str_name, const UGUID& source, int n_probe, UGUID& new_exam_mode,
                     UPresetNotifier& notifier);
    bool NewIP(const std::string& str_caption, int n_probe, std::string& str_new_id, UGUID exam_mode,
               UPresetNotifier& notifier);

    // Factory entries added and removed since the stored presets were
    // written: the added ones are imported from the factory folder, then the
    // removed ones deleted. Empty lists succeed without any call.
    bool IncImportFactory(const std::vector<int>& vec_added, const std::vector<int>& vec_removed,
                          UPresetNotifier& notifier);
    bool IncImportFactory(const std::vector<UPresetIPTransferStruct>& vec_added,
                          const std::vector<UPresetIPTransferStruct>& vec_removed, UPresetNotifier& notifier);
    bool IncImportFactory(const std::vector<UGUID>& vec_added, const std::vector<UGUID>& vec_removed,
                          UPresetNotifier& notifier);
    // Asks the host for the module's increments but imports nothing and
    // answers false: what a module should import is not settled.
    bool IncImportFactory(int n_module, UPresetNotifier& notifier);
    // The recovery upgrade: exam modes, probes and image parameters the
    // host reports as changed, in that order.
    bool IncUpgrade(UPresetNotifier& notifier);
    // Merges missing factory rows by key fields into every service with
    // key-list tables; stops at the first failure.
    bool IncUpGradeByFiledsKey();

    // The entries of the list that the local presets do not hold, in the
    // list's order, duplicates kept.
    std::vector<UGUID> GetIncExamMode(std::vector<UGUID> vec_exam_modes);
    std::vector<int> GetIncProbe(std::vector<int> vec_probes);
    std::vector<std::string> GetIncScene(std::vector<std::string> vec_scenes);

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

    // Package handlers: each works in the host's working folder.
    bool OnExportAll(UPresetMsg* p_msg);
    bool OnImportAll(UPresetMsg* p_msg);
    bool OnExportModule(UPresetMsg* p_msg);
    bool OnImportModule(UPresetMsg* p_msg);
    bool OnExportRegion(UPresetMsg* p_msg);
    bool OnImportRegion(UPresetMsg* p_msg);
    bool OnExportExamMode(UPresetMsg* p_msg);
    bool OnExportProbe(UPresetMsg* p_msg);
    bool OnExportScene(UPresetMsg* p_msg);
    bool OnImportExamMode(UPresetMsg* p_msg);
    bool OnImportProbe(UPresetMsg* p_msg);
    bool OnImportScene(UPresetMsg* p_msg);
    bool OnLoadFactory(UPresetMsg* p_msg);
    bool OnNewExamMode(UPresetMsg* p_msg);
    bool OnNewIP(UPresetMsg* p_msg);

private:
    // Adds the scene on the listed services not excluded; on failure the
    // services that added it delete it again.
    bool AddSceneTo(const std::string& str_name, int n_type, const std::vector<int>& vec_excluded);
    bool SceneExists(const std::string& str_name);
    void RegisterPackageHandlers();
    // The module count of one service's package: 3 with its exam modes.
    unsigned ModuleCount(UPresetService* p_service) const;

    UPresetSceneService* m_pSceneService = nullptr;
    UExamModeService* m_pExamModeService = nullptr;
    std::vector<UPresetService*> m_vecServices;
    bool m_bInitializing = false;
    std::string m_strFailedModule;
    // The answer of 23306, composed afresh from the failed module each time.
    std::string m_strFailedModuleText;
};
