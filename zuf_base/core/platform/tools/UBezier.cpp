#include "UBezier.h"

#include "UException.h"
#include "UMath.h"

#include <cmath>
#include <map>

namespace
{
template <typename T>
int Spread(const T* xs, const T* ys, int count, UPoint*& points, unsigned char*& alphas, bool antialias)
{
    // Ordered by row, then column: the order the caller gets the pixels in.
    std::map<UPoint, int> weights;
    for (int i = 0; xs && ys && i < count; ++i)
    {
        const int ix = static_cast<int>(xs[i]);
        const int iy = static_cast<int>(ys[i]);
        const double fx = static_cast<double>(xs[i]) - ix;
        const double fy = static_cast<double>(ys[i]) - iy;
        const UPoint corners[4] = {UPoint(int16_t(ix), int16_t(iy)), UPoint(int16_t(ix + 1), int16_t(iy)),
                                   UPoint(int16_t(ix), int16_t(iy + 1)), UPoint(int16_t(ix + 1), int16_t(iy + 1))};
        if (antialias)
        {
            const double shares[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            for (int k = 0; k < 4; ++k)
                weights[corners[k]] += static_cast<int>(shares[k] * 255);
        }
        else
        {
            for (const UPoint& corner : corners)
                weights[corner] = 0;
        }
    }

    const int n = static_cast<int>(weights.size());
    points = new UPoint[n];
    if (antialias)
        alphas = new unsigned char[n];
    int i = 0;
    for (const auto& [pixel, weight] : weights)
    {
        points[i] = pixel;
        if (antialias)
            alphas[i] = static_cast<unsigned char>(weight < 255 ? weight : 255);
        ++i;
    }
    return n;
}

// Keeps the rasterisers from writing past the array of a + b entries the
// caller was promised.
struct QuarterWriter
{
    UPoint* points;
    int capacity;
    int count = 0;
    void Emit(int x, int y)
    {
        if (count < capacity)
            points[count++] = UPoint(int16_t(x), int16_t(y));
    }
};

void Circle(int r, QuarterWriter& out)
{
    int x = 0;
    int y = r;
    int d = 2 - 2 * r;
    while (y >= 0 && out.count < out.capacity)
    {
        out.Emit(x, y);
        enum { Horizontal, Diagonal, Vertical } step = Diagonal;
        if (d < 0)
            step = 2 * (d + y) - 1 > 0 ? Diagonal : Horizontal;
        else if (d > 0)
            step = 2 * (d - x) - 1 > 0 ? Vertical : Diagonal;
        switch (step)
        {
        case Horizontal:
            ++x;
            d += 2 * x + 1;
            break;
        case Diagonal:
            ++x;
            --y;
            d += 2 * (x - y) + 2;
            break;
        case Vertical:
            --y;
            d += 1 - 2 * y;
            break;
        }
    }
}

void Ellipse(int a, int b, QuarterWriter& out)
{
    const int a2 = a * a;
    const int b2 = b * b;
    int x = 0;
    int y = b;
    out.Emit(x, y);
    if ((b - 0.5) * a2 > b2)
    {
        float p = static_cast<float>((0.25 - b) * a2 + b2);
        int h = 3 * b2;
        int stepA = (2 - 2 * b) * a2;
        int m = 2 * b2;
        for (;;)
        {
            int increment = h;
            if (p >= 0)
            {
                --y;
                increment = h + stepA;
                stepA += 2 * a2;
            }
            ++x;
            out.Emit(x, y);
            h += 2 * b2;
            if (!((y - 0.5) * a2 > m) || out.count >= out.capacity)
                break;
            m += b2;
            p += increment;
        }
    }
    // A negative radicand gives a NaN, which compares false below.
    float p = static_cast<float>(std::sqrt((x + 0.5) * b) + double(a) * (y - 1) - double(a) * b);
    int stepA = (3 - 2 * y) * a2;
    int stepB = 2 * b2 * (x + 1);
    while (y > 0 && out.count < out.capacity)
    {
        --y;
        if (p < 0)
        {
            ++x;
            p += stepA + stepB;
            stepB += 2 * b2;
        }
        else
        {
            p += stepA;
        }
        out.Emit(x, y);
        stepA += 2 * a2;
    }
}
} // namespace

int UBezier::AntiAlias(const double* xs, const double* ys, int count, UPoint*& points, unsigned char*& alphas,
                       bool antialias)
{
    const int final_point_num = Spread(xs, ys, count, points, alphas, antialias);
    ZUF_ASSERT(0<final_point_num);
    return final_point_num;
}

int UBezier::AntiAlias(const float* xs, const float* ys, int count, UPoint*& points, unsigned char*& alphas,
                       bool antialias)
{
    return Spread(xs, ys, count, points, alphas, antialias);
}

int UBezier::BresenhamEllipse(int radiusX, int radiusY, UPoint*& points)
{
    const int round_width = radiusX;
    const int round_height = radiusY;
    if (!(round_width > 0 && round_height > 0))
    {
        ZUF_ASSERT(round_width>0 && round_height>0);
        points = nullptr;
        return 0;
    }
    points = new UPoint[radiusX + radiusY];
    QuarterWriter out{points, radiusX + radiusY};
    if (radiusX == radiusY)
        Circle(radiusX, out);
    else
        Ellipse(radiusX, radiusY, out);
    return out.count;
}

int UBezier::FloatEllipse(int a, int b, double*& xs, double*& ys)
{
    const int count = a + b;
    if (count <= 0)
        return 0;
    xs = new double[count];
    ys = new double[count];
    const double step = 3.1415926 / (2.0 * count);
    double theta = 0;
    for (int i = 0; i < count; ++i, theta += step)
    {
        xs[i] = a * UMath::Sin(theta);
        ys[i] = b * UMath::Sin(theta + UMath::HALF_PI);
    }
    return count;
}
