#include "UUiQueue.h"

#include "UException.h"
#include "UFuncLibrary.h"
#include "UQueue.h"

#include <cstdint>
#include <new>

namespace
{
constexpr int kUiQueueSlots = 512;
constexpr int kUnknownFuncId = -10;
constexpr int kMergedParamType = 7;
constexpr int kPanGestureKind = 4;
constexpr int kPanAnyKeyGestureKind = 16;
// The value of a pointer move that gives a position rather than a movement.
constexpr int kAbsoluteMove = 5;

// A UI ring whose queued events can be walked, oldest first, for merging.
class UUiRing : public UQueue<UStandardUi>
{
public:
    explicit UUiRing(int capacity) : UQueue<UStandardUi>(capacity) {}

    void ForEach(void (*step)(UStandardUi&, void*), void* context)
    {
        const int n = Count();
        for (int i = 0; i < n; ++i)
            step(Pdata[(mRead + i) % Size], context);
    }
    // The record put last; null when the ring is empty.
    UStandardUi* Newest()
    {
        const int n = Count();
        return n > 0 ? &Pdata[(mRead + n - 1) % Size] : nullptr;
    }
};

// Built at load time, before any control can put an event.
UUiRing s_UiQueue1(kUiQueueSlots);
UUiRing s_UiQueue2(kUiQueueSlots);

UUiGestureRecord* GestureOf(long long amount)
{
    return reinterpret_cast<UUiGestureRecord*>(static_cast<intptr_t>(amount));
}

void FreeGesture(long long amount)
{
    // The putter allocated the record with operator new; its full type is
    // the touch input's, so only the storage is given back here.
    ::operator delete(static_cast<void*>(GestureOf(amount)));
}

// Adds in two's complement: amounts are counters that wrap, never a reason
// for undefined behaviour.
long long WrappingAdd(long long a, long long b)
{
    return static_cast<long long>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// The type-7 merge shared by both queues: true when the event was merged.
bool MergeParam(UUiRing& ring, int funcId, int value, long long amount)
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    if (item.GetFuncId() == kUnknownFuncId || item.GetType() != kMergedParamType)
        return false;
    UUiQueue::ParamUIContext ctx{funcId, value, amount, false};
    ring.ForEach(&UUiQueue::MergeParamUI, &ctx);
    return ctx.merged;
}

bool TakeOldest(UUiRing& ring, UStandardUi* ui_p)
{
    if (ui_p == nullptr)
    {
        ZUF_ASSERT(ui_p);
        return false;
    }
    return ring.Get(*ui_p);
}
} // namespace

void UUiQueue::MergeGesturePan(UStandardUi& queued, void* context)
{
    auto* ctx = static_cast<GesturePanContext*>(context);
    if (ctx->merged || ctx->gesture == nullptr || queued.funcId != kGesturePanFunc)
        return;
    UUiGestureRecord* own = GestureOf(queued.amount);
    if (own == nullptr)
        return;
    const bool takesAnyKey = own->kind == kPanAnyKeyGestureKind;
    const bool sameKeyPan = own->kind == kPanGestureKind && own->key == ctx->gesture->key;
    if (!takesAnyKey && !sameKeyPan)
        return;
    own->point = ctx->gesture->point;
    ctx->merged = true;
}

void UUiQueue::MergeMouseMove(UStandardUi& queued, void* context)
{
    auto* ctx = static_cast<MouseMoveContext*>(context);
    if (queued.funcId != ctx->funcId || queued.value != ctx->value)
        return;
    if (ctx->value == kAbsoluteMove)
    {
        // A position: the newer one is where the pointer is.
        queued.amount = ctx->movement;
        ctx->merged = true;
        return;
    }
    // Two 16-bit movements, x in the low half and y in the high half of the
    // low 32 bits; each sum wraps on its own so that x never carries into y.
    const auto old = static_cast<uint64_t>(queued.amount);
    const auto add = static_cast<uint64_t>(ctx->movement);
    const uint64_t low = (old + add) & 0xFFFFu;
    const uint64_t high = ((old >> 16) + (add >> 16)) & 0xFFFFu;
    queued.amount = static_cast<long long>((old & ~uint64_t{0xFFFFFFFFu}) | (high << 16) | low);
    ctx->merged = true;
}

void UUiQueue::MergeParamUI(UStandardUi& queued, void* context)
{
    auto* ctx = static_cast<ParamUIContext*>(context);
    if (queued.funcId != ctx->funcId || queued.value != ctx->value)
        return;
    queued.amount = WrappingAdd(queued.amount, ctx->amount);
    ctx->merged = true;
}

void UUiQueue::PutUi1(int funcId, int value, long long amount)
{
    if (MergeParam(s_UiQueue1, funcId, value, amount))
        return;
    s_UiQueue1.Put(UStandardUi{funcId, value, amount}); // a full queue drops the event
}

void UUiQueue::PutUi2(int funcId, int value, long long amount)
{
    bool merged = false;
    if (funcId == kGesturePanFunc)
    {
        UUiGestureRecord* gesture = GestureOf(amount);
        if (gesture != nullptr && (gesture->kind == kPanGestureKind || gesture->kind == kPanAnyKeyGestureKind) &&
            !s_UiQueue2.IsEmpty())
        {
            GesturePanContext ctx{gesture, false};
            s_UiQueue2.ForEach(&UUiQueue::MergeGesturePan, &ctx);
            merged = ctx.merged;
        }
        if (merged)
        {
            FreeGesture(amount);
            return;
        }
    }
    else if (funcId == kPointerMoveFunc)
    {
        // Only into a move of the same kind put just before: a move behind
        // another event (a button) happened after it and must reach the
        // holder after it.
        MouseMoveContext ctx{funcId, value, amount, false};
        if (UStandardUi* newest = s_UiQueue2.Newest())
            MergeMouseMove(*newest, &ctx);
        merged = ctx.merged;
    }
    else
    {
        merged = MergeParam(s_UiQueue2, funcId, value, amount);
    }
    if (merged)
        return;

    if (!s_UiQueue2.Put(UStandardUi{funcId, value, amount}) && funcId == kGesturePanFunc)
        FreeGesture(amount); // dropped: nobody else will ever free it
}

bool UUiQueue::GetUi1(UStandardUi* ui_p)
{
    return TakeOldest(s_UiQueue1, ui_p);
}

bool UUiQueue::GetUi2(UStandardUi* ui_p)
{
    return TakeOldest(s_UiQueue2, ui_p);
}

int UUiQueue::GetUi2QueueLen()
{
    return s_UiQueue2.Count();
}

void UUiQueue::Clear()
{
    s_UiQueue1.Clear();
    // Queued gesture records are still the queue's; clearing without
    // freeing them would lose them for good.
    UStandardUi ui{};
    while (s_UiQueue2.Get(ui))
    {
        if (ui.funcId == kGesturePanFunc)
            FreeGesture(ui.amount);
    }
    s_UiQueue2.Clear();
}
