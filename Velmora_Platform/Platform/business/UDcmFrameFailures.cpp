/*
 * Keeps one failure per frame in a map under a lock: emplace leaves an earlier note in place, and
 * Of returns a copy that stays valid after Clear.
 */
#include "UDcmFrameFailures.h"

void UDcmFrameFailures::Note(int frame, bool machine, const std::string& words)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Failures.emplace(frame, Failure{machine, words});
}

UDcmFrameFailures::Failure UDcmFrameFailures::Of(int frame) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto noted = m_Failures.find(frame);
    return noted != m_Failures.end() ? noted->second : Failure{};
}

void UDcmFrameFailures::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Failures.clear();
}
