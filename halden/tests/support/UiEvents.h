#pragma once

// The events of the first UI queue as the touch-panel controls' tests
// compare them: the function, the action and the value of each, oldest
// first.

#include "UiQueueReader.h"

#include <ostream>
#include <vector>

struct UiEvent
{
    int funcId;
    int action;
    long long value;
    bool operator==(const UiEvent& o) const { return funcId == o.funcId && action == o.action && value == o.value; }
};

// The events queued since the last call; the queue is empty afterwards.
inline std::vector<UiEvent> TakeUiEvents()
{
    std::vector<UiEvent> out;
    for (const UStandardUi& ui : UiQueueReader::Take())
        out.push_back({ui.funcId, ui.value, ui.amount});
    return out;
}

inline void PrintTo(const UiEvent& e, std::ostream* os)
{
    *os << "(" << e.funcId << ", " << e.action << ", " << e.value << ")";
}
