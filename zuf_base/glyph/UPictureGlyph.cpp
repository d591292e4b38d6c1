#include "UPictureGlyph.h"

#include "UException.h"
#include "UFileUtil.h"
#include "UGlyphVisitor.h"

#include <string>

namespace
{
// Names the pictures made from bitmaps; used on the main task only.
int g_PictureCounter = 0;

std::string NextPictureName()
{
    return std::to_string(++g_PictureCounter);
}
} // namespace

UPictureGlyph::UPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height, int bitCount,
                             double xScale, double hMargin, double vMargin)
    : UPictureGlyph(parent, fileName, width, height, bitCount, xScale, hMargin, hMargin, vMargin, vMargin)
{
}

UPictureGlyph::UPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height, int bitCount,
                             double xScale, double leftMargin, double rightMargin, double topMargin,
                             double bottomMargin)
    : UGlyph(parent),
      m_strFileName(fileName != nullptr ? fileName : ""),
      m_Picture(height, width, bitCount, nullptr),
      m_dXScale(xScale),
      m_dLeftMargin(leftMargin),
      m_dRightMargin(rightMargin),
      m_dTopMargin(topMargin),
      m_dBottomMargin(bottomMargin)
{
}

UPictureGlyph::UPictureGlyph(UGlyphContainer* parent, const UDIB* picture, double xScale, double hMargin,
                             double vMargin)
    : UGlyph(parent),
      m_strFileName(NextPictureName()),
      m_dXScale(xScale),
      m_dLeftMargin(hMargin),
      m_dRightMargin(hMargin),
      m_dTopMargin(vMargin),
      m_dBottomMargin(vMargin)
{
    SetPicture(picture);
}

UPictureGlyph::UPictureGlyph(UGlyphContainer* parent, const UPictureGlyph& source)
    : UGlyph(parent),
      m_strFileName(source.m_strFileName),
      m_Picture(source.m_Picture.Height(), source.m_Picture.Width(), source.m_Picture.BitCount(), nullptr),
      m_dXScale(source.m_dXScale),
      m_dLeftMargin(source.m_dLeftMargin),
      m_dRightMargin(source.m_dRightMargin),
      m_dTopMargin(source.m_dTopMargin),
      m_dBottomMargin(source.m_dBottomMargin),
      m_bNeedToDelOriginFile(source.m_bNeedToDelOriginFile)
{
}

UPictureGlyph::~UPictureGlyph()
{
    // The file goes before the bitmap; whether it could be deleted does not
    // change what the glyph does.
    if (m_bNeedToDelOriginFile)
        UFileUtil().DelFile(m_strFileName.c_str(), nullptr);
}

void UPictureGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitPicture(this);
}

bool UPictureGlyph::LoadDib()
{
    return true;
}

bool UPictureGlyph::ReleaseDib()
{
    return true;
}

void UPictureGlyph::ResetForTesting()
{
    g_PictureCounter = 0;
}

void UPictureGlyph::SetPicture(const UDIB* picture)
{
    if (picture != nullptr)
        m_Picture.Clone(*picture);
}

void UPictureGlyph::SetLeftMargin(double x)
{
    ZUF_ASSERT(x > 0);
    m_dLeftMargin = x;
}

void UPictureGlyph::SetRightMargin(double x)
{
    ZUF_ASSERT(x > 0);
    m_dRightMargin = x;
}

void UPictureGlyph::SetTopMargin(double y)
{
    ZUF_ASSERT(y > 0);
    m_dTopMargin = y;
}

void UPictureGlyph::SetBottomMargin(double y)
{
    ZUF_ASSERT(y > 0);
    m_dBottomMargin = y;
}

UPictureGlyph* UPictureGlyph::Clone(UGlyphContainer* parent) const
{
    auto* copy = new UPictureGlyph(parent, *this);
    copy->m_Picture.Clone(m_Picture);
    return copy;
}
