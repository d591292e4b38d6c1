// One text-heavy area-tree page with two pictures drawn by the page walker
// on the screen painter at 96 dpi, against cairo drawing the same text runs
// (its toy font API over fontconfig's faces of the same names), lines and
// pictures (read from the same PNG files) on an image surface of the same
// size, in the same run. Goal: at most 1.5 times cairo's time, a "ratio"
// (cairo's time over ours) of at least 0.667.

#include "UIfPageDrawDelegate.h"
#include "UIfScreenPainter.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDIB.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "URegion.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include "FileTestSupport.h"
#include "PairedBench.h"
#include "RecordingIfPainter.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScopedLargeBufPools.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kBenchWidth = 793, kBenchHeight = 1122;

// A report page: a Chinese title, 60 lines of findings in a bordered table
// with shaded rows, and two pictures of exactly their boxes' sizes.
std::string BenchPage(const std::string& folder)
{
    std::string content = "<font family=\"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91\" size=\"18000\"/>"
                          "<text x=\"200000\" y=\"20000\">\xE8\xB6\x85\xE5\xA3\xB0\xE6\xA3\x80\xE6\x9F\xA5\xE6\x8A\xA5"
                          "\xE5\x91\x8A</text><font family=\"Myriad Pro\" size=\"9000\"/>";
    for (int row = 0; row < 60; ++row)
    {
        const int y = 40000 + row * 11000;
        if (row % 3 == 1)
            content += "<rect x=\"0\" y=\"" + std::to_string(y) + "\" width=\"300000\" height=\"11000\" fill=\"#e0f0ff\"/>";
        content += "<border-rect x=\"0\" y=\"" + std::to_string(y) +
                   "\" width=\"300000\" height=\"11000\" top=\"x\" left=\"x\" right=\"x\" bottom=\"x\"/>"
                   "<text x=\"2000\" y=\"" + std::to_string(y + 8500) + "\">Measurement " + std::to_string(row) +
                   ": left ventricle end-diastolic diameter 4." + std::to_string(row % 10) +
                   " cm, within the normal range for age</text>";
    }
    content += "<image xlink:href=\"file://" + folder + "/echo.png\" x=\"310000\" y=\"40000\" width=\"" +
               std::to_string(240 * 750 + 1) + "\" height=\"" + std::to_string(180 * 750 + 1) + "\"/>";
    content += "<image xlink:href=\"file://" + folder + "/colour.png\" x=\"310000\" y=\"200000\" width=\"" +
               std::to_string(200 * 750 + 1) + "\" height=\"" + std::to_string(150 * 750 + 1) + "\"/>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
           "<page-sequence><page index=\"0\" width=\"595275\" height=\"841889\"><content><viewport "
           "transform=\"translate(28346,28346)\">" +
           content + "</viewport></content></page></page-sequence></document>";
}

void SaveBenchPicture(const std::string& path, int width, int height, int seed)
{
    std::vector<unsigned char> bgr(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = static_cast<unsigned char>((i * 13 + seed * 71 + i / 977) & 0xFF);
    UDIB dib(height, width, 24, bgr.data());
    UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(path.c_str());
    if (photo != nullptr)
        photo->Save(path.c_str(), dib);
    UPhotoFactory::Instance()->ReleasePhoto(photo);
}

// Counts what the walker hands the screen painter.
class CountingScreenPainter : public UIfScreenPainter
{
public:
    using UIfScreenPainter::UIfScreenPainter;
    void DrawImageFile(int x, int y, int w, int h, int e1, int e2, const std::string& path,
                       const std::string& type) override
    {
        ++drawn;
        UIfScreenPainter::DrawImageFile(x, y, w, h, e1, e2, path, type);
    }
    void DrawText(int x, int y, const char16_t* text, int length) override
    {
        ++drawn;
        UIfScreenPainter::DrawText(x, y, text, length);
    }
    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        ++drawn;
        UIfScreenPainter::DrawLine(x1, y1, x2, y2);
    }
    int64_t drawn = 0;
};

std::vector<std::string> BenchFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The recorded calls drawn with cairo; the count of text runs, lines and
// pictures drawn.
int64_t DrawWithCairo(cairo_t* cr, const std::vector<std::string>& calls)
{
    int64_t drawn = 0;
    double width = 1;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const std::string& call : calls)
    {
        const std::vector<std::string> f = BenchFields(call);
        if (f[0] == "pen")
        {
            const unsigned long argb = std::strtoul(f[1].c_str(), nullptr, 16);
            cairo_set_source_rgb(cr, (argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
        }
        else if (f[0] == "width")
            width = std::max(1.0, std::trunc(96 * std::atof(f[1].c_str()) / 25.4));
        else if (f[0] == "font")
        {
            cairo_select_font_face(cr, f[1].c_str(), CAIRO_FONT_SLANT_NORMAL,
                                   f[3] == "1" ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, std::trunc(std::atof(f[2].c_str()) - 0.5) * 96 / 72);
        }
        else if (f[0] == "line")
        {
            cairo_set_line_width(cr, width);
            cairo_move_to(cr, std::atoi(f[1].c_str()) + 0.5, std::atoi(f[2].c_str()) + 0.5);
            cairo_line_to(cr, std::atoi(f[3].c_str()) + 0.5, std::atoi(f[4].c_str()) + 0.5);
            cairo_stroke(cr);
            ++drawn;
        }
        else if (f[0] == "text")
        {
            cairo_move_to(cr, std::atoi(f[1].c_str()), std::atoi(f[2].c_str()));
            cairo_show_text(cr, f[3].c_str());
            ++drawn;
        }
        else if (f[0] == "image")
        {
            cairo_surface_t* picture = cairo_image_surface_create_from_png(f[5].c_str());
            cairo_save(cr);
            cairo_set_source_surface(cr, picture, std::atoi(f[1].c_str()), std::atoi(f[2].c_str()));
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(picture);
            ++drawn;
        }
    }
    cairo_surface_flush(cairo_get_target(cr));
    return drawn;
}

void BM_IfPage(benchmark::State& state)
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedLargeBufPools pools(64 * 1024 * 1024);
    ScopedClipRectPool clipPool(65536);
    ScopedGuiFonts fonts;
    ScopedTempDir dir;
    SaveBenchPicture(dir / "echo.png", 240, 180, 1);
    SaveBenchPicture(dir / "colour.png", 200, 150, 2);
    UXMLParser parser;
    if (!parser.ParseString(BenchPage(dir.Path()).c_str()))
    {
        state.SkipWithError("the page does not parse");
        return;
    }
    UXmlNode* page = parser.GetDocument()->GetRootNode()->GetChildNodes()->GetNode(0)->GetChildNodes()->GetNode(0);
    RecordingIfPainter recorder;
    {
        UIfPageDrawDelegate walker;
        walker.SetPainter(&recorder);
        walker.SetBaseResolution(96);
        walker.SetDrawResolution(96);
        walker.OnPage(page);
    }
    UImage image(kBenchWidth, kBenchHeight, nullptr, 0);
    UImageDevice device(&image);
    const URegion region(URect(0, 0, kBenchWidth, kBenchHeight));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBenchWidth, kBenchHeight);
    cairo_t* cr = cairo_create(surface);
    auto ours = [&] {
        UPainter painter(&device, &device, &region, 0, 0);
        painter.SetBrushColor(0xFFFFFF);
        painter.FillRectangle(0, 0, kBenchWidth - 1, kBenchHeight - 1);
        CountingScreenPainter screen(&painter);
        UIfPageDrawDelegate walker;
        walker.SetPainter(&screen);
        walker.SetBaseResolution(96);
        walker.SetDrawResolution(96);
        walker.OnPage(page);
        return screen.drawn;
    };
    auto peer = [&] { return DrawWithCairo(cr, recorder.calls); };
    // The first page fills the glyph caches on both sides.
    if (ours() != peer() || ours() < 300)
    {
        state.SkipWithError("the two sides do not draw the same page");
        return;
    }
    paired_bench::Compare(state, "walker", ours, "cairo", peer, 1 / 1.5);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
} // namespace

BENCHMARK(BM_IfPage)->UseManualTime()->Unit(benchmark::kMillisecond);
