/*
 * Searches for the minimum of a two-parameter function by moving a triangle of points, kept in `p`
 * with their values in `y`. An outer loop builds the triangle at `origin`; an inner loop replaces
 * its worst vertex or shrinks it until the values lie close together or the evaluations run out;
 * small moves along the axes then test the best vertex. A move that finds a lower value sends
 * control back to the outer loop with a much smaller triangle. Each call of the function goes
 * through `eval`, whose counter runs on across restarts.
 */
#include "UNelderMead.h"

namespace finegrain
{
namespace
{
constexpr int kDims = 2;
constexpr int kVertices = kDims + 1;
constexpr double kReflection = 1.0;
constexpr double kExpansion = 2.0;
constexpr double kContraction = 0.5;
// Size of the restart simplex and of the moves that test a result, relative
// to the steps.
constexpr double kPerturbation = 0.001;
} // namespace

NelderMeadResult NelderMeadMinimise(const NelderMeadFunction& fn, const double start[2], double requiredMin,
                                    const double step[2], int convergenceInterval, int evaluationLimit)
{
    NelderMeadResult result{{start[0], start[1]}, 0.0, 0, 0, 0};
    // Bad arguments come back with the start point, value 0 and no evaluation. This test comes
    // first, so an empty function raises its exception only when these arguments pass.
    if (requiredMin <= 0.0 || convergenceInterval < 1)
    {
        result.status = 1;
        return result;
    }
    if (!fn)
        throw std::bad_function_call();

    double p[kVertices][kDims];
    double y[kVertices];
    double origin[kDims] = {start[0], start[1]};
    double best[kDims] = {start[0], start[1]};
    double bestValue = 0.0;
    int evaluations = 0;
    // The spread below is a plain sum of three squared deviations. Their sample variance would
    // divide it by 2, so comparing the sum with twice `requiredMin` bounds the variance by
    // `requiredMin`.
    const double spreadLimit = requiredMin * kDims;
    double del = 1.0;

    auto eval = [&](const double* x) {
        ++evaluations;
        return fn(x);
    };

    for (;;)
    {
        // The start vertex last, then one vertex per axis.
        p[kDims][0] = origin[0];
        p[kDims][1] = origin[1];
        y[kDims] = eval(origin);
        for (int j = 0; j < kDims; ++j)
        {
            // The saved coordinate is put back instead of subtracting the step again, which could
            // leave a rounding error in the next vertex.
            const double kept = origin[j];
            origin[j] += step[j] * del;
            p[j][0] = origin[0];
            p[j][1] = origin[1];
            y[j] = eval(origin);
            origin[j] = kept;
        }

        int ilo = 0;
        double ylo = y[0];
        for (int i = 1; i < kVertices; ++i)
        {
            if (y[i] < ylo)
            {
                ylo = y[i];
                ilo = i;
            }
        }

        int countdown = convergenceInterval;
        // The count is tested between iterations, so one begun just under the limit can pass it by
        // up to four: a reflection, a contraction and a three-point shrink make five calls.
        while (evaluations < evaluationLimit)
        {
            int ihi = 0;
            double yhi = y[0];
            for (int i = 1; i < kVertices; ++i)
            {
                if (yhi < y[i])
                {
                    yhi = y[i];
                    ihi = i;
                }
            }

            double centroid[kDims];
            for (int i = 0; i < kDims; ++i)
            {
                double z = 0.0;
                for (int j = 0; j < kVertices; ++j)
                    z += p[j][i];
                // Taking the worst vertex out of the sum leaves two points, whose mean is the
                // middle of the opposite side.
                centroid[i] = (z - p[ihi][i]) / kDims;
            }

            double reflected[kDims];
            for (int i = 0; i < kDims; ++i)
                reflected[i] = centroid[i] + kReflection * (centroid[i] - p[ihi][i]);
            const double yReflected = eval(reflected);

            auto replaceWorst = [&](const double* x, double value) {
                p[ihi][0] = x[0];
                p[ihi][1] = x[1];
                y[ihi] = value;
            };

            if (yReflected < ylo)
            {
                double expanded[kDims];
                for (int i = 0; i < kDims; ++i)
                    expanded[i] = centroid[i] + kExpansion * (reflected[i] - centroid[i]);
                const double yExpanded = eval(expanded);
                if (yReflected < yExpanded)
                    replaceWorst(reflected, yReflected);
                else
                    replaceWorst(expanded, yExpanded);
            }
            else
            {
                // With vertex values 1, 3 and 5, a reflected value of 2 beats two vertices and is
                // kept, 4 beats only the worst and leads to a contraction on the reflected side,
                // and 6 beats none and leads to one on the worst vertex's side.
                int worse = 0;
                for (int i = 0; i < kVertices; ++i)
                    worse += yReflected < y[i] ? 1 : 0;
                if (worse > 1)
                {
                    replaceWorst(reflected, yReflected);
                }
                else if (worse == 0)
                {
                    double contracted[kDims];
                    for (int i = 0; i < kDims; ++i)
                        contracted[i] = centroid[i] + kContraction * (p[ihi][i] - centroid[i]);
                    const double yContracted = eval(contracted);
                    if (y[ihi] < yContracted)
                    {
                        // Shrink the whole simplex halfway toward the best vertex.
                        for (int j = 0; j < kVertices; ++j)
                        {
                            double moved[kDims];
                            for (int i = 0; i < kDims; ++i)
                            {
                                // The best vertex averages with itself and stays put, so
                                // overwriting in place does not shift the point the others move
                                // toward.
                                p[j][i] = (p[j][i] + p[ilo][i]) * 0.5;
                                moved[i] = p[j][i];
                            }
                            y[j] = eval(moved);
                        }
                        ilo = 0;
                        ylo = y[0];
                        for (int i = 1; i < kVertices; ++i)
                        {
                            if (y[i] < ylo)
                            {
                                ylo = y[i];
                                ilo = i;
                            }
                        }
                        // A shrink skips the countdown, so the convergence interval counts
                        // replaced vertices only.
                        continue;
                    }
                    replaceWorst(contracted, yContracted);
                }
                else
                {
                    double contracted[kDims];
                    for (int i = 0; i < kDims; ++i)
                        contracted[i] = centroid[i] + kContraction * (reflected[i] - centroid[i]);
                    const double yContracted = eval(contracted);
                    if (yContracted <= yReflected)
                        replaceWorst(contracted, yContracted);
                    else
                        replaceWorst(reflected, yReflected);
                }
            }

            // One vertex changed and the best was not made worse, so a single comparison keeps
            // `ilo` and `ylo` right.
            if (y[ihi] < ylo)
            {
                ylo = y[ihi];
                ilo = ihi;
            }
            if (--countdown > 0)
                continue;
            if (evaluations <= evaluationLimit)
            {
                countdown = convergenceInterval;
                double mean = 0.0;
                for (int i = 0; i < kVertices; ++i)
                    mean += y[i];
                mean /= kVertices;
                double spread = 0.0;
                for (int i = 0; i < kVertices; ++i)
                    spread += (y[i] - mean) * (y[i] - mean);
                if (spread <= spreadLimit)
                    break;
            }
        }

        best[0] = p[ilo][0];
        best[1] = p[ilo][1];
        bestValue = y[ilo];
        if (evaluations > evaluationLimit)
        {
            result.status = 2;
            break;
        }

        // A converged result must not be beaten by a small move along an axis.
        result.status = 0;
        for (int i = 0; i < kDims && result.status == 0; ++i)
        {
            const double d = step[i] * kPerturbation;
            best[i] += d;
            if (eval(best) < bestValue)
            {
                // A temporary mark: it ends the test with `best` still at the lower point, from
                // which the search restarts. The next pass sets the status anew, so the caller
                // sees 2 only when the limit was exceeded.
                result.status = 2;
                break;
            }
            best[i] -= d + d;
            if (eval(best) < bestValue)
            {
                result.status = 2;
                break;
            }
            best[i] += d;
        }
        if (result.status == 0)
            break;
        // Restart from the point that beat the result, with a small simplex.
        origin[0] = best[0];
        origin[1] = best[1];
        del = kPerturbation;
        ++result.restarts;
    }

    result.x[0] = best[0];
    result.x[1] = best[1];
    result.value = bestValue;
    result.evaluations = evaluations;
    return result;
}
} // namespace finegrain
