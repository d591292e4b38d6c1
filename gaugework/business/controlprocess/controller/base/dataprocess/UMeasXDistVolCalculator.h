#pragma once

#include "UMeasCalcCalculator.h"

// The ellipsoid volume pi/6 x d1 x d2 x d3 from one to three distances in
// table order: one distance is a sphere, two take the shorter one as the
// third axis. The follicle volume method of the presets fixes, at
// construction, how many distances the verifier gathers: 1 the first, 2
// the first two, 3 all of them.
class GAUGEWORK_EXPORT UMeasXDistVolCalculator : public UMeasCalcCalculator
{
public:
    // pi/6 as the single-precision constant the volumes have always used.
    static constexpr float s_fEllipsoidFactor = 0.5235988f;

    // The method from the preset accessor (3 without one).
    UMeasXDistVolCalculator();
    explicit UMeasXDistVolCalculator(int32_t n_method);

protected:
    static int32_t GetPresetFollicleVolMethod();
    // Makes the verifier for the method; another method is reported and
    // leaves the calculator without verifier.
    void CreateCalcVerifier(int32_t n_method);

private:
    bool CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value) override;
};
