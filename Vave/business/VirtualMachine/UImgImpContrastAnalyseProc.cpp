#include "UImgImpContrastAnalyseProc.h"

#include "ContrastAlgmParam.h"
#include "MotionLockBinding.h"
#include "UContrastAnalyseAlgm.h"
#include "UContrastFittingAlgm.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "URetryClock.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveRgbFrameReader.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveTargetClones.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

// Equal within the engine's float tolerance, or greater.
#define FLOAT_GREATER_EQUAL(a, b) ((a) - (b) >= -0.000001F)

namespace
{
const char* const kReadLogger = "vave.analysis";

// Rectangles larger than this are not read: their buffers would not fit the
// int32 sizes the callers use.
constexpr int64_t kMaxRectanglePixels = std::numeric_limits<int32_t>::max() / 4;

// The scanner's mapping offsets are 16-bit integers.
uint16_t ToOffset(double value)
{
    if (!(value > 0.0))
    {
        return 0;
    }
    return value >= 65535.0 ? 65535 : static_cast<uint16_t>(value);
}

// A gain set summed one value at a time in single precision, as the scanner
// does.
float SumGains(const double (&gains)[8])
{
    float sum = 0.0F;
    for (double g : gains)
    {
        sum = static_cast<float>(sum + g);
    }
    return sum;
}

// Luma of n pixels of a row (three bytes R, G, B each), integer weights
// (76, 150, 30) / 256. Built also for AVX2, where the loop runs on vectors:
// most of the time of a pass over a loop goes into these rows.
VAVE_AVX2_CLONES void LumaRow(const uint8_t* __restrict px,
                                                              uint8_t* __restrict dst, int32_t n)
{
    for (int32_t x = 0; x < n; ++x)
    {
        dst[x] = static_cast<uint8_t>((76 * px[3 * x] + 150 * px[3 * x + 1] + 30 * px[3 * x + 2]) >> 8);
    }
}

// The largest difference between the three channels of a pixel.
int32_t ChannelSpread(const uint8_t* p)
{
    const int32_t high = std::max({p[0], p[1], p[2]});
    const int32_t low = std::min({p[0], p[1], p[2]});
    return high - low;
}

using Pixel = std::array<uint8_t, 3>;

// An order of the three channels, highest first.
struct ChannelOrder
{
    int32_t high;
    int32_t middle;
    int32_t low;
};
constexpr std::array<ChannelOrder, 6> kChannelOrders = {
    ChannelOrder{0, 1, 2}, ChannelOrder{0, 2, 1}, ChannelOrder{1, 0, 2},
    ChannelOrder{1, 2, 0}, ChannelOrder{2, 0, 1}, ChannelOrder{2, 1, 0},
};

// A pixel off grey whose channels keep the order (equal ones agree).
bool KeepsOrder(const Pixel& p, const ChannelOrder& order)
{
    return p[size_t(order.high)] >= p[size_t(order.middle)] && p[size_t(order.middle)] >= p[size_t(order.low)] &&
           p[size_t(order.high)] > p[size_t(order.low)];
}

// A share of at least three quarters: how consistently a colour map keeps
// its channels' order, and a centre drawn through it keeps the map's.
bool MostOf(size_t part, size_t whole)
{
    return whole > 0 && part * 4 >= whole * 3;
}

// The order the map's entries off grey keep, when most of them keep one (a
// tint map's, the default map's R >= G >= B); false for a map without one.
bool OrderOfMap(const std::vector<Pixel>& map, ChannelOrder& order)
{
    size_t offGrey = 0;
    size_t best = 0;
    for (const Pixel& entry : map)
        offGrey += ChannelSpread(entry.data()) > 0 ? 1 : 0;
    for (const ChannelOrder& candidate : kChannelOrders)
    {
        const size_t keeping = size_t(std::count_if(map.begin(), map.end(), [&](const Pixel& p) {
            return KeepsOrder(p, candidate);
        }));
        if (keeping > best)
        {
            best = keeping;
            order = candidate;
        }
    }
    return MostOf(best, offGrey);
}

// JPEG-LS's run mode gives a flat area one colour, each channel within NEAR
// of the original: a flat grey area may come back in any channel order. A
// near-lossless centre is taken for the map's only when it holds at least
// this many colours, most of them in the map's order.
constexpr size_t kNearLosslessColours = 6;

// Coding noise has no sign: over the centre each channel lies above
// another as often as below, as a fair coin would within this many
// standard deviations.
constexpr double kNoiseDeviations = 3.0;

// The fewest pixels off grey among which a sign can show: below this many,
// even all of them one way round stay within what a fair coin allows
// (n > kNoiseDeviations x sqrt(n) only from n = kNoiseDeviations^2 + 1).
constexpr size_t kSignShowsFrom = size_t(kNoiseDeviations * kNoiseDeviations) + 1;

// Whether the pixels' channels are apart as noise is: no pair of channels
// with one above the other more often than a fair coin allows.
bool WithoutSign(const std::vector<Pixel>& pixels)
{
    constexpr std::array<std::array<size_t, 2>, 3> kPairs = {{{0, 1}, {1, 2}, {0, 2}}};
    for (const auto& [a, b] : kPairs)
    {
        int64_t above = 0;
        int64_t below = 0;
        for (const Pixel& p : pixels)
        {
            above += p[a] > p[b] ? 1 : 0;
            below += p[a] < p[b] ? 1 : 0;
        }
        if (double(std::llabs(above - below)) > kNoiseDeviations * std::sqrt(double(above + below)))
            return false;
    }
    return true;
}

// trunc(fraction x size + 0.5).
int32_t WindowEdge(double fraction, int32_t size)
{
    return static_cast<int32_t>(std::trunc(fraction * size + 0.5));
}
} // namespace

UImgImpContrastAnalyseProc::UImgImpContrastAnalyseProc()
{
    LoadMotionLock(m_pTrackingInstance);
    m_pParamImg = std::make_unique<UZuzudadoDOParamImg>(this);
    m_pAnalyseAlgm = std::make_unique<UContrastAnalyseAlgm>(this);
    m_pFittingAlgm = std::make_unique<UContrastFittingAlgm>(this);
    m_nProcessorCount = std::max(1, omp_get_num_procs());
    m_fTicArrivalThreshold = ReadConfiguredThreshold("ContrastParamImage_TicIAT", 3.0F);
}

float UImgImpContrastAnalyseProc::ReadConfiguredThreshold(const char* key, float fallback)
{
    float seg = fallback;
    const char* text = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    if (text)
    {
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (end != text && std::isfinite(value))
        {
            seg = static_cast<float>(value);
        }
    }
    // A negative threshold is reported and used as it is.
    ZUF_ASSERT(FLOAT_GREATER_EQUAL(seg, 0.0F));
    return seg;
}

UImgImpContrastAnalyseProc::~UImgImpContrastAnalyseProc() = default;

void UImgImpContrastAnalyseProc::SetProcessorCountForTesting(int32_t count)
{
    m_nProcessorCount = count > 0 ? count : std::max(1, omp_get_num_procs());
}

void UImgImpContrastAnalyseProc::Initialize(const ContrastImageInfo& info, int32_t offsetX, int32_t offsetY)
{
    m_WholeTic.clear();
    m_nImageCount = std::max(0, info.nFrameCount);
    m_nLeft = info.nLeft;
    m_nTop = info.nTop;
    m_nWidth = info.nWidth;
    m_nHeight = info.nHeight;
    m_nTrackLeft = info.nTrackLeft;
    m_fFrameRate = info.fFrameRate;
    m_nFrameWidth = info.nFrameWidth;
    m_nFrameHeight = info.nFrameHeight;
    m_nBitsPerPixel = info.nBitsPerPixel;
    m_PrivateInfo = info.PrivateInfo;
    m_nConversionMode = info.nConversionMode;
    BuildConversionTables();
    m_nOffsetX = offsetX;
    m_nOffsetY = offsetY;
    m_WholeTic.assign(size_t(m_nImageCount) + 10, 0.0F);
    m_pFrameSource = info.pFrameSource;
    // The grey buffer holds one rectangle; it only grows.
    const int64_t pixels = RectanglePixels();
    if (m_GreyBuffer.size() < size_t(pixels))
    {
        m_GreyBuffer.resize(size_t(pixels));
    }
    if (m_nStartPage == -1 || m_nEndPage == -1)
    {
        m_nStartPage = 0;
        m_nEndPage = m_nImageCount - 1;
    }
}

int32_t UImgImpContrastAnalyseProc::RectangleBytes() const
{
    const int64_t bytes = RectanglePixels() * (m_nBitsPerPixel > 0 ? m_nBitsPerPixel / 8 : 0);
    return static_cast<int32_t>(std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max() - 1));
}

int64_t UImgImpContrastAnalyseProc::RectanglePixels() const
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
    {
        return 0;
    }
    const int64_t pixels = int64_t(m_nWidth) * m_nHeight;
    return pixels <= kMaxRectanglePixels ? pixels : 0;
}

void UImgImpContrastAnalyseProc::BuildConversionTables()
{
    if (m_nConversionMode != CONVERSION_GAIN_LINEAR && m_nConversionMode != CONVERSION_GAIN_INDEX)
    {
        return;
    }
    int32_t sums[kColorMapEntries];
    for (int32_t k = 0; k < kColorMapEntries; ++k)
    {
        sums[k] = m_PrivateInfo.m_Red[k] + m_PrivateInfo.m_Green[k] + m_PrivateInfo.m_Blue[k];
    }
    // The nearest colour-map entry of each colour sum; the lower index on
    // ties. A sum farther than 255 from every entry keeps what it held.
    for (int32_t v = 0; v < kInversionEntries; ++v)
    {
        int32_t best = -1;
        int32_t bestDistance = 256;
        for (int32_t k = 0; k < kColorMapEntries; ++k)
        {
            const int32_t distance = std::abs(v - sums[k]);
            if (distance < bestDistance)
            {
                best = k;
                bestDistance = distance;
            }
        }
        if (best >= 0)
        {
            m_InversionTable[v] = static_cast<uint8_t>(best);
        }
    }
    const double slope = m_PrivateInfo.m_dMapSlope;
    const double offsetIn = m_PrivateInfo.m_dMapOffsetIn;
    const double offsetOut = m_PrivateInfo.m_dMapOffsetOut;
    if (m_nConversionMode == CONVERSION_GAIN_LINEAR)
    {
        // The inverse of the scanner's mapping: the linear level of each
        // colour-map index.
        for (int32_t k = 0; k < kColorMapEntries; ++k)
        {
            double level = (double(k) - (offsetOut - offsetIn * slope)) / slope;
            if (std::isnan(level))
            {
                level = 0.0;
            }
            m_LinearisationTable[k] = static_cast<float>(std::clamp(level, 0.0, 65535.0));
        }
        m_fGainOffset = static_cast<float>(0.125 * SumGains(m_PrivateInfo.m_dFirstGainSet) +
                                           m_PrivateInfo.m_dOverallGain +
                                           0.125 * SumGains(m_PrivateInfo.m_dSecondGainSet) +
                                           m_PrivateInfo.m_dGainConstant);
    }
    else
    {
        m_fGainOffset =
            static_cast<float>(0.125 * SumGains(m_PrivateInfo.m_dFirstGainSet) + m_PrivateInfo.m_dOverallGain);
    }
    BuildSumGreyTable();
}

class UImgImpContrastAnalyseProc::ReadPass
{
public:
    explicit ReadPass(UImgImpContrastAnalyseProc& proc) : m_Proc(proc)
    {
        m_Proc.m_bReadRefused = false;
        std::lock_guard<std::mutex> lock(m_Proc.m_ReadFailureMutex);
        m_Proc.m_strReadFailure.clear();
    }
    ~ReadPass() { m_Proc.m_bReadRefused = false; }
    // Whether a read of the pass was refused for good.
    bool Refused() const { return m_Proc.m_bReadRefused; }
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;

private:
    UImgImpContrastAnalyseProc& m_Proc;
};

std::string UImgImpContrastAnalyseProc::GetReadFailure() const
{
    std::lock_guard<std::mutex> lock(m_ReadFailureMutex);
    return m_strReadFailure;
}

bool UImgImpContrastAnalyseProc::WaitToReadAgain(int32_t tries)
{
    const URetryClock::TimePoint due = URetryClock::Now() + std::chrono::milliseconds(kFirstReadBackOffMs << (tries - 1));
    std::mutex mutex;
    std::condition_variable moved;
    // A test that holds the retry clock still wakes the wait as it moves it.
    URetryClock::Watch watch([&] {
        std::lock_guard<std::mutex> lock(mutex);
        moved.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    while (UVaveAnalyseProcMng::GetInstance()->IsReady() && URetryClock::WaitUntil(moved, lock, due))
    {
    }
    return UVaveAnalyseProcMng::GetInstance()->IsReady();
}

bool UImgImpContrastAnalyseProc::ReadSourceFrame(int32_t frame, const unsigned char*& data, int64_t& length)
{
    data = nullptr;
    length = 0;
    if (m_bReadRefused)
    {
        return false;
    }
    for (int32_t tries = 1;; ++tries)
    {
        length = m_pFrameSource->ReadFrame(frame, &data, nullptr);
        if (data && length > 0)
        {
            return true;
        }
        data = nullptr;
        // No cause: the frame is not there or broken for its own bytes.
        const std::string why = m_pFrameSource->LastFailure();
        if (why.empty())
        {
            return false;
        }
        const bool last = tries >= kMostReadTries;
        USysLog::Instance()->Warn(
            kReadLogger, last ? UStrLogItem("Frame %d could not be read after %d tries, so the calculation ends "
                                            "without a result: %s",
                                            frame, tries, why.c_str())
                              : UStrLogItem("Frame %d could not be read (try %d), and is read again in %lld ms: %s",
                                            frame, tries, kFirstReadBackOffMs << (tries - 1), why.c_str()));
        if (last || !WaitToReadAgain(tries))
        {
            m_bReadRefused = true;
            std::lock_guard<std::mutex> lock(m_ReadFailureMutex);
            m_strReadFailure = "frame " + std::to_string(frame) + " could not be read: " + why;
            return false;
        }
    }
}

bool UImgImpContrastAnalyseProc::ReadRectangle(int32_t frame, int32_t left, uint8_t* rgb, RectangleRows& rows)
{
    if (m_WholeTic.empty() || !m_pFrameSource || !rgb)
    {
        return false;
    }
    const int64_t pixels = RectanglePixels();
    const int32_t bytesPerPixel = m_nBitsPerPixel / 8;
    // A pixel is read as three bytes R, G, B.
    if (pixels == 0 || bytesPerPixel < 3)
    {
        return false;
    }
    const unsigned char* data = nullptr;
    int64_t lTotalLen = 0;
    if (!ReadSourceFrame(frame, data, lTotalLen))
    {
        return false;
    }
    const int64_t frame_size = int64_t(bytesPerPixel) * m_nFrameWidth * m_nFrameHeight;
    ZUF_ASSERT(frame_size == lTotalLen);

    const int64_t x0 = int64_t(m_nOffsetX) + left;
    const int64_t y0 = int64_t(m_nOffsetY) + m_nTop;
    // A rectangle wholly inside a whole frame of RGB pixels is read where it
    // lies.
    if (bytesPerPixel == 3 && frame_size == lTotalLen && x0 >= 0 && y0 >= 0 && x0 + m_nWidth <= m_nFrameWidth &&
        y0 + m_nHeight <= m_nFrameHeight)
    {
        rows.pFirst = data + 3 * (y0 * m_nFrameWidth + x0);
        rows.nStride = int64_t(m_nFrameWidth) * 3;
        return true;
    }

    // Rows and columns outside the frame, and bytes beyond what the source
    // returned, are never read: they stay 0.
    const int64_t firstColumn = std::max<int64_t>(x0, 0);
    const int64_t endColumn = std::min<int64_t>(x0 + m_nWidth, m_nFrameWidth);
    const size_t rowBytes = size_t(m_nWidth) * 3;
    for (int32_t i = 0; i < m_nHeight; ++i)
    {
        uint8_t* dst = rgb + size_t(i) * rowBytes;
        const int64_t y = y0 + i;
        int64_t end = firstColumn;
        int64_t rowStart = 0;
        if (y >= 0 && y < m_nFrameHeight)
        {
            rowStart = int64_t(bytesPerPixel) * y * m_nFrameWidth;
            // Whole pixels within the returned bytes.
            const int64_t available = lTotalLen - rowStart - 3;
            end = available < 0 ? firstColumn : std::min(endColumn, available / bytesPerPixel + 1);
        }
        if (end <= firstColumn)
        {
            std::memset(dst, 0, rowBytes);
            continue;
        }
        const size_t before = size_t(firstColumn - x0) * 3;
        const size_t inside = size_t(end - firstColumn);
        std::memset(dst, 0, before);
        const unsigned char* src = data + rowStart + firstColumn * bytesPerPixel;
        if (bytesPerPixel == 3)
        {
            std::memcpy(dst + before, src, inside * 3);
        }
        else
        {
            for (size_t p = 0; p < inside; ++p)
            {
                std::memcpy(dst + before + p * 3, src + p * bytesPerPixel, 3);
            }
        }
        std::memset(dst + before + inside * 3, 0, rowBytes - before - inside * 3);
    }
    rows.pFirst = rgb;
    rows.nStride = int64_t(rowBytes);
    return true;
}

bool UImgImpContrastAnalyseProc::ReadColorIndexFrame(int32_t frame, uint8_t* rgb, const uint8_t* table, float* out)
{
    RectangleRows rows;
    if (!table || !out || !ReadRectangle(frame, m_nLeft, rgb, rows))
    {
        return false;
    }
    for (int32_t i = 0; i < m_nHeight; ++i)
    {
        const uint8_t* px = rows.pFirst + i * rows.nStride;
        float* dst = out + size_t(i) * m_nWidth;
        for (int32_t x = 0; x < m_nWidth; ++x, px += 3)
        {
            dst[x] = static_cast<float>(table[px[0] + px[1] + px[2]]);
        }
    }
    return true;
}

float UImgImpContrastAnalyseProc::GainLevel() const
{
    // The scanner added the gains to the linear level before mapping it.
    return m_fGainOffset * 65535.0F / 96.0F;
}

uint8_t UImgImpContrastAnalyseProc::GainIndexGrey(float index) const
{
    // The integer part; below 0 gives 0, above 255 gives 255.
    const float grey = index - m_fGainOffset * 255.0F / 96.0F;
    return grey <= 0.0F ? 0 : (grey >= 255.0F ? 255 : static_cast<uint8_t>(grey));
}

void UImgImpContrastAnalyseProc::MapLevels(uint8_t* out, const float* levels, int32_t count)
{
    m_GreyLevelLut.Map(out, levels, count, static_cast<float>(m_PrivateInfo.m_dMapSlope),
                       ToOffset(m_PrivateInfo.m_dMapOffsetIn), ToOffset(m_PrivateInfo.m_dMapOffsetOut));
}

bool UImgImpContrastAnalyseProc::ReadGainCompensatedFrame(int32_t frame, uint8_t* rgb, float* work, uint8_t* out)
{
    if (!out || !ReadColorIndexFrame(frame, rgb, m_InversionTable, work))
    {
        return false;
    }
    const int64_t pixels = RectanglePixels();
    const float gainLevel = GainLevel();
    for (int64_t p = 0; p < pixels; ++p)
    {
        work[p] = m_LinearisationTable[static_cast<int32_t>(work[p])] - gainLevel;
    }
    MapLevels(out, work, static_cast<int32_t>(pixels));
    return true;
}

void UImgImpContrastAnalyseProc::BuildSumGreyTable()
{
    // A pixel's grey level in the colour modes depends on R + G + B alone:
    // the steps of the mode are run once for each sum.
    if (m_nConversionMode == CONVERSION_GAIN_LINEAR)
    {
        float levels[kInversionEntries];
        const float gainLevel = GainLevel();
        for (int32_t v = 0; v < kInversionEntries; ++v)
        {
            levels[v] = m_LinearisationTable[m_InversionTable[v]] - gainLevel;
        }
        MapLevels(m_SumGreyTable, levels, kInversionEntries);
    }
    else if (m_nConversionMode == CONVERSION_GAIN_INDEX)
    {
        for (int32_t v = 0; v < kInversionEntries; ++v)
        {
            m_SumGreyTable[v] = GainIndexGrey(static_cast<float>(m_InversionTable[v]));
        }
    }
}

uint8_t* UImgImpContrastAnalyseProc::GetContrastFrame(int32_t frame, uint8_t* rgb, float* /*work*/, uint8_t* out)
{
    return GreyOfRectangle(frame, rgb, out, 0, m_nHeight, 0, m_nWidth);
}

uint8_t* UImgImpContrastAnalyseProc::GreyOfRectangle(int32_t frame, uint8_t* rgb, uint8_t* out, int32_t rowBegin,
                                                     int32_t rowEnd, int32_t colBegin, int32_t colEnd)
{
    RectangleRows rows;
    if (!out || !ReadRectangle(frame, m_nLeft, rgb, rows))
    {
        return nullptr;
    }
    rowBegin = std::max(rowBegin, 0);
    colBegin = std::max(colBegin, 0);
    rowEnd = std::min(rowEnd, m_nHeight);
    colEnd = std::min(colEnd, m_nWidth);
    const bool colourMode = m_nConversionMode == CONVERSION_GAIN_LINEAR || m_nConversionMode == CONVERSION_GAIN_INDEX;
    const uint8_t* sumGrey = m_SumGreyTable;
    for (int32_t i = rowBegin; i < rowEnd; ++i)
    {
        const uint8_t* px = rows.pFirst + i * rows.nStride + int64_t(colBegin) * 3;
        uint8_t* dst = out + size_t(i) * m_nWidth;
        if (colourMode)
        {
            for (int32_t x = colBegin; x < colEnd; ++x, px += 3)
            {
                dst[x] = sumGrey[px[0] + px[1] + px[2]];
            }
        }
        else if (colEnd > colBegin)
        {
            // The rows of a part of a frame are short streams far apart
            // in memory: asked for two rows ahead, they arrive in time.
            if (i + 2 < rowEnd)
            {
                const uint8_t* ahead = px + 2 * rows.nStride;
                for (int64_t b = 0; b < int64_t(colEnd - colBegin) * 3; b += 64)
                {
                    __builtin_prefetch(ahead + b);
                }
            }
            LumaRow(px, dst + colBegin, colEnd - colBegin);
        }
    }
    return out;
}

uint8_t* UImgImpContrastAnalyseProc::GetTrackingFrame(int32_t frame, uint8_t* rgb)
{
    RectangleRows rows;
    // Without a tissue image there is nothing to track.
    if (m_nTrackLeft < 0 || !ReadRectangle(frame, m_nTrackLeft, rgb, rows))
    {
        return nullptr;
    }
    uint8_t* grey = m_GreyBuffer.data();
    for (int32_t i = 0; i < m_nHeight; ++i)
    {
        LumaRow(rows.pFirst + i * rows.nStride, grey + size_t(i) * m_nWidth, m_nWidth);
    }
    return grey;
}

UPoint UImgImpContrastAnalyseProc::GetTrackReference() const
{
    return UPoint(static_cast<int16_t>(std::trunc(m_nWidth * 0.5 + 0.5)),
                  static_cast<int16_t>(std::trunc(m_nHeight * 0.6 + 0.5)));
}

bool UImgImpContrastAnalyseProc::IsFrameExcluded(int32_t frame, const std::vector<FrameRange>& ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [frame](const FrameRange& r) { return frame >= r.nFirst && frame <= r.nLast; });
}

void UImgImpContrastAnalyseProc::SetStartPage(int32_t start_page)
{
    ZUF_ASSERT(0 <= start_page && start_page < m_nImageCount);
    m_nStartPage = start_page;
}

void UImgImpContrastAnalyseProc::SetEndPage(int32_t end_page)
{
    ZUF_ASSERT(0 <= end_page && end_page < m_nImageCount);
    m_nEndPage = end_page;
}

bool UImgImpContrastAnalyseProc::InitWithWholeTic(const ContrastImageInfo& info, const float* tic, int32_t offsetX,
                                                  int32_t offsetY)
{
    if (!tic)
    {
        return false;
    }
    Initialize(info, offsetX, offsetY);
    std::copy(tic, tic + m_nImageCount, m_WholeTic.begin());
    return true;
}

bool UImgImpContrastAnalyseProc::CalcWholeTic(const ContrastImageInfo& info, float* tic, int32_t& count,
                                              int32_t offsetX, int32_t offsetY)
{
    if (!info.pFrameSource)
    {
        m_fProgressDone.store(m_fProgressTotal.load());
        return false;
    }
    Initialize(info, offsetX, offsetY);
    m_pParamImg->SetTrackingNotDone();
    const int32_t frames = m_nImageCount;
    const ReadPass pass(*this);

    // The centre of the contrast image: 40 % of each side.
    const int64_t pixels = RectanglePixels();
    const int32_t width = pixels > 0 ? m_nWidth : 0;
    const int32_t height = pixels > 0 ? m_nHeight : 0;
    const int32_t c0 = WindowEdge(0.3, width);
    const int32_t c1 = WindowEdge(0.7, width);
    const int32_t r0 = WindowEdge(0.3, height);
    const int32_t r1 = WindowEdge(0.7, height);
    const int64_t area = int64_t(c1 - c0) * (r1 - r0);
    const int32_t threads =
        static_cast<int32_t>(std::max<int64_t>(1, std::min<int64_t>(m_nProcessorCount, area / m_nMinPixelsPerThread)));
    m_nWholeTicThreads = threads;

    std::vector<uint8_t> rgb(static_cast<size_t>(pixels) * 3);
    std::vector<uint8_t> grey(static_cast<size_t>(pixels));
    // The sum of the window's intensities (each a float product) in double;
    // false for a frame that cannot be read. Only the window's pixels are
    // turned into grey levels: the rest of the image is never summed.
    auto windowSum = [&](int32_t frame, double& sum) -> bool {
        sum = 0.0;
        const uint8_t* image = area > 0 ? GreyOfRectangle(frame, rgb.data(), grey.data(), r0, r1, c0, c1) : nullptr;
        if (!image)
        {
            return false;
        }
        double total = 0.0;
#pragma omp parallel for num_threads(threads) schedule(static) reduction(+ : total)
        for (int32_t r = r0; r < r1; ++r)
        {
            const uint8_t* row = image + size_t(r) * width;
            for (int32_t c = c0; c < c1; ++c)
            {
                total += static_cast<double>(GreyToIntensity(row[c]));
            }
        }
        sum = total;
        return true;
    };

    // Baseline: the mean intensity of the first frames that could be read.
    const int32_t baselineFrames = std::min(frames, 10);
    std::vector<double> baselineSums(size_t(baselineFrames), 0.0);
    double baselineTotal = 0.0;
    int32_t readable = 0;
    for (int32_t i = 0; i < baselineFrames; ++i)
    {
        if (windowSum(i, baselineSums[size_t(i)]))
        {
            baselineTotal += baselineSums[size_t(i)];
            ++readable;
        }
    }
    const float baseline = readable > 0 ? static_cast<float>(baselineTotal / (double(area) * readable)) : 0.0F;

    const float progressTotal = m_fProgressTotal.load();
    float* curve = m_WholeTic.data();
    auto store = [&](int32_t frame, float value) {
        curve[frame] = value;
        if (tic)
        {
            tic[frame] = value;
        }
    };
    // The last frame that received a value; frame 0 counts as one from the
    // start (its value 0 when it is excluded).
    int32_t last = 0;
    for (int32_t i = 0; i < frames && UVaveAnalyseProcMng::GetInstance()->IsReady(); ++i)
    {
        if (IsFrameExcluded(i, info.ExcludedFrames))
        {
            if (i == 0)
            {
                store(0, curve[0]);
            }
            // Excluded frames at the end repeat the last value.
            if (i == frames - 1)
            {
                for (int32_t j = last + 1; j <= i; ++j)
                {
                    store(j, curve[last]);
                }
            }
        }
        else
        {
            double sum = 0.0;
            if (i < baselineFrames)
            {
                sum = baselineSums[size_t(i)];
            }
            else
            {
                windowSum(i, sum);
            }
            const float value = area > 0 ? std::max(0.0F, static_cast<float>(sum / double(area) - baseline)) : 0.0F;
            store(i, value);
            // Excluded frames between two values lie on the line between them.
            if (i - last > 1)
            {
                const float before = curve[last];
                for (int32_t j = last + 1; j < i; ++j)
                {
                    store(j, (float(i - j) * before + float(j - last) * value) / float(i - last));
                }
            }
            last = i;
        }
        m_fProgressDone.store(float(i + 1) * progressTotal / float(frames));
    }
    count = frames;
    m_fProgressDone.store(progressTotal);
    if (pass.Refused())
    {
        // Nothing of a curve the machine did not let be read whole.
        std::fill(m_WholeTic.begin(), m_WholeTic.end(), 0.0F);
        if (tic)
        {
            std::fill(tic, tic + frames, 0.0F);
        }
        return false;
    }
    return true;
}

bool UImgImpContrastAnalyseProc::HasColorInCentre(const uint8_t* frame, int64_t length, int32_t stride, int32_t,
                                                  int32_t w, int32_t h, int32_t bitsPerPixel, bool& out) const
{
    CentreColour verdict = CentreColour::kGrey;
    if (!JudgeCentreColour(frame, length, stride, w, h, bitsPerPixel, CentreColourEvidence{}, verdict))
    {
        return false;
    }
    out = verdict == CentreColour::kColour;
    return true;
}

// A pixel is coloured when its channels lie further apart than the coding
// can move a grey pixel's (at all, for a coding without loss): one such
// pixel makes the centre colour. Below that, a lossy centre is colour in
// the map's order when at least three quarters of it keeps the channel
// order of the colour map (and, coded near-lossless, so do most of at
// least six of its colours, which a run of one flat colour is not), grey
// when its channels are apart
// without a sign, as noise is, over enough pixels for a sign to show. A
// lossy centre with no colour left (every pixel grey, or too few off grey
// for a sign) is what the coding makes of a grey image and of a dark or
// faint colour alike: the frame cannot say which. Anything else cannot be
// told from the frame either. Without loss a grey centre is grey.
bool UImgImpContrastAnalyseProc::JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w,
                                                   int32_t h, int32_t bitsPerPixel,
                                                   const CentreColourEvidence& evidence, CentreColour& verdict) const
{
    CentreColourScratch scratch;
    return JudgeCentreColour(frame, length, stride, w, h, bitsPerPixel, evidence, scratch, verdict);
}

bool UImgImpContrastAnalyseProc::JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w,
                                                   int32_t h, int32_t bitsPerPixel,
                                                   const CentreColourEvidence& evidence, CentreColourScratch& scratch,
                                                   CentreColour& verdict) const
{
    if (!frame)
    {
        return false;
    }
    const int32_t x0 = WindowEdge(0.4, w);
    const int32_t x1 = WindowEdge(0.6, w);
    const int32_t y0 = WindowEdge(0.4, h);
    const int32_t y1 = WindowEdge(0.6, h);
    if (x1 <= x0 || y1 <= y0 || bitsPerPixel < 8)
    {
        return false;
    }
    const int64_t bytesPerPixel = bitsPerPixel / 8;
    const int32_t greySpread = evidence.coding.GreySpread();
    std::vector<Pixel>& centre = scratch.centre;
    centre.clear();
    centre.reserve(size_t(x1 - x0) * size_t(y1 - y0));
    for (int32_t y = y0; y < y1; ++y)
    {
        const int64_t rowStart = int64_t(stride) * y * bitsPerPixel / 8;
        for (int32_t x = x0; x < x1; ++x)
        {
            const int64_t at = rowStart + int64_t(x) * bytesPerPixel;
            // Pixels beyond the frame's bytes are not read.
            if (at < 0 || at + 3 > length)
            {
                continue;
            }
            const uint8_t* p = frame + at;
            if (ChannelSpread(p) > greySpread)
            {
                verdict = CentreColour::kColour;
                return true;
            }
            centre.push_back({p[0], p[1], p[2]});
        }
    }
    std::vector<Pixel>& offGrey = scratch.offGrey;
    offGrey.clear();
    std::copy_if(centre.begin(), centre.end(), std::back_inserter(offGrey),
                 [](const Pixel& p) { return ChannelSpread(p.data()) > 0; });
    const bool lossless = evidence.coding.GetKind() == UVaveFrameCoding::kLossless;
    if (offGrey.empty())
    {
        verdict = lossless ? CentreColour::kGrey : CentreColour::kNoColourLeft;
        return true;
    }
    ChannelOrder order{};
    if (OrderOfMap(evidence.colourMap, order))
    {
        auto keeps = [&order](const Pixel& p) { return KeepsOrder(p, order); };
        const size_t keeping = size_t(std::count_if(centre.begin(), centre.end(), keeps));
        bool mapped = MostOf(keeping, centre.size());
        if (mapped && evidence.coding.GetKind() == UVaveFrameCoding::kNearLossless)
        {
            std::vector<Pixel>& colours = scratch.colours;
            colours.assign(offGrey.begin(), offGrey.end());
            std::sort(colours.begin(), colours.end());
            colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
            const size_t keepingColours = size_t(std::count_if(colours.begin(), colours.end(), keeps));
            mapped = colours.size() >= kNearLosslessColours && MostOf(keepingColours, colours.size());
        }
        if (mapped)
        {
            verdict = CentreColour::kColourInMapOrder;
            return true;
        }
    }
    if (offGrey.size() < kSignShowsFrom)
    {
        verdict = CentreColour::kNoColourLeft;
        return true;
    }
    verdict = WithoutSign(offGrey) ? CentreColour::kGrey : CentreColour::kUnsure;
    return true;
}

bool UImgImpContrastAnalyseProc::CalcRoiTic(const ContrastRoiInfo& roi)
{
    const int32_t key = roi.nRoiIndex;
    const size_t frames = size_t(m_nImageCount);
    // A region's arrays are made once and kept; they follow the loop's
    // frame count when another exam was opened since.
    std::vector<float>& tic = m_RoiTicMap[key];
    if (tic.size() != frames)
    {
        tic.assign(frames, 0.0F);
    }
    m_RoiRecordMap[key] = roi;
    m_FitValidMap[key] = false;
    RoiFit& fit = m_FitResultMap[key];
    if (fit.fitted.size() != frames)
    {
        fit.fitted.assign(frames, 0.0F);
    }
    fit.result.pFittedTic = fit.fitted.data();
    fit.result.nStartPage = 0;
    fit.result.nPageCount = 0;

    // The tracked points come from the global region's tracking pass (or
    // the stored results); before there are any for this loop, regions are
    // measured where they lie.
    ContrastAlgmParam param;
    param.pResultMap = &m_RoiTicMap;
    int32_t trackedFrames = 0;
    param.pTrackPoints = GetTrackPoints(trackedFrames);
    if (!m_pFrameSource)
    {
        m_fProgressDone.store(m_fProgressTotal.load());
        return false;
    }
    const ReadPass pass(*this);
    const bool result = m_pAnalyseAlgm->CalcTic(&param, roi, RectangleBytes());
    if (pass.Refused())
    {
        RemoveRoi(key);
        m_fProgressDone.store(m_fProgressTotal.load());
        return false;
    }
    m_pFittingAlgm->SetArrivalThreshold(m_fTicArrivalThreshold);
    m_FitValidMap[key] = m_pFittingAlgm->Fit(&fit.result, tic.data(), m_nImageCount, m_fFrameRate, 0, m_nStartPage,
                                             m_nEndPage);
    m_fProgressDone.store(m_fProgressTotal.load());
    return result;
}

void UImgImpContrastAnalyseProc::GetRoiTic(int32_t roi_index, float* tic, int32_t& count) const
{
    count = 0;
    auto it = m_RoiTicMap.find(roi_index);
    if (it == m_RoiTicMap.end() || !tic)
    {
        return;
    }
    // A curve made for a loop of another frame count is copied as far as
    // both reach.
    count = static_cast<int32_t>(std::min(it->second.size(), size_t(m_nImageCount)));
    std::copy(it->second.begin(), it->second.begin() + count, tic);
}

void UImgImpContrastAnalyseProc::GetFittedTic(int32_t roi_index, float* tic, int32_t& count) const
{
    count = 0;
    auto valid = m_FitValidMap.find(roi_index);
    auto fit = m_FitResultMap.find(roi_index);
    if (valid == m_FitValidMap.end() || !valid->second || fit == m_FitResultMap.end() || !tic)
    {
        return;
    }
    count = static_cast<int32_t>(std::min(fit->second.fitted.size(), size_t(m_nImageCount)));
    std::copy(fit->second.fitted.begin(), fit->second.fitted.begin() + count, tic);
}

void UImgImpContrastAnalyseProc::GetFitResult(int32_t roi_index, float* params, bool& valid) const
{
    auto flag = m_FitValidMap.find(roi_index);
    if (flag == m_FitValidMap.end() || !flag->second)
    {
        return;
    }
    ZUF_ASSERT(m_FitResultMap.end() != m_FitResultMap.find(roi_index));
    auto fit = m_FitResultMap.find(roi_index);
    if (fit == m_FitResultMap.end() || !params)
    {
        return;
    }
    std::copy(fit->second.result.fParams, fit->second.result.fParams + ContrastFitResult::kParamCount, params);
    valid = true;
}

void UImgImpContrastAnalyseProc::RemoveRoi(int32_t roi_index)
{
    m_RoiTicMap.erase(roi_index);
    m_FitValidMap.erase(roi_index);
    m_FitResultMap.erase(roi_index);
}

const ContrastRoiInfo* UImgImpContrastAnalyseProc::GetRoiRecord(int32_t roi_index) const
{
    auto it = m_RoiRecordMap.find(roi_index);
    return it == m_RoiRecordMap.end() ? nullptr : &it->second;
}

const ContrastFitResult* UImgImpContrastAnalyseProc::GetRoiFit(int32_t roi_index) const
{
    auto it = m_FitResultMap.find(roi_index);
    return it == m_FitResultMap.end() ? nullptr : &it->second.result;
}

const float* UImgImpContrastAnalyseProc::GetRoiTicArray(int32_t roi_index) const
{
    auto it = m_RoiTicMap.find(roi_index);
    return it == m_RoiTicMap.end() ? nullptr : it->second.data();
}
void UImgImpContrastAnalyseProc::CalcParamImages(const ContrastGlobalRoiInfo& roi, int32_t windowWidth,
                                                 int32_t windowHeight)
{
    if (!m_pFrameSource)
    {
        m_fProgressDone.store(m_fProgressTotal.load());
        return;
    }
    const int64_t frameBytes =
        int64_t(m_nFrameWidth) * m_nFrameHeight * (m_nBitsPerPixel > 0 ? m_nBitsPerPixel / 8 : 0);
    const int64_t frameLimit = std::numeric_limits<int32_t>::max();
    const ReadPass pass(*this);
    m_pParamImg->Calculate(roi, RectangleBytes(), static_cast<int32_t>(std::clamp<int64_t>(frameBytes, 0, frameLimit)),
                           windowWidth, windowHeight);
    if (pass.Refused())
    {
        // No map, and no tracked point, of frames the machine did not let
        // be read.
        m_pParamImg->Release();
        m_pParamImg->SetTrackingNotDone();
        m_fProgressDone.store(m_fProgressTotal.load());
    }
}

void UImgImpContrastAnalyseProc::SmoothParamImages(int32_t windowWidth, int32_t windowHeight)
{
    m_pParamImg->SmoothAll(windowWidth, windowHeight, true);
}

bool UImgImpContrastAnalyseProc::GetParamImage(int32_t* colors, int32_t& width, int32_t& height, int32_t type,
                                               bool automatic, double low, double high)
{
    return m_pParamImg->Render(colors, width, height, type, automatic, low, high);
}

const uint32_t* UImgImpContrastAnalyseProc::GetColorTable(int32_t type, int32_t& count) const
{
    return m_pParamImg->GetColorTable(type, count);
}

void UImgImpContrastAnalyseProc::GetParamRange(double& low, double& high, int32_t type)
{
    low = 0.0;
    high = 100.0;
    m_pParamImg->GetRange(low, high, type);
}

bool UImgImpContrastAnalyseProc::GetParamValues(float* values, int32_t type)
{
    return m_pParamImg->GetValues(values, type);
}

bool UImgImpContrastAnalyseProc::GetRawParamMaps(const int32_t*& arrival, const int32_t*& peakFrame,
                                                 const int32_t*& endFrame, const float*& peak, const float*& washIn,
                                                 const float*& washOut, int32_t& count) const
{
    return m_pParamImg->GetRawMaps(arrival, peakFrame, endFrame, peak, washIn, washOut, count);
}

bool UImgImpContrastAnalyseProc::SetParamMaps(const UPoint* points, int32_t pointCount, const int32_t* arrival,
                                              const int32_t* peakFrame, const int32_t* endFrame, const float* peak,
                                              const float* washIn, const float* washOut, int32_t width,
                                              int32_t height, int32_t windowWidth, int32_t windowHeight)
{
    return m_pParamImg->SetMaps(points, pointCount, arrival, peakFrame, endFrame, peak, washIn, washOut, width,
                                height, windowWidth, windowHeight);
}

bool UImgImpContrastAnalyseProc::GetFrameContrastImage(const ContrastGlobalRoiInfo& roi, int32_t frame,
                                                       float* values)
{
    if (!values)
    {
        return false;
    }
    const ReadPass pass(*this);
    return m_pParamImg->GetFrameContrast(roi, frame, values) && !pass.Refused();
}

void UImgImpContrastAnalyseProc::GetTrackOffset(int32_t selector, int32_t frame, int16_t& x, int16_t& y) const
{
    x = 0;
    y = 0;
    int32_t count = 0;
    const UPoint* points = GetTrackPoints(count);
    if (selector < 0 || !points || frame < 0 || frame >= count)
    {
        return;
    }
    const UPoint reference = GetTrackReference();
    x = static_cast<int16_t>(points[frame].GetX() - reference.GetX());
    y = static_cast<int16_t>(points[frame].GetY() - reference.GetY());
}

const UPoint* UImgImpContrastAnalyseProc::GetTrackPoints(int32_t& count) const
{
    const std::vector<UPoint>& points = m_pParamImg->GetTrackPoints();
    // Points made for a loop of another frame count are not this loop's.
    if (m_nImageCount <= 0 || points.size() != size_t(m_nImageCount) + 10)
    {
        count = 0;
        return nullptr;
    }
    count = m_nImageCount;
    return points.data();
}
#undef FLOAT_GREATER_EQUAL
