#include "UMultiButtonSpecWithIndex.h"

#include "UMultiButtonSpec.h"

namespace
{
UMultiButtonSpec* SpecWithIndexClone(const UMultiButtonSpec* spec)
{
    return spec != nullptr ? spec->Clone() : nullptr;
}
} // namespace

UMultiButtonSpecWithIndex::UMultiButtonSpecWithIndex(const UMultiButtonSpec* spec, int32_t index)
    : m_pSpec(SpecWithIndexClone(spec)), mIndex(index)
{
}

UMultiButtonSpecWithIndex::UMultiButtonSpecWithIndex(const UMultiButtonSpecWithIndex& other)
    : m_pSpec(SpecWithIndexClone(other.m_pSpec)), mIndex(other.mIndex)
{
}

UMultiButtonSpecWithIndex& UMultiButtonSpecWithIndex::operator=(const UMultiButtonSpecWithIndex& other)
{
    if (this != &other)
    {
        UMultiButtonSpec* copy = SpecWithIndexClone(other.m_pSpec);
        delete m_pSpec;
        m_pSpec = copy;
        mIndex = other.mIndex;
    }
    return *this;
}

UMultiButtonSpecWithIndex::~UMultiButtonSpecWithIndex()
{
    delete m_pSpec;
}
