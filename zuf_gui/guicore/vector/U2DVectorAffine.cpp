/*
 * Composes affine maps in place and applies them to points. Multiply, Translate and Scale each act
 * after the mapping already held, so a point undergoes them in the order of the calls.
 */
#include "U2DVectorAffine.h"

#include <cmath>

U2DVectorAffine& U2DVectorAffine::Multiply(const U2DVectorAffine& m)
{
    // These three results wait in temporaries because the lines for shy, sy and ty still need the
    // old sx, shx and tx.
    const double nsx = sx * m.sx + shy * m.shx;
    const double nshx = shx * m.sx + sy * m.shx;
    const double ntx = tx * m.sx + ty * m.shx + m.tx;
    shy = shy * m.sy + sx * m.shy;
    sy = sy * m.sy + shx * m.shy;
    ty = ty * m.sy + tx * m.shy + m.ty;
    sx = nsx;
    shx = nshx;
    tx = ntx;
    return *this;
}

void U2DVectorAffine::Transform(double& x, double& y) const
{
    // The new x is held back, as the line for y still reads the old one.
    const double nx = x * sx + y * shx + tx;
    y = x * shy + y * sy + ty;
    x = nx;
}

bool U2DVectorAffine::Scale(double fx, double fy)
{
    // Both factors are tested before anything changes, so a refused call leaves no half-scaled
    // matrix. Negative factors pass and mirror.
    if (std::fabs(fx) <= 1e-10 || std::fabs(fy) <= 1e-10)
        return false;
    // The translation is scaled too, since scaling comes last: with tx = 5 and a factor of 2, x =
    // 1 maps to (1 + 5) * 2 = 12.
    sx *= fx;
    shx *= fx;
    tx *= fx;
    shy *= fy;
    sy *= fy;
    ty *= fy;
    return true;
}
