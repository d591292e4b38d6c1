#pragma once

// The tab view's tests run the hosted stand-in (tests/standin/
// HostedStandinProgram.cpp) under the analysis programs' names in the test
// program's own folder. Its answers are chosen by environment variables at
// its start, and it logs the launcher's texts to a file of the test's.

#include "FileTestSupport.h"
#include "UAnalyzeTabView.h"
#include "ULocalServer.h"
#include "UOpenWidgetInfo.h"
#include "UProcessManager.h"
#include "XvfbServer.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hosted_test
{
// Only reached when the code under test is broken.
constexpr int kHostedBoundMs = 30000;

inline bool WaitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, kHostedBoundMs);
}

// The lines a stand-in logged.
inline std::vector<std::string> LoggedLines(const std::string& path)
{
    std::istringstream in(ReadWholeFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline int CountOf(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const std::string& line : lines)
        n += line == text ? 1 : 0;
    return n;
}

// The stand-in's answers for the programs started in the scope.
class ScopedStandinBehaviour
{
public:
    ScopedStandinBehaviour(const std::string& log, const char* destroy, const char* start = "")
        : m_Log("VELMORA_STANDIN_LOG", log.c_str()), m_Destroy("VELMORA_STANDIN_DESTROY", destroy),
          m_Start("VELMORA_STANDIN_START", start)
    {
    }

private:
    ScopedEnvironmentVariable m_Log;
    ScopedEnvironmentVariable m_Destroy;
    ScopedEnvironmentVariable m_Start;
};

inline UOpenWidgetInfo OpenRequest(const QString& path, int type, const QString& name, int examId)
{
    UOpenWidgetInfo info;
    info.strPath = path;
    info.nType = type;
    info.strName = name;
    info.nExamId = examId;
    return info;
}

// The key of the entry with `path`; empty when none has it.
inline QString KeyOfPath(const UAnalyzeTabView& view, const QString& path)
{
    for (const UOpenWidgetInfo& entry : view.OpenFiles())
        if (entry.strPath == path)
            return entry.strKey;
    return QString();
}

inline bool HasEntry(const UAnalyzeTabView& view, const QString& key)
{
    for (const UOpenWidgetInfo& entry : view.OpenFiles())
        if (entry.strKey == key)
            return true;
    return false;
}

// Opens `path` in the stand-in as an analysis of `type` (VAVE unless told)
// and waits for its page.
inline QString OpenHosted(UAnalyzeTabView& view, const QString& path, const QString& name,
                          int type = UOpenWidgetInfo::OPEN_TYPE_VAVE)
{
    view.slotOpenFile(OpenRequest(path, type, name, 7));
    const QString key = KeyOfPath(view, path);
    if (key.isEmpty() || !WaitUntil([&] { return view.Pages().contains(key); }))
        return QString();
    return key;
}

// The log of the stand-in named `name` in `folder`, and what it holds (none
// before the program wrote any).
inline std::string StandinLog(const std::string& folder, const std::string& name)
{
    return folder + "/" + name + ".log";
}

inline std::vector<std::string> StandinLines(const std::string& folder, const std::string& name)
{
    const std::string log = StandinLog(folder, name);
    return std::filesystem::exists(log) ? LoggedLines(log) : std::vector<std::string>{};
}

// Opens "/h/<name>.dcm" in a stand-in that logs to its own file in `folder`
// and answers "Destroy" as told; its key once the program has taken the
// page's confirmation, else empty.
inline QString OpenConfirmed(UAnalyzeTabView& view, const std::string& folder, const std::string& name,
                             const char* destroy)
{
    ScopedStandinBehaviour behaviour(StandinLog(folder, name), destroy);
    const QString key = OpenHosted(view, QString::fromStdString("/h/" + name + ".dcm"), QString::fromStdString(name));
    if (key.isEmpty() || !WaitUntil([&] { return CountOf(StandinLines(folder, name), "FinishOpenPage") == 1; }))
        return QString();
    return key;
}

inline void PressClose(UAnalyzeTabView& view, const QString& key)
{
    if (QPushButton* close = view.CloseButtons().value(key))
        QTest::mouseClick(close, Qt::LeftButton);
}

// Releases what a test started: the programs, then the local server.
class ScopedHosting
{
public:
    ScopedHosting() = default;
    ~ScopedHosting()
    {
        UProcessManager::ReleaseInstance();
        ULocalServer::ReleaseInstance();
    }
    ScopedHosting(const ScopedHosting&) = delete;
    ScopedHosting& operator=(const ScopedHosting&) = delete;
};
} // namespace hosted_test
