#pragma once

// Synthetic grey frames of known motion for the tracker tests: a smooth
// random texture (white noise blurred with a Gaussian) from which frames are
// cut at known offsets, sampled bilinearly so that sub-pixel motion is exact.
// The random numbers come from mt19937's raw output, whose sequence the
// standard fixes, so every run and every library sees the same frames.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace motionlock_test
{
class Random
{
public:
    explicit Random(uint32_t seed) : m_engine(seed) {}

    // Uniform in (0, 1).
    double Uniform() { return (static_cast<double>(m_engine()) + 0.5) / 4294967296.0; }

    // Standard normal, Box-Muller.
    double Gaussian()
    {
        const double u = Uniform();
        const double v = Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    std::mt19937 m_engine;
};

class Texture
{
public:
    // A width x height texture of blurred noise with the given mean and
    // standard deviation of grey levels.
    Texture(int width, int height, double blurSigma, double mean, double sigma, uint32_t seed)
        : m_width(width), m_height(height), m_values(static_cast<size_t>(width) * height)
    {
        Random random(seed);
        for (double& v : m_values)
            v = random.Gaussian();
        Blur(blurSigma);
        double sum = 0.0;
        double squares = 0.0;
        for (double v : m_values)
        {
            sum += v;
            squares += v * v;
        }
        const double n = static_cast<double>(m_values.size());
        const double m = sum / n;
        const double s = std::sqrt(squares / n - m * m);
        for (double& v : m_values)
            v = mean + (v - m) * sigma / s;
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    double At(int x, int y) const
    {
        x = std::clamp(x, 0, m_width - 1);
        y = std::clamp(y, 0, m_height - 1);
        return m_values[static_cast<size_t>(y) * m_width + x];
    }

    double Bilinear(double x, double y) const
    {
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        const double ax = x - fx;
        const double ay = y - fy;
        const double top = At(ix, iy) * (1.0 - ax) + At(ix + 1, iy) * ax;
        const double bottom = At(ix, iy + 1) * (1.0 - ax) + At(ix + 1, iy + 1) * ax;
        return top * (1.0 - ay) + bottom * ay;
    }

private:
    void Blur(double sigma)
    {
        const int radius = static_cast<int>(std::ceil(3.0 * sigma));
        std::vector<double> kernel(2 * radius + 1);
        double total = 0.0;
        for (int i = -radius; i <= radius; ++i)
            total += kernel[i + radius] = std::exp(-0.5 * i * i / (sigma * sigma));
        for (double& k : kernel)
            k /= total;
        std::vector<double> pass(m_values.size());
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
            {
                double v = 0.0;
                for (int i = -radius; i <= radius; ++i)
                    v += kernel[i + radius] * At(x + i, y);
                pass[static_cast<size_t>(y) * m_width + x] = v;
            }
        m_values.swap(pass);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
            {
                double v = 0.0;
                for (int i = -radius; i <= radius; ++i)
                    v += kernel[i + radius] * At(x, y + i);
                pass[static_cast<size_t>(y) * m_width + x] = v;
            }
        m_values.swap(pass);
    }

    int m_width;
    int m_height;
    std::vector<double> m_values;
};

// How one frame is made from the texture.
struct FrameLook
{
    double dx = 0.0;     // content moved right by dx pixels
    double dy = 0.0;     // content moved down by dy pixels
    double gain = 1.0;   // brightness factor (a contrast wash-in raises it)
    double noise = 0.0;  // standard deviation of independent noise, grey levels
};

// A width x height frame whose content is the texture moved by (dx, dy):
// frame(x, y) = texture(x + margin - dx, y + margin - dy), so the texture
// needs a margin larger than any offset on every side.
inline std::vector<uint8_t> CutFrame(const Texture& texture, int width, int height, int margin, const FrameLook& look,
                                     Random& random)
{
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            double v = texture.Bilinear(x + margin - look.dx, y + margin - look.dy) * look.gain;
            if (look.noise > 0.0)
                v += look.noise * random.Gaussian();
            frame[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
        }
    return frame;
}
}  // namespace motionlock_test
