// Printing 100 report pages (text lines, a rule and a picture each) through
// UPaperPrintVisitor and the local printing back end into a spooler sink
// that writes each job's PDF into a file, against cairo drawing the same
// runs, lines and pictures on a PDF file directly, in the same iterations.
// The document is formatted once beforehand; both sides only draw. The
// direct side replays what the back end was asked to draw, recorded once.
// "ratio" is cairo's time over ours; the goal, at most 1.5 times cairo's
// time, is a ratio of at least 1 / 1.5.

#include "LargeBufPool.h"
#include "Spooler.h"
#include "UDIB.h"
#include "UGlyphDocument.h"
#include "UGlyphFormatBase.h"
#include "ULocalPrintContext.h"
#include "ULocalPrintDC.h"
#include "ULocalPrintDCCreator.h"
#include "ULocalPrnLibInit.h"
#include "UPageBreakGlyph.h"
#include "UPaperPrintVisitor.h"
#include "UParagraphGlyph.h"
#include "UPictureGlyph.h"
#include "UPrintFactory.h"
#include "ULineGlyph.h"
#include "UTextGlyph.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kPages = 100;
constexpr int kLinesPerPage = 30;
// Dots per inch of the recording, the sink and the replay alike; the recorded coordinates are dots
// at this resolution, so all three have to use the same value.
constexpr int kDpi = 600;
const char* const kPrinter = "Bench printer";

// One drawing call the back end received.
struct Op
{
    // The value fields change meaning with the kind: TEXT_COLOR keeps its colour and PEN its width
    // in x, FONT keeps the face name in text and the height in h.
    enum Kind
    {
        FONT,
        TEXT_COLOR,
        PEN,
        TEXT,
        MOVE,
        LINE,
        PICTURE,
        PAGE
    };
    explicit Op(Kind k, int x0 = 0, int y0 = 0, int w0 = 0, int h0 = 0, std::string t = {})
        : kind(k), x(x0), y(y0), w(w0), h(h0), text(std::move(t))
    {
    }
    Kind kind;
    int x, y, w, h;
    std::string text; // process code page text or face name
    bool bold = false;
    // Borrowed, and set for PICTURE only; it has to stay valid until the last replay.
    const UDIB* bitmap = nullptr;
};

// Written by the recording classes below and read by DrawDirect, which replays it front to back,
// so the order of the entries is the drawing order.
std::vector<Op> g_ops;

// Each override notes the call and then passes it on unchanged, so the recording run still prints
// a complete job.
class RecordingDC : public ULocalPrintDC
{
public:
    using ULocalPrintDC::ULocalPrintDC;
    int TextOutU(int x, int y, const char* text, int length) override
    {
        // Copies exactly length bytes, because the entry is replayed long after the caller's text
        // buffer is out of use.
        g_ops.emplace_back(Op::TEXT, x, y, 0, 0, std::string(text, size_t(length)));
        return ULocalPrintDC::TextOutU(x, y, text, length);
    }
    int MoveToU(int x, int y) override
    {
        g_ops.emplace_back(Op::MOVE, x, y);
        return ULocalPrintDC::MoveToU(x, y);
    }
    int LineToU(int x, int y) override
    {
        g_ops.emplace_back(Op::LINE, x, y);
        return ULocalPrintDC::LineToU(x, y);
    }
    int StretchDIBitsU(int x, int y, int w, int h, int sx, int sy, const UDIB* bitmap) override
    {
        // sx and sy are not kept: the replay scales the whole bitmap to w x h.
        Op op(Op::PICTURE, x, y, w, h);
        op.bitmap = bitmap;
        g_ops.push_back(op);
        return ULocalPrintDC::StretchDIBitsU(x, y, w, h, sx, sy, bitmap);
    }
    int EndPageU() override
    {
        g_ops.emplace_back(Op::PAGE);
        return ULocalPrintDC::EndPageU();
    }
};

class RecordingContext : public ULocalPrintContext
{
public:
    using ULocalPrintContext::ULocalPrintContext;
    int SetFontU(const char* face, double size, int bold, bool italic, bool underline, bool strikeout) override
    {
        Op op(Op::FONT);
        op.text = face;
        // The sign is flipped because cairo_set_font_size needs a positive size, which a negative
        // font height would not give.
        op.h = -ULocalPrintContext::FontHeight(size, 96, kDpi);
        op.bold = bold == 1;
        g_ops.push_back(op);
        return ULocalPrintContext::SetFontU(face, size, bold, italic, underline, strikeout);
    }
    int SetTextColorU(int color) override
    {
        g_ops.emplace_back(Op::TEXT_COLOR, color);
        return ULocalPrintContext::SetTextColorU(color);
    }
    int SetPenWidthU(float mm) override
    {
        // Millimetres to dots, cut to a whole number: 0.35 mm gives 600 * 0.35 / 25.4 = 8.27, so
        // 8. A very thin pen such as 0.04 mm gives 0, which DrawDirect raises to 1.
        g_ops.emplace_back(Op::PEN, int(kDpi * mm / 25.4));
        return ULocalPrintContext::SetPenWidthU(mm);
    }
};

class RecordingCreator : public ULocalPrintDCCreator
{
public:
    UPrintDC* CreatePrintDC(const char* name, _DC_Params* params) override { return new RecordingDC(name, params); }
    UPrintContext* CreatePrintContext(UPrintDC* device) override { return new RecordingContext(device); }
};

// The report: per page a heading, lines of text, a rule and a picture.
void BuildDocument(UGlyphDocument& doc, UDIB& bitmap)
{
    const UFontAttribute body("DejaVu Sans", 10, false, false, false, false, false);
    const UFontAttribute heading("DejaVu Sans", 14, true, false, false, false, false);
    for (int page = 0; page < kPages; ++page)
    {
        // No pointer to a glyph is kept here; the parent handed to each constructor is its only
        // tie to the document.
        auto* title = new UTextGlyph(new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0), heading, heading);
        title->SetText("Measurement report, page " + std::to_string(page + 1));
        for (int line = 0; line < kLinesPerPage; ++line)
        {
            auto* text = new UTextGlyph(new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0), body, body);
            text->SetText("Item " + std::to_string(line + 1) + ": depth 12.5 mm, gain 48 dB, frequency 7.5 MHz");
        }
        new ULineGlyph(new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0), 0, 100, 1.0, 1.0, 1.0, 0);
        new UPictureGlyph(new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0), &bitmap, 40, 1, 1);
        // Breaks go between pages only: 100 pages get 99, so none follows the last picture.
        if (page + 1 < kPages)
            new UPageBreakGlyph(&doc);
    }
}

// Makes a 32-bit cairo image from a bitmap of 3 or 4 bytes per pixel. The caller owns the result
// and has to destroy it. This conversion is part of cairo's measured time, once per picture drawn.
cairo_surface_t* ToCairo(const UDIB& dib)
{
    const int w = dib.Width(), h = dib.Height(), bytes = dib.BitCount() / 8;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // cairo asks for a flush before its pixels are written directly and for mark_dirty afterwards;
    // without the pair it may go on using stale contents.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* source = dib.GetConstImageData();
    for (int row = 0; row < h; ++row)
    {
        // Source rows are taken as packed, without padding. That holds for the 160-pixel picture
        // here, whose rows are 480 bytes, already a multiple of 4. The cairo side uses its own
        // stride instead.
        const unsigned char* in = source + size_t(row) * w * bytes;
        auto* out = reinterpret_cast<uint32_t*>(data + size_t(row) * stride);
        for (int col = 0; col < w; ++col, in += bytes)
            out[col] = (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0];
    }
    cairo_surface_mark_dirty(image);
    return image;
}

// cairo drawing the recorded calls on an A4 PDF file.
void DrawDirect(const std::string& file)
{
    // The page size is in points: 210 x 297 mm at 72 points per inch.
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 595.2756, 841.8898);
    cairo_t* cr = cairo_create(surface);
    // One user unit becomes one printer dot: 72 / 600 = 0.12 point, so 600 dots make an inch and
    // the recorded coordinates go in unchanged.
    cairo_scale(cr, 72.0 / kDpi, 72.0 / kDpi);
    // Colour, pen width and current point carry over from one entry to the next, as on a device
    // context, so they live outside the loop.
    int textColor = 0, pen = 1, x0 = 0, y0 = 0;
    for (const Op& op : g_ops)
    {
        switch (op.kind)
        {
        case Op::FONT:
            cairo_select_font_face(cr, op.text.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                   op.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, op.h);
            break;
        case Op::TEXT_COLOR:
            textColor = op.x;
            break;
        case Op::PEN:
            pen = op.x > 0 ? op.x : 1;
            break;
        case Op::TEXT:
            // Red comes from bits 16 to 23, green from 8 to 15, blue from 0 to 7: 0xFF8000 gives
            // 1.0, 0.50 and 0.
            cairo_set_source_rgb(cr, ((textColor >> 16) & 255) / 255.0, ((textColor >> 8) & 255) / 255.0,
                                 (textColor & 255) / 255.0);
            cairo_move_to(cr, op.x, op.y);
            // cairo expects UTF-8 here. The report's text is plain ASCII, which has the same bytes
            // in both encodings; other text would need converting first.
            cairo_show_text(cr, op.text.c_str());
            break;
        case Op::MOVE:
            x0 = op.x;
            y0 = op.y;
            break;
        case Op::LINE:
            // The half-dot shift puts the line on the middle of its dots: a horizontal line one
            // dot wide at y = 100 then covers 100 to 101 instead of straddling two rows.
            cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
            cairo_line_to(cr, op.x + 0.5, op.y + 0.5);
            cairo_set_line_width(cr, pen);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
            // The end becomes the new current point, so a LINE that follows without a MOVE
            // continues from here.
            x0 = op.x;
            y0 = op.y;
            break;
        case Op::PICTURE:
        {
            cairo_surface_t* image = ToCairo(*op.bitmap);
            // The clip, shift and scale apply to this picture alone; without save and restore they
            // would pile up on every later entry. The clip is set first, while coordinates are
            // still page dots.
            cairo_save(cr);
            cairo_rectangle(cr, op.x, op.y, op.w, op.h);
            cairo_clip(cr);
            cairo_translate(cr, op.x, op.y);
            cairo_scale(cr, double(op.w) / op.bitmap->Width(), double(op.h) / op.bitmap->Height());
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(image);
            break;
        }
        case Op::PAGE:
            cairo_show_page(cr);
            break;
        }
    }
    cairo_destroy(cr);
    // Finishing completes the PDF file, so cairo's time includes writing its output.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

double Elapsed(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Records one print, prints once more to lay the document out for the timed visitor, then times a
// reprint and a cairo replay in each iteration. Everything installed globally is taken out again
// at the end.
void BM_PrintPagesVsCairo(benchmark::State& state)
{
    // Static because linit is given its address and the pools must not outlive their memory when
    // this function returns.
    static std::vector<char> pool(64 << 20);
    static const size_t poolSize = pool.size();
    linit(pool.data(), 1, &poolSize, &poolSize);

    char pattern[] = "/tmp/printbench.XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    FileSinkSpooler sink(kPrinter, dir, kDpi);
    // The sink is a local object, so the previous spooler has to be put back before this function
    // returns.
    Spooler* previous = Spooler::Install(&sink);
    _DC_Params a4{};
    a4.paperSize = 9;
    a4.orientation = 1;

    std::vector<unsigned char> pixels(160 * 96 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    // Declared before doc, so it is destroyed after the glyphs that were given its address; the
    // recorded PICTURE entries point to it too.
    UDIB bitmap(96, 160, 24, pixels.data());
    UGlyphDocument doc;
    BuildDocument(doc, bitmap);

    // What the back end is asked to draw, recorded once.
    RecordingCreator recorder;
    ULocalPrnLibInit::Init(&recorder);
    {
        UPaperPrintVisitor recording(&doc, kPrinter, &a4);
        recording.Print(13, true);
        // The visitor's picture copies are gone after each call: keep the
        // glyph's own bitmap for the replay.
        for (Op& op : g_ops)
            if (op.kind == Op::PICTURE)
                op.bitmap = &bitmap;
    }
    // The recorder is taken out before the timed visitor is made; otherwise the measured prints
    // would also pay for recording and lengthen the list being replayed.
    ULocalPrnLibInit::Init(nullptr);

    UPaperPrintVisitor paper(&doc, kPrinter, &a4);
    // After SkipWithError the loop below runs no iterations, but control still reaches the
    // clean-up at the end.
    if (!paper.Print(13, true))
        state.SkipWithError("the first print failed");
    double oursMs = 0, cairoMs = 0;
    int pages = 0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        // Passing false reuses the pages laid out by the first print, so no formatting is timed.
        const bool ok = paper.Print(13, false);
        oursMs += Elapsed(start);
        benchmark::DoNotOptimize(ok);
        start = Clock::now();
        DrawDirect(dir + "/direct.pdf");
        cairoMs += Elapsed(start);
        // Read after both intervals are closed, so it counts for neither side.
        pages = int(paper.Formater()->GetFormatedPages().size());
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["ops"] = double(g_ops.size());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["cairo_ms"] = cairoMs / n;
    // With 150 ms for ours and 100 ms for cairo this is 0.67, just the goal.
    state.counters["ratio"] = cairoMs / oursMs;
    state.counters["goal"] = 1.0 / 1.5;

    Spooler::Install(previous);
    PrintFactory::ResetForTesting();
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not end the run.
    std::filesystem::remove_all(dir, ec);
}
} // namespace

BENCHMARK(BM_PrintPagesVsCairo)->Unit(benchmark::kMillisecond);
