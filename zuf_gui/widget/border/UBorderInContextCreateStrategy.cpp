#include "UBorderInContextCreateStrategy.h"

#include "UColorChangableWidget.h"
#include "UException.h"
#include "UID.h"

#include <cstddef>

UBorderInContextCreateStrategy::UBorderInContextCreateStrategy(UWidget* context)
    : UAbstractBorderCreateStrategy(context)
{
}

void UBorderInContextCreateStrategy::CreateBorders(int32_t style, unsigned char thickness)
{
    ZUF_ASSERT(NULL != mContext);
    if (mContext == nullptr || style == 0)
        return;
    const short w = mContext->GetWidth();
    const short h = mContext->GetHeight();
    const short t = thickness;
    mLeft = MakeStrip(mLeftId, 0, 0, t, h);
    mRight = MakeStrip(mRightId, static_cast<short>(w - t), 0, t, h);
    mTop = MakeStrip(mTopId, 0, 0, w, t);
    mBottom = MakeStrip(mBottomId, 0, static_cast<short>(h - t), w, t);
}

UColorChangableWidget* UBorderInContextCreateStrategy::MakeStrip(int& id, short x, short y, short width,
                                                                 short height)
{
    UID* ids = UID::GetInstance();
    id = ids->GetNewLocalID();
    auto* strip = new UColorChangableWidget(mContext, id, x, y, width, height);
    ids->RegisterID(id, strip);
    strip->SetBgColor(mColor);
    strip->Show();
    return strip;
}
