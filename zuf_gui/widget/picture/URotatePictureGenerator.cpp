#include "URotatePictureGenerator.h"

#include "URect.h"
#include "URegion.h"

#include <algorithm>

URotatePictureGenerator* URotatePictureGenerator::Instance()
{
    static URotatePictureGenerator generator;
    return &generator;
}

void URotatePictureGenerator::SetCanvas(const unsigned* pixels, int width, int height, unsigned maskColour)
{
    m_pPixels = pixels;
    m_nWidth = width;
    m_nHeight = height;
    m_nMaskColour = maskColour;
}

bool URotatePictureGenerator::OnGenerate(const URect& rect, URegion& clip, URegion& cover)
{
    if (m_pPixels == nullptr || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    const unsigned mask = m_nMaskColour & 0x00FFFFFFu;
    auto shown = [mask](unsigned p) { return p > 0x00FFFFFFu && (p & 0x00FFFFFFu) != mask; };
    // The runs of shown pixels, row by row and left to right, are already
    // y-x banded: they are linked as they are found and equal touching
    // rows merged afterwards, with no union along the way.
    clip.Empty();
    const int dx = rect.Left();
    const int dy = rect.Top();
    int left = 0x7FFFFFFF;
    int right = -0x7FFFFFFF;
    int top = 0;
    int bottom = 0;
    bool any = false;
    for (int y = 0; y < m_nHeight; ++y)
    {
        const unsigned* row = m_pPixels + static_cast<size_t>(y) * m_nWidth;
        int x = 0;
        while (x < m_nWidth)
        {
            // Most of a turned picture's canvas is empty: eight empty pixels
            // at a time.
            while (x + 8 <= m_nWidth && (row[x] | row[x + 1] | row[x + 2] | row[x + 3] | row[x + 4] | row[x + 5] |
                                         row[x + 6] | row[x + 7]) == 0)
                x += 8;
            while (x < m_nWidth && !shown(row[x]))
                ++x;
            const int start = x;
            while (x < m_nWidth && shown(row[x]))
                ++x;
            if (x == start)
                continue;
            _CLIPRECT* run = ClipRectAlloc();
            if (run == nullptr)
            {
                // The pool ran dry: no partial region is handed out.
                clip.Empty();
                return false;
            }
            run->rc = {start + dx, y + dy, x + dx, y + 1 + dy};
            run->next = nullptr;
            run->prev = clip.tail;
            if (clip.tail != nullptr)
                clip.tail->next = run;
            else
                clip.head = run;
            clip.tail = run;
            if (!any)
                top = y + dy;
            any = true;
            bottom = y + 1 + dy;
            left = std::min(left, start + dx);
            right = std::max(right, x + dx);
        }
    }
    if (any)
    {
        clip.type = CLIPRGN_COMPLEX;
        clip.rcBound = {left, top, right, bottom};
        REGION_CoalesceBands(&clip);
        REGION_CalcCount(&clip);
        // A widget made smaller than its canvas shows no more than itself.
        clip &= rect;
    }
    cover = clip;
    return true;
}
