/*
 * Draws the page walker's calls into a framework painter for the screen. Pictures read from files
 * end up in DrawBitmap, which copies a bitmap of the right size directly and zooms others first.
 * The object owns one font, replaced at each SetFont, and a line width in pixels that SetLineWidth
 * derives from the resolution, so SetResolution must come before it.
 */
#include "UIfScreenPainter.h"

#include "RudevUrudev.h"
#include "UDIB.h"
#include "UFilterZoomStrategy.h"
#include "UFontAttribute.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UImage.h"
#include "UPainter.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

#include <climits>
#include <memory>

UIfScreenPainter::UIfScreenPainter(UPainter* painter) : m_pPainter(painter) {}

UIfScreenPainter::~UIfScreenPainter()
{
    // The framework painter may outlive this one: it must not keep a font
    // that is freed here.
    if (m_pPainter != nullptr && m_pPainter->GetFont() == m_pFont)
        m_pPainter->SetFont(nullptr);
    delete m_pFont;
}

void UIfScreenPainter::SetFont(const std::string& family, double size, bool bold, bool italic, bool underline,
                               bool strikeOut)
{
    // The painter must let go of the old font before the delete, or it would hold a freed pointer
    // until the new one is set below.
    if (m_pPainter != nullptr && m_pPainter->GetFont() == m_pFont)
        m_pPainter->SetFont(nullptr);
    delete m_pFont;
    m_pFont = new UFontDescriptor();
    // The size is lowered by a half and cut to a whole number: 12.0 gives 11, 12.5 gives 12.
    const UFontAttribute attribute(family, static_cast<int32_t>(size - 0.5), bold, italic, underline, strikeOut, false,
                                   65, 0, 0);
    if (UFontManager* manager = RudevUrudev::GetSystemFontMgr())
        manager->InstallFont(attribute, attribute, m_pFont, false);
    if (m_pPainter != nullptr)
        m_pPainter->SetFont(m_pFont);
}

void UIfScreenPainter::SetPenColor(unsigned int color)
{
    if (m_pPainter != nullptr)
        m_pPainter->SetPenColor(color);
}

void UIfScreenPainter::SetLineWidth(float millimetres)
{
    // Converts through inches and cuts off the fraction: at 96 dpi, 1 mm is 3.78 and becomes 3
    // pixels. 0.1 mm is 0.38 and would vanish, so it is raised to 1 below, while a width of 0
    // stays 0.
    const double pixels = m_nResolution * (static_cast<double>(millimetres) / 25.4);
    int width = pixels >= INT_MAX ? INT_MAX : static_cast<int>(pixels);
    if (width < 0)
        width = 0;
    if (millimetres > 0.000001f && width == 0)
        width = 1;
    m_nLineWidth = width;
}

void UIfScreenPainter::SetTextAlign(int align)
{
    // Other alignment codes are ignored and leave the painter's setting as it is.
    if (align == kAlignBaseline && m_pPainter != nullptr)
        m_pPainter->SetAdjustBaseLine(true);
}

void UIfScreenPainter::DrawImageFile(int x, int y, int width, int height, int extra1, int extra2,
                                     const std::string& path, const std::string& type)
{
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(path.c_str());
    if (photo == nullptr)
        return;
    if (photo->Load(path.c_str()))
        DrawBitmap(x, y, width, height, extra1, extra2, photo->GetDIB(), type);
    factory->ReleasePhoto(photo);
}

void UIfScreenPainter::DrawBitmap(int x, int y, int width, int height, int, int, UDIB* bitmap, const std::string&)
{
    if (bitmap == nullptr || m_pPainter == nullptr || bitmap->GetConstImageData() == nullptr)
        return;
    // A bitmap of equal size skips the zoom, and with it the 16-bit limit below.
    if (bitmap->Width() == width && bitmap->Height() == height)
    {
        const UImage image(*bitmap);
        m_pPainter->CopyPicture(x, y, &image, 0);
        return;
    }
    // The zoom works on 16-bit sizes: a box beyond them cannot be drawn.
    if (width <= 0 || height <= 0 || width > SHRT_MAX || height > SHRT_MAX)
        return;
    UFilterZoomStrategy zoom(1);
    short outWidth = 0, outHeight = 0;
    std::unique_ptr<UDIB> zoomed(
        zoom.Zoom(*bitmap, static_cast<short>(width), static_cast<short>(height), outWidth, outHeight, true));
    if (zoomed == nullptr || zoomed->GetConstImageData() == nullptr)
        return;
    const UImage image(*zoomed);
    m_pPainter->CopyPicture(x, y, &image, 0);
}

void UIfScreenPainter::DrawText(int x, int y, const char16_t* text, int length)
{
    if (m_pPainter != nullptr && text != nullptr)
        m_pPainter->WriteString(x, y, text, length);
}

void UIfScreenPainter::DrawLine(int x1, int y1, int x2, int y2)
{
    if (m_pPainter == nullptr)
        return;
    // With width 3, a horizontal line at y 10 fills rows 10, 11 and 12; vertical and slanted lines
    // grow to the right instead. Width 0 draws nothing.
    for (int k = 0; k < m_nLineWidth; ++k)
    {
        if (x1 == x2)
            m_pPainter->WriteVLine(x1 + k, y1, y2);
        else if (y1 == y2)
            m_pPainter->WriteHLine(x1, x2, y1 + k);
        else
            m_pPainter->WriteBias(x1 + k, y1, x2 + k, y2);
    }
}
