#pragma once

#include "UPoint.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// One UI event: function `funcId` was operated with `value` (the user
// action) and `amount`. For some functions the amount is a packed movement
// or the address of a gesture record (see UUiGestureRecord).
struct UStandardUi
{
    std::int32_t funcId;
    std::int32_t value;
    std::int64_t amount;

    bool operator==(const UStandardUi& o) const { return funcId == o.funcId && value == o.value && amount == o.amount; }
};

static_assert(sizeof(UStandardUi) == 16, "a UI event is a 16-byte record");
static_assert(offsetof(UStandardUi, value) == 4);
static_assert(offsetof(UStandardUi, amount) == 8);

// The leading part of the gesture record that a gesture-pan event (function
// 32792) points to, as far as the UI queue reads it: the gesture kind, the
// current point and the key. The putter allocates the whole record with
// operator new; from the put on the queue owns it and frees it (with the
// plain operator delete) when it merges it into a queued event or drops it.
// Whoever takes the event out owns the record from then on.
struct UUiGestureRecord
{
    std::int32_t kind;
    std::int32_t reserved0;
    UPoint point;
    std::uint8_t reserved1[16];
    std::uint8_t key;
    std::uint8_t reserved2[3];
};

static_assert(offsetof(UUiGestureRecord, kind) == 0);
static_assert(offsetof(UUiGestureRecord, point) == 8);
static_assert(offsetof(UUiGestureRecord, key) == 28);
static_assert(sizeof(UUiGestureRecord) == 32);

// The two UI event queues that the message loop drains through the UI
// centre: the first is filled by controls (knobs, buttons, touch panels),
// the second by the application platform from raw device input. Each ring
// has 512 slots and holds at most 511 events; a put into a full ring is
// dropped. While events wait, repeated events of one function are merged so
// that a fast knob or trackball cannot flood the loop.
//
// No lock: the queues are filled and drained on the main task.
class ZUF_BASE_EXPORT UUiQueue
{
public:
    UUiQueue() = delete;

    static constexpr int kGesturePanFunc = 32792;
    static constexpr int kPointerMoveFunc = 32780;

    // Queues {f, v, a} into the first queue; for a known function of type 7
    // the amount is first added to every queued event of the same function
    // and value, and nothing is queued when one matched.
    static void PutUi1(int funcId, int value, long long amount);
    // Queues {f, v, a} into the second queue after the merges of gesture
    // pans (32792), pointer moves (32780) and type-7 functions. A pointer
    // move merges only into the event put just before it when that is a
    // pointer move of the same value: a movement (value 4) adds to it, a
    // position (value 5) replaces it. So moves never pass a button.
    static void PutUi2(int funcId, int value, long long amount);

    // Take the oldest event of a queue; false when it is empty.
    static bool GetUi1(UStandardUi* ui_p);
    static bool GetUi2(UStandardUi* ui_p);

    static int GetUi2QueueLen();

    // Empties both queues. Gesture records of queued gesture-pan events are
    // the queue's and are freed.
    static void Clear();

    // Merge steps for a walk over queued events (see PutUi2). Each context
    // carries the new event and a flag that is set once something merged.
    struct GesturePanContext
    {
        UUiGestureRecord* gesture;
        bool merged;
    };
    struct MouseMoveContext
    {
        int funcId;
        int value;
        long long movement;
        bool merged;
    };
    struct ParamUIContext
    {
        int funcId;
        int value;
        long long amount;
        bool merged;
    };
    static void MergeGesturePan(UStandardUi& queued, void* context);
    static void MergeMouseMove(UStandardUi& queued, void* context);
    static void MergeParamUI(UStandardUi& queued, void* context);
};
