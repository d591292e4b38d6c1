#pragma once

// The records the PDF viewer library hands back (outside/pdfview fills them,
// MUPDFDocument reads them). Both sides include this header, so the layout
// is fixed here once; it holds no code.

#include <cstddef>
#include <cstdint>

// The image of the page shown last: width x height 32-bit words
// (0xAARRGGBB), rows top to bottom with no gap.
struct mupdfoutimg
{
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    int32_t padding; // keeps the pointer on its natural boundary
    unsigned int* data;
};
static_assert(sizeof(mupdfoutimg) == 24);
static_assert(offsetof(mupdfoutimg, width) == 0);
static_assert(offsetof(mupdfoutimg, height) == 4);
static_assert(offsetof(mupdfoutimg, bitsPerPixel) == 8);
static_assert(offsetof(mupdfoutimg, data) == 16);

// The open document: pages are numbered from 1.
struct mupdfouttitle
{
    int32_t reserved; // not read by the framework
    int32_t pageCount;
    int32_t resolution; // dpi of the pages shown next
};
static_assert(sizeof(mupdfouttitle) == 12);
static_assert(offsetof(mupdfouttitle, pageCount) == 4);
static_assert(offsetof(mupdfouttitle, resolution) == 8);

// The entry points, as the framework looks them up.
extern "C" {
typedef void (*Pdfapp_init_t)(int, int);
typedef int (*Pdfapp_open_t)(const char* path, int);
typedef void (*Pdfapp_close_t)();
typedef void (*Pdfapp_GoToPage_t)(int page);
typedef void (*Pdfapp_Zoom_t)(int dpi);
typedef void (*Pdfapp_showpage_t)(int, int);
typedef void (*Pdfapp_showpage_without_image_t)(int, int);
typedef mupdfoutimg* (*Pdfapp_GetImgInfo_t)();
typedef mupdfouttitle* (*Pdfapp_GetTitleInfo_t)();
}
