/*
 * Shows a page of pixels supplied from outside inside a scroll area. ShowPage stores the new
 * geometry before it announces the change, because the later layout pass reads the page size
 * through the content size methods. Scrolling goes straight to the page position.
 */
#include "UPdfViewAdapter.h"

#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UPainter.h"

// m_nViewWidth is computed from m_nScrollBarWidth, so the latter must stay declared first in the
// class.
UPdfViewAdapter::UPdfViewAdapter(UObject* parent, int id, int x, int y, int width, int height)
    : UScrollArea(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                  static_cast<short>(height), nullptr),
      m_nScrollBarWidth(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_VSCROLLBAR_WIDTH")),
      m_nViewWidth(width - m_nScrollBarWidth),
      m_nViewHeight(height)
{
    SetBorderStyle(0, 1);
}

UPdfViewAdapter::~UPdfViewAdapter() = default;

void UPdfViewAdapter::ShowPage(int x, int y, int width, int height, const unsigned int* pixels)
{
    if (pixels == nullptr)
        return;
    const bool resized = height != m_nPageHeight;
    m_nPageX = x;
    m_nPageY = y;
    m_nPageWidth = width;
    m_nPageHeight = height;
    m_pPixels = pixels;
    if (resized)
        SetContentResizing();
    SetContentScrolling();
    InvalidateRegion(nullptr);
}

void UPdfViewAdapter::ScrollToPosi(int, int y)
{
    // Scrolling down moves the page up: a value of 120 puts its top at -120.
    m_nPageY = -y;
    InvalidateRegion(nullptr);
}

void UPdfViewAdapter::Paint(UPainter* painter)
{
    ZUF_ASSERT(painter);
    if (painter == nullptr)
        return;
    UScrollArea::Paint(painter);
    if (m_pPixels != nullptr && m_nPageWidth > 0 && m_nPageHeight > 0)
        painter->CopyPicture(m_nPageX, m_nPageY, m_nPageWidth, m_nPageHeight, m_pPixels, 0);
}
