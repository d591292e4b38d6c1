/*
 * Makes each zoom afresh from the untouched source image, so the losses of repeated zooms do not
 * add up. Until the first zoom the destination is the source itself, which is why the pointers are
 * compared before a destination is deleted.
 */
#include "UBitPatternTransformerFromImage.h"

#include "UColorImage2DotSequenceLoader.h"
#include "UException.h"
#include "UImage.h"
#include "USimpleZoomStrategy.h"

UBitPatternTransformerFromImage::UBitPatternTransformerFromImage(UImage* source)
    : m_pSource(source), m_pDestination(source)
{
}

UBitPatternTransformerFromImage::~UBitPatternTransformerFromImage()
{
    delete[] m_pLatest;
    DropDestination();
    delete m_pSource;
}

void UBitPatternTransformerFromImage::DropDestination()
{
    if (m_pDestination != m_pSource)
        delete m_pDestination;
    m_pDestination = nullptr;
}

void UBitPatternTransformerFromImage::Zoom(short h)
{
    DropDestination();
    UImage* mSourceData = m_pSource;
    ZUF_ASSERT(NULL != mSourceData);
    if (mSourceData == nullptr)
        return;
    // An empty source gives no factor: the zoom is reported and leaves no
    // destination.
    ZUF_ASSERT(mSourceData->Height() > 0);
    if (mSourceData->Height() <= 0)
        return;
    // The fraction is cut off: a source 45 wide and 30 high zoomed to height 15 gives 22.5, so w
    // is 22.
    const auto w = static_cast<int>(static_cast<float>(h) / static_cast<float>(mSourceData->Height()) *
                                    static_cast<float>(mSourceData->Width()));
    USimpleZoomStrategy zoom;
    m_pDestination = zoom.Zoom(nullptr, mSourceData, static_cast<short>(w), h);
}

short* UBitPatternTransformerFromImage::GetBitMapData(unsigned int background)
{
    const UImage* mDesData = m_pDestination;
    ZUF_ASSERT(NULL != mDesData);
    if (mDesData == nullptr)
        return nullptr;
    // Without a destination the method has already returned, so the earlier result is freed only
    // when a new one is about to replace it.
    delete[] m_pLatest;
    m_pLatest = UColorImage2DotSequenceLoader::Load(mDesData, background);
    return m_pLatest;
}
