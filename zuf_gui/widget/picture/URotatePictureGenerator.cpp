#include "URotatePictureGenerator.h"

#include "URect.h"
#include "URegion.h"

#include <utility>
#include <vector>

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
    // One region per row from its runs of shown pixels, then the rows
    // joined pairwise, so that no union grows with the whole picture.
    std::vector<URegion> rows;
    rows.reserve(static_cast<size_t>(m_nHeight));
    for (int y = 0; y < m_nHeight; ++y)
    {
        const unsigned* row = m_pPixels + static_cast<size_t>(y) * m_nWidth;
        URegion band;
        int x = 0;
        while (x < m_nWidth)
        {
            while (x < m_nWidth && !(row[x] > 0x00FFFFFFu && (row[x] & 0x00FFFFFFu) != mask))
                ++x;
            const int start = x;
            while (x < m_nWidth && row[x] > 0x00FFFFFFu && (row[x] & 0x00FFFFFFu) != mask)
                ++x;
            if (x > start)
                band |= URect(start, y, x, y + 1);
        }
        if (!band.IsEmpty())
            rows.push_back(std::move(band));
    }
    while (rows.size() > 1)
    {
        std::vector<URegion> joined;
        joined.reserve((rows.size() + 1) / 2);
        for (size_t i = 0; i + 1 < rows.size(); i += 2)
            joined.push_back(rows[i] | rows[i + 1]);
        if (rows.size() % 2 != 0)
            joined.push_back(std::move(rows.back()));
        rows = std::move(joined);
    }
    clip.Empty();
    if (!rows.empty())
        clip = rows[0];
    clip.Offset(rect.Left(), rect.Top());
    // A widget made smaller than its canvas shows no more than itself.
    clip &= rect;
    cover = clip;
    return true;
}
