#pragma once

#include "ZufGuiExport.h"

// A 2-D affine matrix: (x, y) -> (x*sx + y*shx + tx, x*shy + y*sy + ty).
class ZUF_GUI_EXPORT U2DVectorAffine
{
public:
    U2DVectorAffine() = default;
    U2DVectorAffine(double sx_, double shy_, double shx_, double sy_, double tx_, double ty_)
        : sx(sx_), shy(shy_), shx(shx_), sy(sy_), tx(tx_), ty(ty_)
    {
    }

    // This matrix followed by m.
    U2DVectorAffine& Multiply(const U2DVectorAffine& m);
    void Transform(double& x, double& y) const;
    void Translate(double dx, double dy)
    {
        tx += dx;
        ty += dy;
    }
    // Scales the result of the mapping; a factor within 1e-10 of 0 would
    // flatten everything, so the matrix is then left alone (false).
    bool Scale(double fx, double fy);

    double sx = 1.0;
    double shy = 0.0;
    double shx = 0.0;
    double sy = 1.0;
    double tx = 0.0;
    double ty = 0.0;
};
