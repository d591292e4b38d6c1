/*
 * Supplies the results of a trace that still consists of a single point, by running that point
 * through the inherited geometry calculation and scaling what comes back. Any other number of
 * points adds nothing.
 */
#include "UPWTraceResultCalculator.h"

#include "PWMarkDrawerShapeInfo.h"

#include <cmath>

namespace
{
constexpr UnitType kUnitVelocity = 5002;
constexpr UnitType kUnitPressure = 4002;
constexpr UnitType kUnitCm = 19000;
constexpr UnitType kUnitMs = 10002;
constexpr UnitType kUnitDegree = 12000;
} // namespace

UPWTraceResultCalculator::UPWTraceResultCalculator(URulerInfo* p_ruler_info) : UPWMarkResultCalculator(p_ruler_info) {}

void UPWTraceResultCalculator::OutPutZeroValue(PWMarkDrawerShapeInfo* p_shape)
{
    if (p_shape == nullptr || p_shape->m_pErose == nullptr || p_shape->m_pErose->GetPointNum() != 1)
        return;
    const UPoint p = p_shape->m_pErose->GetPoints()[0];
    const int16_t x = p.GetX();
    // CalcGeometryParam takes the rows through a non-const pointer, so it works on a local copy
    // and the stored point stays as it is.
    int16_t y = p.GetY();
    GeometryParam_Struct g = FreshGeometryParam();
    const float w = GetVelocityScale();
    CalcGeometryParam(&x, &y, 1, g, GetVelocityBase(), w, GetTimeScale(), IsVRev());
    AddFloatResult(g.fPeakValue, 41, kUnitVelocity);
    AddFloatResult(g.fEndValue, 42, kUnitVelocity);
    AddFloatResult(g.fSecondValue, 43, kUnitVelocity);
    // A mean of 1e15 or more is no real velocity and gets no entry.
    if (g.fMeanValue < 1e15F)
        AddFloatResult(g.fMeanValue, 44, kUnitVelocity);
    AddFloatResult(float(4.0 * double(g.fPeakValue) * double(g.fPeakValue) / 10000.0), 45, kUnitPressure);
    // The square sum is in rows, so the velocity scale enters twice: 40000 at 0.5 per row gives 4
    // * 40000 * 0.25 / 10000 = 4.
    AddFloatResult(float(double(g.fSquareSum) * 4.0 * double(w) * double(w) / 10000.0), 46, kUnitPressure);
    // Rows times columns become cm/s times ms, and 1000 turns ms into s: 20000 * 0.5 * 4 / 1000 =
    // 40 cm.
    AddFloatResult(float(double(g.fArea) * double(w) * double(GetTimeScale()) / 1000.0), 47, kUnitCm);
    AddFloatResult(g.fTimeToPeak, 48, kUnitMs);
    AddFloatResult(g.fTimePeakToEnd, 49, kUnitMs);
    AddIndices(g.fPeakValue, g.fEndValue, g.fMeanValue);
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
}
