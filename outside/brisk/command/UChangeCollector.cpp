/*
 * Groups recorded changes by image under one mutex until a taker removes the whole set, so the
 * taker can read it without the lock while other threads go on recording.
 */
#include "UChangeCollector.h"

UChangeCollector& UChangeCollector::Instance()
{
    static UChangeCollector* collector = new UChangeCollector; // used until the process ends
    return *collector;
}

void UChangeCollector::RecordChange(const UGUID& image, int changeId, long long value)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    for (auto& entry : m_Pending)
        if (entry.first == image) {
            entry.second.push_back({changeId, value});
            return;
        }
    m_Pending.emplace_back(image, std::vector<UChangeRecord>{{changeId, value}});
}

UChangeSet UChangeCollector::Take()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    UChangeSet taken;
    // The swap empties the pending set without copying records, so the lock is held only briefly.
    taken.swap(m_Pending);
    return taken;
}

void UChangeCollector::Clear()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Pending.clear();
}
