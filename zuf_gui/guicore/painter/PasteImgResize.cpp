#include "PasteImgResize.h"

#include "UException.h"
#include "UImage.h"

#include <cstdint>
#include <cstring>
#include <vector>

void PasteImgResize(unsigned int* dst, int dstX, int dstY, int dstStride, int dstFillWidth, int dstFillHeight,
                    const UImage* src, int srcX, int srcY, int srcStride, int srcFillWidth, int srcFillHeight)
{
    const unsigned int* p_color = dst;
    const UImage* p_src_img = src;
    ZUF_ASSERT(p_color);
    ZUF_ASSERT(p_src_img);
    if (p_color == nullptr || p_src_img == nullptr || dstStride <= 0 || srcStride <= 0)
        return;
    const int dst_fill_width = dstFillWidth, dst_fill_height = dstFillHeight;
    const int src_fill_width = srcFillWidth, src_fill_height = srcFillHeight;
    ZUF_ASSERT(0<dst_fill_width&&0<dst_fill_height&&0<src_fill_width&&src_fill_height);
    if (dst_fill_width <= 0 || dst_fill_height <= 0 || src_fill_width <= 0 || src_fill_height <= 0)
        return;
    const unsigned int* from = src->Data();
    // The last pixel read must lie within the image's pixels.
    const bool src_block_in_img =
        from != nullptr && srcX >= 0 && srcY >= 0 && static_cast<int64_t>(srcX) + srcFillWidth <= srcStride &&
        (static_cast<int64_t>(srcY) + srcFillHeight - 1) * srcStride + srcX + srcFillWidth <=
            static_cast<int64_t>(src->Width()) * src->Height();
    ZUF_ASSERT(src_block_in_img);
    if (!src_block_in_img)
        return;

    // The source column of each destination column, worked out once.
    std::vector<int> columns;
    if (srcFillWidth != dstFillWidth)
    {
        columns.resize(static_cast<size_t>(dstFillWidth));
        for (int j = 0; j < dstFillWidth; ++j)
            columns[static_cast<size_t>(j)] =
                srcX + static_cast<int>(static_cast<int64_t>(j) * srcFillWidth / dstFillWidth);
    }
    const size_t rowBytes = static_cast<size_t>(dstFillWidth) * sizeof(unsigned int);
    const unsigned int* previousSrc = nullptr;
    const unsigned int* previousDst = nullptr;
    unsigned int* dstRow = dst + static_cast<int64_t>(dstY) * dstStride + dstX;
    for (int i = 0; i < dstFillHeight; ++i, dstRow += dstStride)
    {
        const int64_t sy = srcY + static_cast<int64_t>(i) * srcFillHeight / dstFillHeight;
        const unsigned int* srcRow = from + sy * srcStride;
        // A row that repeats the one above is copied from it.
        if (srcRow == previousSrc)
            std::memcpy(dstRow, previousDst, rowBytes);
        else if (columns.empty())
            std::memcpy(dstRow, srcRow + srcX, rowBytes);
        else
            for (int j = 0; j < dstFillWidth; ++j)
                dstRow[j] = srcRow[columns[static_cast<size_t>(j)]];
        previousSrc = srcRow;
        previousDst = dstRow;
    }
}
