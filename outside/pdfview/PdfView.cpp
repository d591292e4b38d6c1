// The PDF viewer library: one current document rendered through MuPDF, reached
// through nine plain entry points. The caller serialises every call (the
// framework holds its document lock around each), so the library keeps no
// lock of its own; its records stay valid until the next call.

#include "MupdfRecords.h"

#include <mupdf/fitz.h>

#include <cstdint>
#include <vector>

#define PDFVIEW_API extern "C" __attribute__((visibility("default")))

namespace
{
// Resolution of pages shown before any zoom, and the one a zoom outside the
// accepted range falls back to (PDF's own unit: one pixel per point).
constexpr int kDefaultDpi = 72;
constexpr int kMaxDpi = 2400;

struct Viewer
{
    fz_context* ctx = nullptr;
    fz_document* doc = nullptr;
    int currentPage = 0; // 1-based; outside 1..pageCount renders nothing
    std::vector<unsigned int> pixels;
    mupdfoutimg image{};
    mupdfouttitle title{0, 0, kDefaultDpi};

    Viewer() = default;
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;
    // Runs when the library is unloaded or the process ends.
    ~Viewer();
};

Viewer::~Viewer()
{
    if (ctx == nullptr)
        return;
    if (doc != nullptr)
        fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
}

Viewer& TheViewer()
{
    static Viewer viewer;
    return viewer;
}

bool EnsureContext(Viewer& v)
{
    if (v.ctx != nullptr)
        return true;
    v.ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (v.ctx == nullptr)
        return false;
    fz_try(v.ctx) { fz_register_document_handlers(v.ctx); }
    fz_catch(v.ctx)
    {
        fz_drop_context(v.ctx);
        v.ctx = nullptr;
        return false;
    }
    return true;
}

void ClearImage(Viewer& v)
{
    v.pixels.clear();
    v.pixels.shrink_to_fit();
    v.image = mupdfoutimg{0, 0, 32, 0, nullptr};
}

void CloseDocument(Viewer& v)
{
    if (v.doc != nullptr)
        fz_drop_document(v.ctx, v.doc);
    v.doc = nullptr;
    v.currentPage = 0;
    v.title.pageCount = 0;
    ClearImage(v);
}

// Renders the current page; withPixels false only measures it.
void ShowPage(Viewer& v, bool withPixels)
{
    ClearImage(v);
    if (v.doc == nullptr || v.currentPage < 1 || v.currentPage > v.title.pageCount)
        return;
    const float scale = static_cast<float>(v.title.resolution) / 72.0f;
    const fz_matrix ctm = fz_scale(scale, scale);
    fz_page* page = nullptr;
    fz_pixmap* pix = nullptr;
    fz_var(page);
    fz_var(pix);
    fz_try(v.ctx)
    {
        page = fz_load_page(v.ctx, v.doc, v.currentPage - 1);
        if (!withPixels)
        {
            const fz_irect box = fz_round_rect(fz_transform_rect(fz_bound_page(v.ctx, page), ctm));
            v.image.width = box.x1 - box.x0;
            v.image.height = box.y1 - box.y0;
        }
        else
        {
            pix = fz_new_pixmap_from_page(v.ctx, page, ctm, fz_device_rgb(v.ctx), 0);
            const int w = fz_pixmap_width(v.ctx, pix);
            const int h = fz_pixmap_height(v.ctx, pix);
            const int n = fz_pixmap_components(v.ctx, pix);
            const ptrdiff_t stride = fz_pixmap_stride(v.ctx, pix);
            const unsigned char* samples = fz_pixmap_samples(v.ctx, pix);
            if (w > 0 && h > 0 && n >= 3)
            {
                v.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
                for (int y = 0; y < h; ++y)
                {
                    const unsigned char* src = samples + y * stride;
                    unsigned int* dst = v.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
                    for (int x = 0; x < w; ++x, src += n)
                        dst[x] = 0xFF000000u | (unsigned(src[0]) << 16) | (unsigned(src[1]) << 8) | src[2];
                }
                v.image = mupdfoutimg{w, h, 32, 0, v.pixels.data()};
            }
        }
    }
    fz_always(v.ctx)
    {
        fz_drop_pixmap(v.ctx, pix);
        fz_drop_page(v.ctx, page);
    }
    fz_catch(v.ctx) { ClearImage(v); }
}
} // namespace

// The arguments have no meaning here; the call only prepares the renderer.
PDFVIEW_API void Pdfapp_init(int, int)
{
    EnsureContext(TheViewer());
}

// Opens path as the current document (closing the one before) at page 1.
// Non-zero on success; a file that cannot be read or holds no page fails.
PDFVIEW_API int Pdfapp_open(const char* path, int)
{
    Viewer& v = TheViewer();
    if (!EnsureContext(v))
        return 0;
    CloseDocument(v);
    if (path == nullptr)
        return 0;
    fz_document* doc = nullptr;
    int pages = 0;
    fz_var(doc);
    fz_try(v.ctx)
    {
        doc = fz_open_document(v.ctx, path);
        pages = fz_count_pages(v.ctx, doc);
    }
    fz_catch(v.ctx)
    {
        if (doc != nullptr)
            fz_drop_document(v.ctx, doc);
        return 0;
    }
    if (pages < 1)
    {
        fz_drop_document(v.ctx, doc);
        return 0;
    }
    v.doc = doc;
    v.title.pageCount = pages;
    v.currentPage = 1;
    return 1;
}

PDFVIEW_API void Pdfapp_close()
{
    Viewer& v = TheViewer();
    CloseDocument(v);
}

PDFVIEW_API void Pdfapp_GoToPage(int page)
{
    TheViewer().currentPage = page;
}

// A resolution outside 1..2400 dpi (-1 asks for the library's choice) falls
// back to 72 dpi, so that a bad setting cannot ask for a huge pixmap.
PDFVIEW_API void Pdfapp_Zoom(int dpi)
{
    TheViewer().title.resolution = (dpi >= 1 && dpi <= kMaxDpi) ? dpi : kDefaultDpi;
}

PDFVIEW_API void Pdfapp_showpage(int, int)
{
    ShowPage(TheViewer(), true);
}

// Sets the size of the current page's image without rendering its pixels.
PDFVIEW_API void Pdfapp_showpage_without_image(int, int)
{
    ShowPage(TheViewer(), false);
}

PDFVIEW_API mupdfoutimg* Pdfapp_GetImgInfo()
{
    return &TheViewer().image;
}

PDFVIEW_API mupdfouttitle* Pdfapp_GetTitleInfo()
{
    return &TheViewer().title;
}
