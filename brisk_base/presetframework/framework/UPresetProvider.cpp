#include "UPresetProvider.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UObject.h"
#include "UPresetAppBase.h"
#include "UPresetConfig.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetInterface.h"
#include "UPresetManagerMsgs.h"
#include "UPresetPacker.h"
#include "UPresetSceneProvider.h"
#include "USelectionPromptManager.h"
#include "USystemDBService.h"
#include "USystemPresetProvider.h"

#include <cstdint>
#include <optional>

namespace
{
constexpr const char* kImportFailed = "Import failed!";
constexpr const char* kExportFailed = "Export failed!";

std::string Tr(const char* sz_text)
{
    return NLSTranslate(const_cast<char*>(sz_text));
}

long long Send(int n_msg, UPresetMsg* p_record)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, n_msg, 0,
                                  static_cast<long long>(reinterpret_cast<std::intptr_t>(p_record)));
}

// The manager's text on the module that failed last; empty when it has none.
std::string FailedModuleText()
{
    UObject sender(nullptr, 0);
    const long long n_answer = sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, PRESET_MSG_FAILED_MODULE, 0, 0);
    if (n_answer == 0)
        return {};
    return *reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(n_answer));
}

// Completes the caller's progress on success, else shows the warning,
// followed by the failed module's text when asked.
bool Report(bool b_ok, UPresetNotifier& notifier, const char* sz_warning, bool b_module_text)
{
    if (b_ok)
    {
        notifier.Complete();
        return true;
    }
    std::string str_text = Tr(sz_warning);
    if (b_module_text)
        str_text += FailedModuleText();
    ZufWarningBox(str_text.c_str());
    return false;
}

// The result code of a handled record: bits 0-11 of the status word,
// signed.
int ResultCode(const UPresetMsg& msg)
{
    const int n_code = msg.m_nStatus & 0xFFF;
    return n_code >= 0x800 ? n_code - 0x1000 : n_code;
}

bool Confirm(const char* sz_question)
{
    return ZufConfirmBox(Tr(sz_question).c_str(), Tr("Confirm").c_str(), Tr("Yes#01").c_str(), Tr("No#01").c_str());
}

// The host's current scene; false (reported by the configuration) without
// a host interface.
bool CurrentScene(std::string& str_scene)
{
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    if (p_interface == nullptr)
        return false;
    p_interface->GetCurrentScene(str_scene);
    return true;
}

template <class Msg>
void Fill(Msg& msg, const std::string& str_path, UPresetNotifier& notifier)
{
    msg.m_strPath = str_path;
    msg.m_notifier = notifier;
}
} // namespace

void UPresetProvider::SetPowerOff()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UPresetAppBase::s_nObjectId, s_nPowerOffMsg, 0, 0);
}

// ---- Imports -------------------------------------------------------------------

bool UPresetProvider::ImportAll(const std::string& str_path, const std::vector<int>& vec_excluded, int n_mode,
                                UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    USystemPresetProvider system;
    const int n_old_mode = system.GetMode();
    system.SetMode(n_mode);
    UPresetImportAllMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_vecExcludedIds = vec_excluded;
    const bool b_ok = Report(Send(PRESET_MSG_IMPORT_ALL, &msg) != 0, notifier, kImportFailed, true);
    system.SetMode(n_old_mode);
    if (b_ok)
        SetPowerOff();
    return b_ok;
}

bool UPresetProvider::ImportModule(int n_service_id, const std::string& str_path, UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetImportModuleMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_nServiceId = n_service_id;
    const bool b_ok = Report(Send(PRESET_MSG_IMPORT_MODULE, &msg) != 0, notifier, kImportFailed, false);
    if (b_ok)
        SetPowerOff();
    return b_ok;
}

namespace
{
// The imports of entries: success alone does not mean anything changed;
// the handler sets result code 1 when entries were imported.
template <class Msg>
bool ImportEntries(int n_msg, const std::string& str_path, UPresetNotifier& notifier,
                   UPresetOverwriteQuestion p_question, bool& b_imported)
{
    Msg msg;
    Fill(msg, str_path, notifier);
    msg.m_pOverwrite = p_question;
    const bool b_ok = Report(Send(n_msg, &msg) != 0, notifier, kImportFailed, false);
    b_imported = b_ok && ResultCode(msg) == 1;
    return b_ok;
}
} // namespace

bool UPresetProvider::ImportExamMode(const std::string& str_path, UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    bool b_imported = false;
    const bool b_ok = ImportEntries<UPresetImportExamModeMsg>(PRESET_MSG_IMPORT_EXAM_MODE, str_path, notifier,
                                                              &ImportExamModeOverwrite, b_imported);
    if (b_imported)
        SetPowerOff();
    return b_ok;
}

bool UPresetProvider::ImportProbe(const std::string& str_path, UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    bool b_imported = false;
    const bool b_ok = ImportEntries<UPresetImportProbeMsg>(PRESET_MSG_IMPORT_PROBE, str_path, notifier,
                                                           &ImportProbeOverwrite, b_imported);
    if (b_imported)
        SetPowerOff();
    return b_ok;
}

bool UPresetProvider::ImportScene(const std::string& str_path, UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    bool b_imported = false;
    const bool b_ok = ImportEntries<UPresetImportSceneMsg>(PRESET_MSG_IMPORT_SCENE, str_path, notifier,
                                                           &ImportSceneOverwrite, b_imported);
    if (b_imported)
        SetPowerOff();
    return b_ok;
}

bool UPresetProvider::ImportRegion(int n_service_id, std::vector<std::string> vec_regions, const std::string& str_path,
                                   UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetImportRegionMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_nServiceId = n_service_id;
    msg.m_vecRegions = std::move(vec_regions);
    const bool b_ok = Report(Send(PRESET_MSG_IMPORT_REGION, &msg) != 0, notifier, kImportFailed, false);
    if (b_ok)
        SetPowerOff();
    return b_ok;
}

// ---- Exports -------------------------------------------------------------------

bool UPresetProvider::ExportAll(const std::string& str_path, UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetExportAllMsg msg;
    Fill(msg, str_path, notifier);
    return Report(Send(PRESET_MSG_EXPORT_ALL, &msg) != 0, notifier, kExportFailed, true);
}

bool UPresetProvider::ExportModule(int n_service_id, const std::string& str_path, UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetExportModuleMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_nServiceId = n_service_id;
    return Report(Send(PRESET_MSG_EXPORT_MODULE, &msg) != 0, notifier, kExportFailed, false);
}

bool UPresetProvider::ExportExamMode(const std::vector<UGUID>& vec_exam_modes, const std::string& str_path,
                                     UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetExportExamModeMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_vecExamModes = vec_exam_modes;
    return Report(Send(PRESET_MSG_EXPORT_EXAM_MODE, &msg) != 0, notifier, kExportFailed, false);
}

bool UPresetProvider::ExportProbe(const std::vector<int>& vec_probes, const std::string& str_path,
                                  UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetExportProbeMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_vecProbes = vec_probes;
    return Report(Send(PRESET_MSG_EXPORT_PROBE, &msg) != 0, notifier, kExportFailed, false);
}

bool UPresetProvider::ExportScene(const std::vector<std::string>& vec_scenes, const std::string& str_path,
                                  UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetExportSceneMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_vecScenes = vec_scenes;
    return Report(Send(PRESET_MSG_EXPORT_SCENE, &msg) != 0, notifier, kExportFailed, false);
}

bool UPresetProvider::ExporRegion(int n_service_id, std::vector<std::string> vec_regions, const std::string& str_path,
                                  UPresetNotifier& notifier)
{
    if (str_path.empty())
        return false;
    UPresetExportRegionMsg msg;
    Fill(msg, str_path, notifier);
    msg.m_nServiceId = n_service_id;
    msg.m_vecRegions = std::move(vec_regions);
    return Report(Send(PRESET_MSG_EXPORT_REGION, &msg) != 0, notifier, kExportFailed, false);
}

// ---- Factory presets -----------------------------------------------------------

bool UPresetProvider::LoadFactory(UPresetNotifier& notifier)
{
    // The presets of these two services survive a factory reset.
    const std::vector<int> vec_kept = {GetService(std::string("Dicom")), GetService(std::string("Quellix"))};
    return LoadFactory(PRESET_SERVICE_MANAGER_ID, vec_kept, nullptr, false, notifier);
}

bool UPresetProvider::LoadFactory(int n_service_id, const std::vector<int>& vec_excluded, int* p_law_type,
                                  bool b_all_items, UPresetNotifier& notifier)
{
    std::optional<USystemPresetProvider> system;
    int n_old_mode = USystemDBService::s_nDefaultMode;
    if (b_all_items)
    {
        system.emplace();
        n_old_mode = system->GetMode();
        system->SetMode(USystemDBService::s_nAllItemsMode);
    }
    UPresetLoadFactoryMsg msg;
    msg.m_notifier = notifier;
    msg.m_bAllServices = n_service_id == PRESET_SERVICE_MANAGER_ID;
    msg.m_nServiceId = n_service_id;
    msg.m_pUnused = p_law_type;
    msg.m_vecExcludedIds = vec_excluded;
    const bool b_ok = Report(Send(PRESET_MSG_LOAD_FACTORY, &msg) != 0, notifier, "Load factory failed!", true);
    if (system)
        system->SetMode(n_old_mode);
    if (b_ok)
        SetPowerOff();
    return b_ok;
}

bool UPresetProvider::SetLawType(int n_law_type, UPresetNotifier& notifier)
{
    return LoadFactory(PRESET_SERVICE_MANAGER_ID, {}, &n_law_type, true, notifier);
}

bool UPresetProvider::MakeFactory(int n_law_type, const std::string& str_source, const std::string& str_package,
                                  UPresetNotifier& notifier)
{
    if (n_law_type < 0 || str_source.empty() || str_package.empty())
        return false;
    UPresetPacker* p_packer = UPresetConfig::Instance()->GetPacker();
    if (p_packer == nullptr)
        return false;
    const bool b_ok = p_packer->Pack(str_source, UPresetAllHeader(n_law_type), str_package, notifier);
    return Report(b_ok, notifier, "Make factory failed!", false);
}

// ---- Scenes --------------------------------------------------------------------

bool UPresetProvider::AddScene(const std::string& str_name, int n_type, const std::vector<int>& vec_excluded)
{
    UPresetSceneProvider scenes;
    UPresetSceneDef existing;
    if (scenes.GetSceneDef(str_name, existing))
    {
        ZufMessageBox(Tr("The scene has been existed!").c_str(), Tr("Information").c_str());
        return false;
    }
    std::string str_current;
    if (!CurrentScene(str_current) || str_name == str_current)
        return false;
    UPresetAddSceneMsg msg;
    msg.m_strName = str_name;
    msg.m_nType = n_type;
    msg.m_vecExcludedIds = vec_excluded;
    const bool b_ok = Send(PRESET_MSG_ADD_SCENE, &msg) != 0;
    if (!b_ok)
        ZufMessageBox(Tr("Add scene failed!").c_str(), Tr("Information").c_str());
    return b_ok;
}

bool UPresetProvider::DeleteScene(const std::string& str_name)
{
    if (!Confirm("Are you sure to delete the scene?"))
        return false;
    std::string str_current;
    if (!CurrentScene(str_current) || str_name == str_current)
        return false;
    UPresetDeleteSceneMsg msg;
    msg.m_strName = str_name;
    const bool b_ok = Send(PRESET_MSG_DELETE_SCENE, &msg) != 0;
    if (!b_ok)
        ZufWarningBox(Tr("Delete scene failed!").c_str());
    return b_ok;
}

bool UPresetProvider::SwitchScene(const std::string& str_name)
{
    std::string str_current;
    if (!CurrentScene(str_current) || str_name == str_current)
        return false;
    UPresetSwitchSceneMsg msg;
    msg.m_strName = str_name;
    const bool b_ok = Send(PRESET_MSG_SWITCH_SCENE, &msg) != 0;
    if (!b_ok)
        ZufWarningBox(Tr("Switch scene failed!").c_str());
    return b_ok;
}

namespace
{
bool Query(UPresetQuerySceneMsg& msg, std::vector<UPresetService*>& vec_services)
{
    if (Send(PRESET_MSG_QUERY_SCENE, &msg) == 0)
        return false;
    vec_services = msg.m_vecServices;
    return true;
}
} // namespace

bool UPresetProvider::QueryScene(const std::string& str_name, std::vector<UPresetService*>& vec_services)
{
    UPresetQuerySceneMsg msg;
    msg.m_nKind = UPresetQuerySceneMsg::s_nByName;
    msg.m_strName = str_name;
    return Query(msg, vec_services);
}

bool UPresetProvider::QueryScene(int n_mask, std::vector<UPresetService*>& vec_services)
{
    UPresetQuerySceneMsg msg;
    msg.m_nKind = UPresetQuerySceneMsg::s_nByMask;
    msg.m_nMask = n_mask;
    return Query(msg, vec_services);
}

// ---- Services ------------------------------------------------------------------

std::string UPresetProvider::GetService(int n_id)
{
    UPresetGetServiceMsg msg;
    msg.m_nServiceId = n_id;
    return Send(PRESET_MSG_GET_SERVICE, &msg) != 0 ? msg.m_strTitle : std::string();
}

int UPresetProvider::GetService(const std::string& str_title)
{
    UPresetGetServiceMsg msg;
    msg.m_strTitle = str_title;
    return Send(PRESET_MSG_GET_SERVICE, &msg) != 0 ? msg.m_nServiceId : 0;
}

UPresetService* UPresetProvider::GetPresetServiceById(int n_id)
{
    UPresetGetServiceMsg msg;
    msg.m_nServiceId = n_id;
    UPresetService* p_service = Send(PRESET_MSG_GET_SERVICE, &msg) != 0 ? msg.m_pService : nullptr;
    ZUF_ASSERT(p_service != nullptr);
    return p_service;
}

// ---- Questions -----------------------------------------------------------------

bool UPresetProvider::ImportExamModeOverwrite(void*)
{
    return Confirm("Will you overwrite the existed exam mode?");
}

bool UPresetProvider::ImportProbeOverwrite(void*)
{
    return Confirm("Will you overwrite the existed probe?");
}

bool UPresetProvider::ImportSceneOverwrite(void*)
{
    return Confirm("Will you overwrite the existed scene?");
}
