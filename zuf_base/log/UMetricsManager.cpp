#include "UMetricsManager.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UMetricsClock.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UZufBaseConfigManager.h"

#include <atomic>
#include <map>
#include <mutex>

namespace
{
std::atomic<UMetricsManager*> g_pInstance{nullptr};
std::mutex g_InstanceLock;

// Kept outside the manager, as the counters a program adds before it
// installs a helper must survive until it does.
std::map<std::string, uint32_t>& PendingCounters()
{
    static std::map<std::string, uint32_t> pending;
    return pending;
}

// The transducer and application field seen by the last change count.
std::string& LastXdcrSeen()
{
    static std::string last;
    return last;
}

std::string& LastAppFieldSeen()
{
    static std::string last;
    return last;
}

const char* LocationOf(const char* key)
{
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    return config != nullptr ? config->GetLocation(key, true) : nullptr;
}
} // namespace

// Destroys the manager at process exit, so that its last save runs.
struct UMetricsManager::ExitSave
{
    ~ExitSave() { delete g_pInstance.exchange(nullptr); }
};

UMetricsManager* UMetricsManager::Instance()
{
    UMetricsManager* instance = g_pInstance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    static ExitSave exitSave;
    instance = g_pInstance.load(std::memory_order_relaxed);
    if (instance == nullptr)
    {
        instance = new UMetricsManager;
        g_pInstance.store(instance, std::memory_order_release);
    }
    return instance;
}

void UMetricsManager::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    delete g_pInstance.exchange(nullptr);
    PendingCounters().clear();
    LastXdcrSeen().clear();
    LastAppFieldSeen().clear();
}

UMetricsManager::UMetricsManager()
    : m_Xdcr("unknow"), m_XdcrWithSN("NA"), m_PrevXdcrWithSN("NA"), m_ExamMode("unknow"), m_AppField("unknow"),
      m_pSaveHelper(nullptr), m_LastXdcrChange(UMetricsClock::TimeOfDay())
{
}

UMetricsManager::~UMetricsManager()
{
    if (m_pSaveHelper != nullptr)
    {
        m_pSaveHelper->SaveKeyInfoToDB();
        m_pSaveHelper->SaveMachineInfoToDB();
        delete m_pSaveHelper;
    }
}

void UMetricsManager::InitSaveHelper(ULogDBSaveHelperBace* helper)
{
    ZUF_ASSERT(NULL == m_pSaveHelper);
    if (m_pSaveHelper != helper)
        delete m_pSaveHelper;
    m_pSaveHelper = helper;
    IncreaseMachineInfo("Machine_BootCnt", 1);
    const char* p_path_bk_db = LocationOf("LOG_METRICS_DB_BAK");
    ZUF_ASSERT(p_path_bk_db);
    Dump(p_path_bk_db);
}

UMetricsManager* UMetricsManager::IncreaseMachineInfo(const char* key, uint32_t count)
{
    if (key == nullptr)
    {
        ZUF_ASSERT(key);
        return this;
    }
    std::map<std::string, uint32_t>& pending = PendingCounters();
    if (m_pSaveHelper == nullptr)
    {
        // Unsigned: a sum past the 32-bit range starts again from 0.
        pending[key] += count;
        return this;
    }
    m_pSaveHelper->IncreaseMachineInfo(key, count);
    for (const auto& [pendingKey, pendingCount] : pending)
        m_pSaveHelper->IncreaseMachineInfo(pendingKey.c_str(), pendingCount);
    pending.clear();
    return this;
}

UMetricsManager* UMetricsManager::UpdateMachineInfo(const char* key, const char* value, const char* prefix)
{
    if (m_pSaveHelper == nullptr || key == nullptr || value == nullptr)
        return this;
    std::string name = prefix != nullptr ? prefix : "";
    name += key;
    m_pSaveHelper->UpdateMachineInfo(name.c_str(), value);
    return this;
}

UMetricsManager* UMetricsManager::UpdateMachineInfo(const char* key, int32_t value)
{
    if (m_pSaveHelper != nullptr && key != nullptr)
        m_pSaveHelper->UpdateMachineInfo(key, value);
    return this;
}

UMetricsManager* UMetricsManager::IncreaseMachineInfoWithExam(const char* name, int32_t count)
{
    if (name == nullptr)
        return this;
    const std::string key = std::string(name) + "." + m_Xdcr + "." + m_ExamMode;
    return IncreaseMachineInfo(key.c_str(), static_cast<uint32_t>(count));
}

UMetricsManager* UMetricsManager::FrequencyForXdcr(const char* xdcr, const char* exam, const char* scanMode,
                                                   const char* frequency)
{
    const char* xdcr_name = xdcr;
    const char* exam_name = exam;
    const char* scanmode_name = scanMode;
    const char* frequency_name = frequency;
    ZUF_ASSERT(xdcr_name);
    ZUF_ASSERT(exam_name);
    ZUF_ASSERT(scanmode_name);
    ZUF_ASSERT(frequency_name);
    if (!xdcr_name || !exam_name || !scanmode_name || !frequency_name)
        return this;
    const std::string key = std::string("xdcr.") + xdcr + "." + exam + "." + scanMode + "." + frequency;
    return IncreaseMachineInfo(key.c_str(), 1);
}

UMetricsManager* UMetricsManager::LogAppUsage(const char* name)
{
    if (m_pSaveHelper == nullptr || name == nullptr)
        return this;
    return IncreaseMachineInfo((std::string("App.") + name).c_str(), 1);
}

UMetricsManager* UMetricsManager::IncreaseXDCRUsageCnt()
{
    IncreaseMachineInfo(("XDCRCnt." + m_XdcrWithSN).c_str(), 1);
    m_ExamXdcrs.clear();
    m_ExamAppFields.clear();
    LogXDCREachDate_Inc(false);
    return this;
}

UMetricsManager* UMetricsManager::IncreaseXDCRUsageCntForXDCRChange(bool force)
{
    std::string& last = LastXdcrSeen();
    if (m_XdcrWithSN == last)
        return this;
    if (!last.empty())
    {
        IncreaseMachineInfo(("XDCRCnt." + m_XdcrWithSN).c_str(), 1);
        LogXDCREachDate_Inc(force);
    }
    last = m_XdcrWithSN;
    return this;
}

UMetricsManager* UMetricsManager::IncreaseAppFieldUsageCntForExamChange(bool force)
{
    std::string& last = LastAppFieldSeen();
    if (m_AppField == last)
        return this;
    if (!last.empty())
        LogAppEachDate_Inc(force);
    last = m_AppField;
    return this;
}

UMetricsManager* UMetricsManager::LogAppEachDate_Inc(bool force)
{
    if (m_pSaveHelper == nullptr)
        return this;
    if (m_ExamAppFields.count(m_AppField) != 0 && !force)
        return this;
    PerDay("A", m_AppField, 1, 0);
    m_ExamAppFields.insert(m_AppField);
    return this;
}

UMetricsManager* UMetricsManager::LogUserEachDate_Inc(const char* user)
{
    if (m_pSaveHelper != nullptr && user != nullptr)
        PerDay("U", user, 1, 0);
    return this;
}

void UMetricsManager::LogXDCREachDate_Inc(bool force)
{
    if (m_pSaveHelper == nullptr)
        return;
    const UTime now = UMetricsClock::TimeOfDay();
    if (m_ExamXdcrs.count(m_XdcrWithSN) == 0 || force)
    {
        if (m_PrevXdcrWithSN != "NA")
            PerDay("X", m_PrevXdcrWithSN, 0, UMetricsClock::ElapsedSeconds(m_LastXdcrChange, now));
        PerDay("X", m_XdcrWithSN, 1, 0);
        m_ExamXdcrs.insert(m_XdcrWithSN);
    }
    m_PrevXdcrWithSN = m_XdcrWithSN;
    m_LastXdcrChange = now;
}

void UMetricsManager::PerDay(const char* type, const std::string& key, uint32_t value, int64_t time)
{
    m_pSaveHelper->IncreasePerDayInfoV2(type, key.c_str(), value, time);
}

UMetricsManager* UMetricsManager::SetXdcr(const char* name)
{
    const char* xdcr_name = name;
    ZUF_ASSERT(xdcr_name);
    if (xdcr_name)
        m_Xdcr = name;
    return this;
}

UMetricsManager* UMetricsManager::SetXdcrWithSN(const char* name, const char* serial)
{
    if (name != nullptr && serial != nullptr)
        m_XdcrWithSN = std::string(name) + "(" + serial + ")";
    return this;
}

UMetricsManager* UMetricsManager::SetExamMode(const char* name)
{
    const char* exam_name = name;
    ZUF_ASSERT(exam_name);
    if (exam_name)
        m_ExamMode = name;
    return this;
}

UMetricsManager* UMetricsManager::SetAppField(const char* name)
{
    const char* app_name = name;
    ZUF_ASSERT(app_name);
    if (app_name)
        m_AppField = name;
    return this;
}

void UMetricsManager::Dump(const char* path)
{
    if (m_pSaveHelper == nullptr)
    {
        USysLog::Instance()->Error("zuvavir.system", UStrLogItem("%s", "Dump Metrics Log Error!!!"));
        return;
    }
    if (path != nullptr)
    {
        m_pSaveHelper->Backup(path);
        return;
    }
    const char* log_home = LocationOf("LOG_HOME");
    // Without it the dump would land in whatever folder the process runs in.
    ZUF_ASSERT(log_home);
    if (log_home == nullptr)
        return;
    std::string target = log_home;
    // The separator follows the location's own style; a location that ends
    // in one gets no second.
    const char separator = (!target.empty() && target[0] == '/') ? '/' : '\\';
    if (target.empty() || (target.back() != '/' && target.back() != '\\'))
        target += separator;
    target += "Metrics.data";
    m_pSaveHelper->Backup(target.c_str());
}

void UMetricsManager::ExportToView()
{
    Dump(nullptr);
}

void UMetricsManager::Save()
{
    if (m_pSaveHelper == nullptr)
        return;
    m_pSaveHelper->SaveKeyInfoToDB();
    m_pSaveHelper->SaveMachineInfoToDB();
}

void UMetricsManager::SaveMachineInfoToFile()
{
    if (m_pSaveHelper != nullptr)
        m_pSaveHelper->SaveMachineInfoToDB();
}

UMetricsManager* UMetricsManager::GetAllExamsForSelectedDay(std::list<ExamCountItem>& items, const char* first,
                                                            const char* last)
{
    if (m_pSaveHelper != nullptr)
        m_pSaveHelper->GetAllExamsForSelectedDay(items, first, last);
    return this;
}

std::string UMetricsManager::GetAllKeysQueue() const
{
    std::string text;
    for (const std::string& key : m_KeyQueue)
        text += "<" + key + ">";
    return text;
}

void UMetricsManager::Log(const char*) {}
