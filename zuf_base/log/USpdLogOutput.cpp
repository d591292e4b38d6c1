#include "USpdLogOutput.h"

#include "OSFunctions.h"
#include "UDailyLogFile.h"
#include "UEnvironmentConfig.h"
#include "ULogItem.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/details/os.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
// Full lines, state lines (no thread, level or logger) and replay lines (CSV).
constexpr const char* kPatternFull = "[%Y-%m-%d %H:%M:%S.%e] [%t] [%-5l] [%n] - %v";
constexpr const char* kPatternState = "[%Y-%m-%d %H:%M:%S.%e] - %v";
constexpr const char* kPatternReplay = "{%Y-%m-%d,%H:%M:%S},%v";
// Every line, console included, ends with CR LF.
constexpr const char* kLineEnd = "\r\n";

constexpr std::size_t kTemporaryLogSize = 10485760;
constexpr std::size_t kTemporaryLogBackups = 10;
constexpr std::chrono::seconds kFlushPeriod{3};

using spdlog::level::level_enum;
using SinkPtr = std::shared_ptr<spdlog::sinks::sink>;

// A logger whose lines carry the thread's id as the base library keeps it
// (OS_Current_Task_Id, the system's thread id), not as spdlog reads it:
// spdlog keeps that id in a thread-local variable of its own library, and
// where a host loads the libraries late (the storage service's) the C
// library makes that variable's block at the thread's first line, ending
// the whole process when it finds no memory for it ("cannot allocate memory
// for thread-local data"). A line saying that memory or a thread could not
// be had, on a thread just started, is the line most likely to meet that.
// The line is otherwise spdlog's own: its sinks, levels and backtrace.
class OwnThreadIdLogger final : public spdlog::logger
{
public:
    using spdlog::logger::logger;

    void Write(level_enum level, spdlog::string_view_t text)
    {
        const bool enabled = should_log(level);
        const bool traced = tracer_.enabled();
        if (!enabled && !traced)
            return;
        spdlog::details::log_msg msg;
        msg.logger_name = name_;
        msg.level = level;
        msg.time = spdlog::details::os::now();
        msg.thread_id = OS_Current_Task_Id();
        msg.payload = text;
        log_it_(msg, enabled, traced);
    }
};
using LoggerPtr = std::shared_ptr<OwnThreadIdLogger>;

std::unique_ptr<spdlog::formatter> MakeFormatter(const std::string& pattern)
{
    return std::make_unique<spdlog::pattern_formatter>(pattern, spdlog::pattern_time_type::local, kLineEnd);
}

// A sink on a daily file that other sinks may share. Each sink keeps its own
// level threshold and pattern; the file object appends each finished line
// under its own lock and switches files at local midnight.
class SharedDailyFileSink final : public spdlog::sinks::sink
{
public:
    SharedDailyFileSink(std::shared_ptr<UDailyLogFile> file, level_enum threshold, const char* pattern)
        : m_pFile(std::move(file)), m_pFormatter(MakeFormatter(pattern))
    {
        set_level(threshold);
    }

    void log(const spdlog::details::log_msg& msg) override
    {
        spdlog::memory_buf_t line;
        {
            std::lock_guard<std::mutex> guard(m_FormatLock);
            m_pFormatter->format(msg, line);
        }
        // The line's own time stamp picks the day's file, so a file never
        // holds a line stamped with another date.
        if (!m_pFile->Write(msg.time, line.data(), line.size()))
            spdlog::throw_spdlog_ex(m_pFile->LastError());
    }

    void flush() override
    {
        if (!m_pFile->Flush())
            spdlog::throw_spdlog_ex(m_pFile->LastError());
    }

    void set_pattern(const std::string& pattern) override
    {
        std::lock_guard<std::mutex> guard(m_FormatLock);
        m_pFormatter = MakeFormatter(pattern);
    }

    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override
    {
        std::lock_guard<std::mutex> guard(m_FormatLock);
        m_pFormatter = std::move(formatter);
    }

private:
    std::shared_ptr<UDailyLogFile> m_pFile;
    std::mutex m_FormatLock;
    std::unique_ptr<spdlog::formatter> m_pFormatter;
};

// The sinks S0 to S11 of one initialisation.
enum SinkId
{
    S0, S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, kSinkCount
};

struct LoggerGroup
{
    std::vector<const char*> names;
    std::vector<SinkId> sinks;
};

// The loggers in registration order, each group with the sinks it writes to.
const std::vector<LoggerGroup>& LoggerTable()
{
    static const std::vector<LoggerGroup> table = {
        {{"zuvavir.operation.replay"}, {S3}},
        {{"zuvavir.state.power"}, {S0, S1, S2, S4}},
        {{"zuvavir.security"}, {S0, S1, S2, S5}},
        {{"zuvavir.peripheral"}, {S6}},
        {{"zuvavir.backend"}, {S0, S1, S2, S7}},
        {{"zuvavir.algorithm", "zuvavir.str.extraLength", "zuvavir.state.thread"}, {S8}},
        {{"zuvavir.srv"}, {S0, S1, S2, S9}},
        {{"zuvavir.srvState"}, {S0, S1, S2, S10}},
        {{"zuvavir.dicom"}, {S0, S1, S2, S11}},
        {{"zuvavir", "zuvavir.system", "zuvavir.state", "zuvavir.state.thread.start", "zuvavir.state.replay",
          "zuvavir.zuf.base", "zuvavir.zuf.gui", "zuvavir.application", "zuvavir.database", "zuvavir.preset",
          "zuvavir.operation", "zuvavir.algorithm.report", "zuvavir.exception.report", "zuvavir.peripheral.state",
          "zuvavir.image.state", "zuvavir.probe.driving", "zuvavir.softkeyboard", "zuvavir.srengine",
          "zuvavir.metrics", "zuvavir.metrics.exam", "zuvavir.metrics.annotation", "zuvavir.metrics.bodymark",
          "zuvavir.metrics.meas", "zuvavir.metrics.freeze", "zuvavir.metrics.unfreeze", "zuvavir.metrics.menu",
          "zuvavir.metrics.chgParm", "zuvavir.metrics.advFeature", "zuvavir.metrics.optAcces",
          "zuvavir.log.manager", "zuvavir.unit_test", "zuvavir.perfmon", "zuvavir.image",
          // The storage service library and the launcher's archive tool log
          // their failures under these names, the contrast program its
          // start, window, conversion, follow-up and settings; without an
          // entry the lines would reach no file.
          "velmora.StoreSvc", "velmora.start", "vave.startup", "vave.window", "vave.conversion", "vave.followup",
          "velmora.vave.settings",
          // The super-resolution program: why a vessel line measured
          // nothing, its exam manager and the unpacking of an exam.
          "Finegrain.qa", "Finegrain.manager", "Finegrain.cinebuffer",
          // The measurement package: its definitions, manager, layer,
          // reports and data.
          "zuvavir.gaugework", "zuvavir.application.meas", "zuvavir.application.meas.manager",
          "zuvavir.application.meas.measlayer", "zuvavir.application.meas.BasicDataHandler",
          "zuvavir.application.meas.keenflow", "zuvavir.application.meas.streamix",
          "zuvavir.application.meas.report.dlg", "zuvavir.application.meas.DB"},
         {S0, S1, S2}},
    };
    return table;
}

// A file of the log folder: the configured folder may be given with or
// without its closing separator.
std::string InFolder(const std::string& folder, const char* name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

// Builds S0 to S11 under folder. Sinks on the same daily file share one file
// object. Throws (spdlog_ex or std::runtime_error) when a file cannot be opened.
std::vector<SinkPtr> BuildSinks(const std::string& folder)
{
    std::map<std::string, std::shared_ptr<UDailyLogFile>> dailyFiles;
    auto daily = [&](const char* name, level_enum threshold, const char* pattern) -> SinkPtr {
        std::shared_ptr<UDailyLogFile>& file = dailyFiles[name];
        if (!file)
        {
            file = std::make_shared<UDailyLogFile>(InFolder(folder, name));
            if (!file->Open())
                throw std::runtime_error(file->LastError());
        }
        return std::make_shared<SharedDailyFileSink>(file, threshold, pattern);
    };
    auto withFormat = [](SinkPtr sink, level_enum threshold, const char* pattern) -> SinkPtr {
        sink->set_level(threshold);
        sink->set_formatter(MakeFormatter(pattern));
        return sink;
    };

    std::vector<SinkPtr> sinks(kSinkCount);
    sinks[S0] = withFormat(std::make_shared<spdlog::sinks::stdout_color_sink_mt>(), level_enum::err, kPatternFull);
    sinks[S1] = daily("Velmora_Log.log", level_enum::info, kPatternFull);
    sinks[S2] = daily("Velmora_ERROR_Log.log", level_enum::err, kPatternFull);
    sinks[S3] = daily("Velmora_Log_Replay.csv", level_enum::info, kPatternReplay);
    sinks[S4] = daily("Velmora_ERROR_Log.log", level_enum::info, kPatternFull);
    sinks[S5] = daily("Velmora_SECURITY.log", level_enum::info, kPatternFull);
    sinks[S6] = daily("Velmora_Log_Peri_State.txt", level_enum::info, kPatternState);
    sinks[S7] = daily("Velmora_Log_Backend_State.txt", level_enum::info, kPatternState);
    sinks[S8] = withFormat(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                               InFolder(folder, "TEMPORARY_Log.log"), kTemporaryLogSize, kTemporaryLogBackups, false),
                           level_enum::info, kPatternFull);
    sinks[S9] = withFormat(std::make_shared<spdlog::sinks::basic_file_sink_mt>(InFolder(folder, "service/SERVICE.log"), false),
                           level_enum::info, kPatternFull);
    sinks[S10] = withFormat(
        std::make_shared<spdlog::sinks::basic_file_sink_mt>(InFolder(folder, "service/MachineState.log"), false),
        level_enum::info, kPatternState);
    sinks[S11] = daily("DcmLog/Velmora_dicom.log", level_enum::info, kPatternState);
    return sinks;
}

// Inital and ShutDown of every instance rebuild the same registry.
std::mutex& LifecycleLock()
{
    static std::mutex lock;
    return lock;
}

void ReportInitalFailure(const std::string& reason)
{
    std::fprintf(stderr, "USpdLogOutput::Inital: %s; the system log stays off\n", reason.c_str());
    std::fflush(stderr);
}

// The loggers of the fixed table, by name, as registered by the last
// successful Inital; empty while not initialised. Writers look names up
// here, not in spdlog's registry, so a name of another component's spdlog
// logger (or spdlog's own default logger, named "") never reaches a file of
// this output, and the lookup needs no string copy of the name.
class LoggerTableIndex
{
public:
    LoggerPtr Find(std::string_view name) const
    {
        std::shared_lock<std::shared_mutex> guard(m_Lock);
        auto it = m_Loggers.find(name);
        return it == m_Loggers.end() ? nullptr : it->second;
    }
    void Set(const std::vector<LoggerPtr>& loggers)
    {
        std::unique_lock<std::shared_mutex> guard(m_Lock);
        m_Loggers.clear();
        for (const auto& logger : loggers)
            m_Loggers.emplace(logger->name(), logger);
    }
    void Clear()
    {
        std::unique_lock<std::shared_mutex> guard(m_Lock);
        m_Loggers.clear();
    }
    bool Empty() const
    {
        std::shared_lock<std::shared_mutex> guard(m_Lock);
        return m_Loggers.empty();
    }

private:
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    mutable std::shared_mutex m_Lock;
    std::unordered_map<std::string, LoggerPtr, NameHash, std::equal_to<>> m_Loggers;
};

LoggerTableIndex& Index()
{
    static LoggerTableIndex index;
    return index;
}

void WriteItem(const char* name, level_enum level, const ULogItem& item)
{
    if (name == nullptr)
        return;
    // A shared reference keeps the logger alive while it writes, even when
    // ShutDown runs meanwhile.
    const LoggerPtr logger = Index().Find(name);
    if (!logger || !logger->should_log(level))
        return;
    const char* text = item.ToString();
    // The text is passed as it stands, never as a format: braces and
    // percent signs in it are kept.
    logger->Write(level, spdlog::string_view_t(text != nullptr ? text : ""));
}
} // namespace

USpdLogOutput::USpdLogOutput()
{
    // Build the registry and the logger index now, so that they outlive the
    // owner of this output (the system log lives in a function-local static
    // made after them) and lines written at process exit still find them.
    spdlog::details::registry::instance();
    Index();
}

USpdLogOutput::~USpdLogOutput() = default;

const char* USpdLogOutput::SystemLogDirLocation()
{
    // Macros in the value are already expanded when the file is loaded.
    return UEnvironmentConfig::GetInstance()->GetLocation("SystemLogDir", true);
}

void USpdLogOutput::Inital(const char*)
{
    InitalAt(SystemLogDirLocation());
}

bool USpdLogOutput::InitalAt(const char* folder)
{
    std::lock_guard<std::mutex> guard(LifecycleLock());
    try
    {
        // Already initialised: keep the loggers and files as they are.
        if (!Index().Empty())
            return true;
        for (const LoggerGroup& group : LoggerTable())
            for (const char* name : group.names)
                if (spdlog::get(name))
                {
                    ReportInitalFailure(std::string("spdlog already has a logger named \"") + name + "\"");
                    return false;
                }
        // An empty location would put the files into whatever the current
        // folder happens to be: treated as not configured.
        if (folder == nullptr || *folder == '\0')
        {
            ReportInitalFailure("the location \"SystemLogDir\" is not configured");
            return false;
        }

        // Everything is built before anything is registered, so a failure
        // leaves no logger behind.
        const std::vector<SinkPtr> sinks = BuildSinks(folder);
        std::vector<LoggerPtr> loggers;
        for (const LoggerGroup& group : LoggerTable())
        {
            std::vector<SinkPtr> groupSinks;
            for (SinkId id : group.sinks)
                groupSinks.push_back(sinks[id]);
            for (const char* name : group.names)
            {
                auto logger = std::make_shared<OwnThreadIdLogger>(name, groupSinks.begin(), groupSinks.end());
                logger->set_level(level_enum::info);
                logger->flush_on(level_enum::off);
                loggers.push_back(std::move(logger));
            }
        }
        for (auto& logger : loggers)
            spdlog::register_logger(logger);
        Index().Set(loggers);
        spdlog::flush_every(kFlushPeriod);
        return true;
    }
    catch (const std::exception& e)
    {
        ReportInitalFailure(e.what());
    }
    catch (...)
    {
        ReportInitalFailure("unknown error");
    }
    return false;
}

void USpdLogOutput::Trace(const char* logger, const ULogItem& item)
{
    WriteItem(logger, level_enum::trace, item);
}

void USpdLogOutput::Debug(const char* logger, const ULogItem& item)
{
    WriteItem(logger, level_enum::debug, item);
}

void USpdLogOutput::Info(const char* logger, const ULogItem& item)
{
    WriteItem(logger, level_enum::info, item);
}

void USpdLogOutput::Warn(const char* logger, const ULogItem& item)
{
    WriteItem(logger, level_enum::warn, item);
}

void USpdLogOutput::Error(const char* logger, const ULogItem& item)
{
    WriteItem(logger, level_enum::err, item);
}

void USpdLogOutput::Fatal(const char* logger, const ULogItem& item)
{
    WriteItem(logger, level_enum::critical, item);
}

void USpdLogOutput::ShutDown()
{
    std::lock_guard<std::mutex> guard(LifecycleLock());
    // New writes stop finding loggers first; writes in progress keep theirs
    // alive until they finish, and the files close with the last logger.
    Index().Clear();
    spdlog::shutdown();
}
