#include "UContrastFittingAlgm.h"

#include "UException.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kWindow = UContrastFittingAlgm::kWindow;
constexpr int32_t kHalfWindow = UContrastFittingAlgm::kHalfWindow;
// The raised cosine's pi, as the kernels have always been built with.
constexpr float kKernelPi = 3.1415925F;
// Abscissae of a window centred on its sample: -40 .. 40; their squares sum
// to 44,280.
constexpr double kCentredSquares = 44280.0;
// The sliding sums are summed again from the samples this often, so that
// rounding cannot build up over long curves.
constexpr int32_t kResumEvery = 256;
// Derived times and areas shorter than this count as none.
constexpr float kShortest = 0.001F;

// Sum of x, of u x (u = -40 .. 40) and of x^2 over one window.
struct WindowSums
{
    double y = 0.0;
    double uy = 0.0;
    double yy = 0.0;

    void SumAt(const float* x)
    {
        y = uy = yy = 0.0;
        for (int32_t m = 0; m < kWindow; ++m)
        {
            const double v = x[m];
            y += v;
            uy += double(m - kHalfWindow) * v;
            yy += v * v;
        }
    }
    // From the window at x to the window at x + 1: every sample's abscissa
    // falls by one, x[0] leaves, x[81] enters at 40.
    void Slide(const float* x)
    {
        const double out = x[0];
        const double in = x[kWindow];
        uy += -y + double(kHalfWindow + 1) * out + double(kHalfWindow) * in;
        y += in - out;
        yy += in * in - out * out;
    }
    // The residual variance of the window's least-squares line.
    double ResidualVariance() const
    {
        constexpr double kPerSample = 1.0 / kWindow;
        constexpr double kPerSquare = 1.0 / kCentredSquares;
        return (yy - y * y * kPerSample - uy * uy * kPerSquare) * kPerSample;
    }
};

// Below this residual variance q = 400 / s is well above 19.5: the widest
// kernel, without the square root and division.
constexpr double kSurelyWidest = 420.0;

// The kernel of a window: the straighter the window, the wider the kernel.
int32_t KernelOf(double residualVariance)
{
    if (residualVariance < kSurelyWidest)
    {
        return UContrastFittingAlgm::kKernelCount - 1;
    }
    const double q = 400.0 / std::max(1.0, std::sqrt(residualVariance));
    const int32_t k = static_cast<int32_t>(q + 0.5);
    return std::clamp(k, 1, UContrastFittingAlgm::kKernelCount) - 1;
}

// Where sample i (-40 .. n + 39) of the extended curve comes from: mirrored
// about the end samples without repeating them, again and again for curves
// shorter than the margin.
int32_t MirroredIndex(int64_t i, int32_t n)
{
    if (n == 1)
    {
        return 0;
    }
    const int64_t period = 2 * int64_t(n - 1);
    int64_t m = i % period;
    if (m < 0)
    {
        m += period;
    }
    return static_cast<int32_t>(m > n - 1 ? period - m : m);
}

// The kernel's weights dotted with the window of 81 samples at x; only the
// kernel's own span is read.
float Convolve(const float* row, int32_t half, const float* x)
{
    const int32_t first = kHalfWindow - half;
    const int32_t length = 2 * half + 1;
    const float* w = row + first;
    const float* v = x + first;
    // Eight lanes, so that the compiler can keep them in vector registers.
    float lanes[8] = {};
    int32_t m = 0;
    for (; m + 8 <= length; m += 8)
    {
        for (int32_t l = 0; l < 8; ++l)
        {
            lanes[l] += w[m + l] * v[m + l];
        }
    }
    for (; m < length; ++m)
    {
        lanes[0] += w[m] * v[m];
    }
    return ((lanes[0] + lanes[4]) + (lanes[1] + lanes[5])) + ((lanes[2] + lanes[6]) + (lanes[3] + lanes[7]));
}

UContrastFittingAlgm::Kernels BuildKernels()
{
    UContrastFittingAlgm::Kernels k{};
    const float l15 = static_cast<float>(std::log(15.0));
    const float l40 = static_cast<float>(std::log(40.0));
    const float step = (l40 - l15) / 19.0F;
    for (int32_t j = 0; j < UContrastFittingAlgm::kKernelCount; ++j)
    {
        const float exponent = l15 + float(j) * step;
        const int32_t half = static_cast<int32_t>(std::exp(double(exponent)) + 0.5);
        k.nHalf[j] = half;
        float weights[kWindow] = {};
        float total = 0.0F;
        for (int32_t m = 0; m <= 2 * half; ++m)
        {
            const float angle = float(m) * kKernelPi / float(half);
            weights[m] = m == half ? 1.0F : (1.0F - static_cast<float>(std::cos(double(angle)))) / 2.0F;
            total += weights[m];
        }
        for (int32_t m = 0; m <= 2 * half; ++m)
        {
            k.fRow[j][kHalfWindow - half + m] = weights[m] / total;
        }
    }
    return k;
}
} // namespace

const UContrastFittingAlgm::Kernels& UContrastFittingAlgm::GetKernels()
{
    static const Kernels s_Kernels = BuildKernels();
    return s_Kernels;
}

UContrastFittingAlgm::UContrastFittingAlgm(UImgImpContrastAnalyseProc* proc) : m_pProc(proc) {}

bool UContrastFittingAlgm::Smooth(ContrastFitResult* result, const float* raw, int32_t n)
{
    if (!result || !result->pFittedTic || !raw || n <= 0)
    {
        return false;
    }
    const Kernels& kernels = GetKernels();
    // x[40 + i] = raw[i]; 40 mirrored samples on each side and a 0 that
    // only the slide after the last sample reads.
    m_Extended.resize(size_t(n) + kWindow);
    float* x = m_Extended.data();
    std::copy(raw, raw + n, x + kHalfWindow);
    for (int32_t m = 1; m <= kHalfWindow; ++m)
    {
        x[kHalfWindow - m] = raw[MirroredIndex(-m, n)];
        x[kHalfWindow + n - 1 + m] = raw[MirroredIndex(int64_t(n) - 1 + m, n)];
    }
    x[size_t(n) + kWindow - 1] = 0.0F;

    m_Kernels.resize(size_t(n));
    float* fitted = result->pFittedTic;
    WindowSums sums;
    for (int32_t i = 0; i < n; ++i)
    {
        if (i % kResumEvery == 0)
        {
            sums.SumAt(x + i);
        }
        const int32_t j = KernelOf(sums.ResidualVariance());
        m_Kernels[size_t(i)] = static_cast<int8_t>(j);
        fitted[i] = Convolve(kernels.fRow[j], kernels.nHalf[j], x + i);
        sums.Slide(x + i);
    }
    return true;
}

bool UContrastFittingAlgm::Fit(ContrastFitResult* result, const float* src_data, int32_t data_size, float frameRate,
                               int32_t noParams, int32_t start_page, int32_t endPage)
{
    ZUF_ASSERT(src_data != NULL && 0 < data_size);
    ZUF_ASSERT(0 <= start_page && start_page < data_size);
    if (!result)
    {
        return false;
    }
    result->nStartPage = start_page;
    result->nPageCount = endPage - start_page + 1;
    if (!Smooth(result, src_data, data_size))
    {
        return false;
    }
    const float* fitted = result->pFittedTic;
    float* params = result->fParams;

    // Goodness of fit: the share of the raw curve's variance that the
    // fitted curve explains. A flat raw curve explains nothing.
    double mean = 0.0;
    for (int32_t i = 0; i < data_size; ++i)
    {
        mean += src_data[i];
    }
    mean /= data_size;
    double ssTot = 0.0;
    double ssRes = 0.0;
    for (int32_t i = 0; i < data_size; ++i)
    {
        const double spread = src_data[i] - mean;
        const double residual = double(fitted[i]) - src_data[i];
        ssTot += spread * spread;
        ssRes += residual * residual;
    }
    const double explained = ssTot > 0.0 ? 1.0 - ssRes / ssTot : 0.0;
    params[PARAM_GOF] = static_cast<float>(std::sqrt(std::clamp(explained, 0.0, 1.0)));
    params[1] = 0.0F;
    params[PARAM_HALF_FALL] = -1.0F;
    if (noParams != 0)
    {
        return true;
    }
    DeriveParams(*result, data_size, frameRate, start_page, endPage);
    return true;
}

void UContrastFittingAlgm::DeriveParams(ContrastFitResult& result, int32_t n, float frameRate, int32_t startPage,
                                        int32_t endPage) const
{
    const float* fitted = result.pFittedTic;
    float* params = result.fParams;
    const float theta = m_fArrivalThreshold;
    for (int32_t p : {PARAM_AT, PARAM_RT, PARAM_FT, PARAM_TTP, PARAM_PI, PARAM_MTT, PARAM_WIAUC, PARAM_WOAUC,
                      PARAM_AUC, PARAM_AS, PARAM_DS, PARAM_SR, PARAM_MEAN})
    {
        params[p] = -1.0F;
    }

    // The scan: A arrival, P peak frame, V peak value, E the first frame
    // after the peak back at or below the threshold. The first frame at or
    // above the threshold is the arrival; the frames after it add to the
    // wash-in until the peak and to the wash-out from the peak (taken once)
    // until E. The end page itself is not scanned.
    const int32_t first = std::max(startPage, 0);
    const int32_t stop = std::min(endPage, n);
    int32_t A = -1;
    int32_t P = -1;
    int32_t E = -1;
    float V = -1.0F;
    double rising = 0.0;
    double washIn = 0.0;
    double washOut = 0.0;
    double total = 0.0;
    float L = 0.0F;
    bool fell = false;
    for (int32_t k = first; k < stop; ++k)
    {
        const float v = std::max(0.0F, fitted[k]);
        total += v;
        if (A < 0)
        {
            if (v >= theta)
            {
                A = k;
            }
            if (v > V)
            {
                V = v;
                P = k;
            }
        }
        else if (A < k)
        {
            rising += v;
            if (v > V)
            {
                washIn += rising;
                V = v;
                P = k;
                rising = 0.0;
                washOut = v;
                E = -1;
            }
            else if (P > 0 && P < k && E < 0)
            {
                washOut += v;
                if (v <= theta)
                {
                    E = k;
                }
            }
        }
        if (k == stop - 1)
        {
            fell = P > 0 && P < E;
            L = v;
        }
    }
    const int32_t scanned = stop - first;
    if (scanned <= 0)
    {
        return;
    }
    params[PARAM_PI] = V;
    params[PARAM_MEAN] = static_cast<float>(total / scanned);
    // Without a frame rate there are no times.
    if (!(frameRate > 0.0F) || !std::isfinite(frameRate))
    {
        return;
    }
    const float perFrame = 1.0F / frameRate;
    params[PARAM_TTP] = float(P) * perFrame;
    if (A < 0)
    {
        return;
    }
    const int32_t end = fell ? E : stop - 1;
    params[PARAM_AT] = float(A) * perFrame;
    params[PARAM_RT] = float(P - A) * perFrame;
    const float rise = params[PARAM_TTP] - params[PARAM_AT];
    if (rise > kShortest)
    {
        params[PARAM_AS] = (V - theta) / rise;
    }
    params[PARAM_WIAUC] = static_cast<float>(washIn) * perFrame;
    params[PARAM_WOAUC] = static_cast<float>(washOut) * perFrame;
    const int32_t fall = end - P;
    if (fall > kShortest)
    {
        params[PARAM_FT] = float(fall) * perFrame;
        // A curve back at the threshold has fallen by V - threshold; one
        // still above it by V - its last value.
        params[PARAM_DS] = (V - (fell ? theta : L)) / params[PARAM_FT];
        params[PARAM_MTT] = params[PARAM_FT] + params[PARAM_RT];
        if (rise > kShortest)
        {
            params[PARAM_SR] = params[PARAM_DS] / params[PARAM_AS];
        }
    }
    else
    {
        params[PARAM_WOAUC] = 0.0F;
    }
    params[PARAM_AUC] = params[PARAM_WIAUC] + params[PARAM_WOAUC];

    const float half = static_cast<float>(double(fitted[P]) * 0.5);
    int32_t J = P;
    for (int32_t j = P + 1; j < n; ++j)
    {
        if (fitted[j] <= half)
        {
            J = j;
            break;
        }
    }
    if (J > P)
    {
        params[PARAM_HALF_FALL] = float(J) * perFrame;
    }
}
