#include "UTimeRep.h"

#include "UException.h"

namespace
{
constexpr uint32_t kMicrosPerSecond = 1000000;
}

UTimeRep::UTimeRep() : mSecond(0), mMicroSecond(0) {}

UTimeRep::UTimeRep(uint32_t seconds, uint32_t microseconds)
{
    Reset(seconds, microseconds);
}

void UTimeRep::Reset(uint32_t seconds, uint32_t microseconds)
{
    mSecond = seconds;
    mMicroSecond = microseconds;
    if (mMicroSecond >= kMicrosPerSecond)
    {
        mSecond += mMicroSecond / kMicrosPerSecond;
        mMicroSecond %= kMicrosPerSecond;
    }
}

bool UTimeRep::operator<=(const UTimeRep& other) const
{
    return mSecond < other.mSecond || (mSecond == other.mSecond && mMicroSecond <= other.mMicroSecond);
}

UTimeRep& UTimeRep::operator-=(const UTimeRep& other)
{
    *this = Elapsed(*this, other);
    return *this;
}

UTimeRep UTimeRep::Elapsed(const UTimeRep& a, const UTimeRep& b)
{
    UTimeRep result;
    if (a.mSecond < b.mSecond || (a.mSecond == b.mSecond && a.mMicroSecond < b.mMicroSecond))
        return result;
    result.mSecond = a.mSecond - b.mSecond;
    if (a.mMicroSecond < b.mMicroSecond)
    {
        // Borrow one second; a.mSecond > b.mSecond holds here.
        result.mSecond -= 1;
        result.mMicroSecond = a.mMicroSecond + kMicrosPerSecond - b.mMicroSecond;
    }
    else
    {
        result.mMicroSecond = a.mMicroSecond - b.mMicroSecond;
    }
    return result;
}

uint32_t UTimeRep::ToSecond() const
{
    return mSecond + mMicroSecond / kMicrosPerSecond;
}

uint32_t UTimeRep::ToMillisecond() const
{
    return mSecond * 1000u + mMicroSecond / 1000u;
}

uint32_t UTimeRep::ToMicrosecond() const
{
    ZUF_ASSERT(mMicroSecond < 1000000);
    return mSecond * kMicrosPerSecond + mMicroSecond;
}
