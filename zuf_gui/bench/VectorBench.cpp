// The toolkit's vector rasteriser against its peers:
// - a 48 x 48 icon of 20 paths with curves and arcs, read and drawn by
//   USVGLoader::LoadImage, against QSvgRenderer reading the same file and
//   drawing it into a 48 x 48 QImage (goal: ratio at least 1);
// - 10,000 random triangles filled by the scan-line fill, against cairo
//   filling the same paths without anti-aliasing into a surface of the same
//   size (goal: ratio at least 0.5).
// "ratio" is the peer's time over ours.
//
// Figures (Release, one core of the shared machine): the icon 330-360 us
// against Qt's 350-380 us, ratio 1.05-1.06 (0.45-0.47 while every open of
// the file read its whole folder, /tmp with about a thousand entries, twice
// for what killed saves left: the folder's possible temporaries are now
// read again only when it changed; 1.07-1.09 before that look existed,
// 0.85-0.91 before the reader took each element's attributes in one pass,
// read plain decimals itself and the picture's reduction stopped dividing
// per pixel; 0.74 before the fill's row terms, slopes and edge list). The
// XML document is about a third of our time, drawing the paths two fifths.
// Triangles 55-78 ms against cairo's 48-71 ms, ratio 0.85-1.03 (0.43-0.51
// with the general segment crossing on every row).

#include "GuiBenchSupport.h"
#include "U2DVectorPolygon.h"
#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderBuffer.h"
#include "UImage.h"
#include "USVGLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
void EnsureSetUp()
{
    SetUpQtBenchOnce<QGuiApplication>("VectorBench", 64u << 20);
}

void Report(benchmark::State& state, double oursUs, double peerUs, double goal)
{
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["peer_us"] = peerUs / n;
    state.counters["ratio"] = peerUs / oursUs;
    state.counters["goal"] = goal;
}

// Twenty paths of quadratic and cubic curves and arcs, filled or stroked,
// in colours with their own alpha.
std::string IconFile()
{
    const std::string path = "/tmp/zuf_vector_bench_" + std::to_string(::getpid()) + ".svg";
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">\n";
    std::mt19937 random(48);
    std::uniform_int_distribution<int> c(2, 46), r(3, 9), colour(0, 0xFFFFFF);
    char fill[16];
    for (int i = 0; i < 20; ++i)
    {
        std::snprintf(fill, sizeof fill, "#FF%06X", colour(random));
        out << "<path d=\"M" << c(random) << ' ' << c(random) << " Q " << c(random) << ' ' << c(random) << ' '
            << c(random) << ' ' << c(random) << " C " << c(random) << ' ' << c(random) << ' ' << c(random) << ' '
            << c(random) << ' ' << c(random) << ' ' << c(random) << " A " << r(random) << ' ' << r(random)
            << " 0 0 1 " << c(random) << ' ' << c(random) << " Z\" " << (i % 3 == 2 ? "stroke" : "fill") << "=\""
            << fill << "\"/>\n";
    }
    out << "</svg>\n";
    return path;
}

void BM_SvgIcon(benchmark::State& state)
{
    EnsureSetUp();
    const std::string path = IconFile();
    const QString qpath = QString::fromStdString(path);
    QImage target(48, 48, QImage::Format_ARGB32);
    double oursUs = 0, peerUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            std::unique_ptr<UImage> image(USVGLoader::LoadImage(path.c_str(), 48, 48, 1.0, 1.0));
            benchmark::DoNotOptimize(image.get());
        });
        peerUs += TimeUs([&] {
            QSvgRenderer renderer(qpath);
            target.fill(0);
            QPainter painter(&target);
            renderer.render(&painter);
        });
        benchmark::ClobberMemory();
    }
    std::remove(path.c_str());
    Report(state, oursUs, peerUs, 1.0);
}

void BM_TriangleFill(benchmark::State& state)
{
    constexpr int kSide = 256, kTriangles = 10000;
    std::mt19937 random(10000);
    std::uniform_int_distribution<int> coord(0, kSide - 1);
    std::vector<std::vector<U2DVectorPolygon::Point>> triangles(kTriangles);
    for (auto& t : triangles)
        for (int k = 0; k < 3; ++k)
            t.push_back({static_cast<int16_t>(coord(random)), static_cast<int16_t>(coord(random))});
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide);
    U2DVectorRenderBuffer buffer(pixels.data(), kSide, kSide);
    U2DVectorRenderBase pen(&buffer);
    const uint32_t colour = 0xFF336699;
    pen.SetColor(&colour);
    std::vector<uint32_t> peerPixels(static_cast<size_t>(kSide) * kSide);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(peerPixels.data()), CAIRO_FORMAT_ARGB32, kSide, kSide, kSide * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, 1.0);
    double oursUs = 0, peerUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (const auto& t : triangles)
                U2DVectorPolygon(t).Fill(pen);
        });
        peerUs += TimeUs([&] {
            for (const auto& t : triangles)
            {
                cairo_move_to(cr, t[0].x, t[0].y);
                cairo_line_to(cr, t[1].x, t[1].y);
                cairo_line_to(cr, t[2].x, t[2].y);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            cairo_surface_flush(surface);
        });
        benchmark::DoNotOptimize(pixels.data());
        benchmark::DoNotOptimize(peerPixels.data());
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    Report(state, oursUs, peerUs, 0.5);
}
} // namespace

BENCHMARK(BM_SvgIcon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangleFill)->Unit(benchmark::kMillisecond);
