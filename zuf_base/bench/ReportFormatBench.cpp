// Laying out about 200 pages of paragraphs mixing Latin words and Chinese
// runs: the report formatter over the print-view format device (DejaVu Sans
// and WenQuanYi Micro Hei through the font manager's aliases, GBK text)
// against Pango laying out the same paragraphs (UTF-8) in the same fonts,
// size and line width, in the same iterations. "ratio" is Pango's time over
// ours: the goal is at least 1.

#include "RudevUrudev.h"
#include "UFTFontManager.h"
#include "UFontAttribute.h"
#include "UGlyphFormatBase.h"
#include "UPrintViewFormatDC.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <pango/pangoft2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSize = 10;
// A lower limit: paragraphs are added in batches until the formatter reports at least this many
// pages.
constexpr int kPages = 200;
// A4 with one-inch margins, in 1/1200 inch.
constexpr int kPageWidth = 9924;
// With the margins off, the text column is 9924 - 2400 = 7524 units wide, about 6.27 inches.
constexpr int kPageHeight = 14034;
constexpr int kMargin = 1200;
constexpr int kDpi = 96;

// Builds a font folder in which the face names FormatOurs asks for lead to the same two fonts that
// Pango is given. In each braces entry the first field matches the start of a link's file name and
// the last is the requested face name. Creating a link does not check its target, so a font not
// installed at these paths shows up only when it is opened.
std::string MakeFontFolder()
{
    char pattern[] = "/tmp/reportformatbench.XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    // The stream is a temporary, so the file is closed and complete at the end of this statement.
    std::ofstream(dir + "/fontconfig.txt") << "FontConfig\n{MYRIAD,DejaVu Sans,Myriad Pro}\n"
                                              "{YAHEI,WenQuanYi Micro Hei,Microsoft YaHei}\n";
    fs::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir + "/MYRIAD_Regular.ttf");
    fs::create_symlink("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", dir + "/YAHEI_Regular.ttf");
    return dir;
}

// A paragraph of Latin words and runs of GB 2312 hanzi (GBK bytes).
std::string MakeParagraph(std::mt19937& rng)
{
    // Sixteen entries, matching the 0 to 15 range of the word distribution below; change both
    // together.
    static const char* const words[] = {"report", "measurement", "probe", "image", "depth", "frequency", "gain",
                                        "patient", "the", "of", "and", "value", "mode", "exam", "page", "42"};
    // A paragraph has 30 to 90 items, about one in three of them a run of 2 to 6 hanzi. Lead bytes
    // stop at 0xD6 because the next row of GB 2312 has unassigned places at its end; up to there
    // every trail byte from 0xA1 to 0xFE is a character.
    std::uniform_int_distribution<int> count(30, 90), kind(0, 2), word(0, 15), run(2, 6), lead(0xB0, 0xD6),
        trail(0xA1, 0xFE);
    std::string text;
    for (int n = count(rng); n > 0; --n)
    {
        if (kind(rng) == 0)
        {
            for (int k = run(rng); k > 0; --k)
            {
                text += static_cast<char>(lead(rng));
                text += static_cast<char>(trail(rng));
            }
        }
        else
        {
            // A space goes before each word except at the start of the paragraph, while a hanzi
            // run joins directly onto what precedes it.
            if (!text.empty())
                text += ' ';
            text += words[word(rng)];
        }
    }
    return text;
}

std::string GbkToUtf8(const std::string& gbk)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    // Twice the input is always enough: a two-byte hanzi becomes three bytes and ASCII stays at
    // one. Two letters and two hanzi are 6 bytes, giving room for 16, of which 8 are used and the
    // resize below cuts off the other 8.
    std::string out(gbk.size() * 2 + 4, '\0');
    // iconv's signature wants a non-const pointer, though it does not change the input.
    char* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    char* o = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The calling order of the print visitor: set-up, BeginFormat, then each
// paragraph between EndLine and BeginLine; answers the page count.
size_t FormatOurs(GlyphFormatBase& formatter, const std::vector<std::string>& paragraphs)
{
    const UFontAttribute latin("Myriad Pro", kSize, false, false, false, false, false);
    const UFontAttribute chinese("Microsoft YaHei", kSize, false, false, false, false, false);
    // One formatter serves every run, so its state and page numbering are set back before the page
    // is described again.
    formatter.Reset();
    formatter.ResetPageIndex();
    formatter.SetPageSize(kPageWidth, kPageHeight);
    formatter.SetPageMargin(kMargin, kMargin, kMargin, kMargin);
    formatter.SetLineSpace(10);
    formatter.BeginFormat(0, true);
    for (const std::string& p : paragraphs)
    {
        formatter.EndLine();
        formatter.BeginLine(0);
        formatter.SetTextProperty(latin, chinese, 0);
        GlyphFormatBase::FORMAT_STATUS status = GlyphFormatBase::NO_ERROR_STATUS;
        formatter.FormatText(p.c_str(), status, 1024);
    }
    formatter.EndFormat(true);
    return formatter.GetFormatedPages().size();
}

// Pango lays text out lazily: setting the text only marks the layout as out of date, and asking
// for the line count forces the work. Without that call almost nothing would be measured.
int LayOutPango(PangoLayout* layout, const std::vector<std::string>& paragraphs)
{
    int lines = 0;
    for (const std::string& p : paragraphs)
    {
        pango_layout_set_text(layout, p.c_str(), static_cast<int>(p.size()));
        lines += pango_layout_get_line_count(layout);
    }
    return lines;
}

template <class Fn>
double Time(Fn fn)
{
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Sets up the fonts and both layout engines, makes the text, runs each side once untimed, then
// times one full layout by each per iteration.
void BM_FormatPagesVsPango(benchmark::State& state)
{
    const std::string folder = MakeFontFolder();
    UString dir(folder.c_str());
    UZufBaseDataExchangeCenter::Instance()->SetFontDir(dir);
    const UFontAttribute fallback("DejaVu Sans", kSize, false, false, false, false, false);
    UUIFontGroup::Instance()->AddGroup("Default", fallback, fallback);
    RudevUrudev::SetSystemFontMgr(UFTFontManager::Instance());
    RudevUrudev::SetDisplayHorizontalDPI(kDpi);
    RudevUrudev::SetDisplayVerticalDPI(kDpi);

    GlyphFormatBase formatter(new UPrintViewFormatDC, true);
    // The fixed seed gives the same paragraphs on each run, so results can be compared.
    std::mt19937 rng(2026);
    // Grows in batches of 200: the condition below calls the formatter only when the size is a
    // non-zero multiple of 200, so it lays out at 200, 400 and so on rather than after each
    // paragraph.
    std::vector<std::string> paragraphs;
    // Enough paragraphs for the page count.
    while (paragraphs.size() % 200 != 0 || paragraphs.empty() || FormatOurs(formatter, paragraphs) < kPages)
        paragraphs.push_back(MakeParagraph(rng));
    // Converted ahead of the loop so that iconv's time is not charged to Pango.
    std::vector<std::string> utf8;
    for (const std::string& p : paragraphs)
        utf8.push_back(GbkToUtf8(p));

    PangoFontMap* fontMap = pango_ft2_font_map_new();
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(fontMap), kDpi, kDpi);
    PangoContext* context = pango_font_map_create_context(fontMap);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans, WenQuanYi Micro Hei");
    // An absolute size is in device units, so 10 means ten pixels whatever the resolution; as
    // points it would be 13.3 pixels at 96 dpi.
    pango_font_description_set_absolute_size(font, kSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // Column width in pixels, then in Pango units: 7524 * 96 / 1200 is 601.92, cut to 601, times
    // 1024. Multiplying before dividing matters, as 7524 / 1200 alone would be cut to 6 and give
    // only 576 pixels.
    pango_layout_set_width(layout, (kPageWidth - 2 * kMargin) * kDpi / 1200 * PANGO_SCALE);
    // Breaks between words, and inside one only if it does not fit on a line by itself.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Warm both font caches.
    size_t pages = FormatOurs(formatter, paragraphs);
    int pangoLines = LayOutPango(layout, utf8);

    double oursUs = 0, pangoUs = 0;
    for (auto _ : state)
    {
        oursUs += Time([&] { pages = FormatOurs(formatter, paragraphs); });
        pangoUs += Time([&] { pangoLines = LayOutPango(layout, utf8); });
        benchmark::DoNotOptimize(pages);
        benchmark::DoNotOptimize(pangoLines);
    }
    const double n = double(state.iterations());
    state.counters["paragraphs"] = double(paragraphs.size());
    state.counters["pages"] = double(pages);
    // Lines, not pages, since Pango is not asked to paginate; this is not comparable with the
    // pages counter.
    state.counters["pango_lines"] = double(pangoLines);
    state.counters["ours_us"] = oursUs / n;
    state.counters["pango_us"] = pangoUs / n;
    state.counters["ratio"] = pangoUs / oursUs;
    state.counters["goal"] = 1.0;

    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(fontMap);
    formatter.Reset();
    // The global pointer is cleared before the manager behind it is released, so it never refers
    // to a released object.
    RudevUrudev::SetSystemFontMgr(nullptr);
    UFTFontManager::ReleaseForTesting();
    // Goes last, once the manager using the folder is released. Only the links are removed, not
    // the fonts they point to.
    fs::remove_all(folder);
}
} // namespace

BENCHMARK(BM_FormatPagesVsPango)->Unit(benchmark::kMillisecond);
