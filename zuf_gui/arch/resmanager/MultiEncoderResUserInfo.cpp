/*
 * Deep-copies and frees the two encoder strategies that a request owns, so no strategy is deleted
 * by two requests. The copy constructor, and Clone through it, make clones, while assignment also
 * releases the old strategies through FreeRes.
 */
#include "MultiEncoderResUserInfo.h"

#include "UMultiEncoderAcceleratorstrategy.h"
#include "UMultiEncoderDispatchStrategy.h"

MultiEncoderResUserInfo::MultiEncoderResUserInfo() = default;

MultiEncoderResUserInfo::MultiEncoderResUserInfo(const MultiEncoderResUserInfo& other)
    : ResUserInfo(other),
      m_pAccelerator(other.m_pAccelerator ? other.m_pAccelerator->Clone() : nullptr),
      m_pDispatchStrategy(other.m_pDispatchStrategy ? other.m_pDispatchStrategy->Clone() : nullptr)
{
}

MultiEncoderResUserInfo& MultiEncoderResUserInfo::operator=(const MultiEncoderResUserInfo& other)
{
    if (this == &other)
        return *this;
    // Clone first: other's strategies stay valid whatever this one frees.
    UMultiEncoderAcceleratorstrategy* accelerator = other.m_pAccelerator ? other.m_pAccelerator->Clone() : nullptr;
    UMultiEncoderDispatchStrategy* filter = other.m_pDispatchStrategy ? other.m_pDispatchStrategy->Clone() : nullptr;
    // Must run before the pointers below are overwritten, or the old strategies would leak.
    FreeRes();
    ResUserInfo::operator=(other);
    m_pAccelerator = accelerator;
    m_pDispatchStrategy = filter;
    return *this;
}

MultiEncoderResUserInfo::~MultiEncoderResUserInfo()
{
    // Inside a destructor this runs this class's own FreeRes, even for a derived object.
    FreeRes();
}

ResUserInfo* MultiEncoderResUserInfo::Clone() const
{
    return new MultiEncoderResUserInfo(*this);
}

void MultiEncoderResUserInfo::FreeRes()
{
    // Nulling each pointer makes a second call harmless.
    delete m_pAccelerator;
    m_pAccelerator = nullptr;
    delete m_pDispatchStrategy;
    m_pDispatchStrategy = nullptr;
}
