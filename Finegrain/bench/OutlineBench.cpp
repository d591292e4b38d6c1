// Rebuilding and drawing the sample frame's fan outline into the finder's
// bit pattern after a geometry change, against stroking the same arcs and
// radial lines with QPainter on a QImage of the pattern's size.

#include "KernelTestSupport.h"
#include "PairedBench.h"
#include "PatternTestSupport.h"
#include "UArcScanViewRegion.h"
#include "UBackEndImgParam.h"
#include "UBackEndSystem.h"
#include "UCoordiConvertCoreParam.h"
#include "UFinegrainVelmoraParamPack.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "USRCtsScanPhysicalRange.h"
#include "UScanViewFinder.h"
#include "U2DScanViewRegionDecorateBuilder.h"
#include "UBCoreParamTransform.h"
#include "BriskIds.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kSide = 400;

// The two callables share state: the finder's side changes the geometry and rebuilds the region,
// and the painter's side strokes whatever geometry that region then holds.
void OutlineRebuildAndDraw(benchmark::State& state)
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    PatternScreen screen(1000, 700, 0xFF000000u);
    UBackEndSystem backEnd(nullptr, Id_BackEndSystem);
    UFinegrainVelmoraParamPack pack;
    // A reference into the pack, so the steering angle written through it later changes the very
    // pack the back end was given.
    UFinegrainCoordiConvertParam& c = pack.mCoordiConvertParam;
    // A convex image: the finder outlines it with an arc.
    c.mnBImgShape = UCoordiConvertCoreParam::kShapeConvex;
    c.mfBImgCR = 60.0f;
    c.mfBTopAngle = 1.05f;
    c.mfBTotalDispLine = 256.0f;
    c.mfSampPointGap = 0.1f;
    c.mfBDispPointRange0 = 600.0f;
    pack.SRCtsDispLineRange0 = -0.3f;
    pack.SRCtsDispLineRange1 = 0.25f;
    pack.SRCtsDispPointRange0 = 5.0f;
    pack.SRCtsDispPointRange1 = 40.0f;
    backEnd.SetParamSource(&pack, nullptr);
    backEnd.AddImageParam(0, 0, 0, kSide, kSide);
    ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->GetAllValue().SetKeyAndValue("MARK_LINE_WIDTH", "1");
    // Index 0 is the image added just above, and the finder and its physical range must both name
    // that same image.
    const UGUID image = UBackEndImgParam::GuidOfIndex(0);
    UScanViewFinder finder(&screen, 0, 0, image, new USRCtsScanPhysicalRange(image), new UBCoreParamTransform(),
                           "SampleFramePosi", 0, new U2DScanViewRegionDecorateBuilder(), nullptr);
    QImage canvas(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    auto ours = [&]() -> int64_t {
        // The angle alternates between -5 on even turns and 5 on odd ones, so each update meets a
        // changed geometry. With a constant angle there would be no change to rebuild for.
        c.mnBSteerAngle = static_cast<std::int16_t>((turn++ % 2) != 0 ? 5 : -5);
        finder.Update();
        // The cast relies on the convex shape set above; another shape could give a region of a
        // different type.
        const auto* arc = static_cast<UArcScanViewRegion*>(finder.GetRegion());
        return arc->GetGeometry().inner + arc->GetGeometry().outer;
    };
    auto peer = [&]() -> int64_t {
        const auto& g = static_cast<UArcScanViewRegion*>(finder.GetRegion())->GetGeometry();
        // Clearing belongs to the peer's work, as otherwise the outlines of both angles would pile
        // up on the canvas.
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setPen(QPen(QColor(255, 255, 0), 1));
        const double cx = g.centre.GetX(), cy = g.centre.GetY();
        // The region keeps its angles in radians while QPainterPath takes degrees: 0.5 becomes
        // about 28.6.
        const double start = g.first * 180.0 / M_PI, span = (g.second - g.first) * 180.0 / M_PI;
        QPainterPath path;
        path.arcMoveTo(cx - g.outer, cy - g.outer, 2 * g.outer, 2 * g.outer, start);
        path.arcTo(cx - g.outer, cy - g.outer, 2 * g.outer, 2 * g.outer, start, span);
        // The inner arc runs backwards. arcTo first joins the outer arc's end to it with a
        // straight line, and closing the path draws the other radial side.
        path.arcTo(cx - g.inner, cy - g.inner, 2 * g.inner, 2 * g.inner, start + span, -span);
        path.closeSubpath();
        painter.drawPath(path);
        painter.end();
        return g.inner + g.outer;
    };
    // The last figure is the goal for the peer's time over the finder's, so 2.0 asks the finder to
    // take at most half the painter's time.
    paired_bench::Compare(state, "finder", ours, "qpainter", peer, 2.0);
    // The pack is declared after the back end and so is destroyed first. Clearing the source here
    // keeps the back end from holding a pointer to a dead pack.
    backEnd.SetParamSource(nullptr, nullptr);
}

} // namespace

BENCHMARK(OutlineRebuildAndDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);
