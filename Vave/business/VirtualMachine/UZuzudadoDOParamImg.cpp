/*
 * Computes per-pixel maps of how contrast passes through a region and turns them into values,
 * ranges and coloured images. Calculate allocates the maps, tracks motion if needed, averages a
 * baseline and runs the pixel pass, which fills the raw maps; SetMaps fills them from stored
 * arrays instead. Smoothing derives the shown maps from the raw ones, and GetValues, GetRange and
 * Render read the shown maps. Cells hold frame numbers or intensities, with negative marks where
 * there is none. The scratch, histogram and smoothing buffers are shared between methods, so calls
 * on one object must not overlap.
 */
#include "UZuzudadoDOParamImg.h"
#include "VaveTargetClones.h"

#include "MotionLockBinding.h"
#include "UException.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UMotionLock.h"
#include "UVaveAnalyseProcMng.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Marks a cell that belongs to no pixel of the region, or that no frame has read yet. The float
// maps use -1.0 for the same state.
constexpr int32_t kOutside = -1;
// Marks a cell inside the region whose event (arrival, peak or end) has not been seen. It has to
// stay distinct from kOutside: smoothing may fill this one in but leaves the outside mark alone.
constexpr int32_t kNone = -2;
// The frames whose mean is a pixel's pre-contrast baseline.
constexpr int32_t kBaselineFrames = 10;
// The part of the progress a computation of the maps takes; the study
// takes the rest when its images are made.
constexpr float kMapProgressShare = 0.98F;
// The range of an image whose counted cells are none.
constexpr double kEmptyRangeLow = 0.0;
constexpr double kEmptyRangeHigh = 100.0;
// The largest int32 value. AutoRange starts its minimum here and its maximum at the negative, so a
// minimum still above the maximum means that no cell counted.
constexpr double kRangeLimit = 2147483647.0;
// The plug-in's record carries this constant as a float where its header
// names a reserved integer.
constexpr float kTrackingConstant = 10.0F;

// What a report names when a pixel's cell lies outside the map.
constexpr const char* kColumnOutsideMap = "k >= 0 && k < m_nParamImageWidth";
constexpr const char* kRowOutsideMap = "j >= 0 && j < m_nParamImageHeight";

// max(0, d), NaN giving 0, without a branch: whether a pixel lies above its
// baseline follows its noise.
inline float NotBelowZero(float d)
{
    // The operand order matters: when either operand is NaN the instruction returns the second
    // one, so zero has to stand second for NaN to become 0.
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(d), _mm_setzero_ps()));
}

// True for a real frame number. Just the two marks are refused; other negative numbers would pass.
inline bool Valid(int32_t v)
{
    return v != kOutside && v != kNone;
}

// A difference of two map cells, computed wide.
inline float Diff(int32_t a, int32_t b)
{
    // Maps handed in through SetMaps can hold any int32, and a 32-bit difference of extreme values
    // would overflow.
    return static_cast<float>(int64_t(a) - int64_t(b));
}

// Compares within a millionth, for recognising the marks -1 and -2 in float maps.
inline bool Near(float v, double target)
{
    return std::fabs(double(v) - target) <= 0.000001;
}

// Types 2 to 9 are kept in frames, or in intensity summed over frames. GetValues and GetRange
// divide them by the frame rate to leave in seconds, and Render multiplies a caller's range by it
// to come back.
inline bool IsTimeType(int32_t type)
{
    return type >= 2 && type <= 9;
}

// Chooses the ramp for Render and for GetColorTable alike, so that the table given out matches the
// colours drawn.
inline bool UsesPlainRamp(int32_t type)
{
    return (type >= 2 && type <= 6) || type == 13 || type == 14;
}

// A value's colour index over lo .. hi: 0 at or below lo, the last at or
// above hi.
inline int32_t RampIndex(double v, double lo, double hi)
{
    constexpr int32_t last = UZuzudadoDOParamImg::kColorCount - 1;
    // These two tests also cover lo equal to hi: an ordinary v then returns at one of them, and
    // the division by hi - lo is not reached.
    if (v <= lo)
    {
        return 0;
    }
    if (v >= hi)
    {
        return last;
    }
    // With lo 0, hi 100 and v 50 this is 191 * 50 / 100 = 95.5, cut to index 95.
    const double x = std::trunc(double(last) * (v - lo) / (hi - lo));
    // Written as a negated test so that NaN, which fails every comparison and so gets past both
    // range tests, ends at index 0 and is not cast to an integer.
    if (!(x >= 0.0))
    {
        return 0;
    }
    return x > last ? last : static_cast<int32_t>(x);
}

// How the cells of an integer and of a float map are read by the
// smoothing: a hole inside the map, an empty cell of a repeated border row,
// a cell outside the region.
struct IntegerCells
{
    // Both marks are holes inside the map, but a repeated border row leaves out just the outside
    // mark, so kNone is summed there as the number -2.
    static bool Hole(int32_t v) { return v == kOutside || v == kNone; }
    static bool BorderEmpty(int32_t v) { return v == kOutside; }
    static bool Outside(int32_t v) { return v == kOutside; }
    // Rounds a non-negative mean to the nearest frame: 3 and 4 give 7 / 2 + 0.5 = 4.
    static int32_t Mean(double sum, int32_t count) { return static_cast<int32_t>(std::trunc(sum / count + 0.5)); }
};
struct FloatCells
{
    // A value that is not finite is never summed: it would spoil every
    // window's running sum after it.
    static bool Hole(float v) { return !std::isfinite(v) || Near(v, -1.0) || Near(v, -2.0); }
    // As with the integer cells, -2 is no hole in a repeated border row, while a value that is not
    // finite is refused there too.
    static bool BorderEmpty(float v) { return !std::isfinite(v) || Near(v, -1.0); }
    static bool Outside(float v) { return Near(v, -1.0); }
    static float Mean(double sum, int32_t count) { return static_cast<float>(sum / count); }
};
// Picks the reading rules from the element type of the map. The general template has no body, so a
// map of another type does not compile.
template <typename T>
struct CellsOf;
template <>
struct CellsOf<int32_t> : IntegerCells
{
};
template <>
struct CellsOf<float> : FloatCells
{
};

// The smoothing of one map into another with an a x b window: each cell of
// the region becomes the mean of the non-empty cells of the window that
// starts at its own position in a copy bordered by a / 2 columns and b / 2
// rows (the first and last rows repeated as stored, then every row's first
// and last columns). Window sums slide along rows, then down columns.
template <typename T>
void SmoothMap(const T* raw, T* shown, int32_t w, int32_t h, int32_t a, int32_t b, std::vector<double>& values,
               std::vector<int32_t>& counts, std::vector<double>& rowSums, std::vector<int32_t>& rowCounts)
{
    using Cells = CellsOf<T>;
    // The border puts the window around the cell: with a = 3 one column is added on each side and
    // the window covers columns c - 1 to c + 1. With a = 4 two are added and it covers c - 2 to c
    // + 1.
    const int32_t ha = a / 2;
    const int32_t hb = b / 2;
    const size_t w2 = size_t(w) + 2 * size_t(ha);
    const size_t h2 = size_t(h) + 2 * size_t(hb);
    // The work vectors belong to the caller. Assigning reuses their memory when one map after
    // another of the same size is smoothed.
    values.assign(w2 * h2, 0.0);
    counts.assign(w2 * h2, 0);
    for (size_t r2 = 0; r2 < h2; ++r2)
    {
        const bool top = r2 < size_t(hb);
        const bool bottom = r2 >= size_t(hb) + size_t(h);
        // Rows above the map read row 0 and rows below it read row h - 1. With h = 10 and hb = 1
        // the copy has 12 rows, taken from 0, 0, 1 and so on to 9, 9.
        const size_t row = top ? 0 : (bottom ? size_t(h) - 1 : r2 - size_t(hb));
        const T* src = raw + row * size_t(w);
        double* v = values.data() + r2 * w2;
        int32_t* n = counts.data() + r2 * w2;
        for (int32_t c = 0; c < w; ++c)
        {
            const T x = src[c];
            const bool empty = (top || bottom) ? Cells::BorderEmpty(x) : Cells::Hole(x);
            // An empty cell adds 0 to the sum and 0 to the count, so the mean is taken over the
            // filled cells and holes do not pull it down.
            v[size_t(ha) + size_t(c)] = empty ? 0.0 : double(x);
            n[size_t(ha) + size_t(c)] = empty ? 0 : 1;
        }
        for (size_t c = 0; c < size_t(ha); ++c)
        {
            // The border columns copy the value and count already decided for the edge cell, so an
            // empty edge cell stays empty in its repeats.
            v[c] = v[size_t(ha)];
            n[c] = n[size_t(ha)];
            v[size_t(ha) + size_t(w) + c] = v[size_t(ha) + size_t(w) - 1];
            n[size_t(ha) + size_t(w) + c] = n[size_t(ha) + size_t(w) - 1];
        }
    }
    // Sums of a columns starting at each of the w columns, per copied row.
    rowSums.assign(h2 * size_t(w), 0.0);
    rowCounts.assign(h2 * size_t(w), 0);
    for (size_t r2 = 0; r2 < h2; ++r2)
    {
        const double* v = values.data() + r2 * w2;
        const int32_t* n = counts.data() + r2 * w2;
        double* sum = rowSums.data() + r2 * size_t(w);
        int32_t* count = rowCounts.data() + r2 * size_t(w);
        double s = 0.0;
        int32_t k = 0;
        // The first window is summed in full; later ones are reached by sliding.
        for (int32_t c = 0; c < a; ++c)
        {
            s += v[c];
            k += n[c];
        }
        for (int32_t c = 0;; ++c)
        {
            sum[c] = s;
            count[c] = k;
            // Leaves before the slide: after the last column an odd window would read one element
            // past the end of the copied row.
            if (c + 1 == w)
            {
                break;
            }
            // Adds the column that enters and takes away the one that leaves, so the cost per cell
            // does not grow with the window's width.
            s += v[size_t(c) + size_t(a)] - v[c];
            k += n[size_t(c) + size_t(a)] - n[c];
        }
    }
    // Down each column: b of those sums starting at each of the h rows.
    std::vector<double> colSum(size_t(w), 0.0);
    // Kept beside the sums and moved in step with them, since the divisor changes with the number
    // of holes in the window.
    std::vector<int32_t> colCount(size_t(w), 0);
    for (int32_t r = 0; r < b; ++r)
    {
        for (int32_t c = 0; c < w; ++c)
        {
            colSum[size_t(c)] += rowSums[size_t(r) * size_t(w) + size_t(c)];
            colCount[size_t(c)] += rowCounts[size_t(r) * size_t(w) + size_t(c)];
        }
    }
    // Ends by the break below for the same reason as the row loop: after the last row an odd
    // window has no row left to enter.
    for (int32_t r = 0;; ++r)
    {
        const T* src = raw + size_t(r) * size_t(w);
        T* dst = shown + size_t(r) * size_t(w);
        for (int32_t c = 0; c < w; ++c)
        {
            const T x = src[c];
            // An outside cell keeps its mark, so the region does not grow. A region cell marked
            // kNone takes the mean of its filled neighbours, and keeps its own value when the
            // window holds none.
            dst[c] = (!Cells::Outside(x) && colCount[size_t(c)] > 0)
                         ? Cells::Mean(colSum[size_t(c)], colCount[size_t(c)])
                         : x;
        }
        if (r + 1 == h)
        {
            break;
        }
        // Row r leaves the window and row r + b enters it, both as sums already taken along the
        // row.
        const double* leave = rowSums.data() + size_t(r) * size_t(w);
        const double* enter = rowSums.data() + (size_t(r) + size_t(b)) * size_t(w);
        const int32_t* leaveCount = rowCounts.data() + size_t(r) * size_t(w);
        const int32_t* enterCount = rowCounts.data() + (size_t(r) + size_t(b)) * size_t(w);
        for (int32_t c = 0; c < w; ++c)
        {
            colSum[size_t(c)] += enter[c] - leave[c];
            colCount[size_t(c)] += enterCount[c] - leaveCount[c];
        }
    }
}
} // namespace

// The plain ramp: with f(k) the nearest integer to 255 k / 48, entries 0 to
// 23 are (f(24 + i), 0, 0), 24 to 72 (255, f(i - 24), 0), 73 to 120
// (f(120 - i), 255, f(i - 72)), 121 to 168 (0, f(168 - i), 255) and 169 to
// 191 (0, 0, f(216 - i)).
const uint32_t UZuzudadoDOParamImg::JetColorTable[kColorCount] = {
    0x800000, 0x850000, 0x8A0000, 0x8F0000, 0x950000, 0x9A0000, 0x9F0000, 0xA50000,
    0xAA0000, 0xAF0000, 0xB50000, 0xBA0000, 0xBF0000, 0xC50000, 0xCA0000, 0xCF0000,
    0xD50000, 0xDA0000, 0xDF0000, 0xE40000, 0xEA0000, 0xEF0000, 0xF40000, 0xFA0000,
    0xFF0000, 0xFF0500, 0xFF0B00, 0xFF1000, 0xFF1500, 0xFF1B00, 0xFF2000, 0xFF2500,
    0xFF2B00, 0xFF3000, 0xFF3500, 0xFF3A00, 0xFF4000, 0xFF4500, 0xFF4A00, 0xFF5000,
    0xFF5500, 0xFF5A00, 0xFF6000, 0xFF6500, 0xFF6A00, 0xFF7000, 0xFF7500, 0xFF7A00,
    0xFF8000, 0xFF8500, 0xFF8A00, 0xFF8F00, 0xFF9500, 0xFF9A00, 0xFF9F00, 0xFFA500,
    0xFFAA00, 0xFFAF00, 0xFFB500, 0xFFBA00, 0xFFBF00, 0xFFC500, 0xFFCA00, 0xFFCF00,
    0xFFD500, 0xFFDA00, 0xFFDF00, 0xFFE400, 0xFFEA00, 0xFFEF00, 0xFFF400, 0xFFFA00,
    0xFFFF00, 0xFAFF05, 0xF4FF0B, 0xEFFF10, 0xEAFF15, 0xE4FF1B, 0xDFFF20, 0xDAFF25,
    0xD5FF2B, 0xCFFF30, 0xCAFF35, 0xC5FF3A, 0xBFFF40, 0xBAFF45, 0xB5FF4A, 0xAFFF50,
    0xAAFF55, 0xA5FF5A, 0x9FFF60, 0x9AFF65, 0x95FF6A, 0x8FFF70, 0x8AFF75, 0x85FF7A,
    0x80FF80, 0x7AFF85, 0x75FF8A, 0x70FF8F, 0x6AFF95, 0x65FF9A, 0x60FF9F, 0x5AFFA5,
    0x55FFAA, 0x50FFAF, 0x4AFFB5, 0x45FFBA, 0x40FFBF, 0x3AFFC5, 0x35FFCA, 0x30FFCF,
    0x2BFFD5, 0x25FFDA, 0x20FFDF, 0x1BFFE4, 0x15FFEA, 0x10FFEF, 0x0BFFF4, 0x05FFFA,
    0x00FFFF, 0x00FAFF, 0x00F4FF, 0x00EFFF, 0x00EAFF, 0x00E4FF, 0x00DFFF, 0x00DAFF,
    0x00D5FF, 0x00CFFF, 0x00CAFF, 0x00C5FF, 0x00BFFF, 0x00BAFF, 0x00B5FF, 0x00AFFF,
    0x00AAFF, 0x00A5FF, 0x009FFF, 0x009AFF, 0x0095FF, 0x008FFF, 0x008AFF, 0x0085FF,
    0x0080FF, 0x007AFF, 0x0075FF, 0x0070FF, 0x006AFF, 0x0065FF, 0x0060FF, 0x005AFF,
    0x0055FF, 0x0050FF, 0x004AFF, 0x0045FF, 0x0040FF, 0x003AFF, 0x0035FF, 0x0030FF,
    0x002BFF, 0x0025FF, 0x0020FF, 0x001BFF, 0x0015FF, 0x0010FF, 0x000BFF, 0x0005FF,
    0x0000FF, 0x0000FA, 0x0000F4, 0x0000EF, 0x0000EA, 0x0000E4, 0x0000DF, 0x0000DA,
    0x0000D5, 0x0000CF, 0x0000CA, 0x0000C5, 0x0000BF, 0x0000BA, 0x0000B5, 0x0000AF,
    0x0000AA, 0x0000A5, 0x00009F, 0x00009A, 0x000095, 0x00008F, 0x00008A, 0x000085,
};

// The plain ramp backwards: entry i equals entry 191 - i of JetColorTable. A change to one table
// has to be made in the other as well.
const uint32_t UZuzudadoDOParamImg::ReversedJetColorTable[kColorCount] = {
    0x000085, 0x00008A, 0x00008F, 0x000095, 0x00009A, 0x00009F, 0x0000A5, 0x0000AA,
    0x0000AF, 0x0000B5, 0x0000BA, 0x0000BF, 0x0000C5, 0x0000CA, 0x0000CF, 0x0000D5,
    0x0000DA, 0x0000DF, 0x0000E4, 0x0000EA, 0x0000EF, 0x0000F4, 0x0000FA, 0x0000FF,
    0x0005FF, 0x000BFF, 0x0010FF, 0x0015FF, 0x001BFF, 0x0020FF, 0x0025FF, 0x002BFF,
    0x0030FF, 0x0035FF, 0x003AFF, 0x0040FF, 0x0045FF, 0x004AFF, 0x0050FF, 0x0055FF,
    0x005AFF, 0x0060FF, 0x0065FF, 0x006AFF, 0x0070FF, 0x0075FF, 0x007AFF, 0x0080FF,
    0x0085FF, 0x008AFF, 0x008FFF, 0x0095FF, 0x009AFF, 0x009FFF, 0x00A5FF, 0x00AAFF,
    0x00AFFF, 0x00B5FF, 0x00BAFF, 0x00BFFF, 0x00C5FF, 0x00CAFF, 0x00CFFF, 0x00D5FF,
    0x00DAFF, 0x00DFFF, 0x00E4FF, 0x00EAFF, 0x00EFFF, 0x00F4FF, 0x00FAFF, 0x00FFFF,
    0x05FFFA, 0x0BFFF4, 0x10FFEF, 0x15FFEA, 0x1BFFE4, 0x20FFDF, 0x25FFDA, 0x2BFFD5,
    0x30FFCF, 0x35FFCA, 0x3AFFC5, 0x40FFBF, 0x45FFBA, 0x4AFFB5, 0x50FFAF, 0x55FFAA,
    0x5AFFA5, 0x60FF9F, 0x65FF9A, 0x6AFF95, 0x70FF8F, 0x75FF8A, 0x7AFF85, 0x80FF80,
    0x85FF7A, 0x8AFF75, 0x8FFF70, 0x95FF6A, 0x9AFF65, 0x9FFF60, 0xA5FF5A, 0xAAFF55,
    0xAFFF50, 0xB5FF4A, 0xBAFF45, 0xBFFF40, 0xC5FF3A, 0xCAFF35, 0xCFFF30, 0xD5FF2B,
    0xDAFF25, 0xDFFF20, 0xE4FF1B, 0xEAFF15, 0xEFFF10, 0xF4FF0B, 0xFAFF05, 0xFFFF00,
    0xFFFA00, 0xFFF400, 0xFFEF00, 0xFFEA00, 0xFFE400, 0xFFDF00, 0xFFDA00, 0xFFD500,
    0xFFCF00, 0xFFCA00, 0xFFC500, 0xFFBF00, 0xFFBA00, 0xFFB500, 0xFFAF00, 0xFFAA00,
    0xFFA500, 0xFF9F00, 0xFF9A00, 0xFF9500, 0xFF8F00, 0xFF8A00, 0xFF8500, 0xFF8000,
    0xFF7A00, 0xFF7500, 0xFF7000, 0xFF6A00, 0xFF6500, 0xFF6000, 0xFF5A00, 0xFF5500,
    0xFF5000, 0xFF4A00, 0xFF4500, 0xFF4000, 0xFF3A00, 0xFF3500, 0xFF3000, 0xFF2B00,
    0xFF2500, 0xFF2000, 0xFF1B00, 0xFF1500, 0xFF1000, 0xFF0B00, 0xFF0500, 0xFF0000,
    0xFA0000, 0xF40000, 0xEF0000, 0xEA0000, 0xE40000, 0xDF0000, 0xDA0000, 0xD50000,
    0xCF0000, 0xCA0000, 0xC50000, 0xBF0000, 0xBA0000, 0xB50000, 0xAF0000, 0xAA0000,
    0xA50000, 0x9F0000, 0x9A0000, 0x950000, 0x8F0000, 0x8A0000, 0x850000, 0x800000,
};

// The arrival threshold is read once here, so a changed setting reaches just the objects made
// after it.
UZuzudadoDOParamImg::UZuzudadoDOParamImg(UImgImpContrastAnalyseProc* proc)
    : m_pProc(proc), m_Scratch(size_t(kScratchCells), 0.0F), m_Histogram(size_t(kHistogramBins), 0),
      m_fArrivalThreshold(
          UImgImpContrastAnalyseProc::ReadConfiguredThreshold("ContrastParamImage_IAT", kDefaultArrivalThreshold))
{
}

UZuzudadoDOParamImg::~UZuzudadoDOParamImg() = default;

// The scratch grows and does not shrink. It must hold a float for each map cell, because the pixel
// pass and AutoRange both index it by cell.
void UZuzudadoDOParamImg::EnsureScratch()
{
    const size_t cells = size_t(std::max<int64_t>(CellCount(), kScratchCells));
    if (m_Scratch.size() < cells)
    {
        m_Scratch.resize(cells, 0.0F);
    }
}

// The list is ten entries longer than the frame count and so is not empty once filled; Allocate
// takes an empty list as the sign that this has not run yet.
void UZuzudadoDOParamImg::FillTrackPoints()
{
    // Points the plug-in never writes are the reference point: a zero
    // offset.
    m_TrackPoints.assign(size_t(std::max(0, m_nFrameCount)) + 10, m_pProc->GetTrackReference());
}

// Makes the next Calculate track again, provided the engine gives a track position. Until then the
// filled-in points mean that no frame is moved.
void UZuzudadoDOParamImg::SetTrackingNotDone()
{
    m_bTrackingDone = false;
    m_nFrameCount = m_pProc->GetImageCount();
    FillTrackPoints();
}

// Brings three groups of storage up to date, each on its own condition: the maps by their size,
// the tracking buffers by the image rectangle, the track points by the frame count. With force all
// three are made anew. A refused size also drops the maps held so far.
bool UZuzudadoDOParamImg::Allocate(int32_t width, int32_t height, bool force)
{
    // The product is taken in 64 bits so that two large sides cannot wrap around and slip under
    // the limit.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxMapCells)
    {
        Release();
        return false;
    }
    if (width != m_nMapWidth || height != m_nMapHeight || force)
    {
        // Release sets the sizes to 0, so it has to come before the new ones are stored.
        Release();
        m_nMapWidth = width;
        m_nMapHeight = height;
        const size_t cells = size_t(CellCount());
        for (std::vector<int32_t>* map : {&m_RawArrival, &m_RawPeakFrame, &m_RawEndFrame, &m_ShownArrival,
                                          &m_ShownPeakFrame, &m_ShownEndFrame})
        {
            map->assign(cells, 0);
        }
        for (std::vector<float>* map :
             {&m_RawPeak, &m_RawWashIn, &m_RawWashOut, &m_ShownPeak, &m_ShownWashIn, &m_ShownWashOut})
        {
            map->assign(cells, 0.0F);
        }
        // One sum per cell, kept in double because up to ten intensities are added before the
        // division.
        m_Baseline.assign(cells, 0.0);
    }
    const int32_t rectWidth = m_pProc->GetWidth();
    const int32_t rectHeight = m_pProc->GetHeight();
    if (rectWidth != m_nRectWidth || rectHeight != m_nRectHeight || force)
    {
        m_nRectWidth = rectWidth;
        m_nRectHeight = rectHeight;
        const size_t w = size_t(std::max(0, rectWidth));
        const size_t h = size_t(std::max(0, rectHeight));
        m_TrackBuffer.assign((w + 1) * h, 0);
        m_TrackMask.assign(w * h + 32, 1);
        // Points found in a rectangle of another size no longer apply, so tracking has to run
        // again.
        m_bTrackingDone = false;
    }
    // The test for an empty list covers a first call with no images, where both counts are 0 and
    // nothing else would fill the points.
    if (m_pProc->GetImageCount() != m_nFrameCount || force || m_TrackPoints.empty())
    {
        m_nFrameCount = m_pProc->GetImageCount();
        FillTrackPoints();
        m_bTrackingDone = false;
    }
    // Comes last because it sizes the scratch from the map sizes stored above.
    EnsureScratch();
    return true;
}

// Drops the maps, the baseline and the flags that vouch for them. The track points, the tracking
// buffers and the scratch stay allocated.
void UZuzudadoDOParamImg::Release()
{
    for (std::vector<int32_t>* map :
         {&m_RawArrival, &m_RawPeakFrame, &m_RawEndFrame, &m_ShownArrival, &m_ShownPeakFrame, &m_ShownEndFrame})
    {
        // Swapping with an empty vector gives the memory back, which clear would not promise.
        std::vector<int32_t>().swap(*map);
    }
    for (std::vector<float>* map :
         {&m_RawPeak, &m_RawWashIn, &m_RawWashOut, &m_ShownPeak, &m_ShownWashIn, &m_ShownWashOut})
    {
        std::vector<float>().swap(*map);
    }
    std::vector<double>().swap(m_Baseline);
    // The readers test this flag before they touch a map, so it has to fall together with the
    // vectors.
    m_bMapsValid = false;
    m_nMapWidth = 0;
    m_nMapHeight = 0;
    m_bTrackingDone = false;
    m_bBaselineValid = false;
}

bool UZuzudadoDOParamImg::TrackFrame(int32_t frame, UPoint* points, int32_t startFrame, const uint8_t* image)
{
    const size_t pixels = size_t(std::max(0, m_nRectWidth)) * size_t(std::max(0, m_nRectHeight));
    // An empty rectangle or a buffer smaller than the image gives false before the plug-in is
    // called.
    if (!image || !points || pixels == 0 || m_TrackBuffer.size() < pixels)
    {
        return false;
    }
    // The plug-in is handed this object's own buffer and not the engine's image.
    std::memcpy(m_TrackBuffer.data(), image, pixels);
    UMotionLock::ImagePara imagePara;
    imagePara.nWidth = m_nRectWidth;
    imagePara.nHeight = m_nRectHeight;
    // Copies the bit pattern, not the number: the integer field receives 0x41200000, the bits of
    // 10.0F, where a plain conversion would store 10.
    imagePara.nReserved0 = std::bit_cast<int32_t>(kTrackingConstant);
    imagePara.fReserved1 = m_pProc->GetFrameRate();
    imagePara.nReserved2 = m_pProc->GetImageCount();
    imagePara.nFirstFrameIndex = 0;
    imagePara.pMask = m_TrackMask.data();
    UMotionLock::TrackingPara trackingPara;
    trackingPara.nFrameIndex = frame;
    trackingPara.nStartFrameIndex = startFrame;
    // Set when the pass is at its start frame. Both the forward and the backward pass begin there,
    // so the plug-in gets the flag once in each.
    trackingPara.bFirstFrame = frame == startFrame ? 1 : 0;
    trackingPara.padding[0] = 0;
    return CallDynamicTracking(m_pProc->GetTrackingHandle(), m_TrackBuffer.data(), imagePara, trackingPara, points);
}

// Fills m_TrackPoints in two passes from one start frame, first forward to the end of the loop,
// then backward to frame 0, and moves the progress through half of the given share.
void UZuzudadoDOParamImg::TrackingPass(const ContrastGlobalRoiInfo& roi, std::vector<uint8_t>& rgb, float share)
{
    const int32_t n = m_pProc->GetImageCount();
    FillTrackPoints();
    // The start frame: the first frame not left out from the region's
    // start frame on (a start outside the loop is taken at its nearer end),
    // else the nearest one before it.
    int32_t start = -1;
    // With a single image there is nothing to track: start stays -1, both passes are skipped and
    // the offsets remain zero.
    if (n > 1)
    {
        const int32_t first = std::clamp(roi.nTrackStartFrame, 0, n - 1);
        // A found frame ends the loop through its condition. With 10 images and a start frame of
        // 20, first is 9, this loop has no turn, and the backward search begins at frame 9.
        for (int32_t j = first; j <= n - 2 && start < 0; ++j)
        {
            if (!UImgImpContrastAnalyseProc::IsFrameExcluded(j, roi.ExcludedFrames))
            {
                start = j;
            }
        }
        for (int32_t j = first; j >= 0 && start < 0; --j)
        {
            if (!UImgImpContrastAnalyseProc::IsFrameExcluded(j, roi.ExcludedFrames))
            {
                start = j;
            }
        }
    }
    // Tracking gets the first half of the share; Calculate spreads the other half over the pixel
    // pass.
    const float half = share / 2.0F;
    int32_t steps = 0;
    auto step = [&](int32_t j) {
        ++steps;
        // The start frame is stepped in both passes, so a backward pass makes n + 1 steps: with n
        // = 10 and start 3, seven forward and four back. The minimum keeps the eleventh from going
        // past the half.
        m_pProc->SetProgressDone(std::min(half, float(steps) * half / float(n)));
        if (UImgImpContrastAnalyseProc::IsFrameExcluded(j, roi.ExcludedFrames))
        {
            return;
        }
        if (const uint8_t* image = m_pProc->GetTrackingFrame(j, rgb.data()))
        {
            // The pass goes on whatever the plug-in answers: a frame it
            // cannot match keeps the point it had.
            TrackFrame(j, m_TrackPoints.data(), start, image);
        }
    };
    // Asked before each step, so clearing the flag stops a pass at the next frame.
    auto ready = [] { return UVaveAnalyseProcMng::GetInstance()->IsReady(); };
    if (start >= 0)
    {
        for (int32_t j = start; j < n && ready(); ++j)
        {
            step(j);
        }
    }
    // Clears what the plug-in kept from the forward pass, so that the backward pass does not carry
    // on from the last frame.
    CallResetDynamicTrackParam(m_pProc->GetTrackingHandle());
    // Backward from the start frame again, which takes it as the reference
    // once more.
    if (start > 0)
    {
        for (int32_t j = start; j >= 0 && ready(); --j)
        {
            step(j);
        }
    }
    CallResetDynamicTrackParam(m_pProc->GetTrackingHandle());
    // Skipped or shortened passes leave the progress short of the half; this lifts it there
    // without moving it back.
    m_pProc->SetProgressDone(std::max(m_pProc->GetProgressDone(), half));
    // Set also when no start frame was found, so Calculate does not try again until
    // SetTrackingNotDone, Release or a changed rectangle or frame count clears it.
    m_bTrackingDone = true;
}

// Gives each pixel of the region its index in the maps. The result stays parallel to roi.Pixels,
// with -1 for a pixel without a cell, and carries the box around the pixels that have one.
UZuzudadoDOParamImg::PixelCells UZuzudadoDOParamImg::MapPixels(const ContrastGlobalRoiInfo& roi, bool report) const
{
    PixelCells out;
    // The given corner is used when both coordinates are set; if either is missing, the smallest x
    // and y of the pixels serve instead.
    if (roi.nMapLeft != ContrastGlobalRoiInfo::kOriginOfPixels &&
        roi.nMapTop != ContrastGlobalRoiInfo::kOriginOfPixels)
    {
        out.nOriginX = roi.nMapLeft;
        out.nOriginY = roi.nMapTop;
    }
    else
    {
        // Start values for the minimum. With no pixels the origin stays at 10000, 10000.
        out.nOriginX = 10000;
        out.nOriginY = 10000;
        for (const UPoint& p : roi.Pixels)
        {
            out.nOriginX = std::min<int32_t>(out.nOriginX, p.GetX());
            out.nOriginY = std::min<int32_t>(out.nOriginY, p.GetY());
        }
    }
    out.cells.resize(roi.Pixels.size());
    // Lets the box begin at the first pixel that has a cell; starting from zeros would stretch it
    // to the image corner.
    bool any = false;
    for (size_t i = 0; i < roi.Pixels.size(); ++i)
    {
        const int32_t x = roi.Pixels[i].GetX();
        const int32_t y = roi.Pixels[i].GetY();
        // Wide: a box placed anywhere leaves no pixel a cell by overflow.
        const int64_t k = int64_t(x) - out.nOriginX;
        const int64_t j = int64_t(y) - out.nOriginY;
        // A pixel beyond the study's map (a trace leaving its rectangle)
        // has no cell: it is left out and reported.
        if (k < 0 || k >= m_nMapWidth || j < 0 || j >= m_nMapHeight)
        {
            out.cells[i] = -1;
            if (report)
            {
                // If the column is within the map, the row must be what failed, so one test picks
                // the text.
                UException::Assert(k >= 0 && k < m_nMapWidth ? kRowOutsideMap : kColumnOutsideMap, "", __FILE__,
                                   __LINE__);
            }
            continue;
        }
        // Row by row: in a map 100 wide with its origin at (20, 30), pixel (25, 32) gives k = 5, j
        // = 2 and cell 205.
        out.cells[i] = static_cast<int32_t>(j * m_nMapWidth + k);
        if (!any)
        {
            out.nLeft = out.nRight = x;
            out.nTop = out.nBottom = y;
            any = true;
        }
        out.nLeft = std::min(out.nLeft, x);
        // Right and bottom are one past the last pixel, so a single pixel makes a box of width and
        // height 1.
        out.nRight = std::max(out.nRight, x + 1);
        out.nTop = std::min(out.nTop, y);
        out.nBottom = std::max(out.nBottom, y + 1);
    }
    return out;
}

// How far the tissue has moved in a frame: its track point less the reference point. With the
// reference at (100, 80) and a point at (103, 78), the region is read 3 to the right and 2 higher.
void UZuzudadoDOParamImg::FrameOffset(const ContrastGlobalRoiInfo& roi, int32_t frame, int32_t& dx,
                                      int32_t& dy) const
{
    dx = 0;
    dy = 0;
    // Zero is left when the region does not ask for tracking or when the frame has no point.
    if (roi.bTracking && frame >= 0 && size_t(frame) < m_TrackPoints.size())
    {
        const UPoint reference = m_pProc->GetTrackReference();
        dx = m_TrackPoints[size_t(frame)].GetX() - reference.GetX();
        dy = m_TrackPoints[size_t(frame)].GetY() - reference.GetY();
    }
}

// Callers index the result as a full image of the rectangle's width, though just the box is
// converted, so they must read no pixel outside the moved box. Null means that the frame could not
// be read.
const uint8_t* UZuzudadoDOParamImg::ReadRegion(int32_t frame, const PixelCells& cells, int32_t dx, int32_t dy,
                                               std::vector<uint8_t>& rgb, std::vector<uint8_t>& grey)
{
    // Only the pixels' box, moved with them, is turned into grey levels.
    return m_pProc->GreyOfRectangle(frame, rgb.data(), grey.data(), cells.nTop + dy, cells.nBottom + dy,
                                    cells.nLeft + dx, cells.nRight + dx);
}

// Calls visit with cell and intensity for each region pixel that has a cell and still lies in the
// image after the frame's offset. An unreadable frame gives false with no visit made.
template <typename Visit>
bool UZuzudadoDOParamImg::VisitFrameCells(const ContrastGlobalRoiInfo& roi, int32_t frame, const PixelCells& cells,
                                          std::vector<uint8_t>& rgb, std::vector<uint8_t>& grey, Visit visit)
{
    const int32_t w = std::max(0, m_pProc->GetWidth());
    const int32_t h = std::max(0, m_pProc->GetHeight());
    int32_t dx = 0;
    int32_t dy = 0;
    FrameOffset(roi, frame, dx, dy);
    const uint8_t* image = ReadRegion(frame, cells, dx, dy, rgb, grey);
    if (!image)
    {
        return false;
    }
    for (size_t i = 0; i < cells.cells.size(); ++i)
    {
        const int32_t c = cells.cells[i];
        const int32_t x = roi.Pixels[i].GetX() + dx;
        const int32_t y = roi.Pixels[i].GetY() + dy;
        // The offset can push pixels over the image edge; those are passed over, so a cell may be
        // visited in fewer frames than its neighbour.
        if (c < 0 || x < 0 || x >= w || y < 0 || y >= h)
        {
            continue;
        }
        visit(c, UImgImpContrastAnalyseProc::GreyToIntensity(image[size_t(y) * size_t(w) + size_t(x)]));
    }
    return true;
}

// Averages up to the first ten frames at each cell. The frames a region leaves out are not
// consulted here, and the tracking offsets are applied as in the pixel pass.
void UZuzudadoDOParamImg::ComputeBaseline(const ContrastGlobalRoiInfo& roi, const PixelCells& cells,
                                          std::vector<uint8_t>& rgb, std::vector<uint8_t>& grey)
{
    std::fill(m_Baseline.begin(), m_Baseline.end(), 0.0);
    // Counts per cell and not per frame, because unreadable frames and pixels moved out of the
    // image differ from cell to cell.
    std::vector<int32_t> reached(m_Baseline.size(), 0);
    const int32_t frames = std::min(m_pProc->GetImageCount(), kBaselineFrames);
    for (int32_t j = 0; j < frames; ++j)
    {
        VisitFrameCells(roi, j, cells, rgb, grey, [&](int32_t c, float intensity) {
            m_Baseline[size_t(c)] += double(intensity);
            ++reached[size_t(c)];
        });
    }
    // Each cell is the mean of the frames that reached it.
    for (size_t c = 0; c < m_Baseline.size(); ++c)
    {
        // A cell that no frame reached keeps a baseline of 0 and is not divided by zero.
        if (reached[c] > 0)
        {
            m_Baseline[c] /= reached[c];
        }
    }
    // The origin records which region the baseline is for; GetFrameContrast compares it before
    // using the baseline again.
    m_nRoiMinX = cells.nOriginX;
    m_nRoiMinY = cells.nOriginY;
    m_bBaselineValid = true;
}

namespace
{
// The cells of the maps as the pass updates them.
struct PassCells
{
    // Arrival, peak and end frame (at, pf, ef), then peak enhancement, wash-in sum and wash-out
    // sum (pi, wi, wo), each pointing at a whole raw map indexed by cell.
    int32_t* at;
    int32_t* pf;
    int32_t* ef;
    float* pi;
    float* wi;
    float* wo;
    // Enhancement summed since arrival or the last new peak. It lives in m_Scratch, which has to
    // be zeroed before a pass.
    float* run;
};

// One frame k of the pass at one cell, with the cell's enhancement m.
inline void UpdateCell(const PassCells& s, size_t c, float m, int32_t k, float theta)
{
    // Frames must come in rising order. With theta 2 and enhancements 0, 1, 3, 5, 4, 2, 1 in
    // frames 0 to 6, the arrival is 2, the peak is 5 at frame 3 and the end is 5. The wash-in is
    // 5, as the arrival frame's own value is not summed, and the wash-out is 5 + 4 + 2 = 11.
    int32_t a = s.at[c];
    // A cell starts at the first frame that reads it (frame 0 unless it
    // was left out, unreadable, or the pixel outside the image).
    if (a == kOutside)
    {
        // From here the cell counts as inside the region, and its intensities go from the mark -1
        // to 0, so that any positive enhancement can become the peak.
        s.at[c] = s.pf[c] = s.ef[c] = kNone;
        s.pi[c] = s.wi[c] = s.wo[c] = 0.0F;
        a = kNone;
    }
    // Not arrived, arrived before, arriving now: one of the three.
    if (a == kNone)
    {
        // Reaching the threshold exactly counts as arrival, and further down falling to it exactly
        // counts as the end.
        if (m >= theta)
        {
            s.at[c] = k;
        }
        // A peak is kept even under the threshold, so a cell that never arrives can still hold a
        // valid peak frame and intensity.
        if (m > s.pi[c])
        {
            s.pi[c] = m;
            s.pf[c] = k;
        }
    }
    else if (a < k)
    {
        s.run[c] += m;
        // A new peak: the rise since the last one joins the wash-in, the
        // fall starts again from it.
        if (m > s.pi[c])
        {
            s.pi[c] = m;
            s.pf[c] = k;
            s.wi[c] += s.run[c];
            s.wo[c] = m;
            s.run[c] = 0.0F;
            // A higher peak cancels an end found earlier; the fall is then followed anew from this
            // frame.
            s.ef[c] = kNone;
        }
        // Falling after the peak until back at the threshold.
        if (s.pf[c] != kNone && s.pf[c] < k && s.ef[c] == kNone)
        {
            s.wo[c] += m;
            if (m <= theta)
            {
                s.ef[c] = k;
            }
        }
    }
}

// Subtracts in double and narrows afterwards, as UpdateRun does in its lanes, so the leftover
// cells of a run are handled like the others.
inline float Enhancement(uint8_t grey, double base)
{
    return NotBelowZero(static_cast<float>(double(UImgImpContrastAnalyseProc::GreyToIntensity(grey)) - base));
}

// Eight lanes of the pass: the compiler's generic vectors, which it builds
// for the processor's widest registers.
typedef float PassFloats __attribute__((vector_size(32)));
typedef int32_t PassInts __attribute__((vector_size(32)));
// Twice as wide as the float vector, so that it too has eight elements, one baseline per lane.
typedef double PassDoubles __attribute__((vector_size(64)));
// Has to match the vector types: 32 bytes of 4-byte values make eight lanes.
constexpr int32_t kLanes = 8;

// The values of eight cells side by side, held while several frames pass.
struct PassLanes
{
    PassInts at, pf, ef;
    PassFloats pi, wi, wo, run;
};

// Copying bytes works at any address, so a run may begin at a cell that is not aligned for a
// vector.
template <typename V, typename T>
inline void LoadLanes(V& v, const T* from)
{
    std::memcpy(&v, from, sizeof v);
}

template <typename V, typename T>
inline void StoreLanes(T* to, const V& v)
{
    std::memcpy(to, &v, sizeof v);
}

// Frame k of the pass at eight cells with their enhancements m: UpdateCell
// in every lane, its decisions taken as masks.
__attribute__((always_inline)) inline void UpdateLanes(PassLanes& v, const PassFloats& m, int32_t k, float theta)
{
    // Adding a scalar to a zero vector spreads it over the eight lanes.
    const PassFloats zero = PassFloats{};
    const PassInts none = kNone + PassInts{};
    const PassInts frame = k + PassInts{};
    // Most cells of a loop wait for the bolus or have seen it pass, and
    // none of the eight reaches a new peak: then at most the running sum
    // moves.
    const PassInts start = v.at == kOutside;
    // Vector comparisons give all ones or zero per lane, and the conditional operator picks lane
    // by lane. These selections do the first-read step of UpdateCell.
    const PassInts a = start ? none : v.at;
    const PassFloats peak = start ? zero : v.pi;
    const PassFloats washIn = start ? zero : v.wi;
    const PassFloats washOut = start ? zero : v.wo;
    const PassInts peakFrame = start ? none : v.pf;
    const PassInts endFrame = start ? none : v.ef;
    const PassInts waiting = a == kNone;
    // Comparing with kOutside shuts out both marks. A lane whose arrival is this very frame is
    // neither waiting nor arrived, as in UpdateCell.
    const PassInts arrived = (a > kOutside) & (a < frame);
    const PassInts up = (m > peak) & (waiting | arrived);
    const PassFloats rise = v.run + m;
    // Found before the fall is tested, so that a lane with a new peak in this frame does not also
    // count as falling.
    const PassInts newPeakFrame = up ? frame : peakFrame;
    const PassFloats fallStart = up ? m : washOut;
    const PassInts endBefore = up ? none : endFrame;
    const PassInts fall = arrived & (newPeakFrame != kNone) & (newPeakFrame < frame) & (endBefore == kNone);
    const PassFloats fallen = fall ? fallStart + m : fallStart;
    const PassInts ended = (fall & (m <= theta)) ? frame : endBefore;
    // The results are stored after the decisions have been made from the old values. A lane that
    // arrives now gets the frame number, while the sums below still treat it as waiting.
    v.at = waiting ? ((m >= theta) ? frame : none) : a;
    v.pi = up ? m : peak;
    v.pf = newPeakFrame;
    v.wi = (arrived & up) ? washIn + rise : washIn;
    v.wo = arrived ? fallen : washOut;
    v.ef = arrived ? ended : endFrame;
    // A new peak has just moved this sum into the wash-in, so it restarts at zero; a waiting lane
    // keeps what it had.
    v.run = arrived ? (up ? zero : rise) : v.run;
}

// Frames frames[0 .. count) of the pass, in that order, at a run of n cells
// that lie side by side in the map as their pixels do in the grey images (a
// row of the region); grey[f] is the run's first pixel in frame f, which
// reads every pixel of the run. Eight cells at a time, their values kept in
// registers while the frames pass. Built also for AVX2.
VAVE_AVX2_CLONES void UpdateRun(const uint8_t* const* grey, const int32_t* frames,
                                                                 int32_t count, const double* base,
                                                                 const PassCells& s, size_t first, int32_t n,
                                                                 float theta)
{
    int32_t j = 0;
    // Takes full groups of eight: a run of 20 cells does 0 to 7 and 8 to 15 here and leaves four
    // to the single-cell loop.
    for (; j + kLanes <= n; j += kLanes)
    {
        const size_t c = first + size_t(j);
        PassLanes v;
        LoadLanes(v.at, s.at + c);
        LoadLanes(v.pf, s.pf + c);
        LoadLanes(v.ef, s.ef + c);
        LoadLanes(v.pi, s.pi + c);
        LoadLanes(v.wi, s.wi + c);
        LoadLanes(v.wo, s.wo + c);
        LoadLanes(v.run, s.run + c);
        PassDoubles baseline;
        // Loaded once, because the baseline does not change while the frames pass.
        LoadLanes(baseline, base + c);
        for (int32_t f = 0; f < count; ++f)
        {
            // Written out lane by lane, which compilers turn into one
            // widening load.
            const uint8_t* g = grey[f] + j;
            const PassInts levels = {g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7]};
            const PassFloats intensity =
                __builtin_convertvector(levels, PassFloats) * UImgImpContrastAnalyseProc::kIntensityPerGrey;
            const PassFloats d =
                __builtin_convertvector(__builtin_convertvector(intensity, PassDoubles) - baseline, PassFloats);
            // A comparison with NaN is false, so NaN becomes 0 here just as in NotBelowZero.
            UpdateLanes(v, d > PassFloats{} ? d : PassFloats{}, frames[f], theta);
        }
        // Written back once after the block's frames; until then the maps in memory are behind the
        // lanes.
        StoreLanes(s.at + c, v.at);
        StoreLanes(s.pf + c, v.pf);
        StoreLanes(s.ef + c, v.ef);
        StoreLanes(s.pi + c, v.pi);
        StoreLanes(s.wi + c, v.wi);
        StoreLanes(s.wo + c, v.wo);
        StoreLanes(s.run + c, v.run);
    }
    // The cells left over go one at a time through the same frames in the same order.
    for (; j < n; ++j)
    {
        const size_t c = first + size_t(j);
        for (int32_t f = 0; f < count; ++f)
        {
            UpdateCell(s, c, Enhancement(grey[f][j], base[c]), frames[f], theta);
        }
    }
}
} // namespace

// Runs the frames over the region's cells and fills the raw maps. It relies on Calculate having
// set the maps to the outside marks, zeroed the scratch and computed the baseline.
void UZuzudadoDOParamImg::PixelPass(const ContrastGlobalRoiInfo& roi, const PixelCells& cells,
                                    std::vector<uint8_t>& rgb, std::vector<uint8_t>& grey, float progressStart,
                                    float step)
{
    const int32_t n = m_pProc->GetImageCount();
    const int32_t w = m_pProc->GetWidth();
    const int32_t h = m_pProc->GetHeight();
    const float theta = m_fArrivalThreshold;
    // The pixels that have a cell, as runs of pixels side by side in a row
    // whose cells lie side by side too (the rows of a region's shape).
    struct Run
    {
        // Position of the run's first pixel before a frame's offset is added.
        int32_t x;
        int32_t y;
        int32_t cell;
        int32_t length;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < cells.cells.size(); ++i)
    {
        const int32_t c = cells.cells[i];
        if (c < 0)
        {
            continue;
        }
        const int32_t x = roi.Pixels[i].GetX();
        const int32_t y = roi.Pixels[i].GetY();
        if (!runs.empty())
        {
            Run& last = runs.back();
            // Same row, next column and next cell must all hold. Pixels (10, 5), (11, 5), (12, 5)
            // make one run of 3, and (14, 5) begins another. A pixel list in no order still works,
            // with shorter runs.
            if (y == last.y && x == last.x + last.length && c == last.cell + last.length)
            {
                ++last.length;
                continue;
            }
        }
        runs.push_back({x, y, c, 1});
    }
    const PassCells state{m_RawArrival.data(), m_RawPeakFrame.data(), m_RawEndFrame.data(), m_RawPeak.data(),
                          m_RawWashIn.data(),  m_RawWashOut.data(),   m_Scratch.data()};
    const double* base = m_Baseline.data();
    // Frames are read a few at a time and each run goes through all of them
    // before the next: the cells' values stay in the processor's registers
    // instead of crossing memory once per frame.
    struct ReadFrame
    {
        int32_t k;
        int32_t dx;
        int32_t dy;
        const uint8_t* image;
    };
    constexpr int32_t kFramesPerBlock = 8;
    // Each frame of a block needs a grey buffer of its own, because its pixels are read again for
    // run after run until the block is done.
    std::vector<std::vector<uint8_t>> greys(size_t(kFramesPerBlock), std::vector<uint8_t>(grey.size()));
    std::vector<ReadFrame> block;
    block.reserve(size_t(kFramesPerBlock));
    int32_t lastRead = -1;
    int32_t k = 0;
    while (k < n)
    {
        block.clear();
        // A frame left out or unreadable takes no place in the block, so a block may reach over
        // more than eight frame numbers.
        for (; k < n && int32_t(block.size()) < kFramesPerBlock; ++k)
        {
            // Reported before the tests, so that frames passed over move the progress as well.
            m_pProc->SetProgressDone(progressStart + float(k + 1) * step);
            if (UImgImpContrastAnalyseProc::IsFrameExcluded(k, roi.ExcludedFrames))
            {
                continue;
            }
            ReadFrame frame{k, 0, 0, nullptr};
            FrameOffset(roi, k, frame.dx, frame.dy);
            // Writes to the buffer of the place the frame will take; if the read fails, the next
            // frame uses that buffer.
            frame.image = ReadRegion(k, cells, frame.dx, frame.dy, rgb, greys[block.size()]);
            if (!frame.image)
            {
                continue;
            }
            lastRead = k;
            block.push_back(frame);
        }
        // Each run goes through the block's frames at once where every
        // frame reads all of it, else frame by frame over the part that the
        // frame's offset keeps inside the image.
        const uint8_t* rows[kFramesPerBlock];
        int32_t frames[kFramesPerBlock];
        const int32_t count = int32_t(block.size());
        for (int32_t f = 0; f < count; ++f)
        {
            frames[f] = block[size_t(f)].k;
        }
        for (const Run& run : runs)
        {
            // With an empty block this stays true, and UpdateRun then goes through no frame and
            // changes nothing.
            bool whole = true;
            for (int32_t f = 0; f < count && whole; ++f)
            {
                const ReadFrame& frame = block[size_t(f)];
                const int32_t y = run.y + frame.dy;
                const int32_t x = run.x + frame.dx;
                // The run must lie in the image from its first to its last pixel, because
                // UpdateRun makes no bounds tests.
                whole = y >= 0 && y < h && x >= 0 && x + run.length <= w;
                if (whole)
                {
                    rows[f] = frame.image + int64_t(y) * w + x;
                }
            }
            if (whole)
            {
                UpdateRun(rows, frames, count, base, state, size_t(run.cell), run.length, theta);
                continue;
            }
            for (const ReadFrame& frame : block)
            {
                const int32_t y = run.y + frame.dy;
                const int32_t x = run.x + frame.dx;
                // The first and one past the last pixel still inside. With x = -3, a length of 10
                // and w = 100, from is 3 and to is 10: seven pixels are read from column 0 on, for
                // the cells from run.cell + 3.
                const int32_t from = std::max(0, -x);
                const int32_t to = std::min(run.length, w - x);
                if (y < 0 || y >= h || to <= from)
                {
                    continue;
                }
                const uint8_t* row = frame.image + int64_t(y) * w + x + from;
                // The row and frame number are passed as arrays of one, so the clipped part goes
                // through the same code as a block.
                UpdateRun(&row, &frame.k, 1, base, state, size_t(run.cell + from), to - from, theta);
            }
        }
    }
    // A cell still enhanced when the pass ends ends at the last frame read
    // (the loop's last frame unless it was left out or unreadable).
    const size_t all = size_t(CellCount());
    int32_t* pf = m_RawPeakFrame.data();
    int32_t* ef = m_RawEndFrame.data();
    for (size_t c = 0; c < all; ++c)
    {
        // Asks for a peak and not for an arrival, so a cell that peaked under the threshold gets
        // an end frame too.
        if (Valid(pf[c]) && ef[c] == kNone)
        {
            ef[c] = lastRead;
        }
    }
}

// Makes the maps of a region from the images. The order is fixed: tracking supplies the offsets,
// the baseline needs them, and the pixel pass needs both.
void UZuzudadoDOParamImg::Calculate(const ContrastGlobalRoiInfo& roi, int32_t rectangleBytes,
                                    int32_t /*frameBytes*/, int32_t windowWidth, int32_t windowHeight)
{
    const float share = kMapProgressShare * m_pProc->GetProgressTotal();
    if (!Allocate(roi.nMapWidth, roi.nMapHeight, false))
    {
        ZUF_ASSERT_MSG(false, "the global region's map has no cells or too many");
        return;
    }
    const int32_t n = m_pProc->GetImageCount();
    const int32_t w = std::max(0, m_pProc->GetWidth());
    const int32_t h = std::max(0, m_pProc->GetHeight());
    const size_t pixels = size_t(w) * size_t(h);
    // The RGB buffer holds a copied rectangle of three bytes a pixel
    // whatever size the caller gave.
    std::vector<uint8_t> rgb(std::max(size_t(std::max(0, rectangleBytes)) + 1, pixels * 3));
    std::vector<uint8_t> grey(pixels);

    bool tracked = false;
    // Tracking is done once and its points are kept for later calculations. A negative track
    // position from the engine means that it is not run.
    if (!m_bTrackingDone && m_pProc->GetTrackLeft() >= 0)
    {
        TrackingPass(roi, rgb, share);
        tracked = true;
    }
    // Read after tracking, so the pixel pass goes on from where that left off.
    const float progressStart = m_pProc->GetProgressDone();
    // With a total of 100 and 50 images the share is 98 and each frame adds 1.96; after a tracking
    // pass 49 remain and each adds 0.98.
    const float step = n > 0 ? (tracked ? share / 2.0F : share) / float(n) : 0.0F;

    for (std::vector<int32_t>* map :
         {&m_RawArrival, &m_RawPeakFrame, &m_RawEndFrame, &m_ShownArrival, &m_ShownPeakFrame, &m_ShownEndFrame})
    {
        // The marks tell the pixel pass that a cell has not been read yet, and they remain in
        // cells that no frame reaches.
        std::fill(map->begin(), map->end(), kOutside);
    }
    for (std::vector<float>* map :
         {&m_RawPeak, &m_RawWashIn, &m_RawWashOut, &m_ShownPeak, &m_ShownWashIn, &m_ShownWashOut})
    {
        std::fill(map->begin(), map->end(), -1.0F);
    }
    // AutoRange uses the same scratch for its values, so leftovers from a range would otherwise
    // enter the wash-in sums.
    std::fill(m_Scratch.begin(), m_Scratch.begin() + CellCount(), 0.0F);

    // Pixels without a cell are reported here; GetFrameContrast asks for the same mapping without
    // a report.
    const PixelCells cells = MapPixels(roi, true);
    ComputeBaseline(roi, cells, rgb, grey);
    // When the maps are skipped the raw maps stay all outside, but the baseline is ready for
    // GetFrameContrast.
    if (roi.nSkipMaps == 0)
    {
        PixelPass(roi, cells, rgb, grey, progressStart, step);
    }
    // Pixels left or right of the contrast image keep the outside marks.
    for (size_t i = 0; i < cells.cells.size(); ++i)
    {
        // Tests the position without the frame's offset: tracking may have moved such a pixel into
        // the image, so its cell can hold values that are taken back here.
        const int32_t x = roi.Pixels[i].GetX();
        const int32_t c = cells.cells[i];
        if (c >= 0 && (x < 0 || x >= w))
        {
            m_RawArrival[size_t(c)] = m_RawPeakFrame[size_t(c)] = m_RawEndFrame[size_t(c)] = kOutside;
            m_RawPeak[size_t(c)] = m_RawWashIn[size_t(c)] = m_RawWashOut[size_t(c)] = -1.0F;
        }
    }
    // With a window side of 0 the shown maps keep their outside marks until SmoothAll is run.
    if (windowWidth != 0 && windowHeight != 0)
    {
        SmoothAll(windowWidth, windowHeight, false);
    }
    m_bMapsValid = true;
}

// The work vectors are members shared by the integer and the float overload, so maps are smoothed
// one after another.
void UZuzudadoDOParamImg::SmoothInto(const std::vector<int32_t>& raw, std::vector<int32_t>& shown, int32_t a,
                                     int32_t b)
{
    SmoothMap(raw.data(), shown.data(), m_nMapWidth, m_nMapHeight, a, b, m_SmoothValues, m_SmoothCounts,
              m_SmoothRowSums, m_SmoothRowCounts);
}

void UZuzudadoDOParamImg::SmoothInto(const std::vector<float>& raw, std::vector<float>& shown, int32_t a,
                                     int32_t b)
{
    SmoothMap(raw.data(), shown.data(), m_nMapWidth, m_nMapHeight, a, b, m_SmoothValues, m_SmoothCounts,
              m_SmoothRowSums, m_SmoothRowCounts);
}

// Reads the raw maps each time, so smoothing again with another window replaces the earlier result
// and does not build on it.
void UZuzudadoDOParamImg::SmoothAll(int32_t windowWidth, int32_t windowHeight, bool progress)
{
    if (windowWidth <= 0 || windowHeight <= 0 || CellCount() <= 0)
    {
        return;
    }
    if (windowWidth > kMaxSmoothWindow || windowHeight > kMaxSmoothWindow)
    {
        ZUF_ASSERT_MSG(false, "smoothing window too large");
        return;
    }
    const float total = m_pProc->GetProgressTotal();
    auto done = [&](int32_t maps) {
        if (progress)
        {
            // Six maps share the total: after the third, half of it is done. Callers that report
            // their own progress pass false.
            m_pProc->SetProgressDone(float(maps) * total / 6.0F);
        }
    };
    SmoothInto(m_RawArrival, m_ShownArrival, windowWidth, windowHeight);
    done(1);
    SmoothInto(m_RawPeakFrame, m_ShownPeakFrame, windowWidth, windowHeight);
    done(2);
    SmoothInto(m_RawPeak, m_ShownPeak, windowWidth, windowHeight);
    done(3);
    SmoothInto(m_RawEndFrame, m_ShownEndFrame, windowWidth, windowHeight);
    done(4);
    SmoothInto(m_RawWashIn, m_ShownWashIn, windowWidth, windowHeight);
    done(5);
    SmoothInto(m_RawWashOut, m_ShownWashOut, windowWidth, windowHeight);
    done(6);
}

// Restores maps computed before, with no images read. Each array must hold width times height
// values, since the lengths cannot be checked here.
bool UZuzudadoDOParamImg::SetMaps(const UPoint* points, int32_t pointCount, const int32_t* arrival,
                                  const int32_t* peakFrame, const int32_t* endFrame, const float* peak,
                                  const float* washIn, const float* washOut, int32_t width, int32_t height,
                                  int32_t windowWidth, int32_t windowHeight)
{
    if (width <= 0 || height <= 0 || !points || !arrival || !peakFrame || !endFrame || !peak || !washIn ||
        !washOut)
    {
        return false;
    }
    // Force clears everything first, including the baseline and the tracking flag, so a later
    // Calculate tracks anew. The source arrays must not be those GetRawMaps gave out, as this
    // frees them.
    if (!Allocate(width, height, true))
    {
        return false;
    }
    // Points of frames the caller has none for stay the reference point.
    const size_t copied = size_t(std::clamp(pointCount, 0, m_nFrameCount));
    std::copy(points, points + copied, m_TrackPoints.begin());
    const size_t cells = size_t(CellCount());
    std::copy(arrival, arrival + cells, m_RawArrival.begin());
    std::copy(peakFrame, peakFrame + cells, m_RawPeakFrame.begin());
    std::copy(endFrame, endFrame + cells, m_RawEndFrame.begin());
    std::copy(peak, peak + cells, m_RawPeak.begin());
    std::copy(washIn, washIn + cells, m_RawWashIn.begin());
    std::copy(washOut, washOut + cells, m_RawWashOut.begin());
    // Shown as stored until smoothed.
    m_ShownArrival = m_RawArrival;
    m_ShownPeakFrame = m_RawPeakFrame;
    m_ShownEndFrame = m_RawEndFrame;
    m_ShownPeak = m_RawPeak;
    m_ShownWashIn = m_RawWashIn;
    m_ShownWashOut = m_RawWashOut;
    if (windowWidth != 0 && windowHeight != 0)
    {
        SmoothAll(windowWidth, windowHeight, false);
    }
    m_bMapsValid = true;
    return true;
}

// Hands out pointers into the raw maps without copying. They hold until the maps are allocated
// anew or released, and the next Calculate overwrites what they point to.
bool UZuzudadoDOParamImg::GetRawMaps(const int32_t*& arrival, const int32_t*& peakFrame, const int32_t*& endFrame,
                                     const float*& peak, const float*& washIn, const float*& washOut,
                                     int32_t& count) const
{
    if (!m_bMapsValid)
    {
        return false;
    }
    arrival = m_RawArrival.data();
    peakFrame = m_RawPeakFrame.data();
    endFrame = m_RawEndFrame.data();
    peak = m_RawPeak.data();
    washIn = m_RawWashIn.data();
    washOut = m_RawWashOut.data();
    count = static_cast<int32_t>(CellCount());
    return true;
}

// Writes the enhancement of one frame to the region's cells. Cells that are not visited keep what
// out held, so the caller has to preset them.
bool UZuzudadoDOParamImg::GetFrameContrast(const ContrastGlobalRoiInfo& roi, int32_t frame, float* out)
{
    if (!out || CellCount() <= 0 || roi.nMapWidth != m_nMapWidth || roi.nMapHeight != m_nMapHeight || frame < 0 ||
        frame >= m_pProc->GetImageCount())
    {
        return false;
    }
    const int32_t w = std::max(0, m_pProc->GetWidth());
    const int32_t h = std::max(0, m_pProc->GetHeight());
    const size_t pixels = size_t(w) * size_t(h);
    std::vector<uint8_t> rgb(pixels * 3 + 1);
    std::vector<uint8_t> grey(pixels);
    const PixelCells cells = MapPixels(roi, false);
    // The baseline belongs to the region it was made for.
    if (!m_bBaselineValid || cells.nOriginX != m_nRoiMinX || cells.nOriginY != m_nRoiMinY)
    {
        ComputeBaseline(roi, cells, rgb, grey);
    }
    return VisitFrameCells(roi, frame, cells, rgb, grey, [&](int32_t c, float intensity) {
        out[c] = std::max(0.0F, static_cast<float>(double(intensity) - m_Baseline[size_t(c)]));
    });
}

// Computes one cell's value in frame units, without looking at the marks. The callers decide first
// whether the events it needs exist.
float UZuzudadoDOParamImg::MapValue(int32_t type, int64_t cell) const
{
    const size_t c = size_t(cell);
    const int32_t at = m_ShownArrival[c];
    const int32_t pf = m_ShownPeakFrame[c];
    const int32_t ef = m_ShownEndFrame[c];
    const float fps = m_pProc->GetFrameRate();
    switch (type)
    {
    case 1:
        return m_ShownPeak[c];
    case 2:
        return static_cast<float>(at);
    case 3:
        return static_cast<float>(pf);
    case 4:
        // Frames from arrival to peak; the next two cases give peak to end and arrival to end.
        return Diff(pf, at);
    case 5:
        return Diff(ef, pf);
    case 6:
        return Diff(ef, at);
    case 7:
        return m_ShownWashOut[c] + m_ShownWashIn[c];
    case 8:
        return m_ShownWashIn[c];
    case 9:
        return m_ShownWashOut[c];
    // The slopes in intensity per second.
    case 10:
        // With a peak of 12, a threshold of 2, arrival at frame 10, peak at 30 and 20 frames a
        // second, this is 10 / (20 / 20) = 10 per second.
        return (m_ShownPeak[c] - m_fArrivalThreshold) / (Diff(pf, at) / fps);
    case 11:
        return (m_ShownPeak[c] - m_fArrivalThreshold) / (Diff(ef, pf) / fps);
    case 12:
        // Rise time over fall time. It equals the falling slope divided by the rising one, since
        // the height and the frame rate cancel out.
        return Diff(pf, at) / Diff(ef, pf);
    default:
        return std::numeric_limits<float>::quiet_NaN();
    }
}

bool UZuzudadoDOParamImg::GetValues(float* out, int32_t type)
{
    if (!m_bMapsValid || !out)
    {
        return false;
    }
    const int64_t cells = CellCount();
    // Bytes of 0xFF make each float NaN, which is what the caller finds after an unknown type has
    // returned false.
    std::memset(out, 0xFF, size_t(cells) * sizeof(float));
    if (type < 1 || type > 12)
    {
        return false;
    }
    const float fps = m_pProc->GetFrameRate();
    for (int64_t i = 0; i < cells; ++i)
    {
        const int32_t at = m_ShownArrival[size_t(i)];
        const int32_t pf = m_ShownPeakFrame[size_t(i)];
        const int32_t ef = m_ShownEndFrame[size_t(i)];
        bool has = true;
        // Asks for the events that a type's value is made of. Types 1, 2, 3, 8 and 9 have no case,
        // so their cells pass on whatever the map holds.
        switch (type)
        {
        case 4:
            has = Valid(at);
            break;
        case 5:
            has = Valid(ef);
            break;
        case 6:
        case 7:
            has = Valid(at) && ef != kNone;
            break;
        case 10:
            // Arrival strictly before the peak keeps the slope's divisor above zero; types 11 and
            // 12 ask the same of their own spans.
            has = pf != kNone && Valid(at) && at < pf;
            break;
        case 11:
            has = pf != kNone && Valid(ef) && pf < ef;
            break;
        case 12:
            has = Valid(at) && ef != kNone && at < pf && pf < ef;
            break;
        default:
            break;
        }
        if (!has)
        {
            // A missing area is 0, any other missing value is -1.
            out[i] = type == 7 ? 0.0F : -1.0F;
            continue;
        }
        const float value = MapValue(type, i);
        // Frames become seconds here: 50 frames at 25 a second give 2.
        out[i] = IsTimeType(type) ? value / fps : value;
    }
    return true;
}

// Finds the range that spreads a type's colours, in the units of MapValue, so times are still in
// frames. It answers true with 0 to 100 when no cell counts, and false just for a type outside 1
// to 12.
bool UZuzudadoDOParamImg::AutoRange(int32_t type, double& low, double& high)
{
    if (type < 1 || type > 12)
    {
        return false;
    }
    EnsureScratch();
    const int64_t cells = CellCount();
    float* scratch = m_Scratch.data();
    // The minimum starts above the maximum, which is how an empty result is recognised after the
    // loop.
    double lo = kRangeLimit;
    double hi = -kRangeLimit;
    if (type >= 2 && type <= 4)
    {
        lo = m_pProc->GetImageCount();
        hi = -1.0;
    }
    else if (type >= 10)
    {
        // These starts also bound the result for slopes and their ratio: the low end cannot come
        // out above 4999 nor the high end below 0.
        lo = 4999.0;
        hi = 0.0;
    }
    for (int64_t i = 0; i < cells; ++i)
    {
        const size_t c = size_t(i);
        const int32_t at = m_ShownArrival[c];
        const int32_t pf = m_ShownPeakFrame[c];
        const int32_t ef = m_ShownEndFrame[c];
        bool counted = false;
        switch (type)
        {
        case 1:
        case 3:
            counted = Valid(pf) && at != kNone;
            break;
        case 2:
            counted = Valid(at);
            break;
        case 4:
            // An arrival at the peak frame counts here with a time of 0, whereas types 5 and 6
            // want more than zero frames.
            counted = Valid(at) && int64_t(pf) - at >= 0;
            break;
        case 5:
            counted = Valid(ef) && int64_t(ef) - pf > 0;
            break;
        case 6:
            counted = Valid(at) && ef != kNone && int64_t(ef) - at > 0;
            break;
        case 7:
            counted = Valid(at) && ef != kNone;
            break;
        case 8:
            counted = m_ShownWashIn[c] > 0.0F && Valid(at);
            break;
        case 9:
            counted = m_ShownWashOut[c] > 0.0F && Valid(ef);
            break;
        case 10:
            counted = pf != kNone && Valid(at) && at < pf;
            break;
        case 11:
            counted = pf != kNone && Valid(ef) && pf < ef;
            break;
        default:
            counted = Valid(at) && ef != kNone && at < pf && pf < ef;
            break;
        }
        // Peak intensity, arrival and peak frames are binned whether they
        // count or not; the other types hold -1 (area under the curve 0)
        // where they do not.
        float value = type <= 3 || counted ? MapValue(type, i) : 0.0F;
        if (type == 7 && counted)
        {
            counted = value > 0.0F;
        }
        if (type > 3 && !counted)
        {
            value = type == 7 ? 0.0F : -1.0F;
        }
        // Kept per cell so that the histogram can be built from the same values once the range is
        // known.
        scratch[c] = value;
        if (counted)
        {
            lo = std::min(lo, double(value));
            hi = std::max(hi, double(value));
        }
    }
    if (hi < lo)
    {
        low = kEmptyRangeLow;
        high = kEmptyRangeHigh;
        return true;
    }
    low = lo;
    high = hi;
    // A flat image keeps its single value as both ends; there is nothing to trim.
    if (std::fabs(hi - lo) > 0.000001)
    {
        // Peak intensity is sorted into 256 bins, the other types into kHistogramBins.
        PercentileRange(scratch, cells, type == 1 ? 256 : kHistogramBins, low, high);
    }
    return true;
}

// Narrows a range by means of a histogram: it finds the median bin, then walks down and up from it
// to the bins that become the new ends. On entry low and high must hold the full range; they stay
// as they are if it is empty.
void UZuzudadoDOParamImg::PercentileRange(const float* values, int64_t count, int32_t bins, double& low,
                                          double& high)
{
    bins = std::clamp(bins, 1, kHistogramBins);
    const double lo = low;
    const double hi = high;
    const double span = hi - lo;
    if (!values || !(span > 0.0))
    {
        return;
    }
    int32_t* hist = m_Histogram.data();
    std::fill(hist, hist + bins, 0);
    int64_t n = 0;
    for (int64_t i = 0; i < count; ++i)
    {
        const double v = values[i];
        // Leaves out NaN and values beyond the range, such as the -1 of cells that do not count
        // when the range starts at 0.
        if (v >= lo && v <= hi)
        {
            // With lo 0, hi 100 and 10 bins, 37 falls into bin 3. The value 100 gives 10 and is
            // capped to bin 9.
            const int64_t k = static_cast<int64_t>((v - lo) * bins / span);
            ++hist[std::min<int64_t>(k, bins - 1)];
            ++n;
        }
    }
    if (n == 0)
    {
        return;
    }
    // The end bins are emptied after counting, so their values take no part in the walks but still
    // belong to the total.
    hist[0] = 0;
    hist[bins - 1] = 0;
    const double total = double(n);
    // The shares are float constants widened to double, so 0.01F is slightly under 0.01. Writing
    // them as double constants could move a bin that sits on the edge.
    const double halfShare = static_cast<double>(0.5F);
    const double lowShare = static_cast<double>(0.01F);
    const double highShare = static_cast<double>(0.99F);
    int64_t running = 0;
    int32_t median = -1;
    for (int32_t i = 0; i < bins; ++i)
    {
        running += hist[i];
        if (double(running) / total > halfShare)
        {
            median = i;
            break;
        }
    }
    // Happens when the emptied end bins held so many values that the rest does not pass half of
    // the total; the walks then start at bin 0.
    if (median < 0)
    {
        median = 0;
        running = 0;
    }
    int32_t lowBin = 0;
    int64_t below = running;
    for (int32_t i = median; i >= 1; --i)
    {
        // Leaves the number of values in the bins under i. With a total of 1000, the first bin on
        // the way down with fewer than ten values under it becomes the low end.
        below -= hist[i];
        if (double(below) / total < lowShare)
        {
            lowBin = i;
            break;
        }
    }
    // If the share is not passed, the last bin stays and the new high lies half a bin under the
    // old one.
    int32_t highBin = bins - 1;
    int64_t upTo = running;
    for (int32_t i = median; i < bins; ++i)
    {
        upTo += hist[i];
        if (double(upTo) / total > highShare)
        {
            highBin = i;
            break;
        }
    }
    // The ends are bin centres: bin 8 of 10 over 0 to 100 gives 8.5 / 10 * 100 = 85.
    high = (highBin + 0.5) / bins * span + lo;
    low = (lowBin + 0.5) / bins * span + lo;
}

// Gives the automatic range in the units shown to a user. Without maps, or for a type that
// AutoRange refuses, low and high stay as the caller set them.
void UZuzudadoDOParamImg::GetRange(double& low, double& high, int32_t type)
{
    if (!m_bMapsValid)
    {
        return;
    }
    const double fps = m_pProc->GetFrameRate();
    if (type == 0 || type == 13 || type == 14)
    {
        low = 0.0;
        // A fixed span of 100 frames in seconds, which is 4 at 25 frames a second.
        high = 100.0 / fps;
        return;
    }
    if (type == 15 || type == 16)
    {
        low = 0.0;
        high = 100.0;
        return;
    }
    double lo = 0.0;
    double hi = 0.0;
    if (!AutoRange(type, lo, hi))
    {
        return;
    }
    // Times and areas leave in seconds; intensities, slopes and the slope
    // ratio as they are.
    if (IsTimeType(type))
    {
        lo /= fps;
        hi /= fps;
    }
    low = lo;
    high = hi;
}

// Draws one type into out, which must hold a value for each map cell. It first serves for colour
// indexes and then, in a last pass, for the colours themselves.
bool UZuzudadoDOParamImg::Render(int32_t* out, int32_t& width, int32_t& height, int32_t type, bool automatic,
                                 double low, double high)
{
    if (!m_bMapsValid || !out)
    {
        return false;
    }
    width = m_nMapWidth;
    height = m_nMapHeight;
    const int64_t cells = CellCount();
    // A negative index means no colour. It stays in cells outside the region, and in all cells for
    // a type outside 1 to 12.
    std::fill(out, out + cells, -1);
    double lo = low;
    double hi = high;
    if (automatic)
    {
        // The fallback is for types that AutoRange does not know; the loop below colours none of
        // their cells.
        if (!AutoRange(type, lo, hi))
        {
            lo = kEmptyRangeLow;
            hi = kEmptyRangeHigh;
        }
    }
    else if (IsTimeType(type))
    {
        // The caller's range is in seconds while MapValue works in frames: 2 seconds at 25 a
        // second become 50. An automatic range is in frames already.
        lo *= m_pProc->GetFrameRate();
        hi *= m_pProc->GetFrameRate();
    }
    constexpr int32_t last = kColorCount - 1;
    for (int64_t i = 0; i < cells && type >= 1 && type <= 12; ++i)
    {
        const size_t c = size_t(i);
        const int32_t at = m_ShownArrival[c];
        const int32_t pf = m_ShownPeakFrame[c];
        const int32_t ef = m_ShownEndFrame[c];
        if (type == 1)
        {
            // Peak intensity is drawn for any cell of the region, even one where no contrast
            // arrived.
            if (pf != kOutside)
            {
                out[i] = RampIndex(m_ShownPeak[c], lo, hi);
            }
            continue;
        }
        if (type == 12)
        {
            if (at == kOutside)
            {
                continue;
            }
            out[i] = 0;
            // Both spans must be longer than zero; otherwise the cell keeps the first colour and
            // no ratio is formed.
            if (at != kNone && ef != kNone && at < pf && pf < ef)
            {
                const double r = MapValue(12, i);
                if (r >= hi)
                {
                    out[i] = last;
                }
                else if (r > lo && r < hi)
                {
                    // Divides before it multiplies, where RampIndex does the reverse, so a value
                    // on the edge between two indexes may round differently. With lo 0, hi 2 and r
                    // 0.5 it is 0.25 * 191 = 47.75, index 47.
                    const double x = std::trunc((r - lo) / (hi - lo) * last);
                    out[i] = !(x >= 0.0) ? 0 : (x > last ? last : static_cast<int32_t>(x));
                }
            }
            continue;
        }
        // Times start at the last colour (no event shows the end of the
        // ramp), areas and slopes at the first.
        const int32_t starter = (type == 3) ? pf : ((type == 5 || type == 9 || type == 11) ? ef : at);
        if (starter == kOutside)
        {
            continue;
        }
        out[i] = type <= 6 ? last : 0;
        bool exists = false;
        // Whether the event was seen. If not, the cell keeps the starting colour given above, so
        // it still shows as part of the region.
        switch (type)
        {
        case 2:
        case 3:
        case 4:
            exists = at != kNone;
            break;
        case 5:
        case 9:
            exists = ef != kNone;
            break;
        case 6:
        case 7:
            exists = at != kNone && ef != kNone;
            break;
        case 8:
            exists = true;
            break;
        case 10:
            exists = at != kNone && at < pf;
            break;
        default:
            // Reached by type 11 alone, since the other types have a case here or were dealt with
            // earlier.
            exists = ef != kNone && pf < ef;
            break;
        }
        if (exists)
        {
            out[i] = RampIndex(MapValue(type, i), lo, hi);
        }
    }
    // The ramps run opposite ways, so index 0 is 0x800000 for types 2 to 6 and 0x000085 for the
    // others. An early time thus gets the colour that a high intensity has.
    const uint32_t* ramp = UsesPlainRamp(type) ? JetColorTable : ReversedJetColorTable;
    for (int64_t i = 0; i < cells; ++i)
    {
        // Cells without a colour become 0, a value that neither ramp contains, so they can be told
        // apart from drawn ones.
        out[i] = out[i] < 0 ? 0 : static_cast<int32_t>(ramp[std::min(out[i], last)]);
    }
    return true;
}

// Points to a static table, so the result outlives the maps. With no valid maps it is null and
// count is left as it was.
const uint32_t* UZuzudadoDOParamImg::GetColorTable(int32_t type, int32_t& count) const
{
    if (!m_bMapsValid)
    {
        return nullptr;
    }
    count = kColorCount;
    return UsesPlainRamp(type) ? JetColorTable : ReversedJetColorTable;
}
