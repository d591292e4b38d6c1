/*
 * Keeps an obstetric value as an owned inner measurement plus five plain data parts. Copy
 * construction, assignment and both transfer methods duplicate the inner value through
 * CreateMeasValue, so two objects never share one.
 */
#include "UOBDataValue.h"

UOBDataValue::UOBDataValue() = default;

UOBDataValue::UOBDataValue(const UOBDataValue& other)
    : UMeasValue(other), m_pInner(UMeasValue::CreateMeasValue(other.m_pInner.get())), m_Ga(other.m_Ga),
      m_Edd(other.m_Edd), m_Sd(other.m_Sd), m_EfwSd(other.m_EfwSd), m_Percent(other.m_Percent)
{
}

UOBDataValue& UOBDataValue::operator=(const UOBDataValue& other)
{
    if (this != &other)
        SetValue(other.m_pInner.get(), other.m_Ga, other.m_Edd, other.m_Sd, other.m_EfwSd, other.m_Percent);
    return *this;
}

UOBDataValue::~UOBDataValue() = default;

// Inner values must be both absent or both present and the same. Floats compare exactly, without
// tolerance.
bool UOBDataValue::IsSame(const UMeasValue& other) const
{
    const auto* o = dynamic_cast<const UOBDataValue*>(&other);
    if (o == nullptr)
        return false;
    const bool innerSame = (m_pInner == nullptr && o->m_pInner == nullptr) ||
                           (m_pInner != nullptr && o->m_pInner != nullptr && m_pInner->IsSame(*o->m_pInner));
    return innerSame && m_Ga == o->m_Ga && m_Edd == o->m_Edd && m_Sd == o->m_Sd && m_EfwSd == o->m_EfwSd &&
           m_Percent == o->m_Percent;
}

bool UOBDataValue::GetFloatValue(float& value) const
{
    // Without an inner value the call stops at the null test and leaves value untouched.
    return m_pInner != nullptr && m_pInner->GetFloatValue(value);
}

void UOBDataValue::GetOBDataValue(UMeasValue*& inner, UOBGaData& ga, UOBEddData& edd, UOBSdData& sd,
                                  UOBSdData& efwSd, UOBPercentData& percent) const
{
    // The pointer passed in is overwritten, not deleted, so it must not own anything.
    inner = UMeasValue::CreateMeasValue(m_pInner.get());
    ga = m_Ga;
    edd = m_Edd;
    sd = m_Sd;
    efwSd = m_EfwSd;
    percent = m_Percent;
}

void UOBDataValue::SetValue(const UMeasValue* inner, const UOBGaData& ga, const UOBEddData& edd,
                            const UOBSdData& sd, const UOBSdData& efwSd, const UOBPercentData& percent)
{
    // Copy first: inner may be this value's own inner value.
    std::unique_ptr<UMeasValue> copy(UMeasValue::CreateMeasValue(inner));
    // The old inner value dies here, after the copy succeeded; if copying throws, no part has
    // changed.
    m_pInner = std::move(copy);
    m_Ga = ga;
    m_Edd = edd;
    m_Sd = sd;
    m_EfwSd = efwSd;
    m_Percent = percent;
}
