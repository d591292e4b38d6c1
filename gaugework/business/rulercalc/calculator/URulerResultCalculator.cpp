/*
 * Gives the ruler calculators their shared result set, the conversions from pixels to depths,
 * lengths and velocities, and the delivery to the ruler's owner. SetCalculatorParam has to run
 * first, because it fetches the scales that the conversions read. Results then come from
 * InitShapeValue for the first point, or from CalculateResult and FinishResult, which subclasses
 * override. OutputResult and OutputStableResult stamp the scan mode, invalidate the values of an
 * image whose pixel sizes do not suit the calculator, and hand the set over.
 */
#include "URulerResultCalculator.h"

#include "UException.h"
#include "UImgParamFetcher.h"
#include "ULine.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerCalcValues.h"
#include "UBasicControllerInterface.h"
#include "URulerInfo.h"
#include "URulerLib.h"
#include "USelectionPromptManager.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMmHg = 4002;
constexpr UnitType kUnitDegree = 12000;

constexpr int32_t kDepth = 31;
constexpr int32_t kCalibrationAngle = 69;

constexpr const char* kCalcLogger = "zuvavir.gaugework";

// Meanings the first-point results fill themselves (or that belong to the
// Zuvavir set), so they get no placeholder.
constexpr std::array<int32_t, 17> kNoPlaceholder = {31, 41, 42, 43, 88, 70, 32, 36, 33, 35, 21, 69, 72, 73, 45, 16, 12};

// The Zuvavir first-point results in their order: meaning and whether the
// value is the gradient (else the velocity).
struct SpectrumResult
{
    int32_t meaning;
    bool gradient;
};
constexpr std::array<SpectrumResult, 11> kSpectrumResults = {{{32, false},
                                                              {41, false},
                                                              {42, false},
                                                              {88, false},
                                                              {43, false},
                                                              {70, false},
                                                              {36, false},
                                                              {72, true},
                                                              {33, false},
                                                              {35, true},
                                                              {45, true}}};
} // namespace

URulerResultCalculator::URulerResultCalculator(URulerInfo* p_ruler_info)
    : m_pRulerInfo(p_ruler_info), m_pImgParamFetcher(new UImgParamFetcher())
{
    // Without a ruler the originator is 0; the scan mode stays -1 until SetScanMode runs before an
    // output.
    m_resultSet.SetOriginatorId(p_ruler_info != nullptr ? static_cast<int16_t>(p_ruler_info->m_nRulerId) : 0);
    m_resultSet.SetScanMode(-1);
    m_resultSet.SetTempResultState(false);
}

URulerResultCalculator::~URulerResultCalculator()
{
    // The fetcher is owned here, whereas the ruler info is only borrowed and is not deleted.
    delete m_pImgParamFetcher;
    m_resultSet.Clear();
}

// Fills the set from the first placed point, before there is a shape to measure. It calls
// AddResult directly, so unlike AddFloatResult it checks neither whether the ruler wants a meaning
// nor whether the set already has it.
void URulerResultCalculator::InitShapeValue(const UPoint& point, DrawerShapeInfo*)
{
    if (m_eViewType == MEAS_VIEW_B || m_eViewType == MEAS_VIEW_M || m_eViewType == MEAS_VIEW_C)
        m_resultSet.AddResult(new UMeasResultFloat(CalcPointDepth(point), kDepth, kUnitMm));

    if (m_pRulerInfo != nullptr)
    {
        for (int32_t meaning : m_pRulerInfo->m_vecOutputItem)
        {
            // Without this skip a spectrum view would hold such a meaning twice, for example 32
            // once as a placeholder and once with its velocity.
            if (std::find(kNoPlaceholder.begin(), kNoPlaceholder.end(), meaning) != kNoPlaceholder.end())
                continue;
            const UnitType unit = URulerLib::GetUnitTypeOfRulerOutput(m_pRulerInfo->m_eRulerType, meaning);
            // A meaning for which the library returns unit 0 gets no placeholder.
            if (unit != 0)
                m_resultSet.AddResult(new UMeasResultFloat(rulercalc::kInvalidFloat, meaning, unit));
        }
    }

    if (m_eViewType == MEAS_VIEW_D || m_eViewType == MEAS_VIEW_TVI)
    {
        float velocity = rulercalc::kInvalidFloat;
        float gradient = rulercalc::kInvalidFloat;
        // A point outside the spectrum region leaves both values at the invalid marker, but their
        // entries are still added below.
        if (GetImgInterface() != nullptr && IsInValidPWImageRegion(point))
        {
            velocity = CalcPointVel(point);
            // The simplified Bernoulli relation with v in cm/s.
            gradient = 4.0F * velocity * velocity / 10000.0F;
        }
        for (const SpectrumResult& r : kSpectrumResults)
        {
            m_resultSet.AddResult(r.gradient ? new UMeasResultFloat(gradient, r.meaning, kUnitMmHg)
                                             : new UMeasResultFloat(velocity, r.meaning, kUnitCmPerS));
        }
        const float angle =
            GetImgInterface() != nullptr ? float(GetCalibrateAngle()) : rulercalc::kInvalidFloat;
        m_resultSet.AddResult(new UMeasResultFloat(angle, kCalibrationAngle, kUnitDegree));
    }
    // Runs last so that an override can replace entries that were just added, as the time and
    // velocity calculator does with meaning 32.
    FilterResult();
}

void URulerResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

// By default the finished shape is calculated just like an unfinished one. Entries added through
// AddFloatResult are not overwritten, so new values need a ClearResult first.
void URulerResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
}

void URulerResultCalculator::FilterResult() {}

// The image and view must be stored before the fetch, which uses both, and the refusal check must
// follow it because it compares the fetched scales.
void URulerResultCalculator::SetCalculatorParam(const UGUID& img, MEAS_VIEW_TYPE view_type)
{
    m_imgId = img;
    m_eViewType = view_type;
    m_pImgParamFetcher->PrepareImgParam(m_imgId, m_eViewType);
    TellRefusalOnce();
}

void URulerResultCalculator::ResetImgParam()
{
    m_pImgParamFetcher->PrepareImgParam(m_imgId, m_eViewType);
    TellRefusalOnce();
}

// True when the pixel width and height differ and the calculator has not declared through
// m_bBothScales that it handles the two separately.
bool URulerResultCalculator::RefusesImage() const
{
    return !m_bBothScales && !m_pImgParamFetcher->HasOneDistanceScale();
}

void URulerResultCalculator::TellRefusalOnce()
{
    if (m_bRefusalTold || !RefusesImage())
        return;
    // Set before the box opens, so that later parameter fetches, even one made while the box is
    // up, do not warn again.
    m_bRefusalTold = true;
    const int ruler = m_pRulerInfo != nullptr ? static_cast<int>(m_pRulerInfo->m_eRulerType) : -1;
    USysLog::Instance()->Warn(kCalcLogger,
                              UStrLogItem("ruler type %d measures with one pixel size; the image's pixels are %f mm "
                                          "wide and %f mm tall: not measured",
                                          ruler, double(GetDistanceScale()), double(GetDistanceScaleY())));
    char text[256] = {};
    std::snprintf(text, sizeof text,
                  "This measurement takes pixels as square, but this image's pixels are %.3f mm wide and %.3f mm "
                  "tall: it shows no values here.",
                  double(GetDistanceScale()), double(GetDistanceScaleY()));
    ZufWarningBox(text);
}

void URulerResultCalculator::InvalidateRefusedResults()
{
    // Only the float values carry millimetres (and the angles and ratios
    // that pixels which are not square bend as well); arrays and points are
    // left out with them rather than copied.
    UMeasResultSet refused;
    // The new set replaces the old one whole, so its originator, scan mode and temporary state
    // have to be carried over by hand.
    refused.SetOriginatorId(m_resultSet.GetOriginatorId());
    refused.SetScanMode(m_resultSet.GetScanMode());
    refused.SetTempResultState(m_resultSet.GetTempResultState());
    for (const UMeasResult* p_result : m_resultSet.GetResults())
    {
        float value = 0.0F;
        if (p_result->GetFloat(value))
            refused.AddResult(
                new UMeasResultFloat(rulercalc::kInvalidFloat, p_result->GetValueMeaning(), p_result->GetUnitType()));
    }
    m_resultSet = std::move(refused);
}

void URulerResultCalculator::ResetRulerInfo(URulerInfo* p_ruler_info)
{
    m_pRulerInfo = p_ruler_info;
}

void URulerResultCalculator::ClearResult()
{
    m_resultSet.Clear();
}

void URulerResultCalculator::SetScanMode()
{
    // Views not listed below keep -1, the same value the constructor sets.
    int32_t mode = -1;
    switch (static_cast<int>(m_eViewType))
    {
    case MEAS_VIEW_B:
    case MEAS_VIEW_WIDE:
    case 7: // elastography
        mode = 0;
        break;
    case MEAS_VIEW_M:
        mode = 1;
        break;
    case MEAS_VIEW_C:
        mode = 2;
        break;
    case MEAS_VIEW_D:
    case MEAS_VIEW_TVI:
        // The view alone does not tell the two spectrum kinds apart, so the mode comes from the
        // image parameters.
        mode = GetPwCwImgType();
        break;
    case MEAS_VIEW_VOLUME:
        mode = 3;
        break;
    default:
        break;
    }
    m_resultSet.SetScanMode(mode);
}

void URulerResultCalculator::OutputResult()
{
    // The mode is set before the refusal check because InvalidateRefusedResults copies it into the
    // replacement set.
    SetScanMode();
    if (RefusesImage())
        InvalidateRefusedResults();
    if (m_pRulerInfo != nullptr && m_pRulerInfo->m_pOwner != nullptr)
        m_pRulerInfo->m_pOwner->HandleRulerResult(m_resultSet);
}

// Prepares the set exactly as OutputResult does but reports it through the owner's stable-result
// handler.
void URulerResultCalculator::OutputStableResult()
{
    SetScanMode();
    if (RefusesImage())
        InvalidateRefusedResults();
    if (m_pRulerInfo != nullptr && m_pRulerInfo->m_pOwner != nullptr)
        m_pRulerInfo->m_pOwner->HandleRulerStableResult(m_resultSet);
}

bool URulerResultCalculator::CheckResultType(int32_t meaning) const
{
    return m_pRulerInfo != nullptr && m_pRulerInfo->CheckResultType(meaning);
}

// The first value of a meaning wins. Returns false, adding nothing, when the ruler does not ask
// for the meaning or the set already holds it.
bool URulerResultCalculator::AddFloatResult(float value, int32_t meaning, UnitType unit)
{
    if (!CheckResultType(meaning) || m_resultSet.FindResult(meaning) != nullptr)
        return false;
    m_resultSet.AddResult(new UMeasResultFloat(value, meaning, unit));
    return true;
}

// Checks the region first, which CalcPointVel does not do itself.
float URulerResultCalculator::GetSpectrumVel(const UPoint& point)
{
    if (!IsInValidPWImageRegion(point))
        return rulercalc::kInvalidFloat;
    return CalcPointVel(point);
}

float URulerResultCalculator::PressureGradient(float velocity)
{
    // Keeps the invalid marker from being squared as if it were a speed.
    if (!IsValidValue(velocity))
        return rulercalc::kInvalidFloat;
    // The velocity is in cm/s, and dividing by 10000 converts its square to m/s: 150 gives 4 *
    // 22500 / 10000 = 9 mmHg. Squaring drops the sign, so -150 gives 9 too.
    return 4.0F * velocity * velocity / 10000.0F;
}

bool URulerResultCalculator::IsInValidPWImageRegion(const UPoint& point)
{
    UMeasImgInterface* image = GetImgInterface();
    return image != nullptr && image->IsInSpectrumRegion(m_imgId, point);
}

float URulerResultCalculator::GetDistanceScale() const
{
    return m_pImgParamFetcher->GetDistanceScale();
}

float URulerResultCalculator::GetDistanceScaleY() const
{
    return m_pImgParamFetcher->GetDistanceScaleY();
}

bool URulerResultCalculator::HasOneDistanceScale() const
{
    return m_pImgParamFetcher->HasOneDistanceScale();
}

bool URulerResultCalculator::HasUsableDistanceScales() const
{
    // Rejects NaN and infinity as well as zero and negative scales, any of which would spoil a
    // length.
    const auto usable = [](float scale) { return std::isfinite(scale) && scale > 0.0F; };
    return usable(GetDistanceScale()) && usable(GetDistanceScaleY());
}

float URulerResultCalculator::ScaledLength(const ULine& line) const
{
    if (!HasUsableDistanceScales())
        return rulercalc::kInvalidFloat;
    const float sx = GetDistanceScale();
    const float sy = GetDistanceScaleY();
    // One scale: the length as it has always been computed, to the bit.
    if (sx == sy)
        return line.Length() * sx;
    // Each axis is scaled before the root is taken: 30 columns at 0.1 mm and 20 rows at 0.2 mm are
    // 3 and 4 mm, so the length is 5 mm.
    const float dx = float(line.GetEnd().GetX() - line.GetStart().GetX()) * sx;
    const float dy = float(line.GetEnd().GetY() - line.GetStart().GetY()) * sy;
    return std::sqrt(dx * dx + dy * dy);
}

float URulerResultCalculator::GetTimeScale() const
{
    return m_pImgParamFetcher->GetTimeScale();
}

float URulerResultCalculator::GetVelocityScale() const
{
    return m_pImgParamFetcher->GetVelocityScale();
}

int32_t URulerResultCalculator::GetVelocityBase() const
{
    return m_pImgParamFetcher->GetVelocityBase();
}

int32_t URulerResultCalculator::GetCalibrateAngle() const
{
    return m_pImgParamFetcher->GetCalibrateAngle();
}

int32_t URulerResultCalculator::GetPwCwImgType() const
{
    return m_pImgParamFetcher->GetPwCwImgType();
}

bool URulerResultCalculator::IsVRev() const
{
    return m_pImgParamFetcher->IsVRev();
}

const URect& URulerResultCalculator::GetBoundRect() const
{
    return m_pImgParamFetcher->GetBoundRect();
}

void URulerResultCalculator::GetVelScope(UFloatScope& scope) const
{
    m_pImgParamFetcher->GetVelScope(scope);
}

// Fetches the interface on first use and caches it; a null is not kept, so the next call tries
// again. Callers still test the result for null.
UMeasImgInterface* URulerResultCalculator::GetImgInterface()
{
    if (m_pMeasImgInterface == nullptr)
        m_pMeasImgInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (m_pMeasImgInterface == nullptr)
        UException::Assert("m_pMeasImgInterface", "", __FILE__, __LINE__);
    return m_pMeasImgInterface;
}

float URulerResultCalculator::CalcPointDepth(const UPoint& point)
{
    // Scales never fetched would turn into plausible-looking depths.
    if (GetImgInterface() == nullptr)
        return rulercalc::kInvalidFloat;
    switch (static_cast<int>(m_eViewType))
    {
    case MEAS_VIEW_M:
        return GetMPointDepth(point);
    case MEAS_VIEW_B:
    case MEAS_VIEW_C:
    case 7: // elastography
        return GetBPointDepth(point);
    default:
        // Views without a depth axis here report 0, which differs from the invalid marker returned
        // when there is no image interface.
        return 0.0F;
    }
}

int32_t URulerResultCalculator::PointDistToBaseLine(const UPoint& point, int32_t base_line, bool reverse)
{
    return reverse ? point.GetY() - base_line : base_line - point.GetY();
}

// Converts the signed row distance with the velocity scale: 50 rows at 0.8 cm/s per row are 40
// cm/s.
float URulerResultCalculator::CalcPointVel(const UPoint& point)
{
    const int32_t rows = PointDistToBaseLine(point, GetVelocityBase(), IsVRev());
    return float(rows) * GetVelocityScale();
}

float URulerResultCalculator::GetBPointDepth(const UPoint& point) const
{
    // Going through ScaledLength takes both pixel sizes into account and passes on the invalid
    // marker when either is unusable.
    return ScaledLength(ULine(UPoint(0, 0), point));
}

float URulerResultCalculator::GetMPointDepth(const UPoint& point) const
{
    // Rows count from the top of the image area, and the depth at that top is added: row 240 with
    // top 40, 0.1 mm per row and a top depth of 5 mm gives 25 mm.
    return float(point.GetY() - GetBoundRect().Top()) * GetDistanceScale() + m_pImgParamFetcher->GetTopDepth();
}
