#include "UInterruptVectorTable.h"

#include "UException.h"
#include "UInterruptDispatcher.h"
#include "UMutexLock.h"
#include "UScopedLocker.h"

#include <cstring>

namespace
{
using FlagType = UInterruptVectorTable::FlagType;
constexpr int kTableSize = UInterruptVectorTable::TABLE_SIZE;

struct VectorTableState
{
    int mInterruptDelay[kTableSize] = {};
    UInterruptDispatcher mVectTable[kTableSize];
    char mInterruptName[kTableSize][12] = {};
    // Written on the main task; read by triggering threads under mLock.
    FlagType mInstallFlag = 0;
    FlagType mPendingFlag = 0;
    UMutexLock mLock;

    // A vector is installed once, and removed only while installed.
    void ExpectNotInstalled(UInterruptVectorTable::NAME n) const { ZUF_ASSERT((mInstallFlag & (FlagType)n) == 0); }
    void ExpectInstalled(UInterruptVectorTable::NAME n) const { ZUF_ASSERT(mInstallFlag & (FlagType)n); }
};

VectorTableState& State()
{
    // Never destroyed: a dispatcher still registered with the interrupt
    // checker must not outlive the checker's own list at process exit.
    static auto* const state = new VectorTableState;
    return *state;
}

FlagType BitOf(int index)
{
    return FlagType{1} << index;
}
} // namespace

int UInterruptVectorTable::NameToIndex(NAME name)
{
    const auto bits = static_cast<FlagType>(name);
    if (bits == 0)
    {
        ZUF_ASSERT(name);
        return -1;
    }
    const int idx = __builtin_ctz(bits);
    if (!(0 <= idx && idx < TABLE_SIZE))
    {
        ZUF_ASSERT(0<=idx && idx <TABLE_SIZE);
        return -1;
    }
    return idx;
}

void UInterruptVectorTable::Reset()
{
    VectorTableState& s = State();
    UScopedLocker guard(&s.mLock);
    s.mInstallFlag = 0;
    s.mPendingFlag = 0;
    for (int i = 0; i < TABLE_SIZE; ++i)
    {
        // A vector already handed to the interrupt checker would otherwise
        // still fire, with its receiver cleared.
        s.mVectTable[i].Unregister();
        s.mVectTable[i].SetReceiver(0, 0, 0, 0);
        s.mInterruptDelay[i] = 0;
        const char name[] = {'V', 'E', 'C', 'T', 'O', 'R', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), '\0'};
        std::memcpy(s.mInterruptName[i], name, sizeof name);
        s.mVectTable[i].SetName(s.mInterruptName[i]);
    }
}

void UInterruptVectorTable::Install(NAME n, int interval, int receiver, int message, int wParam, short lParam)
{
    VectorTableState& s = State();
    UScopedLocker guard(&s.mLock);
    s.ExpectNotInstalled(n);
    const int idx = NameToIndex(n);
    if (idx < 0)
        return;
    s.mInterruptDelay[idx] = interval;
    s.mVectTable[idx].SetReceiver(receiver, message, wParam, lParam);
    s.mInstallFlag |= BitOf(idx);
}

void UInterruptVectorTable::Deinstall(NAME n)
{
    VectorTableState& s = State();
    UScopedLocker guard(&s.mLock);
    s.ExpectInstalled(n);
    const int idx = NameToIndex(n);
    if (idx < 0)
        return;
    // A trigger not yet checked, or an interrupt already handed to the
    // checker, must not deliver for a vector that is gone.
    s.mVectTable[idx].Unregister();
    s.mVectTable[idx].SetReceiver(0, 0, 0, 0);
    s.mInstallFlag &= ~BitOf(idx);
    s.mPendingFlag &= ~BitOf(idx);
}

void UInterruptVectorTable::TriggerInterrupt(NAME n)
{
    VectorTableState& s = State();
    UScopedLocker guard(&s.mLock);
    s.mPendingFlag |= static_cast<FlagType>(n) & s.mInstallFlag;
}

void UInterruptVectorTable::ClearInterrupt(NAME n)
{
    VectorTableState& s = State();
    UScopedLocker guard(&s.mLock);
    s.mPendingFlag &= ~static_cast<FlagType>(n);
}

const UInterruptDispatcher& UInterruptVectorTable::VectorAt(int index)
{
    return State().mVectTable[index];
}

unsigned UInterruptVectorTable::Check()
{
    VectorTableState& s = State();
    UScopedLocker guard(&s.mLock);
    const FlagType pending = s.mPendingFlag;
    for (int i = 0; i < TABLE_SIZE; ++i)
    {
        if ((pending & BitOf(i)) == 0)
            continue;
        s.mPendingFlag &= ~BitOf(i);
        // A negative interval cannot be waited for; it falls due at once.
        const unsigned interval = s.mInterruptDelay[i] > 0 ? static_cast<unsigned>(s.mInterruptDelay[i]) : 0u;
        s.mVectTable[i].Register(interval, true);
    }
    return pending;
}
