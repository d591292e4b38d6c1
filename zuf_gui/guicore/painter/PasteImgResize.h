#pragma once

#include "ZufGuiExport.h"

class UImage;

// Nearest-neighbour resampling of a block of an image into a pixel buffer:
// destination row i (0 <= i < dstFillHeight) of the block at (dstX, dstY)
// takes source row srcY + i * srcFillHeight / dstFillHeight, and, unless
// the widths are equal (the row is then copied whole), destination pixel j
// takes source pixel srcX + j * srcFillWidth / dstFillWidth (integer
// quotients). Strides count pixels. Nothing is written for a null buffer or
// image (reported), a stride that is not positive, a fill size that is not
// positive (reported) or a source block that leaves the image's pixels
// (reported); the destination block must lie in the buffer.
ZUF_GUI_EXPORT void PasteImgResize(unsigned int* dst, int dstX, int dstY, int dstStride, int dstFillWidth,
                                   int dstFillHeight, const UImage* src, int srcX, int srcY, int srcStride,
                                   int srcFillWidth, int srcFillHeight);
