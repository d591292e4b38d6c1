#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <string>
#include <vector>

class UPresetNotifier;
class UPresetService;

// The entry point of the preset pages of a user interface: every preset
// operation is one synchronous message to the preset service manager, and
// its outcome becomes what the user sees (the caller's notifier completed
// on success, a translated warning or message box on failure). Imports
// that changed presets ask the preset application object to power off.
// The provider holds nothing; make one where it is needed.
class BRISK_BASE_EXPORT UPresetProvider
{
public:
    // Sent to the preset application object after an import or factory
    // load changed presets.
    static constexpr int s_nPowerOffMsg = 1776;

    // Imports; each answers false at once for an empty path. ImportAll runs
    // with the system values' transfer mode set to n_mode and puts the
    // previous mode back afterwards.
    bool ImportAll(const std::string& str_path, const std::vector<int>& vec_excluded, int n_mode,
                   UPresetNotifier& notifier);
    bool ImportModule(int n_service_id, const std::string& str_path, UPresetNotifier& notifier);
    // These three power off only when entries were imported.
    bool ImportExamMode(const std::string& str_path, UPresetNotifier& notifier);
    bool ImportProbe(const std::string& str_path, UPresetNotifier& notifier);
    bool ImportScene(const std::string& str_path, UPresetNotifier& notifier);
    bool ImportRegion(int n_service_id, std::vector<std::string> vec_regions, const std::string& str_path,
                      UPresetNotifier& notifier);

    // Exports; each answers false at once for an empty path.
    bool ExportAll(const std::string& str_path, UPresetNotifier& notifier);
    bool ExportModule(int n_service_id, const std::string& str_path, UPresetNotifier& notifier);
    bool ExportExamMode(const std::vector<UGUID>& vec_exam_modes, const std::string& str_path,
                        UPresetNotifier& notifier);
    bool ExportProbe(const std::vector<int>& vec_probes, const std::string& str_path, UPresetNotifier& notifier);
    bool ExportScene(const std::vector<std::string>& vec_scenes, const std::string& str_path,
                     UPresetNotifier& notifier);
    bool ExporRegion(int n_service_id, std::vector<std::string> vec_regions, const std::string& str_path,
                     UPresetNotifier& notifier);

    // Every service back to the factory presets but those titled "Dicom"
    // and "Quellix".
    bool LoadFactory(UPresetNotifier& notifier);
    // One service, or all (the manager's id) but the excluded; b_all_items
    // takes every system value along, not only those of the transfer mode.
    bool LoadFactory(int n_service_id, const std::vector<int>& vec_excluded, int* p_law_type, bool b_all_items,
                     UPresetNotifier& notifier);
    bool SetLawType(int n_law_type, UPresetNotifier& notifier);
    // Packs every file of the source folder into a factory package for the
    // law type; false without packing for a negative law type or an empty
    // text, and (reported by the configuration) without a packer.
    bool MakeFactory(int n_law_type, const std::string& str_source, const std::string& str_package,
                     UPresetNotifier& notifier);

    // Scenes, compared with the host's current scene exactly. DeleteScene
    // asks the user first.
    bool AddScene(const std::string& str_name, int n_type, const std::vector<int>& vec_excluded);
    bool DeleteScene(const std::string& str_name);
    bool SwitchScene(const std::string& str_name);
    // The services holding the named scene, or whose type shares a bit
    // with the mask; the list is left alone when the query fails.
    bool QueryScene(const std::string& str_name, std::vector<UPresetService*>& vec_services);
    bool QueryScene(int n_mask, std::vector<UPresetService*>& vec_services);

    // The title of a service (empty when none has the id), the id of a
    // title (0 when none), and the service itself (reported and null when
    // none has the id).
    std::string GetService(int n_id);
    int GetService(const std::string& str_title);
    UPresetService* GetPresetServiceById(int n_id);

    // The questions the manager asks when a package holds entries that
    // exist already: true overwrites them too, false adds only new ones.
    static bool ImportExamModeOverwrite(void* p_unused);
    static bool ImportProbeOverwrite(void* p_unused);
    static bool ImportSceneOverwrite(void* p_unused);

protected:
    void SetPowerOff();
};
