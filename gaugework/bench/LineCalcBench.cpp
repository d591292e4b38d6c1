// The grey profile of a 1000-pixel line over a 1024 x 768 display matrix
// through the line calculator's finishing (the result set with its array
// included), against a plain loop that reads the same pixels along the
// shape library's points of the line, in the same run. Goal: ours takes at
// most 1.5 times the plain loop's time (ratio, the plain loop's time over
// ours, at least 1 / 1.5).

#include "FakeMeasImgInterface.h"
#include "PairedBench.h"
#include "TwoAnchorDrawerShapeInfo.h"
#include "ULine.h"
#include "ULineResultCalculator.h"
#include "UMeasResult.h"
#include "URulerInfo.h"

#include <cstdint>
#include <numeric>
#include <vector>

namespace
{
constexpr uint16_t kLineBenchWidth = 1024;
constexpr uint16_t kLineBenchHeight = 768;
// 1000 pixels along x, 600 down.
const ULine kLineBenchLine(10, 40, 1009, 640);

int64_t Ours(ULineResultCalculator& calc, TwoAnchorDrawerShapeInfo& record)
{
    DrawerShapeInfo* shapes[] = {&record};
    calc.ClearResult();
    calc.FinishResult(shapes, 1);
    std::vector<int32_t> values;
    for (const UMeasResult* p_result : calc.GetResultSet().GetResults())
    {
        if (p_result->GetValueMeaning() == 16)
            p_result->GetArray(values);
    }
    return std::accumulate(values.begin(), values.end(), int64_t(0)) + int64_t(values.size());
}

// The same pixels read straight from the matrix and the grey table.
int64_t Plain(const meas_test::FakeMeasImgInterface& img)
{
    ULine line = kLineBenchLine;
    int16_t* p_points = nullptr;
    int n_points = 0;
    line.GetPoints(p_points, n_points);
    std::vector<int32_t> values(static_cast<size_t>(n_points));
    const uint8_t* p_matrix = img.vecMatrix.data();
    const uint8_t* p_table = img.vecGrayTable.data();
    for (int i = 0; i < n_points; ++i)
    {
        const size_t x = size_t(p_points[2 * i]);
        const size_t y = size_t(p_points[2 * i + 1]);
        values[size_t(i)] = p_table[p_matrix[(y * kLineBenchWidth + x) * 4]];
    }
    return std::accumulate(values.begin(), values.end(), int64_t(0)) + int64_t(values.size());
}

void BM_LineGreyProfileVsPlainLoop(benchmark::State& state)
{
    meas_test::ScopedImgInterface img;
    img->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(1, 0));
    img->fBDistanceScale = 0.02F;
    img->MakeMatrix(kLineBenchWidth, kLineBenchHeight);
    for (uint16_t y = 0; y < kLineBenchHeight; ++y)
    {
        for (uint16_t x = 0; x < kLineBenchWidth; ++x)
            img->SetPixel(x, y, uint8_t((x * 7 + y * 3) & 0xFF));
    }
    URulerInfo info;
    info.m_eRulerType = static_cast<RULER_TYPE>(1);
    info.m_vecOutputItem = {16};
    ULineResultCalculator calc(&info);
    calc.SetCalculatorParam(img->vecImgs.front().id, MEAS_VIEW_B);
    TwoAnchorDrawerShapeInfo record(kLineBenchLine);
    paired_bench::Compare(
        state, "calc", [&] { return Ours(calc, record); }, "plain", [&] { return Plain(*img); }, 1.0 / 1.5);
}
} // namespace

BENCHMARK(BM_LineGreyProfileVsPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
