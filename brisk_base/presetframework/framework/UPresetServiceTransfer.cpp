// Moving the data of a preset service: export and import through a folder,
// the factory reload, copies and deletions inside the current database, the
// per-scene databases and the region exchange files.

#include "UPresetService.h"

#include "UDBSession.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetConfig.h"
#include "UPresetCopyStrategy.h"
#include "UPresetDBTransferTool.h"
#include "UPresetDeleteStrategy.h"
#include "UPresetFileStrategy.h"
#include "UPresetFileTransferTool.h"
#include "UPresetInterface.h"
#include "UPresetKeyTransferStrategy.h"
#include "UPresetNotifier.h"
#include "UPresetTableInstruct.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <functional>
#include <map>
#include <memory>

namespace
{
constexpr const char* kLogger = "zuvavir.preset";
// Published while exporting: the answer points to the probe and exam-mode
// pairs to export.
constexpr int kMsgExportPairs = 23302;
// Published while importing exam modes: a non-zero answer asks for the
// merge by key columns.
constexpr int kMsgImportByKeys = 23303;
constexpr int kRegionProgress = 20;

bool IsExistingFile(const std::string& str_path)
{
    return !str_path.empty() && UFsObj().IsFileExist(str_path.c_str());
}

std::string PresetPath()
{
    std::string str_path;
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
        p_interface->GetPresetPath(str_path);
    return str_path;
}

bool IsSceneService(const UPresetService& service)
{
    return (service.GetType() & UPresetService::s_nSceneTypeBit) != 0;
}
} // namespace

bool UPresetService::ReleaseFile(const std::string& str_file)
{
    if (m_pSession == nullptr || str_file.empty() || str_file != GetCurrentFile())
        return false;
    delete m_pSession;
    m_pSession = nullptr;
    return true;
}

bool UPresetService::TransferTableData(const std::string& str_dst, const std::string& str_src,
                                       UPresetTransferStrategy* p_strategy)
{
    return TransferTables(str_dst, str_src, p_strategy, [p_strategy](UPresetDBTransferTool& tool, UPresetTableDef* p_def)
                          { return p_strategy->TransferData(&tool, p_def); });
}

bool UPresetService::TransferTables(
    const std::string& str_dst, const std::string& str_src, UPresetTransferStrategy* p_strategy,
    const std::function<bool(UPresetDBTransferTool&, UPresetTableDef*)>& transfer_table)
{
    if (str_dst.empty() || str_src.empty() || p_strategy == nullptr)
        return false;
    // The tool's connection commits into a file the service's own session
    // may still be reading; SQLite refuses that commit.
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    UPresetDBTransferTool tool(str_src, str_dst, UGUID());
    bool b_ok = true;
    for (UPresetTableDef* p_def : GetTableDefs())
    {
        b_ok = transfer_table(tool, p_def);
        if (!b_ok)
            break;
    }
    // Tables written before a failing one are not kept: a table a copy
    // emptied is never committed.
    if (!b_ok)
        tool.RollBack();
    return b_ok;
}

bool UPresetService::TransferFileData(const std::string& str_dst, const std::string& str_src,
                                      UPresetTransferStrategy* p_strategy)
{
    if (str_dst.empty() || str_src.empty() || p_strategy == nullptr)
        return false;
    UPresetFileTransferTool tool(str_src, str_dst);
    return p_strategy->TransferData(&tool, nullptr);
}

namespace
{
// Brings a database file up to the service's tables and version through a
// session of its own, closed again at the end.
bool SetUpFile(UPresetService& service, const std::string& str_file)
{
    if (str_file.empty())
        return false;
    UDBSession session(str_file.c_str());
    return service.InitDB(&session);
}
} // namespace

bool UPresetService::Export(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::string str_file = GetMainFile(str_folder, "");
    if (str_file.empty())
        return false;
    ReleaseFile(str_file);
    UPresetFileTransferTool(str_file, str_file).DeleteFile();
    const bool b_set_up = SetUpFile(*this, str_file);
    if (b_set_up)
        notifier(20, 100, this);
    std::multimap<std::int32_t, UGUID> map_pairs;
    if (const long long n_answer = PublishMessage(kMsgExportPairs, 0, 0))
        map_pairs = *reinterpret_cast<const std::multimap<std::int32_t, UGUID>*>(n_answer);
    if (!b_set_up)
        return false;
    std::unique_ptr<UPresetTransferStrategy> p_strategy;
    if (!map_pairs.empty())
        p_strategy = std::make_unique<UPresetExamProbeListTransferStrategy>(map_pairs);
    else
        p_strategy = std::make_unique<UPresetAllTransferStrategy>();
    if (!TransferTableData(str_file, GetCurrentFile(), p_strategy.get()))
        return false;
    notifier(40, 100, this);
    if (!ExportAppendix(str_folder, notifier))
        return false;
    notifier(20, 100, this);
    return true;
}

namespace
{
bool ExportWith(UPresetService& service, const std::string& str_file, const std::string& str_current,
                UPresetNotifier& notifier, const std::function<bool()>& transfer)
{
    if (str_file.empty())
        return false;
    UPresetFileTransferTool(str_file, str_file).DeleteFile();
    if (!SetUpFile(service, str_file))
        return false;
    notifier(20, 100, &service);
    if (str_current.empty() || !transfer())
        return false;
    notifier(40, 100, &service);
    notifier(40, 100, &service);
    return true;
}
} // namespace

bool UPresetService::ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                    const std::vector<UGUID>& vec_exam_modes)
{
    const std::string str_file = GetMainFile(str_folder, "");
    ReleaseFile(str_file);
    const std::string str_current = GetCurrentFile();
    return ExportWith(*this, str_file, str_current, notifier, [&] {
        UPresetExamModeTransferStrategy strategy(vec_exam_modes);
        return TransferTableData(str_file, str_current, &strategy);
    });
}

bool UPresetService::ExportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                                 const std::vector<int>& vec_probes)
{
    const std::string str_file = GetMainFile(str_folder, "");
    ReleaseFile(str_file);
    const std::string str_current = GetCurrentFile();
    return ExportWith(*this, str_file, str_current, notifier, [&] {
        UPresetProbeTransferStrategy strategy(std::vector<std::int32_t>(vec_probes.begin(), vec_probes.end()));
        return TransferTableData(str_file, str_current, &strategy);
    });
}

bool UPresetService::Import(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::string str_file = GetMainFile(str_folder, GetScene(str_folder));
    if (str_file.empty())
        return false;
    const bool b_set_up = SetUpFile(*this, str_file);
    if (!b_set_up)
        return false;
    notifier(20, 100, this);
    std::unique_ptr<UPresetTransferStrategy> p_strategy;
    if (IsRelatedInstruct(PRESET_INSTRUCT_KEY_LIST))
        p_strategy = std::make_unique<UPresetKeysTransferStrategy>();
    else
        p_strategy = std::make_unique<UPresetAllTransferStrategy>();
    if (!TransferTableData(GetCurrentFile(), str_file, p_strategy.get()))
        return false;
    notifier(40, 100, this);
    if (!ImportAppendix(str_folder, notifier) || !NotifyPresetDataChanged())
        return false;
    notifier(20, 100, this);
    return true;
}

namespace
{
// Steps of the selective imports after the set-up: the transfer with the
// strategy, then the change notification.
bool ImportWith(UPresetService& service, bool b_set_up, UPresetNotifier& notifier, const std::function<bool()>& transfer)
{
    if (!b_set_up || !transfer())
        return false;
    notifier(40, 100, &service);
    if (!service.NotifyPresetDataChanged())
        return false;
    notifier(40, 100, &service);
    return true;
}

// Where a selective import reads from: the main file of the folder's scene,
// brought up to the service's tables (the first 20 of the progress once it
// is); the file is empty when the folder has none.
struct ImportSource
{
    std::string str_file;
    bool b_set_up = false;
};

ImportSource SetUpImportSource(UPresetService& service, const std::string& str_folder, UPresetNotifier& notifier)
{
    ImportSource source;
    source.str_file = service.GetMainFile(str_folder, service.GetScene(str_folder));
    if (source.str_file.empty())
        return source;
    source.b_set_up = SetUpFile(service, source.str_file);
    if (source.b_set_up)
        notifier(20, 100, &service);
    return source;
}
} // namespace

bool UPresetService::ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                    const std::vector<UGUID>& vec_exam_modes)
{
    const ImportSource source = SetUpImportSource(*this, str_folder, notifier);
    if (source.str_file.empty())
        return false;
    const bool b_by_keys = PublishMessage(kMsgImportByKeys, 0, 0) != 0 && IsRelatedInstruct(PRESET_INSTRUCT_KEY_LIST);
    return ImportWith(*this, source.b_set_up, notifier, [&] {
        std::unique_ptr<UPresetTransferStrategy> p_strategy;
        if (b_by_keys)
            p_strategy = std::make_unique<UPresetKeysTransferStrategy>();
        else
            p_strategy = std::make_unique<UPresetExamModeTransferStrategy>(vec_exam_modes);
        return TransferTableData(GetCurrentFile(), source.str_file, p_strategy.get());
    });
}

bool UPresetService::ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                                 const std::vector<int>& vec_probes)
{
    const ImportSource source = SetUpImportSource(*this, str_folder, notifier);
    if (source.str_file.empty())
        return false;
    return ImportWith(*this, source.b_set_up, notifier, [&] {
        UPresetProbeTransferStrategy strategy(std::vector<std::int32_t>(vec_probes.begin(), vec_probes.end()));
        return TransferTableData(GetCurrentFile(), source.str_file, &strategy);
    });
}

bool UPresetService::ImportIP(const std::string& str_folder, UPresetNotifier& notifier,
                              const std::vector<UPresetIPTransferStruct>& vec_ips)
{
    const ImportSource source = SetUpImportSource(*this, str_folder, notifier);
    if (source.str_file.empty())
        return false;
    return ImportWith(*this, source.b_set_up, notifier, [&] {
        UPresetIPTransferStrategy strategy(vec_ips);
        return TransferTableData(GetCurrentFile(), source.str_file, &strategy);
    });
}

bool UPresetService::LoadFactory(UPresetNotifier& notifier)
{
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    const std::string str_factory = GetFactoryFile();
    if (str_factory.empty())
        return true;
    bool b_ok = false;
    if (!IsExistingFile(str_factory))
    {
        // The host may bring the factory presets back; without them the
        // user's tables stay as they are and no empty factory file is made.
        UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
        b_ok = p_interface != nullptr && p_interface->RestoreFactory(false);
        if (!IsExistingFile(str_factory))
        {
            if (!b_ok)
                USysLog::Instance()->Error(kLogger,
                                           UStrLogItem("[%s] Preset Service LoadFactory Failed!", GetTitle().c_str()));
            return b_ok;
        }
    }
    b_ok = SetUpFile(*this, str_factory);
    if (b_ok)
    {
        notifier(20, 100, this);
        UPresetAllTransferStrategy strategy;
        b_ok = TransferTableData(GetCurrentFile(), str_factory, &strategy);
    }
    if (b_ok)
    {
        notifier(40, 100, this);
        std::string str_factory_path;
        if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
            p_interface->GetFactoryPath(str_factory_path);
        b_ok = ImportAppendix(str_factory_path, notifier) && NotifyPresetDataChanged();
        if (b_ok)
            notifier(20, 100, this);
    }
    if (!b_ok)
        USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset Service LoadFactory Failed!", GetTitle().c_str()));
    return b_ok;
}

bool UPresetService::CopyExamMode(const UGUID& from, const UGUID& to)
{
    UPresetExamModeCopyStrategy strategy(from, to);
    const std::string str_current = GetCurrentFile();
    return TransferTableData(str_current, str_current, &strategy) && NotifyPresetDataChanged();
}

bool UPresetService::CopyProbe(int n_from, int n_to)
{
    UPresetProbeCopyStrategy strategy(n_from, n_to);
    const std::string str_current = GetCurrentFile();
    return TransferTableData(str_current, str_current, &strategy) && NotifyPresetDataChanged();
}

bool UPresetService::CopyProbeExamMode(int& n_probe, const UGUID& from, const UGUID& to)
{
    UPresetProbeExamModeCopyStrategy strategy(n_probe, from, to);
    const std::string str_current = GetCurrentFile();
    return TransferTableData(str_current, str_current, &strategy) && NotifyPresetDataChanged();
}

bool UPresetService::DeleteExamMode(const std::vector<UGUID>& vec_exam_modes)
{
    UPresetExamModeDeleteStrategy strategy(vec_exam_modes);
    const std::string str_current = GetCurrentFile();
    return TransferTableData(str_current, str_current, &strategy);
}

bool UPresetService::DeleteIP(const std::vector<UPresetIPTransferStruct>& vec_ips)
{
    UPresetIPDeleteStrategy strategy(vec_ips);
    const std::string str_current = GetCurrentFile();
    return TransferTableData(str_current, str_current, &strategy);
}

bool UPresetService::DeleteProbe(const std::vector<int>& vec_probes)
{
    UPresetProbeDeleteStrategy strategy(std::vector<std::int32_t>(vec_probes.begin(), vec_probes.end()));
    const std::string str_current = GetCurrentFile();
    return TransferTableData(str_current, str_current, &strategy);
}

namespace
{
// Copies the main file of every scene, one share of the progress each, until
// one fails. A service without scenes has nothing to copy: its progress is
// full at once.
bool ExchangeScenes(UPresetService& service, UPresetNotifier& notifier, const std::vector<std::string>& vec_scenes,
                    const std::function<bool(const std::string&)>& copy)
{
    if (!IsSceneService(service))
    {
        notifier(100, 100, &service);
        return true;
    }
    const double d_step = 100.0 / static_cast<double>(vec_scenes.empty() ? 1 : vec_scenes.size());
    for (const std::string& str_scene : vec_scenes)
    {
        if (!copy(str_scene))
            return false;
        notifier(d_step, 100, nullptr);
    }
    return true;
}
} // namespace

bool UPresetService::ExportScene(const std::string& str_folder, UPresetNotifier& notifier,
                                 const std::vector<std::string>& vec_scenes)
{
    const std::string str_preset = PresetPath();
    return ExchangeScenes(*this, notifier, vec_scenes, [&](const std::string& str_scene) {
        UPresetFileTransferStrategy strategy;
        const std::string str_src = GetMainFile(str_preset, str_scene);
        const std::string str_dst = GetMainFile(str_folder, str_scene);
        UPresetNotifier silent(nullptr, 1);
        return TransferFileData(str_dst, str_src, &strategy) && ExportAppendix(str_folder, silent);
    });
}

bool UPresetService::ImportScene(const std::string& str_folder, UPresetNotifier& notifier,
                                 const std::vector<std::string>& vec_scenes)
{
    const std::string str_preset = PresetPath();
    return ExchangeScenes(*this, notifier, vec_scenes, [&](const std::string& str_scene) {
        UPresetFileTransferStrategy strategy;
        const std::string str_src = GetMainFile(str_folder, str_scene);
        const std::string str_dst = GetMainFile(str_preset, str_scene);
        // The service's own database may be the one replaced: its session
        // goes first and is opened again on the new file.
        const bool b_reopen = !str_src.empty() && ReleaseFile(str_dst);
        const bool b_copied = TransferFileData(str_dst, str_src, &strategy);
        if (b_reopen)
            InitDB();
        UPresetNotifier silent(nullptr, 1);
        return b_copied && ImportAppendix(str_folder, silent);
    });
}

namespace
{
// Copies the file of every region while all earlier copies succeeded;
// every region is reported.
bool ExchangeRegions(UPresetService& service, UPresetNotifier& notifier, const std::vector<std::string>& vec_regions,
                     const std::function<bool(const std::string&)>& copy)
{
    bool b_ok = true;
    for (const std::string& str_region : vec_regions)
    {
        b_ok = b_ok && copy(str_region);
        notifier(kRegionProgress, 100, &service);
    }
    return b_ok;
}
} // namespace

bool UPresetService::ExportRegion(const std::string& str_folder, UPresetNotifier& notifier,
                                  std::vector<std::string> vec_regions)
{
    return ExchangeRegions(*this, notifier, vec_regions, [&](const std::string& str_region) {
        UPresetFileTransferStrategy strategy;
        return TransferFileData(GetRegionBackupFile(str_region), GetRegionUsingFile(str_folder, str_region),
                                &strategy);
    });
}

bool UPresetService::ImportRegion(const std::string& str_folder, UPresetNotifier& notifier,
                                  std::vector<std::string> vec_regions)
{
    return ExchangeRegions(*this, notifier, vec_regions, [&](const std::string& str_region) {
        UPresetFileTransferStrategy strategy;
        return TransferFileData(GetRegionUsingFile(str_folder, str_region), GetRegionBackupFile(str_region),
                                &strategy);
    });
}

bool UPresetService::AddScene(const std::string& str_name, int n_mask)
{
    if (!IsSceneService(*this) || (GetType() & n_mask) == 0)
        return true;
    const std::string str_file = GetMainFile(PresetPath(), str_name);
    if (str_file.empty() || !UFileUtil().MakeDirForFullPathFileName(str_file.c_str()))
        return false;
    return SetUpFile(*this, str_file);
}

bool UPresetService::DeleteScene(const std::string& str_name)
{
    if (!IsSceneService(*this))
        return true;
    const std::string str_file = GetMainFile(PresetPath(), str_name);
    if (str_file.empty())
        return false;
    ReleaseFile(str_file);
    UPresetFileDeleteStrategy strategy;
    return TransferFileData(str_file, str_file, &strategy);
}

bool UPresetService::SwitchScene(const std::string& str_name)
{
    if (!IsSceneService(*this))
        return true;
    std::string str_current_scene;
    if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
        p_interface->GetCurrentScene(str_current_scene);
    const std::string& str_scene_name = str_name;
    ZUF_ASSERT(str_scene_name == str_current_scene);
    return Initialize();
}

bool UPresetService::HasScene(const std::string& str_name)
{
    return IsSceneService(*this) && IsExistingFile(GetMainFile(PresetPath(), str_name));
}
