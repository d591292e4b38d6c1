/*
 * Keeps a tree of item descriptions in which each node owns its nested nodes and its finished
 * picture. Copy construction, assignment and cloning all run through CopyFrom, which recurses over
 * the nested items. CopyFrom frees nothing and appends to the nested list, so its target has to be
 * empty: fresh from construction or just emptied by ClearOwned. The progress and text pointers are
 * copied as pointers, so all copies refer to the same outside objects.
 */
#include "UTouchPadShadowSpec.h"

#include "UDIB.h"
#include "UImage.h"

UTouchPadShadowSpec::UTouchPadShadowSpec(int funcId, int x, int y, int width, int height, ShadowSpecType type)
    : m_nFuncId(funcId), m_eSpecType(type), m_nX(x), m_nY(y), m_nWidth(width), m_nHeight(height)
{
}

UTouchPadShadowSpec::UTouchPadShadowSpec(const UTouchPadShadowSpec& other)
{
    CopyFrom(other);
}

UTouchPadShadowSpec& UTouchPadShadowSpec::operator=(const UTouchPadShadowSpec& other)
{
    // Assigning an object to itself would delete the nested items and the picture before they
    // could be copied.
    if (this != &other)
    {
        ClearOwned();
        CopyFrom(other);
    }
    return *this;
}

UTouchPadShadowSpec::~UTouchPadShadowSpec()
{
    ClearOwned();
}

UTouchPadShadowSpec* UTouchPadShadowSpec::Clone() const
{
    return new UTouchPadShadowSpec(*this);
}

void UTouchPadShadowSpec::AddSubShadowSpec(const UTouchPadShadowSpec* spec)
{
    if (spec != nullptr)
        m_SubSpecs.push_back(spec->Clone());
}

void UTouchPadShadowSpec::SetFinishSliceImage(const UDIB& dib)
{
    delete m_pFinishSliceImage;
    m_pFinishSliceImage = new UImage(dib);
}

void UTouchPadShadowSpec::CopyFrom(const UTouchPadShadowSpec& other)
{
    m_nFuncId = other.m_nFuncId;
    m_eSpecType = other.m_eSpecType;
    m_sIconFileName = other.m_sIconFileName;
    m_sCaption = other.m_sCaption;
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_pCurProgress = other.m_pCurProgress;
    m_pParamToStr = other.m_pParamToStr;
    m_sPreFile = other.m_sPreFile;
    m_sStandardFile = other.m_sStandardFile;
    m_sSelectedFile = other.m_sSelectedFile;
    // Going through the virtual Clone lets a derived item that overrides it keep its own type in
    // the copy.
    for (const UTouchPadShadowSpec* sub : other.m_SubSpecs)
        m_SubSpecs.push_back(sub->Clone());
    // The pixels are copied, not shared with the source's picture.
    const UImage* picture = other.m_pFinishSliceImage;
    if (picture != nullptr)
        m_pFinishSliceImage = new UImage(picture->Width(), picture->Height(), picture->Data(), picture->Width());
}

void UTouchPadShadowSpec::ClearOwned()
{
    for (UTouchPadShadowSpec* sub : m_SubSpecs)
        delete sub;
    m_SubSpecs.clear();
    delete m_pFinishSliceImage;
    // CopyFrom leaves this pointer alone when the source has no picture, so it must be null here
    // or the deleted picture would be deleted again.
    m_pFinishSliceImage = nullptr;
}
