#pragma once

#include "ZufGuiExport.h"

class ImgUiInfo;
class UImage;
class URect;

// Draws a skin picture at another size the nine-grid way: the four corners
// keep their size, the top and bottom edges stretch across, the left and
// right edges stretch down and the centre stretches both ways. Pixels are
// sampled nearest-neighbour.
//
// The cut comes from the picture's image information: the used part from
// the valid start (x, y) up to the valid end (right, bottom), and the four
// band widths. That information is read from skin files, so every grid is
// clipped to its own picture before a pixel is read or written: a record
// that does not fit its picture draws less, never outside.
//
// Grids, in order: top-left, top-right, bottom-left, bottom-right corner,
// top, left, right, bottom edge, centre.
class ZUF_GUI_EXPORT U9GridsZoom
{
public:
    static constexpr int kGridCount = 9;

    U9GridsZoom() = delete;

    // When a stretch is needed the target's pixels get the nine-grid
    // stretch at the target's size and zoomed is true; otherwise the target
    // becomes a copy of the source and zoomed is false.
    static void Zoom(const ImgUiInfo& info, const UImage* source, UImage* target, bool& zoomed);
    // True when the sizes differ, or when the source's alpha bytes are not
    // its opacity and the used part is not the whole picture.
    static bool InquireIsNeedZoom(const ImgUiInfo& info, const UImage* source, const UImage* target);
    // Stretches into width x height target pixels (no gap between rows).
    static void Zoom(int width, int height, const ImgUiInfo& info, const UImage* source, unsigned int* target);

    // The destination grids for a width x height target and the source grids,
    // each not yet clipped. For a source whose alpha bytes are its opacity
    // the destination grids are the source grids moved by the size
    // difference; otherwise they are laid out from (0, 0).
    static void Create9GridsOpaque(URect* grids_widget, URect* grids_img, int width, int height,
                                   const ImgUiInfo& info, const UImage* source);

    // Resizes the source rectangle into the destination rectangle; false
    // when either is empty. The source rectangle is clipped to the source;
    // the destination rectangle must lie inside the target (strides count
    // pixels).
    static bool FillImg(unsigned int* target, const URect& dest, const URect& src, const UImage* source,
                        int targetStride, int sourceStride);
    // The same with the source's own width as its stride, when both
    // rectangles are non-empty.
    static bool Fill9Grids(unsigned int* target, int targetStride, const URect& dest, const URect& src,
                           const UImage* source);

    // Writes the picture as a 32-bit image with transparency in the format
    // the file name's extension asks for. False when no coder serves it or
    // the write fails.
    static bool SaveFile(const UImage* image, const char* path);
    static bool SaveFile(int width, int height, const unsigned int* pixels, const char* path);
};
