#include "UToolButtonSpec.h"

#include "UException.h"
#include "UToolButton.h"

UToolButtonSpec::UToolButtonSpec() = default;

UToolButtonSpec::UToolButtonSpec(int id, const char* picName, const char* tip, int groupIndex)
    : mGroupIndex(groupIndex), mId(id), mPicName(picName != nullptr ? picName : ""), mTip(tip != nullptr ? tip : "")
{
}

UToolButtonSpec::~UToolButtonSpec() = default;

UAbstractToolButtonSpec* UToolButtonSpec::Clone() const
{
    return new UToolButtonSpec(*this);
}

void UToolButtonSpec::SetSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    mSizeSpecified = true;
}

void UToolButtonSpec::SetBitmapMaskColor(uint32_t colour, int state)
{
    ZUF_ASSERT(0<=state && state<StateCount);
    if (state >= 0 && state < StateCount)
        mMaskColors[state] = colour;
}

uint32_t UToolButtonSpec::GetBitmapMaskColor(int state) const
{
    ZUF_ASSERT(0<=state && state<StateCount);
    return (state >= 0 && state < StateCount) ? mMaskColors[state] : 0;
}

UToolButton* UToolButtonSpec::OnCreateButton(int width, int height)
{
    return new UToolButton(nullptr, mId, 0, 0, static_cast<short>(width), static_cast<short>(height));
}
