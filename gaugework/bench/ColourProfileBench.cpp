// The colour velocity profile of a 600-pixel line over a 1024 x 768 display
// matrix through the profile calculator (angle, length, peak, mean and the
// ring flow), against a plain loop that decodes the same colour words along
// the shape library's points of the line with the same formula and angle
// correction, in the same run. Goal: ours takes at most 1.5 times the plain
// loop's time (ratio, the plain loop's time over ours, at least 1 / 1.5).

#include "FakeMeasImgInterface.h"
#include "PairedBench.h"
#include "ULine.h"
#include "UMeasResult.h"
#include "URulerInfo.h"
#include "UVeloCProfileResultCalculator.h"
#include "VeloCProfileDrawerShapeInfo.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr uint16_t kProfileBenchWidth = 1024;
constexpr uint16_t kProfileBenchHeight = 768;
constexpr float kProfileBenchLow = -48.0F;
constexpr float kProfileBenchHigh = 72.0F;
// 600 pixels along x, 300 down.
const ULine kProfileBenchLine(10, 40, 609, 340);
// A vertical scan line and a cursor of 30 degrees: a corrected profile.
const ULine kProfileBenchScan(700, 700, 700, 100);
constexpr int16_t kProfileBenchCursor = 30;

double Ours(UVeloCProfileResultCalculator& calc, VeloCProfileDrawerShapeInfo& record)
{
    DrawerShapeInfo* shapes[] = {&record};
    calc.ClearResult();
    calc.CalculateResult(shapes, 1);
    // The peak and the mean, the values the plain loop works out too.
    double sum = 0.0;
    for (const UMeasResult* p_result : calc.GetResultSet().GetResults())
    {
        float value = 0.0F;
        if ((p_result->GetValueMeaning() == 41 || p_result->GetValueMeaning() == 44) && p_result->GetFloat(value))
            sum += value;
    }
    return sum;
}

// The same words decoded straight from the matrix: the colour code is the
// second byte, 128 is no flow, the rest is a level around the scope's
// middle; each is divided by the cosine of the angle.
double Plain(const meas_test::FakeMeasImgInterface& img)
{
    ULine line = kProfileBenchLine;
    int16_t* p_points = nullptr;
    int n_points = 0;
    line.GetPoints(p_points, n_points);
    const float step = (kProfileBenchHigh - kProfileBenchLow) / 256.0F;
    const int mid = static_cast<int>((kProfileBenchLow + kProfileBenchHigh) * 0.5F / step + 0.5F);
    const float cosine = std::fabs(std::cos(float(30.0 * 3.14159265 / 180.0)));
    std::vector<float> values(static_cast<size_t>(n_points));
    const uint8_t* p_matrix = img.vecMatrix.data();
    double sum = 0.0;
    float peak = 0.0F;
    for (int i = 0; i < n_points; ++i)
    {
        const size_t x = size_t(p_points[2 * i]);
        const size_t y = size_t(p_points[2 * i + 1]);
        const int code = p_matrix[(y * kProfileBenchWidth + x) * 4 + 1];
        const float v = code == 128 ? 0.0F : float(mid + ((code - mid) & 0xFF) - 128) * step;
        values[size_t(i)] = float(double(v) / double(cosine));
        sum += values[size_t(i)];
        if (std::fabs(values[size_t(i)]) > std::fabs(peak) - 1e-6F)
            peak = values[size_t(i)];
    }
    return double(float(sum / n_points)) + double(peak);
}

void BM_ColourProfileVsPlainLoop(benchmark::State& state)
{
    meas_test::ScopedImgInterface img;
    img->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(1, 0));
    img->fBDistanceScale = 0.02F;
    img->fCLowSpeed = kProfileBenchLow;
    img->fCHighSpeed = kProfileBenchHigh;
    img->MakeMatrix(kProfileBenchWidth, kProfileBenchHeight);
    for (uint16_t y = 0; y < kProfileBenchHeight; ++y)
    {
        for (uint16_t x = 0; x < kProfileBenchWidth; ++x)
            img->SetPixel(x, y, 0, uint8_t((x * 5 + y * 11) & 0xFF));
    }
    URulerInfo info;
    info.m_eRulerType = static_cast<RULER_TYPE>(133);
    info.m_vecOutputItem = {4, 15, 41, 44, 116};
    UVeloCProfileResultCalculator calc(&info);
    calc.SetCalculatorParam(img->vecImgs.front().id, MEAS_VIEW_C);
    VeloCProfileDrawerShapeInfo record;
    record.m_profileLine = kProfileBenchLine;
    record.m_scanLine = kProfileBenchScan;
    record.m_nCursorAngle = kProfileBenchCursor;
    paired_bench::Compare(
        state, "calc", [&] { return Ours(calc, record); }, "plain", [&] { return Plain(*img); }, 1.0 / 1.5);
}
} // namespace

BENCHMARK(BM_ColourProfileVsPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
