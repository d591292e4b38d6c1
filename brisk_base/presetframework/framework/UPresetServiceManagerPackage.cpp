// The service manager's package handlers (export, import, factory load),
// the creation of exam modes and image parameters across services, and the
// incremental upgrade after a restored package.

#include "UPresetServiceManager.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UExamModeImportLoader.h"
#include "UExamModeService.h"
#include "UFsObj.h"
#include "UPresetConfig.h"
#include "UPresetHeader.h"
#include "UPresetInterface.h"
#include "UPresetManagerMsgs.h"
#include "UPresetNotifier.h"
#include "UPresetPacker.h"
#include "UPresetSceneProvider.h"
#include "UPresetSceneService.h"
#include "UPresetService.h"

#include <algorithm>

namespace
{
// Passed to IsRelatedInstruct. A service that answers yes has the exam-mode service's data
// exported with its module, gets three progress modules instead of two, and loads factory data
// through the standard exam modes.
constexpr int kKindExamMode = 2;
// Passed to IsRelatedInstruct to choose the services that take part in the key-field upgrade in
// IncUpGradeByFiledsKey.
constexpr int kKindKeyFields = 8;
// Published by NewIP once the new image parameter exists in the exam-mode service and in the other
// listed services, so a listener never sees a half-made one.
constexpr int kMsgIPCreated = 1781;
// Bits 0-11 of a record's status: the result code.
constexpr std::int32_t kResultCodeMask = 0xFFF;
// Bit 0 of a service's code: a module import takes the package's exam modes.
constexpr int kCodeImportsExamModes = 1;

// A string the host hands out; empty without a host (reported by the
// configuration).
template <class Ask>
std::string AskHost(Ask ask)
{
    std::string str_value;
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
        ask(*p_interface, str_value);
    return str_value;
}

// The host's working folder of packages.
std::string WorkFolder()
{
    return AskHost([](UPresetInterface& host, std::string& str_folder) { host.GetTempPath(str_folder, true); });
}

// Source folder for the incremental imports and for the exam-mode part of a single module's
// factory load.
std::string FactoryFolder()
{
    return AskHost([](UPresetInterface& host, std::string& str_folder) { host.GetFactoryPath(str_folder); });
}

// A full export writes this name into the package as its current scene, and a full import leaves
// it out of the additional scenes. Both sides have to use the same name for this to fit together.
std::string DefaultScene()
{
    return AskHost([](UPresetInterface& host, std::string& str_scene) { host.GetDefaultScene(str_scene); });
}

// A full export uses this to leave the active scene out of the additional scenes, and a scene
// import uses it to put the active scene back afterwards.
std::string CurrentScene()
{
    return AskHost([](UPresetInterface& host, std::string& str_scene) { host.GetCurrentScene(str_scene); });
}

// What every package handler takes from its message before working: the
// record may be reused while the handler runs. The folder is the host's
// working folder, where packages are packed and extracted.
struct PackageJob
{
    // Asks the host for the working folder on construction, so a handler builds one job and passes
    // its folder to every step. Packing and extracting then work on the same place as the export
    // or import.
    explicit PackageJob(const UPresetPackageMsg& msg)
        : str_path(msg.m_strPath), notifier(msg.m_notifier), str_folder(WorkFolder())
    {
    }

    std::string str_path;
    UPresetNotifier notifier;
    std::string str_folder;
};

// A member pointer to one of the manager's list exports or imports. The entry type T picks the
// overload, which lets one template serve exam modes, probes and scenes.
template <class T>
using ListTransfer = bool (UPresetServiceManager::*)(const std::string&, UPresetNotifier&, const std::vector<T>&);

// An exam-mode, probe or scene package: the message's entries exported into
// the working folder, which is then packed, one progress module for the
// packing.
template <class Msg, class T>
bool ExportListed(UPresetServiceManager& manager, UPresetMsg* p_msg, std::vector<T> Msg::*p_entries,
                  ListTransfer<T> export_list, const UPresetHeader& header)
{
    // The cast gives null for a null message as well as for one of another type, so a message
    // posted under the wrong id is refused before any folder or progress state is touched.
    auto* p_export = dynamic_cast<Msg*>(p_msg);
    UPresetPacker* p_packer = UPresetConfig::Instance()->GetPacker();
    if (p_export == nullptr || p_packer == nullptr)
        return false;
    PackageJob job(*p_export);
    // One module per service for the export plus one for the packing: 10 services give 11.
    job.notifier.SetModuleNum(manager.GetServiceSize() + 1);
    // The && keeps the order: packing reads what the export has just written to the folder, and a
    // failed export produces no package.
    return (manager.*export_list)(job.str_folder, job.notifier, p_export->*p_entries) &&
           p_packer->Pack(job.str_folder, header, job.str_path, job.notifier);
}

// The service a one-service package names; reported when none has the id.
UPresetService* NamedService(const UPresetServiceManager& manager, int n_id)
{
    UPresetService* p_service = manager.GetService(n_id);
    ZUF_ASSERT(p_service != NULL);
    return p_service;
}

// A one-service package (a module or its regions): the message of its kind,
// the packer, the job and the service the message names, handed to `run`;
// false when any of them is missing.
template <class Msg, class Run>
bool RunServicePackage(const UPresetServiceManager& manager, UPresetMsg* p_msg, Run run)
{
    // The message type cannot be deduced from the arguments, so callers name it explicitly. The
    // checks run from cheap to costly, and `run` may rely on references that are valid for the
    // length of the call.
    auto* p_package = dynamic_cast<Msg*>(p_msg);
    UPresetPacker* p_packer = UPresetConfig::Instance()->GetPacker();
    if (p_package == nullptr || p_packer == nullptr)
        return false;
    PackageJob job(*p_package);
    UPresetService* p_service = NamedService(manager, p_package->m_nServiceId);
    if (p_service == nullptr)
        return false;
    return run(*p_package, *p_packer, job, *p_service);
}

void SetResultCode(UPresetMsg* p_msg, std::int32_t n_code)
{
    // Replaces the low 12 bits and leaves the higher status bits alone: status 0x12345 with code 1
    // becomes 0x12001. A code above 0xFFF loses its upper bits instead of spilling into the rest
    // of the status.
    p_msg->m_nStatus = (p_msg->m_nStatus & ~kResultCodeMask) | (n_code & kResultCodeMask);
}

void EraseFirst(std::vector<std::string>& vec_names, const std::string& str_name)
{
    // Removes one occurrence at most, and a name that is not in the list leaves it unchanged.
    // Callers can therefore pass an empty or unknown scene name.
    const auto it = std::find(vec_names.begin(), vec_names.end(), str_name);
    if (it != vec_names.end())
        vec_names.erase(it);
}

// The entries of the list that `local` lacks, in order, duplicates kept.
template <class T>
std::vector<T> NotIn(const std::vector<T>& vec_list, const std::vector<T>& vec_local)
{
    // For a list of 3, 5, 3, 7 and a local list holding 5 the result is 3, 3, 7. Keeping
    // duplicates matters to AskOverwrite, which compares sizes: dropping one would look like an
    // entry that exists already.
    std::vector<T> vec_new;
    for (const T& entry : vec_list)
        if (std::find(vec_local.begin(), vec_local.end(), entry) == vec_local.end())
            vec_new.push_back(entry);
    return vec_new;
}

// Asked only when some entries exist already; false keeps the new ones.
template <class T>
void AskOverwrite(UPresetOverwriteQuestion p_question, std::vector<T>& vec_list, std::vector<T> vec_new)
{
    // Equal sizes mean that nothing in the list exists locally, so there is nothing to ask. With 5
    // entries of which 2 exist, vec_new has 3 and the question is put: true keeps all 5 to be
    // imported over the old ones, false leaves the 3 new ones. Without a question function the
    // whole list stays, which amounts to overwriting.
    if (p_question != nullptr && vec_new.size() != vec_list.size() && !p_question(nullptr))
        vec_list = std::move(vec_new);
}

// An exam-mode or probe package: extracted, its entries read from the
// exam-mode database in it, the user asked about entries that exist
// already, then what is left imported even after a failed read (with what
// was read); the result code becomes 1 when all went well.
template <class Msg, class T>
bool ImportListed(UPresetServiceManager& manager, UPresetMsg* p_msg, UExamModeService* p_exam_modes,
                  const UPresetHeader& header, bool (UExamModeImportLoader::*read)(std::vector<T>&) const,
                  std::vector<T> (UPresetServiceManager::*new_entries)(std::vector<T>),
                  ListTransfer<T> import_list)
{
    // Unlike the export, this also needs the exam-mode service, because that service knows the
    // name of the database file inside the extracted folder.
    auto* p_import = dynamic_cast<Msg*>(p_msg);
    UPresetPacker* p_packer = UPresetConfig::Instance()->GetPacker();
    if (p_import == nullptr || p_packer == nullptr || p_exam_modes == nullptr)
        return false;
    PackageJob job(*p_import);
    // Only the path is worked out here; the file is expected there after Extract and is opened by
    // the loader further down.
    const std::string str_file = p_exam_modes->GetMainFile(job.str_folder, std::string());
    job.notifier.SetModuleNum(manager.GetServiceSize() + 1);

    UExamModeImportLoader loader;
    std::vector<T> vec_entries;
    // Each step needs the one before it: the database is loaded only after a successful extraction
    // and read only after a successful load. If extraction or loading fails, vec_entries stays
    // empty and the function ends below without importing.
    const bool b_read = p_packer->Extract(job.str_folder, header, job.str_path, job.notifier) &&
                        loader.Load(str_file) && (loader.*read)(vec_entries);
    // new_entries gets its own copy of the list, so the comparison with the local entries does not
    // alter vec_entries. AskOverwrite alone decides which of the two lists survives.
    AskOverwrite(p_import->m_pOverwrite, vec_entries, (manager.*new_entries)(vec_entries));
    // Reached with nothing to import, for example when all entries exist and the user declined to
    // overwrite. That counts as success if the read went well, but the result code stays as it
    // was, so 1 means that something was really imported.
    if (vec_entries.empty())
        return b_read;
    // The import stands first in the expression so that it runs even when b_read is false; the
    // failed read still makes the overall result false.
    const bool b_ret = (manager.*import_list)(job.str_folder, job.notifier, vec_entries) && b_read;
    if (b_ret)
        SetResultCode(p_import, 1);
    return b_ret;
}

// Factory entries added since the presets were written are imported from
// the factory folder, then the removed ones deleted; empty lists make no
// call.
template <class T, class Import, class Delete>
bool ImportThenDelete(const std::vector<T>& vec_added, const std::vector<T>& vec_removed, Import import,
                      Delete remove)
{
    // Stays true when both lists are empty, so an upgrade without differences counts as a success.
    bool b_ret = true;
    if (!vec_added.empty())
        b_ret = import(FactoryFolder(), vec_added);
    // Deletion comes last and is skipped after a failed import, so old entries are not removed
    // while their additions are incomplete.
    if (!vec_removed.empty())
        b_ret = b_ret && remove(vec_removed);
    return b_ret;
}

// Runs `copy` on every listed service but the one that created the entry,
// with one progress step for the creation and one per service; stops at the
// first failure.
template <class Copy>
bool CopyToOtherServices(const std::vector<UPresetService*>& vec_services, const UPresetService* p_creator,
                         UPresetNotifier& notifier, Copy copy)
{
    // The extra 1 stands for the creation already done by the caller, and it also keeps the
    // divisor above zero for an empty list. With 4 listed services a step is 20 percent.
    const double d_step = 100.0 / static_cast<double>(vec_services.size() + 1);
    notifier(d_step, 100, nullptr);
    for (UPresetService* p_service : vec_services)
    {
        // The creator already holds the new entry, so copying into it again would repeat the
        // creation. Null slots in the service list are tolerated.
        if (p_service == nullptr || p_service == p_creator)
            continue;
        // Services handled before a failure keep their copy; undoing them is left to the caller,
        // which deletes the entry through the manager.
        if (!copy(*p_service))
            return false;
        notifier(d_step, 100, nullptr);
    }
    return true;
}
} // namespace

// Binds each package message id to its handler. The handlers cast the message to one concrete type
// and return false on a mismatch, so an id, its message class and its handler have to be changed
// together.
void UPresetServiceManager::RegisterPackageHandlers()
{
    AddMsgHandler(PRESET_MSG_IMPORT_ALL, &UPresetServiceManager::OnImportAll);
    AddMsgHandler(PRESET_MSG_IMPORT_MODULE, &UPresetServiceManager::OnImportModule);
    AddMsgHandler(PRESET_MSG_IMPORT_PROBE, &UPresetServiceManager::OnImportProbe);
    AddMsgHandler(PRESET_MSG_IMPORT_EXAM_MODE, &UPresetServiceManager::OnImportExamMode);
    AddMsgHandler(PRESET_MSG_IMPORT_SCENE, &UPresetServiceManager::OnImportScene);
    AddMsgHandler(PRESET_MSG_EXPORT_ALL, &UPresetServiceManager::OnExportAll);
    AddMsgHandler(PRESET_MSG_EXPORT_MODULE, &UPresetServiceManager::OnExportModule);
    AddMsgHandler(PRESET_MSG_EXPORT_REGION, &UPresetServiceManager::OnExportRegion);
    AddMsgHandler(PRESET_MSG_IMPORT_REGION, &UPresetServiceManager::OnImportRegion);
    AddMsgHandler(PRESET_MSG_EXPORT_PROBE, &UPresetServiceManager::OnExportProbe);
    AddMsgHandler(PRESET_MSG_EXPORT_EXAM_MODE, &UPresetServiceManager::OnExportExamMode);
    AddMsgHandler(PRESET_MSG_EXPORT_SCENE, &UPresetServiceManager::OnExportScene);
    AddMsgHandler(PRESET_MSG_LOAD_FACTORY, &UPresetServiceManager::OnLoadFactory);
    AddMsgHandler(PRESET_MSG_NEW_EXAM_MODE, &UPresetServiceManager::OnNewExamMode);
    AddMsgHandler(PRESET_MSG_NEW_IP, &UPresetServiceManager::OnNewIP);
}

// Progress module count for the four one-service handlers: 3 for a service tied to exam modes,
// otherwise 2. The pointer is dereferenced unchecked, so callers pass a service that was already
// found.
unsigned UPresetServiceManager::ModuleCount(UPresetService* p_service) const
{
    return p_service->IsRelatedInstruct(kKindExamMode) ? 3 : 2;
}

// Asking consumes the answer: the flag is a directory that is removed when found, so a later call
// returns false once it is gone. Call it once per start and keep the result if several places need
// it.
bool UPresetServiceManager::IsFirstRunAfterRecover()
{
    const char* sz_flag = UEnvironmentConfig::GetInstance()->GetLocation("RECOVER_PACKAGE_FLAG_FILE", false);
    // Without a configured location no recovery can be detected, and an empty path must not get as
    // far as the directory check or the deletion.
    if (sz_flag == nullptr || sz_flag[0] == '\0')
        return false;
    UFsObj fs;
    if (!fs.IsDirExist(sz_flag))
        return false;
    fs.DeleteDir(sz_flag);
    return true;
}

// ---- export and import of everything --------------------------------------

bool UPresetServiceManager::OnExportAll(UPresetMsg* p_msg)
{
    auto* p_export = dynamic_cast<UPresetExportAllMsg*>(p_msg);
    UPresetPacker* p_packer = UPresetConfig::Instance()->GetPacker();
    if (p_export == nullptr || p_packer == nullptr || m_pSceneService == nullptr)
        return false;
    PackageJob job(*p_export);
    const std::string& str_folder = job.str_folder;
    UPresetNotifier& notifier = job.notifier;
    const std::string str_scene_file = m_pSceneService->GetMainFile(str_folder, std::string());

    std::vector<std::string> vec_scenes;
    const bool b_read = m_pSceneService->GetSceneDef(vec_scenes);
    // The current scene is not handed to ExportScene; only the other scenes go that way, and the
    // plain Export below covers the rest. If the current scene is the only one, the list becomes
    // empty and the shorter branch runs.
    EraseFirst(vec_scenes, CurrentScene());
    const unsigned n_services = GetServiceSize();
    bool b_ret = false;
    if (vec_scenes.empty())
    {
        notifier.SetModuleNum(n_services + 1);
        b_ret = Export(str_folder, notifier);
    }
    else
    {
        // Two passes over the services, one for the listed scenes and one for the plain export,
        // plus the packing: 10 services give 21 modules, against 11 in the branch above.
        notifier.SetModuleNum(2 * n_services + 1);
        b_ret = b_read && ExportScene(str_folder, notifier, vec_scenes) && Export(str_folder, notifier);
        // The package names the default scene as the current one.
        UPresetSceneProvider exported(str_scene_file, true);
        // Has to happen before Pack, since it changes the scene file in the working folder that is
        // about to be packed.
        exported.SetCurScene(DefaultScene());
    }
    // Nothing is packed after a failed step, so no package is written from a partly filled folder.
    return b_ret && p_packer->Pack(str_folder, UPresetAllHeader(), job.str_path, notifier);
}

bool UPresetServiceManager::OnImportAll(UPresetMsg* p_msg)
{
    auto* p_import = dynamic_cast<UPresetImportAllMsg*>(p_msg);
    UPresetPacker* p_packer = UPresetConfig::Instance()->GetPacker();
    if (p_import == nullptr || p_packer == nullptr || m_pSceneService == nullptr)
        return false;
    PackageJob job(*p_import);
    const std::string& str_folder = job.str_folder;
    UPresetNotifier& notifier = job.notifier;
    // Copied for the same reason as the job's fields: both are needed after long-running steps,
    // when the message may no longer hold them.
    const std::vector<int> vec_excluded = p_import->m_vecExcludedIds;
    const UPresetOverwriteQuestion p_question = p_import->m_pOverwrite;
    const std::string str_scene_file = m_pSceneService->GetMainFile(str_folder, std::string());
    const unsigned n_services = GetServiceSize();
    const auto n_excluded = static_cast<unsigned>(vec_excluded.size());
    // The first n_services covers the scene import, the rest the plain import of the services not
    // excluded plus 2. With 10 services and 3 excluded that is 10 + 9 = 19. The comparison
    // prevents the unsigned subtraction from wrapping around when at least as many ids are
    // excluded as there are services.
    notifier.SetModuleNum(n_services + (n_services > n_excluded ? n_services - n_excluded + 2 : 2));

    bool b_ret = p_packer->Extract(str_folder, UPresetAllHeader(), job.str_path, notifier);
    const std::string str_default = DefaultScene();
    // Local scenes are cleared only after the package was extracted, so an unreadable package
    // leaves them in place. It has to precede Import, which would otherwise run against the old
    // scenes.
    b_ret = b_ret && ClearScene();
    if (b_ret)
        b_ret = vec_excluded.empty() ? Import(str_folder, notifier) : Import(str_folder, notifier, vec_excluded);

    std::vector<std::string> vec_scenes;
    if (b_ret)
    {
        // Opens the scene file from the extracted package, not the local one, to learn which
        // scenes the package brings.
        UPresetSceneProvider imported(str_scene_file, true);
        b_ret = imported.GetSceneDef(vec_scenes);
    }
    // The export names the default scene as the package's current one, so it belongs to the plain
    // import above and must not be imported a second time as an additional scene.
    EraseFirst(vec_scenes, str_default);
    // If an earlier step failed, the scene list was never read and is empty. Both sizes are then 0
    // and the user is not asked about an import that will not happen.
    AskOverwrite(p_question, vec_scenes, GetIncScene(vec_scenes));
    if (!vec_scenes.empty())
        b_ret = b_ret && ImportScene(str_folder, notifier, vec_scenes);
    return b_ret;
}

// ---- exam modes, probes and scenes ----------------------------------------

bool UPresetServiceManager::OnExportExamMode(UPresetMsg* p_msg)
{
    // The message and entry types are deduced from the member pointer, and the entry type in turn
    // selects the matching export function of the manager.
    return ExportListed(*this, p_msg, &UPresetExportExamModeMsg::m_vecExamModes, &UPresetServiceManager::ExportExamMode,
                        UPresetExamModeHeader());
}

bool UPresetServiceManager::OnExportProbe(UPresetMsg* p_msg)
{
    return ExportListed(*this, p_msg, &UPresetExportProbeMsg::m_vecProbes, &UPresetServiceManager::ExportProbe,
                        UPresetProbeHeader());
}

bool UPresetServiceManager::OnExportScene(UPresetMsg* p_msg)
{
    return ExportListed(*this, p_msg, &UPresetExportSceneMsg::m_vecScenes, &UPresetServiceManager::ExportScene,
                        UPresetSceneHeader());
}

bool UPresetServiceManager::OnImportExamMode(UPresetMsg* p_msg)
{
    // The message type is given explicitly because no other argument carries it. The loader's
    // getter and the manager's comparison function must deal in the same entry type, which the
    // template enforces.
    return ImportListed<UPresetImportExamModeMsg>(*this, p_msg, m_pExamModeService, UPresetExamModeHeader(),
                                               &UExamModeImportLoader::GetExamModes, &UPresetServiceManager::GetIncExamMode,
                                               &UPresetServiceManager::ImportExamMode);
}

bool UPresetServiceManager::OnImportProbe(UPresetMsg* p_msg)
{
    return ImportListed<UPresetImportProbeMsg>(*this, p_msg, m_pExamModeService, UPresetProbeHeader(),
                                               &UExamModeImportLoader::GetProbes, &UPresetServiceManager::GetIncProbe,
                                               &UPresetServiceManager::ImportProbe);
}

bool UPresetServiceManager::OnImportScene(UPresetMsg* p_msg)
{
    // Follows the same course as ImportListed, but reads its entries from the package's scene file
    // instead of the exam-mode database, and has the current scene to restore at the end.
    auto* p_import = dynamic_cast<UPresetImportSceneMsg*>(p_msg);
    UPresetPacker* p_packer = UPresetConfig::Instance()->GetPacker();
    if (p_import == nullptr || p_packer == nullptr || m_pSceneService == nullptr)
        return false;
    PackageJob job(*p_import);
    const std::string& str_folder = job.str_folder;
    UPresetNotifier& notifier = job.notifier;
    const std::string str_scene_file = m_pSceneService->GetMainFile(str_folder, std::string());
    notifier.SetModuleNum(GetServiceSize() + 1);

    std::vector<std::string> vec_scenes;
    bool b_ret = p_packer->Extract(str_folder, UPresetSceneHeader(), job.str_path, notifier);
    if (b_ret)
    {
        UPresetSceneProvider imported(str_scene_file, true);
        b_ret = imported.GetSceneDef(vec_scenes);
    }
    AskOverwrite(p_import->m_pOverwrite, vec_scenes, GetIncScene(vec_scenes));
    if (!vec_scenes.empty())
    {
        // Read before the import, because afterwards another scene may be current. The provider
        // built without a file then sets this one again, and a failure to do so fails the whole
        // import.
        const std::string str_current = CurrentScene();
        b_ret = b_ret && ImportScene(str_folder, notifier, vec_scenes) &&
                UPresetSceneProvider().SetCurScene(str_current);
        // Set only when scenes were imported and the current one restored. An empty list returns
        // the extraction and read result with the code untouched.
        if (b_ret)
            SetResultCode(p_import, 1);
    }
    return b_ret;
}

// ---- one module and its regions -------------------------------------------

bool UPresetServiceManager::OnExportModule(UPresetMsg* p_msg)
{
    return RunServicePackage<UPresetExportModuleMsg>(
        *this, p_msg,
        [this](const UPresetExportModuleMsg& msg, UPresetPacker& packer, PackageJob& job, UPresetService& service) {
            job.notifier.SetModuleNum(ModuleCount(&service));
            return ExportModule(msg.m_nServiceId, job.str_folder, job.notifier) &&
                   packer.Pack(job.str_folder, UPresetModuleHeader(service.GetTitle()), job.str_path, job.notifier);
        });
}

// Fills the folder in a fixed order: the scene service first, then the exam-mode service if the
// module is tied to it, then the module itself. The first failure ends the export. A module tied
// to exam modes cannot be exported without an exam-mode service, whereas ImportModule falls back
// to the service's plain import in that case.
bool UPresetServiceManager::ExportModule(int n_id, const std::string& str_folder, UPresetNotifier& notifier)
{
    UPresetService* p_service = GetService(n_id);
    if (p_service == nullptr || m_pSceneService == nullptr || !m_pSceneService->Export(str_folder, notifier))
        return false;
    if (p_service->IsRelatedInstruct(kKindExamMode) &&
        (m_pExamModeService == nullptr || !m_pExamModeService->Export(str_folder, notifier)))
        return false;
    return p_service->Export(str_folder, notifier);
}

bool UPresetServiceManager::OnImportModule(UPresetMsg* p_msg)
{
    return RunServicePackage<UPresetImportModuleMsg>(
        *this, p_msg,
        [this](const UPresetImportModuleMsg& msg, UPresetPacker& packer, PackageJob& job, UPresetService& service) {
            job.notifier.SetModuleNum(ModuleCount(&service));
            // The header is built from the service's title, just as OnExportModule builds it, so
            // both directions describe the module in the same way. ImportModule reads the folder
            // only after a successful extraction.
            return packer.Extract(job.str_folder, UPresetModuleHeader(service.GetTitle()), job.str_path,
                                  job.notifier) &&
                   ImportModule(msg.m_nServiceId, job.str_folder, job.notifier);
        });
}

bool UPresetServiceManager::ImportModule(int n_id, const std::string& str_folder, UPresetNotifier& notifier)
{
    UPresetService* p_service = GetService(n_id);
    if (p_service == nullptr)
        return false;
    if (!p_service->IsRelatedInstruct(kKindExamMode) || m_pExamModeService == nullptr)
        return p_service->Import(str_folder, notifier);

    // The package's new exam modes that stem from a local one come in with
    // that one's settings in every other service.
    std::vector<UGUID> vec_new;
    // Runs parallel to vec_new: vec_local[i] is the local exam mode whose settings vec_new[i]
    // takes over. vec_all is independent of the two and serves the module's own import below.
    std::vector<UGUID> vec_local;
    std::vector<UGUID> vec_all;
    // The size check protects the loop, which uses one index for both lists. The new exam modes
    // are imported before the loop because CopyExamMode needs them to exist as targets.
    if (m_pExamModeService->GetIncExamModeList(str_folder, vec_new, vec_local, vec_all) &&
        m_pExamModeService->ImportExamMode(str_folder, notifier, vec_new) && vec_new.size() == vec_local.size())
    {
        for (size_t i = 0; i < vec_new.size(); ++i)
            if (!CopyExamMode(vec_local[i], vec_new[i]))
                break;
    }
    std::vector<UPresetIPTransferStruct> vec_ips;
    // Find, import, then copy: CopyIP spreads the new image parameters to the services and so has
    // to follow their import into the exam-mode service.
    const bool b_ips = m_pExamModeService->GetIncIPList(str_folder, vec_ips) &&
                       m_pExamModeService->ImportIP(str_folder, notifier, vec_ips) && CopyIP(vec_ips);
    // Only bit 0 counts: a code of 5 takes this path, a code of 4 takes the plain Import below.
    // This path passes on the package's exam modes from vec_all and requires that the image
    // parameters came in first.
    if ((p_service->GetCode() & kCodeImportsExamModes) != 0)
        return b_ips && p_service->ImportExamMode(str_folder, notifier, vec_all);
    return p_service->Import(str_folder, notifier);
}

bool UPresetServiceManager::OnExportRegion(UPresetMsg* p_msg)
{
    return RunServicePackage<UPresetExportRegionMsg>(
        *this, p_msg,
        [this](const UPresetExportRegionMsg& msg, UPresetPacker& packer, PackageJob& job, UPresetService& service) {
            // One copy serves both the header and the export, so the list written into the package
            // header is the list that was exported.
            const std::vector<std::string> vec_regions = msg.m_vecRegions;
            job.notifier.SetModuleNum(ModuleCount(&service));
            UPresetRegionHeader header(service.GetTitle());
            header.SetRegionList(vec_regions);
            return ExportRegion(msg.m_nServiceId, vec_regions, job.str_folder, job.notifier) &&
                   packer.Pack(job.str_folder, header, job.str_path, job.notifier);
        });
}

// Takes the region list by value and moves it on to the service, so the caller's list stays usable
// for the header. The scene service is exported first, as for a whole module.
bool UPresetServiceManager::ExportRegion(int n_id, std::vector<std::string> vec_regions, const std::string& str_folder,
                                         UPresetNotifier& notifier)
{
    UPresetService* p_service = GetService(n_id);
    return p_service != nullptr && m_pSceneService != nullptr && m_pSceneService->Export(str_folder, notifier) &&
           p_service->ExportRegion(str_folder, notifier, std::move(vec_regions));
}

bool UPresetServiceManager::OnImportRegion(UPresetMsg* p_msg)
{
    return RunServicePackage<UPresetImportRegionMsg>(
        *this, p_msg,
        [this](const UPresetImportRegionMsg& msg, UPresetPacker& packer, PackageJob& job, UPresetService& service) {
            // The message decides which regions are imported, not the package: the header used for
            // extraction is built from the title alone, without a region list.
            const std::vector<std::string> vec_regions = msg.m_vecRegions;
            job.notifier.SetModuleNum(ModuleCount(&service));
            return packer.Extract(job.str_folder, UPresetRegionHeader(service.GetTitle()), job.str_path,
                                  job.notifier) &&
                   ImportRegion(msg.m_nServiceId, vec_regions, job.str_folder, job.notifier);
        });
}

bool UPresetServiceManager::ImportRegion(int n_id, std::vector<std::string> vec_regions, const std::string& str_folder,
                                         UPresetNotifier& notifier)
{
    UPresetService* p_service = GetService(n_id);
    return p_service == nullptr || p_service->ImportRegion(str_folder, notifier, std::move(vec_regions));
}

// ---- factory load ---------------------------------------------------------

bool UPresetServiceManager::OnLoadFactory(UPresetMsg* p_msg)
{
    auto* p_load = dynamic_cast<UPresetLoadFactoryMsg*>(p_msg);
    if (p_load == nullptr)
        return false;
    UPresetNotifier notifier = p_load->m_notifier;
    const std::vector<int> vec_excluded = p_load->m_vecExcludedIds;
    // Loading a single service leaves the scenes alone; only the load of all services clears them
    // first. The excluded ids play no part here.
    if (!p_load->m_bAllServices)
    {
        notifier.SetModuleNum(1);
        return LoadFactory(p_load->m_nServiceId, notifier);
    }
    const unsigned n_services = GetServiceSize();
    const auto n_excluded = static_cast<unsigned>(vec_excluded.size());
    // With 10 services and 3 excluded this gives 8, and with everything excluded it gives 1. The
    // comparison keeps the unsigned difference from wrapping around.
    notifier.SetModuleNum(n_services > n_excluded ? n_services - n_excluded + 1 : 1);
    if (!ClearScene())
        return false;
    return vec_excluded.empty() ? LoadFactory(notifier) : LoadFactory(vec_excluded, notifier);
}

// A service tied to exam modes does not run its own LoadFactory. It imports the standard exam
// modes, as listed by the exam-mode service, from the factory folder. Without an exam-mode service
// it falls back to its own load.
bool UPresetServiceManager::LoadFactory(int n_id, UPresetNotifier& notifier)
{
    UPresetService* p_service = GetService(n_id);
    if (p_service == nullptr)
        return false;
    if (!p_service->IsRelatedInstruct(kKindExamMode) || m_pExamModeService == nullptr)
        return p_service->LoadFactory(notifier);
    std::vector<UGUID> vec_standard;
    m_pExamModeService->GetStandardExamMode(vec_standard);
    return p_service->ImportExamMode(FactoryFolder(), notifier, vec_standard);
}

// ---- new exam modes and image parameters ----------------------------------

bool UPresetServiceManager::OnNewExamMode(UPresetMsg* p_msg)
{
    auto* p_new = dynamic_cast<UPresetNewExamModeMsg*>(p_msg);
    if (p_new == nullptr)
        return false;
    UPresetNotifier notifier = p_new->m_notifier;
    // The message's own field is passed by reference, so the id of the new exam mode ends up in
    // the message, where the sender can read it. OnNewIP returns its new id in the same way.
    return NewExamMode(p_new->m_strName, p_new->m_source, p_new->m_nProbe, p_new->m_newExamMode, notifier);
}

bool UPresetServiceManager::OnNewIP(UPresetMsg* p_msg)
{
    auto* p_new = dynamic_cast<UPresetNewIPMsg*>(p_msg);
    if (p_new == nullptr)
        return false;
    UPresetNotifier notifier = p_new->m_notifier;
    return NewIP(p_new->m_strCaption, p_new->m_nProbe, p_new->m_strNewId, p_new->m_examMode, notifier);
}

// The exam-mode service creates the entry and supplies its id; only then can the other services
// copy their settings from the source under that id. If any of them fails, the entry is deleted
// again through the manager, so the services do not disagree about which exam modes exist.
bool UPresetServiceManager::NewExamMode(const std::string& str_name, const UGUID& source, int n_probe,
                                        UGUID& new_exam_mode, UPresetNotifier& notifier)
{
    if (m_pExamModeService == nullptr)
        return false;
    if (m_pExamModeService->NewExamMode(str_name, source, n_probe, new_exam_mode) &&
        CopyToOtherServices(m_vecServices, m_pExamModeService, notifier,
                            [&](UPresetService& service) { return service.CopyExamMode(source, new_exam_mode); }))
        return true;
    DeleteExamMode({new_exam_mode});
    return false;
}

bool UPresetServiceManager::NewIP(const std::string& str_caption, int n_probe, std::string& str_new_id,
                                  UGUID exam_mode, UPresetNotifier& notifier)
{
    if (m_pExamModeService == nullptr)
        return false;
    if (m_pExamModeService->NewIP(str_new_id, str_caption, n_probe, exam_mode) &&
        CopyToOtherServices(m_vecServices, m_pExamModeService, notifier,
                            [&](UPresetService& service)
                            {
                                // Each service gets its own copy of the id. A service that writes
                                // to its argument can thus change neither the id passed to the
                                // next one nor the one returned to the caller, which the rollback
                                // below also uses.
                                std::string str_id = str_new_id;
                                return service.NewIP(str_id, str_caption, n_probe, exam_mode);
                            }))
    {
        PublishMessage(kMsgIPCreated, 0, 0);
        return true;
    }
    // Nothing to take back when the exam-mode service made no id.
    if (!str_new_id.empty())
        DeleteIP({UPresetIPTransferStruct{n_probe, exam_mode, str_new_id}});
    return false;
}

// ---- incremental upgrade --------------------------------------------------

bool UPresetServiceManager::IncImportFactory(const std::vector<int>& vec_added, const std::vector<int>& vec_removed,
                                             UPresetNotifier& notifier)
{
    // The overloads differ by entry type: int stands for probes, UPresetIPTransferStruct for image
    // parameters and UGUID for exam modes. Each supplies only its import and delete calls; order
    // and failure handling are in ImportThenDelete.
    return ImportThenDelete(
        vec_added, vec_removed,
        [&](const std::string& str_folder, const std::vector<int>& vec) { return ImportProbe(str_folder, notifier, vec); },
        [&](const std::vector<int>& vec) { return DeleteProbe(vec); });
}

bool UPresetServiceManager::IncImportFactory(const std::vector<UPresetIPTransferStruct>& vec_added,
                                             const std::vector<UPresetIPTransferStruct>& vec_removed,
                                             UPresetNotifier& notifier)
{
    return ImportThenDelete(
        vec_added, vec_removed,
        [&](const std::string& str_folder, const std::vector<UPresetIPTransferStruct>& vec) { return ImportIP(str_folder, notifier, vec); },
        [&](const std::vector<UPresetIPTransferStruct>& vec) { return DeleteIP(vec); });
}

bool UPresetServiceManager::IncImportFactory(const std::vector<UGUID>& vec_added, const std::vector<UGUID>& vec_removed,
                                             UPresetNotifier& notifier)
{
    return ImportThenDelete(
        vec_added, vec_removed,
        [&](const std::string& str_folder, const std::vector<UGUID>& vec) { return ImportExamMode(str_folder, notifier, vec); },
        [&](const std::vector<UGUID>& vec) { return DeleteExamMode(vec); });
}

bool UPresetServiceManager::IncImportFactory(int n_module, UPresetNotifier&)
{
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
    {
        std::vector<UGUID> vec_modes_added;
        std::vector<UGUID> vec_modes_removed;
        std::vector<int> vec_probes_added;
        std::vector<int> vec_probes_removed;
        p_interface->GetModuleExamModeIncrement(n_module, vec_modes_added, vec_modes_removed);
        p_interface->GetModuleProbeIncrement(n_module, vec_probes_added, vec_probes_removed);
    }
    return false;
}

// Brings the presets in line with the factory data in three groups: exam modes, then probes, then
// image parameters. A group whose comparison returns false is skipped without counting as a
// failure, so true can also mean that there was nothing to do. After a failed group the later ones
// are not started.
bool UPresetServiceManager::IncUpgrade(UPresetNotifier& notifier)
{
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    if (p_interface == nullptr)
        return false;
    std::vector<int> vec_probes_added;
    std::vector<int> vec_probes_removed;
    // All three comparisons are made before the first import, so each describes the state before
    // the upgrade and is not influenced by what another group adds or removes.
    const bool b_probes = p_interface->GetProbeIncrement(m_vecServices, vec_probes_added, vec_probes_removed);
    std::vector<UGUID> vec_modes_added;
    std::vector<UGUID> vec_modes_removed;
    const bool b_modes =
        m_pExamModeService != nullptr && m_pExamModeService->GetExamModeInc(vec_modes_added, vec_modes_removed);
    std::vector<UPresetIPTransferStruct> vec_ips_added;
    std::vector<UPresetIPTransferStruct> vec_ips_removed;
    const bool b_ips = p_interface->GetIPIncrement(m_vecServices, vec_ips_added, vec_ips_removed);

    bool b_ret = true;
    if (b_modes)
    {
        b_ret = IncImportFactory(vec_modes_added, vec_modes_removed, notifier);
        ZUF_ASSERT(b_ret);
    }
    // If the exam modes failed, b_ret is already false and the && skips this import; the same
    // holds for the image parameters after it.
    if (b_probes)
        b_ret = b_ret && IncImportFactory(vec_probes_added, vec_probes_removed, notifier);
    if (b_ips)
        b_ret = b_ret && IncImportFactory(vec_ips_added, vec_ips_removed, notifier);
    return b_ret;
}

// Upgrades service by service and stops at the first failure, naming that service by its title in
// the assertion. Services upgraded before it stay upgraded. Null slots and services not tied to
// key fields are passed over and do not affect the result.
bool UPresetServiceManager::IncUpGradeByFiledsKey()
{
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr || !p_service->IsRelatedInstruct(kKindKeyFields))
            continue;
        if (!p_service->PDAUpGradeByFiledsKey())
        {
            ZUF_ASSERT_MSG(false, p_service->GetTitle().c_str());
            return false;
        }
    }
    return true;
}

// Supplies the list of new entries that AskOverwrite weighs against the full one. Without an
// exam-mode service the local list is empty, so every entry counts as new and no question is
// asked.
std::vector<UGUID> UPresetServiceManager::GetIncExamMode(std::vector<UGUID> vec_exam_modes)
{
    std::vector<UGUID> vec_local;
    if (m_pExamModeService != nullptr)
        m_pExamModeService->GetAllExamMode(vec_local);
    return NotIn(vec_exam_modes, vec_local);
}

std::vector<int> UPresetServiceManager::GetIncProbe(std::vector<int> vec_probes)
{
    std::vector<int> vec_local;
    if (m_pExamModeService != nullptr)
        m_pExamModeService->GetAllProbe(vec_local);
    return NotIn(vec_probes, vec_local);
}

// Compares by scene name with the local scene definitions at the time of the call. In a full
// import that is after ClearScene and the plain import, so the result reflects what those two left
// behind.
std::vector<std::string> UPresetServiceManager::GetIncScene(std::vector<std::string> vec_scenes)
{
    std::vector<std::string> vec_local;
    if (m_pSceneService != nullptr)
        m_pSceneService->GetSceneDef(vec_local);
    return NotIn(vec_scenes, vec_local);
}
