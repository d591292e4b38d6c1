#pragma once

#include "UFunctionDef.h"
#include "ZufBaseExport.h"

class UVarTable;

// The built-in functions of the registry. Angles follow the registry's unit.

struct ZUF_BASE_EXPORT Fsin : UFunctionDef
{
    Fsin() : UFunctionDef("SIN", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fcos : UFunctionDef
{
    Fcos() : UFunctionDef("COS", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Ftan : UFunctionDef
{
    Ftan() : UFunctionDef("TAN", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fatan : UFunctionDef
{
    Fatan() : UFunctionDef("ATAN", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Flog : UFunctionDef
{
    Flog() : UFunctionDef("LOG", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fln : UFunctionDef
{
    Fln() : UFunctionDef("LN", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fexp : UFunctionDef
{
    Fexp() : UFunctionDef("EXP", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fsqrt : UFunctionDef
{
    Fsqrt() : UFunctionDef("SQRT", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fabs : UFunctionDef
{
    Fabs() : UFunctionDef("ABS", 1) {}
    float CalcValue(const float* params) override;
};
// MAX, MIN and AVG take as many arguments as the call gives.
struct ZUF_BASE_EXPORT Fmax : UFunctionDef
{
    Fmax() : UFunctionDef("MAX", 2) {}
    int16_t GetMinimalNumOfParam() override { return 2; }
    bool AcceptsAnyNumOfParam(int16_t n) override { return n > 0; }
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fmin : UFunctionDef
{
    Fmin() : UFunctionDef("MIN", 2) {}
    int16_t GetMinimalNumOfParam() override { return 2; }
    bool AcceptsAnyNumOfParam(int16_t n) override { return n > 0; }
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT Fpow : UFunctionDef
{
    Fpow() : UFunctionDef("POW", 2) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT FSqr : UFunctionDef
{
    FSqr() : UFunctionDef("SQR", 1) {}
    float CalcValue(const float* params) override;
};
struct ZUF_BASE_EXPORT FAvg : UFunctionDef
{
    FAvg() : UFunctionDef("AVG", 2) {}
    int16_t GetMinimalNumOfParam() override { return 1; }
    bool AcceptsAnyNumOfParam(int16_t n) override { return n > 0; }
    float CalcValue(const float* params) override;
};
// Not registered: the product 1 x 2 x ... x n.
struct ZUF_BASE_EXPORT FFact : UFunctionDef
{
    FFact() : UFunctionDef("FACT", 1) {}
    float CalcValue(const float* params) override;
};

// XIGMA(start, end, expression): the sum of the expression over the indices
// start to end, each array variable of the expression standing for its
// element at the index. The evaluation calls CalcXigma with the expression's
// text; CalcValue alone has no expression and fails.
struct ZUF_BASE_EXPORT Fxigma : UFunctionDef
{
    // The terms of one sum, those of sums nested in it included:
    // an array holds at most 65535 elements, and a bad formula must not keep
    // the main task busy for hours.
    static constexpr int kMaxTerms = 0xFFFF;

    Fxigma() : UFunctionDef("XIGMA", 3) {}
    bool CheckParam(const float*) override { return true; }
    float CalcValue(const float* params) override;
    float CalcXigma(float start, float end, const char* expression, UVarTable& table);
};
