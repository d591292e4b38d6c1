#pragma once

#include "UPoint.h"
#include "ZufBaseExport.h"

// Curve helpers of the painters: sampled curve coordinates to pixels with
// coverage weights, and quarter ellipses. Arrays handed back through the
// reference parameters are new arrays the caller frees with delete[].
class ZUF_BASE_EXPORT UBezier
{
public:
    // Spreads every sampled point over the four pixels around it. With
    // antialias the alpha array holds each pixel's summed weight (at most
    // 255); without it the pixels come back alone and alphas is left as it
    // was. Pixels come in row order. Returns the pixel count.
    static int AntiAlias(const double* xs, const double* ys, int count, UPoint*& points, unsigned char*& alphas,
                         bool antialias);
    static int AntiAlias(const float* xs, const float* ys, int count, UPoint*& points, unsigned char*& alphas,
                         bool antialias);

    // The pixels of one quarter ellipse from (0, radiusY) to about
    // (radiusX, 0). The array has radiusX + radiusY entries; the unused ones
    // stay (0, 0). Returns the number written.
    static int BresenhamEllipse(int radiusX, int radiusY, UPoint*& points);

    // a + b samples of the quarter ellipse with half-axes a and b, from the
    // end of axis a towards the end of axis b, through the fast sine.
    static int FloatEllipse(int a, int b, double*& xs, double*& ys);
};
