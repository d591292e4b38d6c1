#include "UFilingWaits.h"

#include "UArchiveToolLog.h"
#include "UImageFilingLock.h"
#include "UProgressNotity.h"
#include "UReceivedFileKeeper.h"

#include <algorithm>
#include <filesystem>

URetryClock::TimePoint UFilingWaits::NextDue() const
{
    URetryClock::TimePoint due = URetryClock::TimePoint::max();
    for (const auto* list : {&m_ForImage, &m_TasksForImage, &m_ForResources})
        for (const Waiting& one : *list)
            due = std::min(due, one.kept.due);
    return due;
}

bool UFilingWaits::Stays(Waiting& one)
{
    if (!one.kept.task)
        one.source = UReceivedFileKeeper::PutBack(one.source);
    if (!one.source.empty())
        return true;
    if (one.notify != nullptr)
        one.notify->OnFinished(0, 0, 0, 0, true);
    return false;
}

void UFilingWaits::WaitForImage(Waiting one, const std::string& uid)
{
    one.kept.uid = uid;
    if (!Stays(one))
        return;
    one.kept.due = URetryClock::Now() + kImageLookInterval;
    if (!one.kept.saidImage)
        UArchiveToolLog::WaitsForItsImage(one.source.c_str(), one.kept.uid.c_str());
    one.kept.saidImage = true;
    (one.kept.task ? m_TasksForImage : m_ForImage).push_back(std::move(one));
}

void UFilingWaits::WaitForResources(Waiting one, const std::string& why)
{
    if (!Stays(one))
        return;
    const auto backOff = std::min<std::chrono::milliseconds>(
        kFirstBackOff * (1LL << std::min(one.kept.shortTries, 6)), kLongestBackOff);
    ++one.kept.shortTries;
    one.kept.due = URetryClock::Now() + backOff;
    if (!one.kept.saidResources)
        UArchiveToolLog::WaitsForResources(one.source.c_str(), why.c_str(),
                                           std::chrono::duration_cast<std::chrono::seconds>(backOff).count());
    one.kept.saidResources = true;
    m_ForResources.push_back(std::move(one));
}

bool UFilingWaits::Holds(const std::string& path) const
{
    const std::string name = std::filesystem::path(path).filename().string();
    for (const auto* list : {&m_ForImage, &m_TasksForImage, &m_ForResources})
        for (const Waiting& one : *list)
            if (!one.kept.task && std::filesystem::path(one.source).filename() == name)
                return true;
    return false;
}

void UFilingWaits::HandOver(Waiting&& one, const std::function<void(Waiting&&)>& file)
{
    try
    {
        file(std::move(one));
    }
    catch (...)
    {
        // Not taken over: a received file waits in ".filing" again.
        if (!one.source.empty() && (one.kept.task || Stays(one)))
        {
            one.kept.due = URetryClock::Now() + kFirstBackOff;
            (one.kept.task ? m_TasksForImage : m_ForResources).push_back(std::move(one));
        }
        throw;
    }
}

void UFilingWaits::TakeReady(const std::string& archiveFolder, bool syncFolders, const std::function<bool()>& room,
                             const std::function<void(Waiting&&)>& file)
{
    const URetryClock::TimePoint now = URetryClock::Now();
    const auto tryAgain = [&](Waiting&& one) {
        if (one.kept.again)
            one.source = UReceivedFileKeeper::BeginFiling(one.source, syncFolders);
        HandOver(std::move(one), file);
    };
    // Each is looked at once: one handed over may wait again, behind them.
    for (std::size_t n = m_ForImage.size(); n > 0 && room(); --n)
    {
        Waiting one = std::move(m_ForImage.front());
        m_ForImage.pop_front();
        if (!UImageFilingLock::IsHeld(archiveFolder, one.kept.uid))
        {
            tryAgain(std::move(one));
            continue;
        }
        one.kept.due = now + kImageLookInterval;
        m_ForImage.push_back(std::move(one));
    }
    for (std::size_t n = m_ForResources.size(); n > 0 && room(); --n)
    {
        Waiting one = std::move(m_ForResources.front());
        m_ForResources.pop_front();
        if (one.kept.due <= now)
            tryAgain(std::move(one));
        else
            m_ForResources.push_back(std::move(one));
    }
}

void UFilingWaits::TakeTasksReady(const std::string& archiveFolder, const std::function<void(Waiting&&)>& file)
{
    for (std::size_t n = m_TasksForImage.size(); n > 0; --n)
    {
        Waiting one = std::move(m_TasksForImage.front());
        m_TasksForImage.pop_front();
        if (!UImageFilingLock::IsHeld(archiveFolder, one.kept.uid))
            HandOver(std::move(one), file);
        else
        {
            one.kept.due = URetryClock::Now() + kImageLookInterval;
            m_TasksForImage.push_back(std::move(one));
        }
    }
}

void UFilingWaits::LeaveForNextStart() const
{
    for (const auto* list : {&m_ForImage, &m_ForResources})
        for (const Waiting& one : *list)
            UArchiveToolLog::LeftWaiting(one.source.c_str());
}

void UFilingWaits::Filed(const Waiting& one)
{
    if (one.kept.saidImage || one.kept.saidResources)
        UArchiveToolLog::FiledAfterWaiting(one.source.c_str());
}
