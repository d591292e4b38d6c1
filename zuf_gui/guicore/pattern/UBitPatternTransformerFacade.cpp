/*
 * Reads the kind from the second word of a dot-sequence image, builds the one transformer that
 * suits it and sends later calls there. m_nKind is set only once that transformer exists, so it
 * tells which of the two pointers may be used. A null image, another kind or a failed load leaves
 * it at -1, and later calls then assert and do nothing or return null.
 */
#include "UBitPatternTransformerFacade.h"

#include "UBitPatternTransformer.h"
#include "UBitPatternTransformerFromImage.h"
#include "UColorImage2DotSequenceLoader.h"
#include "UException.h"
#include "UImage.h"

namespace
{
constexpr unsigned kMultiColor = 2;
// The fill of the colour image a multi-colour source is drawn into.
constexpr unsigned kImageBackground = 0x010101;
} // namespace

UBitPatternTransformerFacade::UBitPatternTransformerFacade(const short* image)
{
    InitFacade(image);
}

UBitPatternTransformerFacade::~UBitPatternTransformerFacade()
{
    // At most one of the two was made; deleting the null one has no effect.
    delete m_pImageTransformer;
    delete m_pDotTransformer;
}

void UBitPatternTransformerFacade::InitFacade(const short* image)
{
    const short* bit_buff = image;
    ZUF_ASSERT(NULL != bit_buff);
    if (bit_buff == nullptr)
        return;
    const auto kind = static_cast<unsigned short>(bit_buff[1]);
    if (kind == kMultiColor)
    {
        UImage* mSourceData = UColorImage2DotSequenceLoader::Load(bit_buff, kImageBackground);
        ZUF_ASSERT(NULL != mSourceData);
        if (mSourceData == nullptr)
            return;
        // The transformer takes the image over, so it is not deleted here.
        m_pImageTransformer = new UBitPatternTransformerFromImage(mSourceData);
        m_nKind = 2;
    }
    else if (kind == 0 || kind == 1)
    {
        m_pDotTransformer = new UBitPatternTransformer(bit_buff);
        m_nKind = 1;
    }
    else
        ZUF_ASSERT(false);
}

void UBitPatternTransformerFacade::Resize(short height, short cx, short cy, bool center)
{
    ResizeByHeight(height, cx, cy, 0, center);
}

void UBitPatternTransformerFacade::ResizeByHeight(short height, short cx, short cy, short width, bool center)
{
    if (m_nKind == 2)
    {
        // Only the height counts for a colour image: width, centre point and center are ignored.
        m_pImageTransformer->Zoom(height);
        return;
    }
    if (m_nKind != 1)
    {
        ZUF_ASSERT(false);
        return;
    }
    const int sourceW = m_pDotTransformer->SourceWidth();
    const int sourceH = m_pDotTransformer->SourceHeight();
    // A source box without area gives no factor.
    ZUF_ASSERT(sourceH > 0 && (width == 0 || sourceW > 0));
    if (sourceH <= 0 || (width != 0 && sourceW <= 0))
        return;
    float s = static_cast<float>(height) / static_cast<float>(sourceH);
    if (width != 0)
    {
        // The smaller factor keeps the result within both limits: a 20 x 10 source asked for
        // height 20 and width 30 gives 2.0 and 1.5, so 1.5 is used.
        const float byWidth = static_cast<float>(width) / static_cast<float>(sourceW);
        if (byWidth < s)
            s = byWidth;
    }
    m_pDotTransformer->Scale(s, cx, cy, center);
}

void UBitPatternTransformerFacade::Rotate(short degrees, short cx, short cy)
{
    // A colour image is left unrotated without a report.
    if (m_nKind == 1)
        m_pDotTransformer->Rotate(degrees, cx, cy);
    else if (m_nKind != 2)
        ZUF_ASSERT(false);
}

short* UBitPatternTransformerFacade::GetBitMapData(unsigned int background)
{
    if (m_nKind == 1)
        return m_pDotTransformer->GetBitMapData();
    if (m_nKind == 2)
        return m_pImageTransformer->GetBitMapData(background);
    ZUF_ASSERT(false);
    return nullptr;
}
