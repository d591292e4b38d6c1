#pragma once

// A log output that records every line, for tests that check what the
// framework reports. Install it with ScopedCaptureLog; the previous output
// of the facade is replaced for the scope and the default output put back
// after.

#include "ULogItem.h"
#include "ULogOutput.h"
#include "USpdLogOutput.h"
#include "UStdLog.h"
#include "USysLog.h"

#include <mutex>
#include <string>
#include <vector>

struct CapturedLine
{
    std::string level;
    std::string logger;
    std::string text;
};

class CaptureLogOutput : public ULogOutput
{
public:
    explicit CaptureLogOutput(std::vector<CapturedLine>* sink, std::mutex* lock) : m_pSink(sink), m_pLock(lock) {}

    void Trace(const char* logger, const ULogItem& item) override { Add("Trace", logger, item); }
    void Debug(const char* logger, const ULogItem& item) override { Add("Debug", logger, item); }
    void Info(const char* logger, const ULogItem& item) override { Add("Info", logger, item); }
    void Warn(const char* logger, const ULogItem& item) override { Add("Warn", logger, item); }
    void Error(const char* logger, const ULogItem& item) override { Add("Error", logger, item); }
    void Fatal(const char* logger, const ULogItem& item) override { Add("Fatal", logger, item); }

private:
    void Add(const char* level, const char* logger, const ULogItem& item)
    {
        std::lock_guard<std::mutex> guard(*m_pLock);
        m_pSink->push_back({level, logger ? logger : "", item.ToString()});
    }

    std::vector<CapturedLine>* m_pSink;
    std::mutex* m_pLock;
};

// Gives the facade the output a new process starts with. Its loggers live in
// spdlog's process-wide registry, so a new instance is the same output as the
// one the facade made; it drops every line until its Inital.
inline void InstallDefaultLogOutput()
{
    USysLog::Instance()->SetOutput(new USpdLogOutput);
}

class ScopedCaptureLog
{
public:
    ScopedCaptureLog()
    {
        // The standard events are read on first use, which may be the first
        // assertion report of the process, and reading them reports what
        // the configuration lacks: read them before capturing, so that a
        // test sees its own reports only.
        UStdLog::Instance();
        USysLog::Instance()->SetOutput(new CaptureLogOutput(&m_Lines, &m_Lock));
    }
    ~ScopedCaptureLog() { InstallDefaultLogOutput(); }

    std::vector<CapturedLine> Lines()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Lines;
    }

    // Lines logged under one logger name.
    std::vector<CapturedLine> LinesOf(const std::string& logger)
    {
        std::vector<CapturedLine> out;
        for (const auto& l : Lines())
            if (l.logger == logger)
                out.push_back(l);
        return out;
    }

    // Number of assertion reports whose condition text is exactly `condition`.
    int AssertCount(const std::string& condition)
    {
        int n = 0;
        for (const auto& l : LinesOf("zuvavir.exception"))
            if (l.text.find("\nCondition:" + condition + "\n") != std::string::npos)
                ++n;
        return n;
    }

    int AssertCount() { return static_cast<int>(LinesOf("zuvavir.exception").size()); }

private:
    std::mutex m_Lock;
    std::vector<CapturedLine> m_Lines;
};
