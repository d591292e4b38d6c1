/*
 * Copies and frees a graph result with its six owned values. Both ways of copying share
 * CopyPlainFields for everything but the pointers; the values are then duplicated one by one, so
 * source and copy can be destroyed separately.
 */
#include "UMeasGraphResultGroup.h"

#include "UMeasValue.h"

namespace
{
// Deletes the old value before reading the source, so the two must not be the same object. The
// self-assignment check in operator= ensures that.
void Replace(UMeasValue*& p_target, const UMeasValue* p_source)
{
    delete p_target;
    p_target = UMeasValue::CreateMeasValue(p_source);
}
} // namespace

UMeasGraphResultGroup::UMeasGraphResultGroup() = default;

// Unlike assignment, this duplicates the first and second values whatever their valid flags say.
UMeasGraphResultGroup::UMeasGraphResultGroup(const UMeasGraphResultGroup& other)
{
    CopyPlainFields(other);
    m_pFirstValue = UMeasValue::CreateMeasValue(other.m_pFirstValue);
    m_pSecondValue = UMeasValue::CreateMeasValue(other.m_pSecondValue);
    m_pThirdValue = UMeasValue::CreateMeasValue(other.m_pThirdValue);
    m_pFourthValue = UMeasValue::CreateMeasValue(other.m_pFourthValue);
    m_pFifthValue = UMeasValue::CreateMeasValue(other.m_pFifthValue);
    m_pSixthValue = UMeasValue::CreateMeasValue(other.m_pSixthValue);
}

UMeasGraphResultGroup& UMeasGraphResultGroup::operator=(const UMeasGraphResultGroup& other)
{
    if (this == &other)
        return *this;
    CopyPlainFields(other);
    // When the flag is off, the source's pointer is not used even if it is set, and the old value
    // here is deleted all the same.
    Replace(m_pFirstValue, other.m_bFirstValueValid ? other.m_pFirstValue : nullptr);
    Replace(m_pSecondValue, other.m_bSecondValueValid ? other.m_pSecondValue : nullptr);
    Replace(m_pThirdValue, other.m_pThirdValue);
    Replace(m_pFourthValue, other.m_pFourthValue);
    Replace(m_pFifthValue, other.m_pFifthValue);
    Replace(m_pSixthValue, other.m_pSixthValue);
    return *this;
}

UMeasGraphResultGroup::~UMeasGraphResultGroup() { FreeValues(); }

// A new field without ownership has to be added here to take part in copies. The value pointers
// are left out on purpose, as copying them would give one object two owners.
void UMeasGraphResultGroup::CopyPlainFields(const UMeasGraphResultGroup& other)
{
    m_nGroupId = other.m_nGroupId;
    m_nResultWndType = other.m_nResultWndType;
    m_nChannel = other.m_nChannel;
    m_bFirstValueValid = other.m_bFirstValueValid;
    m_bSecondValueValid = other.m_bSecondValueValid;
    m_nRulerId = other.m_nRulerId;
    m_nMeasId = other.m_nMeasId;
    m_nThirdValuePresent = other.m_nThirdValuePresent;
    m_nDisplayInfo = other.m_nDisplayInfo;
    m_nSixthValuePresent = other.m_nSixthValuePresent;
    m_bNoValidValue = other.m_bNoValidValue;
    m_bShellOn = other.m_bShellOn;
    m_nElastoType = other.m_nElastoType;
    m_nLoaded = other.m_nLoaded;
}

void UMeasGraphResultGroup::FreeValues()
{
    for (UMeasValue** pp_value :
         {&m_pFirstValue, &m_pSecondValue, &m_pThirdValue, &m_pFourthValue, &m_pFifthValue, &m_pSixthValue})
    {
        delete *pp_value;
        *pp_value = nullptr;
    }
}
