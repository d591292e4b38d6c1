#pragma once

#include <cstdint>
#include <functional>

namespace finegrain
{
struct NelderMeadResult
{
    double x[2];
    double value;
    int32_t evaluations;
    int32_t restarts;
    // 0 converged, 1 bad arguments, 2 evaluation limit exceeded.
    int32_t status;
};

using NelderMeadFunction = std::function<double(const double*)>;

// Minimises a function of two parameters with the Nelder-Mead simplex method
// in the form of Applied Statistics algorithm AS 47 (reflection 1, expansion
// 2, contraction 0.5). The spread of the simplex values is tested every
// `convergenceInterval` iterations against `requiredMin`; a result is checked
// by small moves along each axis and the search restarts from it when one of
// them is lower. An empty function raises std::bad_function_call.
NelderMeadResult NelderMeadMinimise(const NelderMeadFunction& fn, const double start[2], double requiredMin,
                                    const double step[2], int convergenceInterval, int evaluationLimit);
} // namespace finegrain
