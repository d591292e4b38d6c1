#pragma once

// The base of every result calculator. A calculator belongs to one ruler:
// the ruler hands it the geometry of its drawers, the calculator turns it,
// with the scales of the image, into results in its result set, and
// delivers the set to the ruler's controller. Each cycle is driven by the
// ruler: clear, compute, output, clear. Calculators send no framework
// messages and throw nothing; what cannot be measured gets the invalid
// markers of URulerCalcValues.h.

#include "GaugeworkExport.h"
#include "UFloatScope.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UMeasResultSet.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>

class DrawerShapeInfo;
class ULine;
class UImgParamFetcher;
class UMeasImgInterface;
class URulerInfo;

class GAUGEWORK_EXPORT URulerResultCalculator
{
public:
    // The ruler information stays the caller's.
    explicit URulerResultCalculator(URulerInfo* p_ruler_info);
    URulerResultCalculator(const URulerResultCalculator&) = delete;
    URulerResultCalculator& operator=(const URulerResultCalculator&) = delete;

    virtual ~URulerResultCalculator();
    // The results shown while the first point is being placed.
    virtual void InitShapeValue(const UPoint& point, DrawerShapeInfo* p_shape);
    // The entries belong to the caller and may be null.
    virtual void CalculateResult(DrawerShapeInfo** pp_shapes, int count);
    virtual void FinishResult(DrawerShapeInfo** pp_shapes, int count);
    // Lets a derived class drop or replace first-point results.
    virtual void FilterResult();

    void SetCalculatorParam(const UGUID& img, MEAS_VIEW_TYPE view_type);
    void ResetImgParam();
    void ResetRulerInfo(URulerInfo* p_ruler_info);
    void ClearResult();
    const UMeasResultSet& GetResultSet() const { return m_resultSet; }
    void SetTempResult(bool b_temp) { m_resultSet.SetTempResultState(b_temp); }
    void OutputResult();
    void OutputStableResult();

    const UGUID& GetImgId() const { return m_imgId; }
    MEAS_VIEW_TYPE GetViewType() const { return m_eViewType; }

protected:
    bool CheckResultType(int32_t meaning) const;
    bool IsInValidPWImageRegion(const UPoint& point);
    // Millimetres per pixel along a row (the one scale of a calculator
    // that measures with one) and down a column.
    float GetDistanceScale() const;
    float GetDistanceScaleY() const;
    // Whether the image's two distance scales are one within 1 %.
    bool HasOneDistanceScale() const;
    // A derived calculator that turns pixels into millimetres with both
    // scales says so once, in its constructor. Every other calculator
    // delivers no value for an image whose scales differ (more than 1 %):
    // its float results go out as the invalid marker, and the user is told
    // once, when it is bound to such an image.
    void MeasureWithBothScales() { m_bBothScales = true; }
    // Whether both scales are lengths (finite and above 0): a scale that is
    // missing, zero or not a number measures nothing.
    bool HasUsableDistanceScales() const;
    // The length in millimetres of a segment in image pixels, with both
    // scales; exactly the pixel length times the scale when they are one;
    // the invalid marker without usable scales.
    float ScaledLength(const ULine& line) const;
    float GetTimeScale() const;
    float GetVelocityScale() const;
    int32_t GetVelocityBase() const;
    int32_t GetCalibrateAngle() const;
    int32_t GetPwCwImgType() const;
    bool IsVRev() const;
    const URect& GetBoundRect() const;
    void GetVelScope(UFloatScope& scope) const;
    // The image interface, from the holder when none is cached; reports
    // "m_pMeasImgInterface" and answers null when there is none.
    UMeasImgInterface* GetImgInterface();
    // Millimetres; the invalid marker without an image interface.
    float CalcPointDepth(const UPoint& point);
    // Adds a float result when the meaning is among the ruler's outputs and
    // not yet in the set; false when it was not added.
    bool AddFloatResult(float value, int32_t meaning, UnitType unit);
    // The spectrum velocity of the point (cm/s); the invalid marker outside
    // the spectrum region.
    float GetSpectrumVel(const UPoint& point);
    // The simplified Bernoulli gradient (mmHg) of a velocity in cm/s; the
    // invalid marker for an invalid velocity.
    static float PressureGradient(float velocity);
    // Strictly between -1e15 and 1e15 (so never NaN).
    static bool IsValidValue(double value) { return value > -1e15 && value < 1e15; }

    URulerInfo* GetRulerInfo() const { return m_pRulerInfo; }
    UMeasResultSet& ResultSet() { return m_resultSet; }

private:
    static int32_t PointDistToBaseLine(const UPoint& point, int32_t base_line, bool reverse);
    float CalcPointVel(const UPoint& point);
    float GetBPointDepth(const UPoint& point) const;
    float GetMPointDepth(const UPoint& point) const;
    void SetScanMode();
    // Whether the results must go out without values (see
    // MeasureWithBothScales), and what goes out then.
    bool RefusesImage() const;
    void InvalidateRefusedResults();
    void TellRefusalOnce();

    UGUID m_imgId;
    MEAS_VIEW_TYPE m_eViewType = UNDEF_MEAS_VIEW;
    URulerInfo* m_pRulerInfo = nullptr;
    UMeasImgInterface* m_pMeasImgInterface = nullptr;
    UMeasResultSet m_resultSet;
    UImgParamFetcher* m_pImgParamFetcher = nullptr;
    bool m_bBothScales = false;
    bool m_bRefusalTold = false;
};
