#include "UVeloCProfileResultCalculator.h"

#include "UCommonAlgm.h"
#include "UImgParamCalculator.h"
#include "URulerCalcValues.h"
#include "UVeloCResultCalculator.h"
#include "VeloCProfileDrawerShapeInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMlPerS = 7000;
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kFlow = 116;
} // namespace

UVeloCProfileResultCalculator::UVeloCProfileResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

void UVeloCProfileResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const VeloCProfileDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr)
        return;
    const int16_t inclination = UCommonAlgm::CalcuateInclination(p_record->m_nCursorAngle, p_record->m_scanLine);
    const float angle = UCommonAlgm::CalcVecAngle(float(inclination));
    AddFloatResult(angle, 4, kUnitDegree);

    ULine line(p_record->m_profileLine.GetStart(), p_record->m_profileLine.GetEnd());
    if (line.GetStart() == UPoint(0, 0) && line.GetEnd() == UPoint(0, 0))
        return;
    int16_t* p_coords = nullptr;
    int n = 0;
    line.GetPoints(p_coords, n);
    if (p_coords == nullptr || n <= 0)
        return;
    std::vector<UPoint> points;
    points.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        points.emplace_back(p_coords[2 * i], p_coords[2 * i + 1]);

    // The fetcher already gives millimetres per pixel.
    const float mm_per_pixel = GetDistanceScale();
    const float length = line.Length() * mm_per_pixel;
    AddFloatResult(length, 15, kUnitMm);

    UFloatScope scope;
    GetVelScope(scope);
    std::vector<float> velocities(size_t(n), 0.0F);
    UImgParamCalculator(GetImgId()).CalcColorVelArray(points.data(), n, velocities.data(), scope);

    float peak = invalid;
    float mean = invalid;
    if (UVeloCResultCalculator::IsCorrectableAngle(angle))
    {
        // One cosine for the whole line: the angle is the same for every pixel.
        const double cosine = UVeloCResultCalculator::AngleCosine(angle);
        const size_t count = size_t(n);
        float* const corrected = velocities.data();
        for (size_t i = 0; i < count; ++i)
            corrected[i] = float(double(corrected[i]) / cosine);
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i)
            sum += corrected[i];
        mean = float(sum / n);
        // The peak is the last value that comes within 1e-6 of the largest
        // magnitude before it. Each value waits on the one before it, so
        // the values go in blocks: a block whose largest magnitude does not
        // reach that far changes nothing and is passed over.
        constexpr size_t kBlock = 8;
        peak = corrected[0];
        for (size_t begin = 1; begin < count; begin += kBlock)
        {
            const size_t end = std::min(begin + kBlock, count);
            float largest = 0.0F;
            for (size_t i = begin; i < end; ++i)
                largest = std::max(largest, std::fabs(corrected[i]));
            if (!(largest > std::fabs(peak) - 1e-6F))
                continue;
            for (size_t i = begin; i < end; ++i)
                if (std::fabs(corrected[i]) > std::fabs(peak) - 1e-6F)
                    peak = corrected[i];
        }
    }
    AddFloatResult(peak, 41, kUnitCmPerS);
    AddFloatResult(mean, 44, kUnitCmPerS);

    if (!CheckResultType(kFlow))
        return;
    float flow = invalid;
    if (IsValidValue(mean))
    {
        // Rings between the pixel pairs that lie symmetric about the
        // line's middle, from the outside in, each with the mean velocity:
        // ring j spans from the diameter of pair j - 1 (the line's length
        // for the first) to that of pair j. Their areas add up to the disc
        // of the length less the disc of the innermost pair.
        const int innermost = (n - 1) / 2;
        const float dx = float(points[size_t(n - 1 - innermost)].GetX() - points[size_t(innermost)].GetX());
        const float dy = float(points[size_t(n - 1 - innermost)].GetY() - points[size_t(innermost)].GetY());
        const double inner = double(std::sqrt(dx * dx + dy * dy)) * double(mm_per_pixel);
        const double outer = length;
        const double total = (outer * outer / 4.0 - inner * inner / 4.0) * 3.1415927 / 100.0 * double(mean);
        flow = float(std::fabs(total));
    }
    AddFloatResult(flow, kFlow, kUnitMlPerS);
}
