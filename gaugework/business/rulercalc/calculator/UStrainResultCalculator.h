#pragma once

// The results of a region placed on an elastography image: mean strain,
// shear-wave speed and modulus of the region, of the ring or second region
// around it and the ratios between the two, the value histograms, the
// reliability index of shear-wave pixels, and the size of the region. The
// image side computes the sums and counts over the pixels of a shape; the
// calculator picks the computation, combines the sums into values and
// turns them into results. Every quotient is guarded by its count.

#include "URulerResultCalculator.h"

#include <cstdint>

class StrainDrawerShapeInfo;
class UShape;

class GAUGEWORK_EXPORT UStrainResultCalculator : public URulerResultCalculator
{
public:
    explicit UStrainResultCalculator(URulerInfo* p_ruler_info);

    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
    virtual bool CanCalcAxisLen() const;
    virtual bool CanCalcRoundDiam() const;

    // The full result set of the record; the text set of elastography
    // applications instead when one of its meanings is an output.
    void FillResultSet(const StrainDrawerShapeInfo& info, int unused);
    void FillElasTextResultSet(const StrainDrawerShapeInfo& info, int unused);

    int32_t GetPageNo() const { return m_nPageNo; }
    void SetPageNo(int32_t n_page) { m_nPageNo = n_page; }

    // A shear-wave speed (m/s) as a modulus (kPa).
    static double ConvertCsToE(double speed) { return 3.0 * speed * speed; }

protected:
    // Record 0 as a strain record; null when there is none.
    static const StrainDrawerShapeInfo* StrainRecord(DrawerShapeInfo** pp_shapes, int count);
    // Adds a float result when the meaning is an output, even when the set
    // already holds one of that meaning.
    void AddStrainFloat(double value, int32_t meaning, UnitType unit);
    // The diameter (141) and the depth of the midpoint of axis A (31).
    void AddRoundDiam(const UShape* p_shape);
    void AddRoundDepth(const UShape* p_shape);

private:
    struct Stats
    {
        double dSum = 0.0;
        int nCount = 0;
        int32_t anHist[256] = {};
        double dS1 = 0.0;
        double dS2 = 0.0;
        double dS3 = 0.0;
    };
    struct RatioStats
    {
        double dR1 = 0.0;
        double dR2 = 0.0;
        double dR3 = 0.0;
        int nCount = 0;
    };

    void CaculateStrainResult(const UShape* p_shape, Stats& stats, int value_type);
    void CalculateShellStrainResult(const UShape* p_inner, const UShape* p_outer, Stats& stats, int value_type);
    void CaculateStrainRatioResult(const UShape* p_shape, RatioStats& stats);
    void CalculateSTERLBIndex(const UShape* p_shape, int& n_reliable, int& n_all);
    int32_t GetPageNoOfRuler();
    static float* GetValuesForHist(float v0, float v1, float v2, float v3);
    bool IsCalcAppElasTextResult() const;
    void CheckInvalidValueForRLBIndex();

    void AddFloatArray(float v0, float v1, float v2, float v3, int32_t meaning);
    void AddHistogram(const int32_t* p_hist, int32_t meaning);

    int32_t m_nPageNo = -1;
};
