// Repainting 50 finished line rulers on a 1024 x 768 framework screen
// through their adapters' canvases: every ruler takes a new colour and the
// screen repaints (its background and the frozen canvases into the
// screen's memory, then the rows onto the device), beside cairo clearing an
// image surface of the same size and stroking the same 50 segments with the
// same one-pixel pen. Goal: at most 1.5 times cairo's time (ratio, cairo's
// time over ours, at least 1/1.5).

#include "OSFunctions.h"
#include "PairedBench.h"
#include "PatternTestSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UBitPatternExport.h"
#include "UInGroupPtn.h"
#include "ULine.h"
#include "UMail.h"
#include "UMeasLayerUIAdapter.h"
#include "UMeasViewUIAdapter.h"
#include "URulerCanvas.h"
#include "URulerUIAdapter.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kRulers = 50;
// The colour alternates from round to round, so each repaint has a real change to show for every
// ruler.
constexpr uint32_t kColours[2] = {0xD1DAD7, 0x00FF00};

// The pattern tests' screen with the framework screen's repaint: the
// canvas rows of the dirty rectangles copied to the device at once.
class BenchScreen : public PatternScreen
{
public:
    using PatternScreen::PatternScreen;

    // Returns false without painting when nothing is dirty. Otherwise the region is first cut to
    // the screen, since the corners of its rectangles are used below as direct offsets into the
    // canvas.
    bool RepaintSystem() override
    {
        URegion* p_dirty = GetSysDirtyRegion();
        if (p_dirty == nullptr || p_dirty->IsEmpty())
            return false;
        *p_dirty &= m_ScreenRegion;
        UPatternManager* p_manager = GetPatternManager();
        p_manager->OnInvalidate(*p_dirty, ZOrder_Iterator(this), ZOrder_Iterator(TopmostChild()));
        const unsigned int* p_canvas = p_manager->GetCanvas()->GetBuffer();
        const int n_width = p_manager->GetCanvasSize().GetWidth();
        for (const _CLIPRECT* p_rect = p_dirty->head; p_rect != nullptr; p_rect = p_rect->next)
        {
            const __RECT& r = p_rect->rc;
            // Right and bottom are exclusive. The source starts at the rectangle's first pixel and
            // steps by the full canvas width: left 20, top 30 on a 1024-pixel canvas is offset 30
            // * 1024 + 20 = 30740.
            GetDevice()->PutPicture(r.left, r.top, r.right - r.left, r.bottom - r.top,
                                    p_canvas + static_cast<long>(r.top) * n_width + r.left, n_width);
        }
        // Without this the same rectangles would be painted and copied again on the next call.
        p_dirty->Empty();
        return true;
    }
};

struct Segment
{
    UPoint a;
    UPoint b;
};

// Fifty segments of different slopes and lengths across the screen.
std::vector<Segment> Segments()
{
    std::vector<Segment> segments;
    // Ten columns by five rows. The last segment, i = 49, runs from (920, 620) to (1009, 728), so
    // all of them stay inside 1024 x 768; a larger kRulers would need a new layout.
    for (int i = 0; i < kRulers; ++i)
    {
        const int x = 20 + (i % 10) * 100;
        const int y = 20 + (i / 10) * 150;
        segments.push_back({UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)),
                            UPoint(static_cast<int16_t>(x + 40 + i), static_cast<int16_t>(y + 10 + 2 * i))});
    }
    return segments;
}

// The pixel in straight 0xAARRGGBB from cairo's premultiplied surface.
uint32_t CairoPixel(cairo_surface_t* p_surface, int x, int y)
{
    // Cairo requires a flush before the surface's memory is read directly, as drawing may still be
    // pending.
    cairo_surface_flush(p_surface);
    const unsigned char* p_data = cairo_image_surface_get_data(p_surface);
    const int n_stride = cairo_image_surface_get_stride(p_surface);
    // The stride is in bytes and a pixel takes four of them, so the offset is built on the byte
    // pointer before the cast.
    const uint32_t n_word = *reinterpret_cast<const uint32_t*>(p_data + static_cast<size_t>(y) * n_stride + 4 * x);
    const uint32_t n_alpha = n_word >> 24;
    // At alpha 255 the colour is already straight, and at 0 there is none to recover and the
    // division below would be by zero. The benchmark paints an opaque background, so its probes
    // leave here.
    if (n_alpha == 0 || n_alpha == 255)
        return n_word;
    uint32_t n_out = n_alpha << 24;
    // Undoes the premultiplication with rounding: a channel of 64 at alpha 128 becomes (64 * 255 +
    // 64) / 128 = 128.
    for (const int n_shift : {16, 8, 0})
        n_out |= ((((n_word >> n_shift) & 0xFF) * 255 + n_alpha / 2) / n_alpha) << n_shift;
    return n_out;
}

void BM_RulerPaint(benchmark::State& state)
{
    const uint64_t saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    UMail::TheMailBox.Clear();
    {
        // The recorder and the clip rectangle pool are declared before the screen so that they
        // outlive it and everything painted on it.
        ScopedAssertRecorder asserts;
        ScopedClipRectPool pool(65536);
        const std::vector<Segment> segments = Segments();
        BenchScreen screen(kWidth, kHeight, 0xFF000000u);
        screen.Show();
        auto* p_layer = new UMeasLayerUIAdapter(&screen, 0);
        p_layer->Show();
        auto* p_view = new UMeasViewUIAdapter(p_layer, 0, 0, 0, kWidth, kHeight);
        p_view->Show();
        std::vector<std::unique_ptr<URulerUIAdapter>> rulers;
        for (const Segment& segment : segments)
        {
            auto p_port = std::make_unique<URulerUIAdapter>(p_view);
            static_cast<URulerUIProxy*>(p_port.get())->Show();
            // Each ruler's canvas gets one piece, into which the line is exported once. The timed
            // rounds only recolour it; the geometry is not built again.
            UInGroupPtn* p_piece = p_port->GetCanvas()->AddBitPtn(0, 0, 0);
            UBitPatternExport out(p_piece);
            ULine(segment.a, segment.b).SetCoordinate(&out, LINE_SOLID);
            out.Finish();
            p_piece->Show();
            rulers.push_back(std::move(p_port));
        }
        // The first full paint happens here, so that it is not charged to the first timed round.
        screen.RepaintSystem();

        cairo_surface_t* p_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* p_cairo = cairo_create(p_surface);
        cairo_set_antialias(p_cairo, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(p_cairo, 1.0);
        // A square cap extends the stroke by half the pen's width beyond each end, so the end
        // pixels are covered too.
        cairo_set_line_cap(p_cairo, CAIRO_LINE_CAP_SQUARE);

        // Each side has its own counter, so both use the same colour in the same round whichever
        // is called first.
        int n_round = 0;
        int n_peer_round = 0;
        // The first segment starts at (20, 20), a point both sides draw, so its pixel tells
        // whether the round's colour arrived. Both lambdas return it without alpha.
        const UPoint probe = segments.front().a;
        paired_bench::Compare(
            state, "canvases",
            [&] {
                const uint32_t n_colour = kColours[n_round++ & 1];
                for (const auto& p_port : rulers)
                    p_port->ChangeColor(n_colour);
                screen.RepaintSystem();
                return static_cast<int64_t>(screen.GetDevice()->GetPixel(probe.GetX(), probe.GetY()) & 0xFFFFFF);
            },
            "cairo",
            [&] {
                const uint32_t n_colour = kColours[n_peer_round++ & 1];
                // Black matches the background the screen was made with.
                cairo_set_source_rgb(p_cairo, 0, 0, 0);
                cairo_paint(p_cairo);
                cairo_set_source_rgb(p_cairo, ((n_colour >> 16) & 0xFF) / 255.0, ((n_colour >> 8) & 0xFF) / 255.0,
                                     (n_colour & 0xFF) / 255.0);
                for (const Segment& segment : segments)
                {
                    // Cairo's whole coordinates lie on pixel edges; the added half puts a
                    // one-pixel line on the pixel centres.
                    cairo_move_to(p_cairo, segment.a.GetX() + 0.5, segment.a.GetY() + 0.5);
                    cairo_line_to(p_cairo, segment.b.GetX() + 0.5, segment.b.GetY() + 0.5);
                    // Stroking also clears the path, so the next segment starts afresh.
                    cairo_stroke(p_cairo);
                }
                return static_cast<int64_t>(CairoPixel(p_surface, probe.GetX(), probe.GetY()) & 0xFFFFFF);
            },
            1.0 / 1.5);
        cairo_destroy(p_cairo);
        cairo_surface_destroy(p_surface);
        // The adapters are released while the view and the screen they were made on still exist.
        rulers.clear();
    }
    // Emptied again once the screen is gone, so that no mail from this run is left for a later
    // benchmark.
    UMail::TheMailBox.Clear();
    RudevUrudev::SetMainTaskThreadID(saved_task);
}
} // namespace

BENCHMARK(BM_RulerPaint)->UseManualTime();
