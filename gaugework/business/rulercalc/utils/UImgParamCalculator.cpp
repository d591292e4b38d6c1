/*
 * Reads grey, colour velocity and variance values out of an image's pixel matrix and hands
 * spectrum and region queries on to the image interface. Except for the volume branch of
 * GetGrayImageData, a pixel operation fetches one Pixels holder and passes it to the static
 * per-pixel getters; the holder's destructor gives the matrix back, so no pixel address may
 * outlive it. Shapes supply fill lines as triples of first column, last column and row, and lines
 * supply x, y pairs. Operations with an image argument read that image, those without one read
 * m_imgId.
 */
#include "UImgParamCalculator.h"

#include "UEllipse.h"
#include "UErose.h"
#include "UException.h"
#include "ULine.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URectangle.h"
#include "UShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int EdgeKind(int kind)
{
    return kind == 1 || kind == 2 ? kind : 0;
}

// One bin for each value GetGrayVal can return, 0 to 255, so a grey value indexes the histogram
// without a further check.
constexpr int kHistBins = 256;
constexpr int kBytesPerPixel = 4;
// The colour code of a pixel without colour.
constexpr int kNoColourCode = UImgParamCalculator::ColourVelocityScale::kNoFlowCode;
constexpr int kVolumeImage = 4;
} // namespace

// The report does not replace a null check: the pointer is returned as found, so each caller tests
// it before use.
UMeasImgInterface* UImgParamCalculator::ImgInterface()
{
    UMeasImgInterface* image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (image == nullptr)
        UException::Assert("m_pMeasImgInterface", "", __FILE__, __LINE__);
    return image;
}

void UImgParamCalculator::GetMaxPwVelPosi(const UGUID& img, const int16_t* x_pos, int16_t* out, int count,
                                          const URect&, bool, int edge_kind)
{
    GetMaxSpeedAddr(img, EdgeKind(edge_kind), x_pos, count, out);
}

void UImgParamCalculator::GetMeanPwVelPosi(const UGUID& img, const int16_t* x_pos, int16_t* out, int count,
                                           const URect&, bool, int edge_kind)
{
    GetMeanSpeedAddr(img, EdgeKind(edge_kind), x_pos, count, out);
}

void UImgParamCalculator::GetMaxSpeedAddr(const UGUID& img, int edge_kind, const int16_t* x_pos, int count,
                                          int16_t* arr)
{
    GetSpeedEdge(&UMeasImgInterface::GetDImgMaxSpeedEdge, img, edge_kind, x_pos, count, arr);
}

void UImgParamCalculator::GetMeanSpeedAddr(const UGUID& img, int edge_kind, const int16_t* x_pos, int count,
                                           int16_t* arr)
{
    GetSpeedEdge(&UMeasImgInterface::GetDImgMeanSpeedEdge, img, edge_kind, x_pos, count, arr);
}

// The maximum and mean edge queries share one signature, so the caller picks one by member
// pointer. Only x_pos[0] is read: x_pos needs one readable element whatever count is, and the
// columns are taken to follow on from it.
void UImgParamCalculator::GetSpeedEdge(SpeedEdgeQuery query, const UGUID& img, int edge_kind, const int16_t* x_pos,
                                       int count, int16_t* arr)
{
    if (x_pos == nullptr)
        UException::Assert("x_pos_set", "", __FILE__, __LINE__);
    if (arr == nullptr)
        UException::Assert("arr", "", __FILE__, __LINE__);
    UMeasImgInterface* image = ImgInterface();
    if (x_pos == nullptr || arr == nullptr || image == nullptr)
        return;
    (image->*query)(img, 0, 0, edge_kind, x_pos[0], count, arr);
}

void UImgParamCalculator::GetValidPwCyclePosInfo(const UGUID& img, int16_t first_x, int16_t last_x, int* start_pos,
                                                 int* end_pos, int count)
{
    if (start_pos == nullptr || end_pos == nullptr)
    {
        UException::Assert("valid_cycle_start_pos && valid_cycle_end_pos", "", __FILE__, __LINE__);
        return;
    }
    if (UMeasImgInterface* image = ImgInterface())
        image->GetDImgValidCyclePosInfo(img, first_x, last_x, start_pos, end_pos, count);
}

void UImgParamCalculator::GetDImgVelAndTimeInfo(const UGUID& img, int& base_line, float& velocity_scale,
                                                float& time_scale)
{
    UMeasImgInterface* image = ImgInterface();
    if (image == nullptr)
        return;
    base_line = image->GetDImgBaseLinePos(img);
    velocity_scale = image->GetDImgVolocityScale(img);
    time_scale = image->GetDImgTimeScale(img);
}

// Copying is deleted because two holders would release one matrix twice. Moving hands the matrix
// over, which lets FetchPixels return a holder by value.
UImgParamCalculator::Pixels::Pixels(Pixels&& other) noexcept
    : pMatrix(other.pMatrix), nWidth(other.nWidth), nHeight(other.nHeight), pGrayTable(other.pGrayTable),
      bReverse(other.bReverse), pImage(other.pImage), img(other.img)
{
    // The emptied source then has nothing to release in its destructor.
    other.pMatrix = nullptr;
}

// A default-made or moved-from holder has no matrix and releases nothing. The grey table is only
// borrowed and is not given back.
UImgParamCalculator::Pixels::~Pixels()
{
    if (pMatrix != nullptr && pImage != nullptr)
        pImage->ReleaseImageMatrixAfterDSC(img, pMatrix);
}

// The interface and image id are stored along with the matrix because the destructor needs both to
// release it. A null interface gives an empty holder, which the per-pixel getters answer with 0 or
// the no-flow code.
UImgParamCalculator::Pixels UImgParamCalculator::FetchPixels(UMeasImgInterface* p_image, const UGUID& img)
{
    Pixels pixels;
    if (p_image == nullptr)
        return pixels;
    pixels.pImage = p_image;
    pixels.img = img;
    p_image->GetImageMatrixAfterDSC(img, pixels.pMatrix, pixels.nWidth, pixels.nHeight);
    pixels.pGrayTable = p_image->GetBImgGrayTable(img);
    pixels.bReverse = p_image->IsGrayReverse(img);
    return pixels;
}

// Rows follow each other without padding. In a matrix 640 wide, the point (3, 2) lies at byte (2 *
// 640 + 3) * 4 = 5132. The product is formed in size_t because two 16-bit sizes times 4 can exceed
// an int.
const uint8_t* UImgParamCalculator::GetRamAddrofPoint(const Pixels& pixels, int x, int y)
{
    if (pixels.pMatrix == nullptr || x < 0 || y < 0 || x >= pixels.nWidth || y >= pixels.nHeight)
        return nullptr;
    return pixels.pMatrix + (size_t(y) * pixels.nWidth + size_t(x)) * kBytesPerPixel;
}

// A missing matrix or table gives 0 silently, while a point outside the matrix is also reported.
// Callers that expect to leave the image therefore clip first, as CalcHistData does.
int UImgParamCalculator::GetGrayVal(const Pixels& pixels, int x, int y)
{
    if (pixels.pMatrix == nullptr || pixels.pGrayTable == nullptr)
        return 0;
    if (x < 0 || y < 0 || x >= pixels.nWidth || y >= pixels.nHeight)
    {
        UException::Assert("x_in_range && y_in_range", "", __FILE__, __LINE__);
        return 0;
    }
    // The checks above are those of GetRamAddrofPoint, so the address cannot be null here.
    const uint8_t* p_pixel = GetRamAddrofPoint(pixels, x, y);
    const int value = pixels.pGrayTable[p_pixel[0]];
    // A reversed image has its greys mirrored after the table lookup: a table value of 30 becomes
    // 225.
    return pixels.bReverse ? 255 - value : value;
}

// A point outside the matrix gets the same code as a pixel without flow, so callers decode both to
// 0 without telling them apart.
int UImgParamCalculator::GetColorVelDegree(const Pixels& pixels, int x, int y)
{
    const uint8_t* p_pixel = GetRamAddrofPoint(pixels, x, y);
    return p_pixel != nullptr ? p_pixel[1] : kNoColourCode;
}

// A pixel whose byte 2 is 0xB7 gives 11. Points outside the matrix give 0 without a report, unlike
// GetGrayVal.
int UImgParamCalculator::GetSdVal(const Pixels& pixels, int x, int y)
{
    const uint8_t* p_pixel = GetRamAddrofPoint(pixels, x, y);
    // Bits 20 to 23 of the little-endian pixel word: the high half of byte 2.
    return p_pixel != nullptr ? (p_pixel[2] >> 4) & 0x0F : 0;
}

// The codes wrap around the middle level. For -16 to 48 the step is 0.25 and the middle 64: code
// 64 decodes to (64 + 0 - 128) * 0.25 = -16, code 63 wraps to 255 and gives 47.75, and code 0
// gives 32. m_fStep must stay declared before m_bHasStep, since members are set in declaration
// order and the flag reads the step.
UImgParamCalculator::ColourVelocityScale::ColourVelocityScale(float f_low, float f_high)
    : m_fStep((f_high - f_low) / 256.0F), m_nMid(0), m_bHasStep(m_fStep != 0.0F && std::isfinite(m_fStep))
{
    // Without a usable step the middle stays 0, which avoids a division by zero and the conversion
    // of a non-finite value to int.
    if (m_bHasStep)
        m_nMid = static_cast<int>((f_low + f_high) * 0.5F / m_fStep + 0.5F);
}

// The comparison is written negated so that a NaN bound also ends in 0, as does an empty or
// inverted range.
float UImgParamCalculator::DecodeColorVel(int code, const UFloatScope& range)
{
    const float low = range.GetLow();
    const float high = range.GetHigh();
    // A range that is no range has no step to scale the codes with.
    if (!(high > low))
        return 0.0F;
    return ColourVelocityScale(low, high).Decode(code);
}

float UImgParamCalculator::GetColorVelVal(const Pixels& pixels, int x, int y, const UFloatScope& range)
{
    // Outside the matrix, or without one, there is no colour to decode.
    const int code = GetColorVelDegree(pixels, x, y);
    if (code == kNoColourCode)
        return 0.0F;
    return DecodeColorVel(code, range);
}

// Counts each pixel of the shape's fill lines into the bin of its grey value. The buffer is
// cleared before the shape or image is looked at, so a later early return leaves zeros, not old
// counts. A buffer larger than 256 is reported but still used, with the bins past 255 left at 0.
void UImgParamCalculator::CalcHistData(const UGUID& img, UShape* p_shape, int* p_buffer, int buffer_size)
{
    if (buffer_size != kHistBins)
        UException::Assert("256 == buffer_size", "", __FILE__, __LINE__);
    if (p_buffer == nullptr)
        return;
    if (buffer_size > 0)
        std::fill(p_buffer, p_buffer + buffer_size, 0);
    // The bins would be counted past a smaller buffer.
    if (buffer_size < kHistBins || p_shape == nullptr)
        return;
    int16_t* p_lines = nullptr;
    int n_values = 0;
    p_shape->GetFillLine(p_lines, n_values);
    if (p_lines == nullptr || n_values < 3)
        return;
    UMeasImgInterface* p_image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_image == nullptr)
    {
        UException::Assert("img_interface", "", __FILE__, __LINE__);
        return;
    }
    const Pixels pixels = FetchPixels(p_image, img);
    if (pixels.pMatrix == nullptr || pixels.pGrayTable == nullptr)
        return;
    // An incomplete triple at the end is dropped: 7 values make two spans.
    for (int i = 0; i + 2 < n_values; i += 3)
    {
        const int x0 = p_lines[i];
        const int x1 = p_lines[i + 1];
        const int y = p_lines[i + 2];
        // Rows outside the matrix are skipped and columns clipped below, which keeps GetGrayVal
        // from reporting every outside pixel. Both span ends count: in an image 640 wide, a span
        // from -5 to 700 counts columns 0 to 639.
        if (y < 0 || y >= pixels.nHeight || x1 < x0)
            continue;
        for (int x = std::max(x0, 0); x <= std::min(x1, pixels.nWidth - 1); ++x)
            ++p_buffer[GetGrayVal(pixels, x, y)];
    }
}

int UImgParamCalculator::CalcMeanHist(const UGUID& img, UShape* p_shape)
{
    int bins[kHistBins] = {};
    CalcHistData(img, p_shape, bins, kHistBins);
    // The sum is 64-bit because 255 times the pixel count passes the int range at about 8.4
    // million pixels.
    long long weighted = 0;
    long long total = 0;
    for (int i = 0; i < kHistBins; ++i)
    {
        weighted += (long long)i * bins[i];
        total += bins[i];
    }
    if (total == 0)
        return 0;
    // Adding 0.5 before the cut rounds to nearest, as the mean is never negative: one pixel of 10
    // and one of 11 give 10.5 and so 11.
    return static_cast<int>(double(weighted) / double(total) + 0.5);
}

// The whole buffer is cleared before the points are fetched, so entries past the line's end stay
// 0: a line of 5 points in a buffer of 8 gives 5 values, three zeros and the answer 5. The
// template is defined here and used only in this file, so each use finds its body.
template <typename T, typename F> int UImgParamCalculator::ForEachLinePoint(ULine* p_line, T* p_buffer, int count, F put)
{
    if (p_buffer == nullptr || p_line == nullptr || count <= 0)
        return 0;
    std::fill(p_buffer, p_buffer + count, T(0));
    int16_t* p_points = nullptr;
    int n_points = 0;
    p_line->GetPoints(p_points, n_points);
    if (p_points == nullptr || n_points <= 0)
        return 0;
    // A line longer than the buffer keeps to the buffer.
    const int n_written = std::min(n_points, count);
    // n_points counts pairs, not numbers: point i has its x at 2 * i and its y right after it.
    for (int i = 0; i < n_written; ++i)
        p_buffer[i] = put(p_points[2 * i], p_points[2 * i + 1]);
    return n_written;
}

// The holder is a local that outlives the loop, so put may capture it by reference. Without a
// matrix the values are 0, yet the answer is still the number of points.
int UImgParamCalculator::CalcProfData(const UGUID& img, ULine* p_line, int* p_buffer, int count)
{
    const Pixels pixels = FetchPixels(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), img);
    return ForEachLinePoint(p_line, p_buffer, count, [&pixels](int x, int y) { return GetGrayVal(pixels, x, y); });
}

int UImgParamCalculator::CalcProfileSdData(ULine* p_line, float* p_buffer, int count)
{
    const Pixels pixels = FetchPixels(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), m_imgId);
    return ForEachLinePoint(p_line, p_buffer, count,
                            [&pixels](int x, int y) { return float(GetSdVal(pixels, x, y)); });
}

int UImgParamCalculator::CalcProfileVelocityData(ULine* p_line, float* p_buffer, int count, const UFloatScope& range)
{
    const Pixels pixels = FetchPixels(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), m_imgId);
    return ForEachLinePoint(p_line, p_buffer, count,
                            [&pixels, &range](int x, int y) { return GetColorVelVal(pixels, x, y, range); });
}

float UImgParamCalculator::CalcColorVel(const UPoint& point, const UFloatScope& range)
{
    const Pixels pixels = FetchPixels(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), m_imgId);
    return GetColorVelVal(pixels, point.GetX(), point.GetY(), range);
}

// Gives the same values as CalcColorVel for each point, but fetches the matrix once for the whole
// array. Without a matrix p_out is left as it was; with a range that is empty, inverted or NaN it
// is filled with 0.
void UImgParamCalculator::CalcColorVelArray(const UPoint* p_points, int count, float* p_out, const UFloatScope& range)
{
    if (p_points == nullptr || p_out == nullptr || count <= 0)
        return;
    const Pixels pixels = FetchPixels(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), m_imgId);
    if (pixels.pMatrix == nullptr)
        return;
    const float low = range.GetLow();
    const float high = range.GetHigh();
    if (!(high > low))
    {
        std::fill(p_out, p_out + count, 0.0F);
        return;
    }
    // The scale's step and middle level worked out once for the array.
    const ColourVelocityScale scale(low, high);
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* p_pixel = GetRamAddrofPoint(pixels, p_points[i].GetX(), p_points[i].GetY());
        // The address check is repeated for each point, so points may lie outside the image; they
        // decode to 0.
        p_out[i] = scale.Decode(p_pixel != nullptr ? p_pixel[1] : kNoColourCode);
    }
}

// Shared by the ellipse, rectangle and erose versions through the UShape base. The percentage is
// counted by the image interface, which is given the number of 16-bit values, three for each span,
// not the number of spans.
bool UImgParamCalculator::PercentOfFillLines(const UGUID& img, UShape& shape, float& percent)
{
    percent = 0.0F;
    int16_t* p_lines = nullptr;
    int n_values = 0;
    shape.GetFillLine(p_lines, n_values);
    if (p_lines == nullptr || n_values < 3)
        return false;
    UMeasImgInterface* p_image = ImgInterface();
    return p_image != nullptr && p_image->CalcColorPixelPercentByPoints(img, p_lines, n_values, percent);
}

bool UImgParamCalculator::CalcColorPixelPercent(const UGUID& img, UEllipse* p_ellipse, float& percent)
{
    percent = 0.0F;
    return p_ellipse != nullptr && PercentOfFillLines(img, *p_ellipse, percent);
}

bool UImgParamCalculator::CalcColorPixelPercent(const UGUID& img, int16_t left, int16_t top, int16_t right,
                                                int16_t bottom, float& percent)
{
    percent = 0.0F;
    // A rectangle without height or width has no interior to count.
    if (bottom == top || right == left)
        return false;
    URectangle rectangle(left, top, right, bottom);
    return PercentOfFillLines(img, rectangle, percent);
}

bool UImgParamCalculator::CalcColorPixelPercent(const UGUID& img, UErose* p_erose, float& percent)
{
    percent = 0.0F;
    if (p_erose == nullptr)
    {
        UException::Assert("pErose", "", __FILE__, __LINE__);
        return false;
    }
    return PercentOfFillLines(img, *p_erose, percent);
}

// The mean comes from the image interface over the fill lines, not from the histogram that
// CalcMeanHist uses, so the two need not agree.
bool UImgParamCalculator::CalcMeanGrayInErose(const UGUID& img, UErose* p_erose, float& mean)
{
    mean = 0.0F;
    if (p_erose == nullptr)
    {
        UException::Assert("pErose", "", __FILE__, __LINE__);
        return false;
    }
    int16_t* p_lines = nullptr;
    int n_values = 0;
    p_erose->GetFillLine(p_lines, n_values);
    if (p_lines == nullptr || n_values < 3)
        return false;
    UMeasImgInterface* p_image = ImgInterface();
    return p_image != nullptr && p_image->CalcKeenCalcMeanGray(img, p_lines, n_values, mean);
}

// Both sizes are set only just before an array is returned, so a null answer leaves them at 0.
uint8_t* UImgParamCalculator::GetGrayImageData(const UGUID& img, int& width, int& height)
{
    width = 0;
    height = 0;
    UMeasImgInterface* p_image = ImgInterface();
    if (p_image == nullptr)
        return nullptr;
    if (p_image->GetImgType(img) == kVolumeImage)
    {
        uint8_t* p_matrix = nullptr;
        uint16_t n_width = 0;
        uint16_t n_height = 0;
        p_image->GetImageMatrixAfterDSC(img, p_matrix, n_width, n_height);
        if (p_matrix == nullptr)
            return nullptr;
        // This branch copies the matrix as one byte per pixel, without the grey table or the
        // 4-byte step of GetRamAddrofPoint.
        const size_t n_bytes = size_t(n_width) * n_height;
        auto* p_out = new uint8_t[n_bytes > 0 ? n_bytes : 1];
        std::memcpy(p_out, p_matrix, n_bytes);
        // No Pixels holder is used in this branch, so the matrix must be given back by hand once
        // it is copied.
        p_image->ReleaseImageMatrixAfterDSC(img, p_matrix);
        width = n_width;
        height = n_height;
        return p_out;
    }
    Pixels pixels = FetchPixels(p_image, img);
    const URect bound = p_image->GetImgBoundRect(img);
    const int out_width = bound.Right() - bound.Left();
    const int out_height = bound.Bottom() - bound.Top();
    if (out_width <= 0 || out_height <= 0)
        return nullptr;
    const long long image_size = (long long)out_width * out_height;
    // The parentheses zero the array, so any part of the bounding rectangle that lies outside the
    // matrix stays 0.
    auto* p_out = new uint8_t[size_t(image_size)]();
    if (pixels.pMatrix != nullptr)
    {
        // The loops cover only the overlap of rectangle and matrix, with right and bottom
        // exclusive, so GetGrayVal never gets an outside point.
        const int j_first = std::max(0, bound.Top());
        const int j_last = std::min(int(pixels.nHeight), bound.Bottom());
        const int i_first = std::max(0, bound.Left());
        const int i_last = std::min(int(pixels.nWidth), bound.Right());
        for (int j = j_first; j < j_last; ++j)
        {
            for (int i = i_first; i < i_last; ++i)
            {
                // The index counts from the rectangle's corner, not the matrix's. With Left 100
                // and a width of 200, column 150 in the third row gives 2 * 200 + 50 = 450.
                const long long index = (long long)(j - bound.Top()) * out_width + (i - bound.Left());
                if (index < 0 || index >= image_size)
                {
                    // The bounds above keep every index inside; should they
                    // ever not, the pixel is skipped, never written past the
                    // array.
                    UException::Assert("index >= 0 && index < image_size", "", __FILE__, __LINE__);
                    continue;
                }
                p_out[index] = static_cast<uint8_t>(GetGrayVal(pixels, i, j));
            }
        }
    }
    width = out_width;
    height = out_height;
    return p_out;
}
