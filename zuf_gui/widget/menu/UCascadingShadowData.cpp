#include "UCascadingShadowData.h"

#include "UCascadingMenuData.h"
#include "UMultiButtonPackageSpec.h"
#include "UWidgetInfo.h"

namespace
{
template <typename T>
T* ShadowDataClone(const T* spec)
{
    return spec != nullptr ? spec->Clone() : nullptr;
}

std::vector<UWidgetInfo*> ShadowDataCloneAll(const std::vector<UWidgetInfo*>& specs)
{
    std::vector<UWidgetInfo*> copies;
    copies.reserve(specs.size());
    for (const UWidgetInfo* spec : specs)
        copies.push_back(ShadowDataClone(spec));
    return copies;
}
} // namespace

UCascadingShadowData::UCascadingShadowData(const UCascadingMenuData* data, const UMultiButtonPackageSpec* bottom,
                                           bool sync)
    : m_pData(ShadowDataClone(data)), m_pBottomSpecs(ShadowDataClone(bottom)), mSyncCurItem(sync)
{
}

UCascadingShadowData::UCascadingShadowData(const UCascadingShadowData& other)
    : m_pData(ShadowDataClone(other.m_pData)),
      m_pBottomSpecs(ShadowDataClone(other.m_pBottomSpecs)),
      mAppSpecs(ShadowDataCloneAll(other.mAppSpecs)),
      mSyncCurItem(other.mSyncCurItem)
{
}

UCascadingShadowData& UCascadingShadowData::operator=(const UCascadingShadowData& other)
{
    if (this == &other)
        return *this;
    UCascadingMenuData* data = ShadowDataClone(other.m_pData);
    UMultiButtonPackageSpec* bottom = ShadowDataClone(other.m_pBottomSpecs);
    std::vector<UWidgetInfo*> specs = ShadowDataCloneAll(other.mAppSpecs);
    delete m_pData;
    delete m_pBottomSpecs;
    FreeAppSpecs();
    m_pData = data;
    m_pBottomSpecs = bottom;
    mAppSpecs.swap(specs);
    mSyncCurItem = other.mSyncCurItem;
    return *this;
}

UCascadingShadowData::~UCascadingShadowData()
{
    delete m_pData;
    delete m_pBottomSpecs;
    FreeAppSpecs();
}

void UCascadingShadowData::FreeAppSpecs()
{
    std::vector<UWidgetInfo*> specs;
    specs.swap(mAppSpecs);
    for (UWidgetInfo* spec : specs)
        delete spec;
}

UCascadingShadowData* UCascadingShadowData::Clone() const
{
    return new UCascadingShadowData(*this);
}

void UCascadingShadowData::SetTopAppSepcs(const std::vector<UWidgetInfo*>& specs)
{
    std::vector<UWidgetInfo*> copies = ShadowDataCloneAll(specs);
    FreeAppSpecs();
    mAppSpecs.swap(copies);
}
