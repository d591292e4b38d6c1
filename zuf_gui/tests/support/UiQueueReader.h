#pragma once

// Reads the events put on the first UI queue (UUiQueue::PutUi1) by the
// code under test. The queue starts and ends empty.

#include "UUiQueue.h"

#include <vector>

class UiQueueReader
{
public:
    UiQueueReader() { UUiQueue::Clear(); }
    ~UiQueueReader() { UUiQueue::Clear(); }
    UiQueueReader(const UiQueueReader&) = delete;
    UiQueueReader& operator=(const UiQueueReader&) = delete;

    // The events queued since the last call, oldest first; the queue is
    // empty afterwards.
    static std::vector<UStandardUi> Take()
    {
        std::vector<UStandardUi> events;
        UStandardUi event{};
        while (UUiQueue::GetUi1(&event))
            events.push_back(event);
        return events;
    }
};
