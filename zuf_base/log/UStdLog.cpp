/*
 * Turns an event id or a GUID into one finished log line, using definitions loaded from XML. The
 * first Instance call builds the object and fills two lookup maps under a lock; after that the
 * maps are only read, so raising an event takes no lock here. A Log overload finds the definition,
 * puts the id in square brackets before its message and hands the line to USysLog at the defined
 * level. A fatal line also runs LogKeys, which comes back in through Log with the metrics keys.
 */
#include "UStdLog.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UMetricsManager.h"
#include "UPartContainer.h"
#include "UPerThread.h"
#include "UStdLogItem.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UZufBaseConfigManager.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

class UStdLogPrivate
{
public:
    std::map<int32_t, UStdLogItem> byId;
    std::map<std::string, UStdLogItem> byGuid;
};

namespace
{
std::atomic<UStdLog*> g_pInstance{nullptr};
std::mutex g_InstanceLock;
// The instance the calling thread is loading. Loading reports failures,
// and a report raises an event: that call gets the definitions read so far
// instead of waiting for the load it is part of.
ZUF_STATIC_TLS thread_local UStdLog* t_pLoading = nullptr;

// Tells the caller what became of the line. Only Fatal is acted on: it makes the LogItem methods
// call LogKeys.
enum class Level
{
    Other,
    Written,
    Fatal
};

// Writes one line of a definition at its level.
Level WriteLine(const UStdLogItem& def, const UStrLogItem& line)
{
    USysLog* log = USysLog::Instance();
    const std::string& level = def.level;
    const char* logger = def.logger.c_str();
    // The comparison is exact and case-sensitive: a definition with level "Info" matches no
    // branch, reaches the assert below and writes no line.
    if (level == "info")
        log->Info(logger, line);
    else if (level == "warning")
        log->Warn(logger, line);
    else if (level == "error")
        log->Error(logger, line);
    else if (level == "fatal")
    {
        log->Fatal(logger, line);
        return Level::Fatal;
    }
    else
    {
        ZUF_ASSERT_MSG(0, "Log Level 不符合要求");
        return Level::Other;
    }
    return Level::Written;
}

// Builds the printf format for events that carry an argument. With id 12 and msg "disk %d full" it
// returns "[12]disk %d full", and the number 5 then gives "[12]disk 5 full". The msg is itself the
// format here, so its conversion has to fit the argument: an int32_t for LogItemWithNum, a C
// string for LogItemWithStr.
std::string Template(const UStdLogItem& def, int32_t id)
{
    std::string text = "[";
    text += std::to_string(id);
    text += ']';
    text += def.msg;
    return text;
}

// The id as a decimal stream reads it: leading blanks skipped, reading
// stops at the first character that is not part of the number.
bool ReadId(const std::string& text, int32_t& id)
{
    std::istringstream in(text);
    // For example, " 42x" yields 42, while "abc" or a number too large for int32_t makes the
    // extraction fail and returns false.
    return static_cast<bool>(in >> id);
}
} // namespace

UStdLog* UStdLog::Instance()
{
    // This has to come before the lock: the loading thread already holds g_InstanceLock, and a
    // std::mutex cannot be taken twice by one thread.
    if (t_pLoading != nullptr)
        return t_pLoading;
    // The acquire pairs with the release store below, so a thread that sees the pointer also sees
    // the filled maps.
    UStdLog* instance = g_pInstance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    // The file is read once, by the first caller, while the others wait.
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    // Another thread may have finished loading while this one waited. The mutex already orders the
    // two, so a relaxed read is enough.
    instance = g_pInstance.load(std::memory_order_relaxed);
    if (instance == nullptr)
    {
        instance = new UStdLog;
        g_pInstance.store(instance, std::memory_order_release);
    }
    return instance;
}

void UStdLog::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    delete g_pInstance.exchange(nullptr);
}

// The maps are created before Init runs, so an event raised during loading finds them valid, if
// still empty or partly filled.
UStdLog::UStdLog() : m_pData(new UStdLogPrivate)
{
    t_pLoading = this;
    Init();
    t_pLoading = nullptr;
}

UStdLog::~UStdLog()
{
    delete m_pData;
}

void UStdLog::Init()
{
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    const char* log_event_define_path =
        config != nullptr ? config->GetLocation("STANDARD_LOG_DEFINE_PATH", true) : nullptr;
    ZUF_ASSERT(log_event_define_path);
    if (log_event_define_path == nullptr)
        return;

    char* transferred = nullptr;
    const bool translated =
        UPartContainer::instance()->TransferPath(log_event_define_path, &transferred) && transferred != nullptr;
    if (!translated)
        ZUF_ASSERT(0);
    // Takes over the translated path, which is released as an array when Init returns. Without a
    // translation it stays empty and the configured path is parsed as it stands.
    std::unique_ptr<char[]> ownedPath(translated ? transferred : nullptr);

    UXMLParser parser;
    const bool result = parser.Parse(translated ? ownedPath.get() : log_event_define_path);
    ZUF_ASSERT(result);
    UXmlElement* root = (result && parser.GetDocument() != nullptr) ? parser.GetDocument()->GetRootNode() : nullptr;
    if (root == nullptr)
        return;
    // A root of another name is reported, and its events still read.
    const std::string root_name = root->GetTagName();
    ZUF_ASSERT(root_name == "log");

    UXmlNodeList* children = root->GetChildNodes();
    const uint64_t count = children != nullptr ? children->GetCount() : 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        UXmlNode* node = children->GetNode(static_cast<int32_t>(i));
        if (node == nullptr)
            continue;
        // Blanks between elements and comments show up as nodes too. A node of any other name is
        // taken as an event definition.
        const std::string name = node->GetNodeName();
        if (name == "#text" || name == "#comment")
            continue;
        UStdLogItem def;
        def.guid = node->GetAttribute("GUID");
        def.level = node->GetAttribute("level");
        def.logger = node->GetAttribute("logger");
        def.msg = node->GetAttribute("msg");
        if (!ReadId(node->GetAttribute("id"), def.id))
        {
            ZUF_ASSERT(0);
            // A failed read can leave a value behind: an overflowing number stores the int32_t
            // limit. Resetting to 0 avoids filing the event under that id, and it can still be
            // raised by its GUID.
            def.id = 0;
        }
        // A later duplicate replaces the earlier entry, separately in each map. If two definitions
        // share id 7 but have GUIDs A and B, byId keeps the second, while byGuid keeps both.
        m_pData->byId[def.id] = def;
        m_pData->byGuid[def.guid] = def;
    }
}

void UStdLog::LogItem(const UStdLogItem& def, int32_t id)
{
    // Here msg is an argument and not the format, so a percent sign in it is printed literally.
    if (WriteLine(def, UStrLogItem("[%d]%s", id, def.msg.c_str())) == Level::Fatal)
        LogKeys(id);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
void UStdLog::LogItemWithNum(const UStdLogItem& def, int32_t id, int32_t number)
{
    if (WriteLine(def, UStrLogItem(Template(def, id).c_str(), number)) == Level::Fatal)
        LogKeys(id);
}

void UStdLog::LogItemWithStr(const UStdLogItem& def, int32_t id, const char* text)
{
    // The text is passed as an argument, so percent signs inside it are not interpreted; null is
    // written as an empty text.
    if (WriteLine(def, UStrLogItem(Template(def, id).c_str(), text ? text : "")) == Level::Fatal)
        LogKeys(id);
}
#pragma GCC diagnostic pop

void UStdLog::LogKeys(int32_t id)
{
    // A fatal key event would otherwise follow itself without end.
    if (id == KEYS_EVENT_ID)
        return;
    // An empty queue adds no line. The local string keeps the characters alive for the whole Log
    // call.
    const std::string keys = UMetricsManager::Instance()->GetAllKeysQueue();
    if (!keys.empty())
        Log(KEYS_EVENT_ID, keys.c_str());
}

void UStdLog::Log(int32_t id)
{
    // Unlike operator[], find adds no entry for an unknown id, so the map stays unchanged while
    // other threads read it.
    auto it = m_pData->byId.find(id);
    if (it != m_pData->byId.end())
        LogItem(it->second, id);
}

void UStdLog::Log(int32_t id, int32_t number)
{
    auto it = m_pData->byId.find(id);
    if (it != m_pData->byId.end())
        LogItemWithNum(it->second, id, number);
}

void UStdLog::Log(int32_t id, const char* text)
{
    auto it = m_pData->byId.find(id);
    if (it != m_pData->byId.end())
        LogItemWithStr(it->second, id, text);
}

void UStdLog::Log(const char* guid)
{
    const char* guid_str = guid;
    ZUF_ASSERT(guid_str);
    if (guid_str == nullptr)
        return;
    // The lookup builds a std::string from guid, which is why null has to be turned away first.
    // The line then shows the id from the definition found.
    auto it = m_pData->byGuid.find(guid);
    if (it != m_pData->byGuid.end())
        LogItem(it->second, it->second.id);
}

void UStdLog::Log(const char* guid, int32_t number)
{
    if (guid == nullptr)
        return;
    auto it = m_pData->byGuid.find(guid);
    if (it != m_pData->byGuid.end())
        LogItemWithNum(it->second, it->second.id, number);
}

void UStdLog::Log(const char* guid, const char* text)
{
    if (guid == nullptr)
        return;
    auto it = m_pData->byGuid.find(guid);
    if (it != m_pData->byGuid.end())
        LogItemWithStr(it->second, it->second.id, text);
}
