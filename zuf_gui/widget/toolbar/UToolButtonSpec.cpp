#include "UToolButtonSpec.h"

#include "UException.h"
#include "UToolButton.h"

UToolButtonSpec::UToolButtonSpec() = default;

UToolButtonSpec::UToolButtonSpec(int id, const char* picName, const char* tip, int groupIndex)
    : mHasPicName(picName != nullptr), mHasTip(tip != nullptr), mGroupIndex(groupIndex), mId(id),
      mPicName(picName != nullptr ? picName : ""), mTip(tip != nullptr ? tip : "")
{
}

UToolButtonSpec::~UToolButtonSpec() = default;

UAbstractToolButtonSpec* UToolButtonSpec::Clone() const
{
    return new UToolButtonSpec(*this);
}

void UToolButtonSpec::SetButtonSize(int width, int height)
{
    mBtnWidth = width;
    mBtnHeight = height;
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

UToolButton* UToolButtonSpec::CreateToolButton()
{
    ZUF_ASSERT(mBtnWidth!=0 && mBtnHeight!=0);
    return CreateCompatibleButton(mBtnWidth, mBtnHeight);
}

UToolButton* UToolButtonSpec::CreateCompatibleButton(int width, int height)
{
    UToolButton* button = OnCreateButton(width, height);
    OnInitialButton(button);
    return button;
}

UToolButton* UToolButtonSpec::CreateExpandedCompatibleButton(int /*width*/, int /*height*/)
{
    return nullptr;
}

UToolButton* UToolButtonSpec::OnCreateButton(int width, int height)
{
    return new UToolButton(nullptr, mId, 0, 0, static_cast<short>(width), static_cast<short>(height));
}

void UToolButtonSpec::OnInitialButton(UToolButton* button)
{
    ZUF_ASSERT(button);
    if (button == nullptr)
        return;
    button->SetPicName(mHasPicName ? mPicName.c_str() : nullptr);
    for (int state = 0; state < StateCount; ++state)
        button->SetMaskColor(mMaskColors[state], static_cast<UWidget::UWidgetState>(state));
    if (mHasTip)
        button->SetTip(mTip.c_str());
}
