/*
 * Keeps an ordered list of owned preset services and turns one request, made by direct call or by
 * message, into calls on the services in that list. The constructor fills the list, binds message
 * ids to handlers and then matches versions, so listing has to come before the version step. A
 * handler casts its message to the expected record type and passes the fields to the matching
 * public operation, which walks the list front to back and gives up at the first refusal. Scene
 * operations add name checks, work on the preset folder and, for a failed add, a take-back. The
 * initializing flag and the title of the last failed module are shared state that messages can
 * query.
 */
#include "UPresetServiceManager.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UExamModeService.h"
#include "UFileUtil.h"
#include "UFileUtilInquire.h"
#include "UMessage.h"
#include "UPresetConfig.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetInterface.h"
#include "UPresetManagerMsgs.h"
#include "UPresetSceneDef.h"
#include "UPresetSceneService.h"
#include "UPresetService.h"
#include "UPresetServiceFactory.h"
#include "UPresetVersion.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace
{
constexpr const char* kLogger = "zuvavir.preset";
constexpr int kExamModeServiceId = 1859;
constexpr int kExamModeServiceType = 4096;
// Announced after every successful scene switch and image-parameter deletion.
constexpr int kMsgSceneSwitched = 1778;
constexpr int kMsgIPDeleted = 1781;
// Instruction kinds that select services for copies.
constexpr int kKindExamMode = 2;
constexpr int kKindImageParameter = 6;

// A linear search is enough here; an empty list excludes nothing, which is how the plain AddScene
// form reuses AddSceneTo.
bool IsExcluded(const std::vector<int>& vec_ids, int n_id)
{
    return std::find(vec_ids.begin(), vec_ids.end(), n_id) != vec_ids.end();
}

// A scene name names one folder directly in the preset folder.
bool IsPlainComponent(const std::string& str_name)
{
    // The name is later appended to the preset path and that folder may be removed recursively. An
    // empty name or "." would mean the preset folder itself, ".." its parent, and a separator
    // would reach deeper, as in "a/b". The explicit length 3 keeps the NUL in the search set,
    // since a string built from the bare literal would end before it.
    return !str_name.empty() && str_name != "." && str_name != ".." &&
           str_name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Takes a pointer to one of the host interface's string getters, so the preset path, the default
// scene and the current scene share one null check. Without a configured interface the answer is
// an empty string, which callers cannot tell from a getter that left the text empty.
std::string HostText(void (UPresetInterface::*p_get)(std::string&))
{
    std::string str;
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
        (p_interface->*p_get)(str);
    return str;
}

// The dynamic cast gives null both for a null message and for a record of another type, so a
// handler needs just one check before it reads the fields.
template <class T>
T* RecordOf(UPresetMsg* p_msg)
{
    return dynamic_cast<T*>(p_msg);
}
} // namespace

// Order matters here: the services are created, then listed, then given their versions. Fan-outs
// follow list order, so the order of the AddService calls decides who is asked first in every
// later operation.
UPresetServiceManager::UPresetServiceManager(UObject* p_parent, int n_id) : UPresetServiceBase(p_parent, n_id)
{
    m_pSceneService = new UPresetSceneService(this, UPresetSceneService::s_nObjectId);
    // This service is not added to the list here; it gets there only if the factory puts it into
    // vec_created. The destructor therefore handles both cases.
    m_pExamModeService = new UExamModeService(this, kExamModeServiceId, kExamModeServiceType);

    std::vector<UPresetService*> vec_created;
    UPresetServiceFactory* p_factory = UPresetConfig::Instance()->GetServiceFactory();
    ZUF_ASSERT_MSG(p_factory != nullptr, "no preset service factory configured");
    if (p_factory != nullptr)
        p_factory->CreateServices(vec_created, this);

    // Listed first, so the scene service is initialized before the factory's services and is the
    // first to hear of an added, deleted or switched scene.
    AddService(m_pSceneService);
    AddService(vec_created);

    // Each id is bound to a member that takes the generic record and answers with a bool.
    // HandleSyncMessage hands every id it does not answer itself to the base class.
    AddMsgHandler(PRESET_MSG_DELETE_PROBE, &UPresetServiceManager::OnDeleteProbe);
    AddMsgHandler(PRESET_MSG_DELETE_EXAM_MODE, &UPresetServiceManager::OnDeleteExamMode);
    AddMsgHandler(PRESET_MSG_DELETE_IP, &UPresetServiceManager::OnDeleteIP);
    AddMsgHandler(PRESET_MSG_COPY_EXAM_MODE, &UPresetServiceManager::OnCopyExamMode);
    AddMsgHandler(PRESET_MSG_COPY_PROBE, &UPresetServiceManager::OnCopyProbe);
    AddMsgHandler(PRESET_MSG_ADD_SCENE, &UPresetServiceManager::OnAddScene);
    AddMsgHandler(PRESET_MSG_DELETE_SCENE, &UPresetServiceManager::OnDeleteScene);
    AddMsgHandler(PRESET_MSG_SWITCH_SCENE, &UPresetServiceManager::OnSwitchScene);
    AddMsgHandler(PRESET_MSG_QUERY_SCENE, &UPresetServiceManager::OnQueryScene);
    AddMsgHandler(PRESET_MSG_GET_SERVICE, &UPresetServiceManager::OnGetService);
    AddMsgHandler(PRESET_MSG_RESET_REGION_CONFIG, &UPresetServiceManager::OnResetRegionConfig);
    AddMsgHandler(PRESET_MSG_CLEAR_REGION_INFO, &UPresetServiceManager::ClearRegionInfo);
    RegisterPackageHandlers();

    // Runs after both AddService calls because it walks the list. A failure is only asserted;
    // construction still completes.
    const bool b_ret = InitVersion();
    ZUF_ASSERT(b_ret);
}

// The manager owns the listed services through raw pointers and deletes them in list order.
UPresetServiceManager::~UPresetServiceManager()
{
    // Only the extra pointer is dropped; the object itself is in the list and is deleted by the
    // loop.
    m_pSceneService = nullptr;
    for (UPresetService* p_service : m_vecServices)
    {
        // Cleared before the delete so that the final delete below does not free a listed
        // exam-mode service a second time. When the service was listed the pointer is null by
        // then, and deleting null does nothing.
        if (p_service == static_cast<UPresetService*>(m_pExamModeService))
            m_pExamModeService = nullptr;
        delete p_service;
    }
    m_vecServices.clear();
    m_strFailedModule.clear();
    // An exam-mode service the factory did not list is the manager's alone.
    delete m_pExamModeService;
    m_pExamModeService = nullptr;
}

// Takes ownership in either outcome: the service is kept until the destructor runs or deleted at
// once as a duplicate. A caller must not use its pointer after a refused add.
void UPresetServiceManager::AddService(UPresetService* p_service)
{
    if (p_service == nullptr)
        return;
    // Keeps ids unique in the list, which is what lets the lookup by id stop at its first hit.
    if (GetService(p_service->GetId()) != nullptr)
    {
        ZUF_ASSERT_MSG(false, "preset service id registered twice");
        delete p_service;
        return;
    }
    m_vecServices.push_back(p_service);
}

// The vector itself is left unchanged, so it may still hold pointers to services that were refused
// and deleted.
void UPresetServiceManager::AddService(std::vector<UPresetService*>& vec_services)
{
    for (UPresetService* p_service : vec_services)
        AddService(p_service);
}

UPresetService* UPresetServiceManager::GetService(int n_id) const
{
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr && p_service->GetId() == n_id)
            return p_service;
    return nullptr;
}

// Titles are not checked for uniqueness when a service is added, so with two equal titles the one
// listed first is returned.
UPresetService* UPresetServiceManager::GetService(const std::string& str_title) const
{
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr && p_service->GetTitle() == str_title)
            return p_service;
    return nullptr;
}

// Adds up what the listed services report rather than counting list entries: three services
// reporting 1, 2 and 4 give 7.
unsigned UPresetServiceManager::GetServiceSize()
{
    unsigned n_size = 0;
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr)
            n_size += p_service->GetServiceSize();
    return n_size;
}

bool UPresetServiceManager::Initialize()
{
    // While this is set, DeleteIP sends no announcement and the initializing query answers 1. Both
    // paths below run through to the reset at the end, so the flag does not stay set after a
    // failure.
    m_bInitializing = true;
    bool b_ret = InitializeService();
    // The first start after a restored package brings the restored presets
    // up to what this system's factory offers.
    if (b_ret && IsFirstRunAfterRecover())
    {
        UPresetNotifier notifier(nullptr, 1);
        b_ret = IncUpgrade(notifier);
        // The merge by key fields runs only after the increments were imported, and its result
        // then becomes the result of the start.
        if (b_ret)
            b_ret = IncUpGradeByFiledsKey();
        else
            ZUF_ASSERT(b_ret);
    }
    m_bInitializing = false;
    return b_ret;
}

// Starts the services in list order and stops at the first failure, so the services behind the
// failing one are left uninitialized.
bool UPresetServiceManager::InitializeService()
{
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr)
            continue;
        if (!p_service->Initialize())
        {
            const std::string str_comment = p_service->GetTitle() + " preset Service Initialize Failed!";
            ZUF_ASSERT_MSG(false, str_comment.c_str());
            return false;
        }
    }
    return true;
}

// Pairs each listed service with the host's version entry that compares equal to its title. A
// missing or rejected version does not end the loop, so one run reports every title without an
// entry; the result is true only if all of them were matched and accepted.
bool UPresetServiceManager::InitVersion()
{
    std::vector<UPresetVersion> vec_versions;
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    if (p_interface == nullptr || !p_interface->GetVersionList(vec_versions))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("Preset GetVersion Failed!"));
        return false;
    }
    bool b_all = true;
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr)
            continue;
        const std::string str_title = p_service->GetTitle();
        const auto it = std::find_if(vec_versions.begin(), vec_versions.end(),
                                     [&](const UPresetVersion& v) { return v == str_title; });
        if (it == vec_versions.end())
        {
            // The location is only used for the message text, and a null answer is replaced by an
            // empty string because appending a null pointer to a std::string is undefined.
            const char* sz_file = UEnvironmentConfig::GetInstance()->GetLocation("ExamModeVersionFile", false);
            const std::string str_text = "This preset [" + str_title + "] has no version defined in the file:[" +
                                         (sz_file != nullptr ? sz_file : "") + "]";
            // Passed as an argument to "%s" rather than as the format, so a percent sign in a
            // title or path is not read as a conversion.
            USysLog::Instance()->Error(kLogger, UStrLogItem("%s", str_text.c_str()));
            ZUF_ASSERT_MSG(false, str_text.c_str());
            b_all = false;
            continue;
        }
        if (!p_service->InitVersion(*it))
            b_all = false;
    }
    return b_all;
}

// Initializes the exam-mode service again and no other; having none counts as success.
bool UPresetServiceManager::ResetService()
{
    return m_pExamModeService == nullptr || m_pExamModeService->Initialize();
}

int UPresetServiceManager::GetPrePresetVersion()
{
    return m_pSceneService != nullptr ? m_pSceneService->GetPreVersion() : 0;
}

// Fan-outs: front to back, stop at the first failure.
#define PRESET_FAN_OUT(call)                                    \
    for (UPresetService* p_service : m_vecServices)             \
    {                                                           \
        if (p_service != nullptr && !p_service->call)           \
            return false;                                       \
    }                                                           \
    return true

// The fan-out macro expands to the loop and the closing return, so it has to be the last statement
// of a bool function, and the semicolon comes from the line that uses it. Services ahead of the
// failing one have already done their work and nothing here undoes it. The macro records no title,
// which is why Import and Export spell out their loops.
bool UPresetServiceManager::LoadFactory(UPresetNotifier& notifier)
{
    PRESET_FAN_OUT(LoadFactory(notifier));
}

bool UPresetServiceManager::Import(const std::string& str_folder, UPresetNotifier& notifier)
{
    // Cleared at the start so that a successful run leaves no title of an earlier failure behind,
    // and the failed-module query then answers 0.
    m_strFailedModule.clear();
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service != nullptr && !p_service->Import(str_folder, notifier))
        {
            m_strFailedModule = p_service->GetTitle();
            return false;
        }
    }
    return true;
}

bool UPresetServiceManager::Export(const std::string& str_folder, UPresetNotifier& notifier)
{
    m_strFailedModule.clear();
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service != nullptr && !p_service->Export(str_folder, notifier))
        {
            m_strFailedModule = p_service->GetTitle();
            return false;
        }
    }
    return true;
}

bool UPresetServiceManager::ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                           const std::vector<UGUID>& vec_exam_modes)
{
    PRESET_FAN_OUT(ImportExamMode(str_folder, notifier, vec_exam_modes));
}

bool UPresetServiceManager::ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                                        const std::vector<int>& vec_probes)
{
    PRESET_FAN_OUT(ImportProbe(str_folder, notifier, vec_probes));
}

bool UPresetServiceManager::ImportIP(const std::string& str_folder, UPresetNotifier& notifier,
                                     const std::vector<UPresetIPTransferStruct>& vec_ips)
{
    PRESET_FAN_OUT(ImportIP(str_folder, notifier, vec_ips));
}

bool UPresetServiceManager::ImportScene(const std::string& str_folder, UPresetNotifier& notifier,
                                        const std::vector<std::string>& vec_scenes)
{
    PRESET_FAN_OUT(ImportScene(str_folder, notifier, vec_scenes));
}

bool UPresetServiceManager::ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                           const std::vector<UGUID>& vec_exam_modes)
{
    PRESET_FAN_OUT(ExportExamMode(str_folder, notifier, vec_exam_modes));
}

bool UPresetServiceManager::ExportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                                        const std::vector<int>& vec_probes)
{
    PRESET_FAN_OUT(ExportProbe(str_folder, notifier, vec_probes));
}

bool UPresetServiceManager::ExportScene(const std::string& str_folder, UPresetNotifier& notifier,
                                        const std::vector<std::string>& vec_scenes)
{
    PRESET_FAN_OUT(ExportScene(str_folder, notifier, vec_scenes));
}

bool UPresetServiceManager::DeleteExamMode(const std::vector<UGUID>& vec_exam_modes)
{
    // An empty list succeeds without asking any service, so services are not called with nothing
    // to delete.
    if (vec_exam_modes.empty())
        return true;
    PRESET_FAN_OUT(DeleteExamMode(vec_exam_modes));
}

bool UPresetServiceManager::DeleteProbe(const std::vector<int>& vec_probes)
{
    if (vec_probes.empty())
        return true;
    PRESET_FAN_OUT(DeleteProbe(vec_probes));
}

bool UPresetServiceManager::DeleteIP(const std::vector<UPresetIPTransferStruct>& vec_ips)
{
    if (vec_ips.empty())
        return true;
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr && !p_service->DeleteIP(vec_ips))
            return false;
    // Sent only once all services have deleted the entries. An empty list has already returned
    // above, and deletions made during Initialize stay silent.
    if (!m_bInitializing)
        PublishMessage(kMsgIPDeleted, 0, 0);
    return true;
}

// Asks only services that declare themselves related to exam modes, and passes over the exam-mode
// service itself, so the target exam mode is not created there by this call. A failure leaves the
// copies already made in earlier services.
bool UPresetServiceManager::CopyExamMode(const UGUID& from, const UGUID& to)
{
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr || p_service == static_cast<UPresetService*>(m_pExamModeService) ||
            !p_service->IsRelatedInstruct(kKindExamMode))
            continue;
        if (!p_service->CopyExamMode(from, to))
            return false;
    }
    return true;
}

bool UPresetServiceManager::CopyIP(UPresetIPTransferStruct& ip)
{
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr || p_service == static_cast<UPresetService*>(m_pExamModeService) ||
            !p_service->IsRelatedInstruct(kKindImageParameter))
            continue;
        // Each service gets a fresh copy of the id, so whatever NewIP may write into it reaches
        // neither the next service nor the caller's record.
        std::string str_new_id = ip.strIPID;
        if (!p_service->NewIP(str_new_id, std::string(), ip.nProbeIndex, ip.guidExamMode))
            return false;
    }
    return true;
}

// Unlike the exam-mode and image-parameter copies, this one does not ask whether a service is
// related; every listed service except the exam-mode service takes part.
bool UPresetServiceManager::CopyProbe(int n_from, int n_to)
{
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr || p_service == static_cast<UPresetService*>(m_pExamModeService))
            continue;
        if (!p_service->CopyProbe(n_from, n_to))
            return false;
    }
    return true;
}

// Only the success of the lookup counts and the definition read is thrown away. Without a scene
// service no scene is known to exist.
bool UPresetServiceManager::SceneExists(const std::string& str_name)
{
    UPresetSceneDef scene;
    return m_pSceneService != nullptr && m_pSceneService->GetSceneDef(str_name, scene);
}

bool UPresetServiceManager::AddScene(const std::string& str_name, int n_type)
{
    return AddSceneTo(str_name, n_type, {});
}

bool UPresetServiceManager::AddScene(const std::string& str_name, int n_type, const std::vector<int>& vec_excluded)
{
    return AddSceneTo(str_name, n_type, vec_excluded);
}

// Works like a small transaction. The services that accepted the scene are remembered, and if a
// later one refuses, exactly those are told to delete it: with services A, B and C where C
// refuses, A and B get DeleteScene and C does not.
bool UPresetServiceManager::AddSceneTo(const std::string& str_name, int n_type, const std::vector<int>& vec_excluded)
{
    // A name in use is refused before any service is asked, so that the
    // take-back below can never touch a scene that existed before.
    if (!IsPlainComponent(str_name) || SceneExists(str_name))
        return false;
    const std::filesystem::path folder = std::filesystem::path(HostText(&UPresetInterface::GetPresetPath)) / str_name;
    std::error_code ec;
    // Noted before any service runs, since afterwards a folder made by this add could not be told
    // from an older one. The status is read without following links, so a link whose target is
    // gone still counts as existing.
    const bool b_folder_existed = std::filesystem::exists(std::filesystem::symlink_status(folder, ec));

    std::vector<UPresetService*> vec_added;
    bool b_ok = true;
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr || IsExcluded(vec_excluded, p_service->GetId()))
            continue;
        if (!p_service->AddScene(str_name, n_type))
        {
            b_ok = false;
            break;
        }
        vec_added.push_back(p_service);
    }
    if (b_ok)
        return true;
    for (UPresetService* p_service : vec_added)
        p_service->DeleteScene(str_name);
    // Also clears leftovers of the refusing service, which was not asked to delete. A folder that
    // was there before the add is left alone.
    if (!b_folder_existed)
        std::filesystem::remove_all(folder, ec);
    return false;
}

// The name is checked before any service is asked, so a refused name changes nothing. The services
// go first and the folder last; if one of them fails, the folder stays.
bool UPresetServiceManager::DeleteScene(const std::string& str_name)
{
    if (!IsPlainComponent(str_name) || str_name == HostText(&UPresetInterface::GetDefaultScene) ||
        str_name == HostText(&UPresetInterface::GetCurrentScene))
        return false;
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr && !p_service->DeleteScene(str_name))
            return false;

    // Only a folder that lies directly in the preset folder once links are
    // resolved is removed; its removal does not change the answer.
    std::error_code ec;
    const std::filesystem::path preset = std::filesystem::weakly_canonical(HostText(&UPresetInterface::GetPresetPath), ec);
    if (ec || preset.empty())
        return true;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(preset / str_name, ec);
    // Both paths are resolved before they are compared. If the preset folder is /data/preset and
    // its entry S links to /other/S, the parent is /other, the comparison fails and the folder is
    // not touched.
    if (ec || folder.parent_path() != preset || !std::filesystem::is_directory(folder, ec))
        return true;
    UFileUtilInquire inquire(true, true);
    UFileUtil().DelOneDir(folder.string().c_str(), nullptr, &inquire);
    return true;
}

bool UPresetServiceManager::SwitchScene(const std::string& str_name)
{
    // Switching to the scene already in use succeeds without asking the services and without an
    // announcement.
    if (HostText(&UPresetInterface::GetCurrentScene) == str_name)
        return true;
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr && !p_service->SwitchScene(str_name))
            return false;
    // Sent after the last service has switched, so a receiver does not see a half-finished switch;
    // a failure returns before this point.
    PublishMessage(kMsgSceneSwitched, 0, 0);
    return true;
}

// Matches are appended to the output, which is not cleared first, and finding none still answers
// true, so a caller has to look at the list. The scene service is left out of the result.
bool UPresetServiceManager::GetScene(const std::string& str_name, std::vector<UPresetService*>& vec_out) const
{
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr && p_service != static_cast<UPresetService*>(m_pSceneService) &&
            p_service->HasScene(str_name))
            vec_out.push_back(p_service);
    return true;
}

// One shared bit is enough: a type of 6 is selected by mask 2 and not by mask 1, and a mask of 0
// selects nothing.
bool UPresetServiceManager::GetScene(int n_mask, std::vector<UPresetService*>& vec_out) const
{
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr && p_service != static_cast<UPresetService*>(m_pSceneService) &&
            (p_service->GetType() & n_mask) != 0)
            vec_out.push_back(p_service);
    return true;
}

// The two status queries are answered directly into Result, without a record or a handler entry.
void UPresetServiceManager::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    if (p_msg->Message == PRESET_MSG_IS_INITIALIZING)
    {
        p_msg->Result = m_bInitializing ? 1 : 0;
        return;
    }
    if (p_msg->Message == PRESET_MSG_FAILED_MODULE)
    {
        // Composed afresh from the failed title: repeated queries answer the
        // same text.
        if (m_strFailedModule.empty())
        {
            p_msg->Result = 0;
            return;
        }
        // For the title "Foo" the text is a line break followed by "Foo _(Preset Module Error)".
        m_strFailedModuleText = "\n" + m_strFailedModule + " " + s_szModuleErrorSuffix;
        // The receiver gets the address of a member as an integer. The string stays owned by the
        // manager, lives as long as it does and is overwritten by the next such query, so the
        // receiver must copy it to keep it and must not free it.
        p_msg->Result = static_cast<long long>(reinterpret_cast<std::intptr_t>(&m_strFailedModuleText));
        return;
    }
    UPresetServiceBase::HandleSyncMessage(p_msg);
}

bool UPresetServiceManager::OnAddScene(UPresetMsg* p_msg)
{
    auto* p_add = RecordOf<UPresetAddSceneMsg>(p_msg);
    // Calls AddSceneTo directly because the record carries its own list of excluded ids.
    return p_add != nullptr && AddSceneTo(p_add->m_strName, p_add->m_nType, p_add->m_vecExcludedIds);
}

bool UPresetServiceManager::OnDeleteScene(UPresetMsg* p_msg)
{
    auto* p_delete = RecordOf<UPresetDeleteSceneMsg>(p_msg);
    return p_delete != nullptr && DeleteScene(p_delete->m_strName);
}

bool UPresetServiceManager::OnSwitchScene(UPresetMsg* p_msg)
{
    auto* p_switch = RecordOf<UPresetSwitchSceneMsg>(p_msg);
    return p_switch != nullptr && SwitchScene(p_switch->m_strName);
}

// The matches are collected in the record's own list. False means a wrong record or an unknown
// kind, not an empty result.
bool UPresetServiceManager::OnQueryScene(UPresetMsg* p_msg)
{
    auto* p_query = RecordOf<UPresetQuerySceneMsg>(p_msg);
    if (p_query == nullptr)
        return false;
    if (p_query->m_nKind == UPresetQuerySceneMsg::s_nByName)
        return GetScene(p_query->m_strName, p_query->m_vecServices);
    if (p_query->m_nKind == UPresetQuerySceneMsg::s_nByMask)
        return GetScene(p_query->m_nMask, p_query->m_vecServices);
    return false;
}

bool UPresetServiceManager::OnGetService(UPresetMsg* p_msg)
{
    auto* p_get = RecordOf<UPresetGetServiceMsg>(p_msg);
    if (p_get == nullptr)
        return false;
    // A title, when given, wins over the id; the id is used only if the title is empty.
    UPresetService* p_service = p_get->m_strTitle.empty() ? GetService(p_get->m_nServiceId) : GetService(p_get->m_strTitle);
    if (p_service == nullptr)
        return false;
    // All three fields are written back, so a caller who knew only the id learns the title and the
    // other way round. The pointer remains the manager's property.
    p_get->m_pService = p_service;
    p_get->m_nServiceId = p_service->GetId();
    p_get->m_strTitle = p_service->GetTitle();
    return true;
}

bool UPresetServiceManager::OnDeleteProbe(UPresetMsg* p_msg)
{
    auto* p_delete = RecordOf<UPresetDeleteProbeMsg>(p_msg);
    return p_delete != nullptr && DeleteProbe(p_delete->m_vecProbes);
}

bool UPresetServiceManager::OnDeleteExamMode(UPresetMsg* p_msg)
{
    auto* p_delete = RecordOf<UPresetDeleteExamModeMsg>(p_msg);
    return p_delete != nullptr && DeleteExamMode(p_delete->m_vecExamModes);
}

bool UPresetServiceManager::OnDeleteIP(UPresetMsg* p_msg)
{
    auto* p_delete = RecordOf<UPresetDeleteIPMsg>(p_msg);
    return p_delete != nullptr && DeleteIP(p_delete->m_vecIPs);
}

bool UPresetServiceManager::OnCopyExamMode(UPresetMsg* p_msg)
{
    auto* p_copy = RecordOf<UPresetCopyExamModeMsg>(p_msg);
    return p_copy != nullptr && CopyExamMode(p_copy->m_from, p_copy->m_to);
}

bool UPresetServiceManager::OnCopyProbe(UPresetMsg* p_msg)
{
    auto* p_copy = RecordOf<UPresetCopyProbeMsg>(p_msg);
    return p_copy != nullptr && CopyProbe(p_copy->m_nFrom, p_copy->m_nTo);
}

// Answers true in every case, even for a record of another type or an id that is not listed.
bool UPresetServiceManager::OnResetRegionConfig(UPresetMsg* p_msg)
{
    auto* p_reset = RecordOf<UPresetResetRegionConfigMsg>(p_msg);
    if (p_reset == nullptr)
        return true;
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr)
            continue;
        // With the all-services flag set, those that support region presets are reset and the id
        // is ignored; otherwise only the service with the given id is reset, without asking for
        // that support.
        if (p_reset->m_bAllServices ? p_service->IsSupportRegionPreset() : p_service->GetId() == p_reset->m_nServiceId)
            p_service->ResetRegionConfig();
    }
    return true;
}

// Needs no data from the message, so unlike the other handlers it does not check the record.
bool UPresetServiceManager::ClearRegionInfo(UPresetMsg*)
{
    for (UPresetService* p_service : m_vecServices)
        if (p_service != nullptr)
            p_service->SetCurRegionName(std::string());
    return true;
}

// Excluded services are skipped as if they were not listed, so they can neither fail the import
// nor become the failed module.
bool UPresetServiceManager::Import(const std::string& str_folder, UPresetNotifier& notifier,
                                   const std::vector<int>& vec_excluded)
{
    m_strFailedModule.clear();
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr || IsExcluded(vec_excluded, p_service->GetId()))
            continue;
        if (!p_service->Import(str_folder, notifier))
        {
            m_strFailedModule = p_service->GetTitle();
            return false;
        }
    }
    return true;
}

// Records the title of the failing service, which the form without exclusions does not do.
bool UPresetServiceManager::LoadFactory(const std::vector<int>& vec_excluded, UPresetNotifier& notifier)
{
    m_strFailedModule.clear();
    for (UPresetService* p_service : m_vecServices)
    {
        if (p_service == nullptr || IsExcluded(vec_excluded, p_service->GetId()))
            continue;
        if (!p_service->LoadFactory(notifier))
        {
            m_strFailedModule = p_service->GetTitle();
            return false;
        }
    }
    return true;
}

// The lengths are compared before the first copy. After that the pairs are copied in order, and a
// failing pair leaves the earlier ones in place.
bool UPresetServiceManager::CopyExamMode(const std::vector<UGUID>& vec_from, const std::vector<UGUID>& vec_to)
{
    if (vec_from.size() != vec_to.size())
        return false;
    for (size_t i = 0; i < vec_from.size(); ++i)
        if (!CopyExamMode(vec_from[i], vec_to[i]))
            return false;
    return true;
}

bool UPresetServiceManager::CopyIP(std::vector<UPresetIPTransferStruct>& vec_ips)
{
    for (UPresetIPTransferStruct& ip : vec_ips)
        if (!CopyIP(ip))
            return false;
    return true;
}

// The switch comes first because DeleteScene refuses the current scene.
bool UPresetServiceManager::ClearScene()
{
    const std::string str_default = HostText(&UPresetInterface::GetDefaultScene);
    std::vector<std::string> vec_names;
    const bool b_read = SwitchScene(str_default) && m_pSceneService != nullptr && m_pSceneService->GetSceneDef(vec_names);
    if (!b_read)
        return false;
    // The default scene is taken out of the list because DeleteScene refuses it too, and that
    // refusal would end the loop below with false. With the names A, default and B, only A and B
    // are deleted.
    const auto it = std::find(vec_names.begin(), vec_names.end(), str_default);
    if (it != vec_names.end())
        vec_names.erase(it);
    for (const std::string& str_name : vec_names)
        if (!DeleteScene(str_name))
            return false;
    return true;
}
