#pragma once

// Runs the stand-in analysis program through the launcher's starter and
// reads back the arguments it was given.

#include "FileTestSupport.h"
#include "UProcessManager.h"
#include "XvfbServer.h"

#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace start_test
{
inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::istringstream in(ReadWholeFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The running stand-in's process of the record `key`, once it has written
// its arguments; null when there is no such record or it did not get there.
inline QProcess* WaitUntilReady(const QString& key)
{
    const auto& records = UProcessManager::GetInstance()->Records();
    const auto found = records.constFind(key);
    if (found == records.constEnd())
        return nullptr;
    QProcess* process = found->pProcess;
    while (!process->canReadLine())
        if (!process->waitForReadyRead(30000))
            return nullptr;
    return process;
}

// The stand-in started for `info` (follow-up form when asked) with its
// arguments file in `folder`; the lines it wrote.
inline std::vector<std::string> StartStandin(const UProcessManager::ProcessInfo& info, bool followUp,
                                             const std::string& argsFile)
{
    ScopedEnvironmentVariable target("VELMORA_STANDIN_ARGS_FILE", argsFile.c_str());
    if (followUp)
        UProcessManager::GetInstance()->StartFlowUpProcess(VELMORA_STANDIN_PATH, info);
    else
        UProcessManager::GetInstance()->StartProcess(VELMORA_STANDIN_PATH, info);
    if (WaitUntilReady(info.strKey) == nullptr)
        return {};
    return ReadLines(argsFile);
}

// Releases the starter (closing what it started) at the end of a test; the
// signal arguments tests spy on are registered first.
struct ScopedProcessManager
{
    ScopedProcessManager()
    {
        qRegisterMetaType<QProcess::ProcessError>();
        qRegisterMetaType<QWindow*>();
    }
    ~ScopedProcessManager() { UProcessManager::ReleaseInstance(); }
    ScopedProcessManager(const ScopedProcessManager&) = delete;
    ScopedProcessManager& operator=(const ScopedProcessManager&) = delete;
};
} // namespace start_test
