/*
 * Recolours 24-bit report pictures while keeping annotation colours. The constructor fills a table
 * with one bit per 24-bit colour, and SaveInk and EnhanceText look pixels up in it through
 * IsColorKey. Both work in place on the pixels where a mask of the same size is black, and both
 * finish with a black frame. SaveInk turns light pixels black and dark ones white, whereas
 * EnhanceText whitens light pixels that have no key colour around them.
 */
#include "UReportImageProcess.h"

#include "UDIB.h"
#include "UException.h"
#include "UZufGuiConfigManager.h"
#include "ULayoutInfoFileParser.h"

#include <algorithm>
#include <string>

namespace
{
// Annotation colours whose tolerance is 10 and those with the default one,
// in the order they are added.
constexpr uint32_t kWideColors[] = {0xFF0000, 0x00FF00};
constexpr uint32_t kDefaultColors[] = {0xFF00FF, 0xA60C19, 0x00B500, 0x3D98C5, 0x26A211, 0xA22611, 0xA2A211,
                                       0xD82F2F, 0x6699FF, 0x26A211, 0xD82F2F, 0xFFED39, 0x005282, 0x808000};
constexpr const char* kQuiverKeys[] = {"QUIVER_VEL_CURVE_ROI_COLOR",      "QUIVER_VEL_CURVE_CURRENT1_COLOR",
                                       "QUIVER_VEL_CURVE_CURRENT2_COLOR", "QUIVER_VEL_CURVE_CURRENT3_COLOR",
                                       "QUIVER_WSS_CURVE1_COLOR",         "QUIVER_WSS_CURVE2_COLOR",
                                       "QUIVER_WSS_CURVE3_COLOR",         "QUIVER_VEL_RATIO1_COLOR",
                                       "QUIVER_VEL_RATIO2_COLOR",         "QUIVER_VEL_RATIO3_COLOR"};
constexpr int kWideTolerance = 10;
// One bit for each of the 2^24 colours takes 262144 words of 64 bits, or 2 MiB.
constexpr int kColorCount = 1 << 24;

// Keeps the low 24 bits, so a layout value of 0xFF3D98C5 becomes 0x3D98C5, the form the table is
// indexed by.
uint32_t LayoutColor(const std::string& key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? static_cast<uint32_t>(layout->GetKeyValue(key.c_str(), 0)) & 0xFFFFFFu : 0u;
}

// Pixels lie in memory as blue, green, red; the bytes C5 98 3D give 0x3D98C5, the same order as in
// the key colours.
uint32_t PixelColor(const unsigned char* bgr)
{
    return static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

void SetPixel(unsigned char* bgr, unsigned char value)
{
    bgr[0] = bgr[1] = bgr[2] = value;
}

bool InImageArea(const unsigned char* mask, size_t pixel)
{
    const unsigned char* m = mask + pixel * 3;
    return m[0] == 0 && m[1] == 0 && m[2] == 0;
}

int ChannelSum(const unsigned char* bgr)
{
    return bgr[0] + bgr[1] + bgr[2];
}
} // namespace

// Entries only set bits, so repeated or overlapping colours do no harm and their order does not
// change the table.
UReportImageProcess::UReportImageProcess() : m_Keys(kColorCount / 64, 0)
{
    for (uint32_t color : kWideColors)
        AddColorKey(color, kWideTolerance);
    for (uint32_t color : kDefaultColors)
        AddColorKey(color, -1);
    for (int i = 1; i <= 8; ++i)
        AddColorKey(LayoutColor("TAC_CURSOR_COLOR_" + std::to_string(i)), kWideTolerance);
    for (int i = 1; i <= 17; ++i)
    {
        AddColorKey(LayoutColor("SEGMENT_" + std::to_string(i) + "_NORMAL"), -1);
        AddColorKey(LayoutColor("SEGMENT_" + std::to_string(i) + "_HIGHLIGHT"), -1);
    }
    for (const char* key : {"SEGMENT_GLOBAL_NORMAL", "SEGMENT_GLOBAL_HIGHLIGHT", "SEGMENT_HIDE_COLOR"})
        AddColorKey(LayoutColor(key), -1);
    for (const char* key : kQuiverKeys)
        AddColorKey(LayoutColor(key), kWideTolerance);
}

// Enters every colour whose channels each lie within the tolerance. 0xFF0000 with 10 covers red
// 245 to 255 and green and blue 0 to 10, so 11 * 11 * 11 = 1331 colours. A tolerance of -1 stands
// for the default; other negative ones enter nothing.
void UReportImageProcess::AddColorKey(uint32_t color, int tolerance)
{
    if (tolerance == -1)
    {
        ZUF_ASSERT(m_nDefaultTolerance >= 0);
        tolerance = m_nDefaultTolerance;
    }
    if (tolerance < 0)
        return;
    // Beyond 255 every offset is clamped into the same range.
    tolerance = std::min(tolerance, 255);
    const int r = static_cast<int>(color >> 16 & 0xFF), g = static_cast<int>(color >> 8 & 0xFF),
              b = static_cast<int>(color & 0xFF);
    auto range = [tolerance](int v, int& low, int& high) {
        low = std::max(0, v - tolerance);
        high = std::min(255, v + tolerance);
    };
    int r0, r1, g0, g1, b0, b1;
    range(r, r0, r1);
    range(g, g0, g1);
    range(b, b0, b1);
    for (int rr = r0; rr <= r1; ++rr)
        for (int gg = g0; gg <= g1; ++gg)
            for (int bb = b0; bb <= b1; ++bb)
            {
                const uint32_t key = static_cast<uint32_t>(rr << 16 | gg << 8 | bb);
                // The upper 18 bits pick the word and the lower 6 the bit: 0x3D98C5 is 4036805 =
                // 63075 * 64 + 5, so bit 5 of word 63075.
                m_Keys[key >> 6] |= uint64_t{1} << (key & 63);
            }
}

bool UReportImageProcess::IsColorKey(uint32_t color) const
{
    color &= 0xFFFFFFu;
    return (m_Keys[color >> 6] >> (color & 63) & 1) != 0;
}

// The gate for both passes, which step through picture and mask by three bytes per pixel with one
// shared index. A picture of another depth also raises the assertion; an unfit mask only gives
// false.
bool UReportImageProcess::CanProcess(const UDIB& picture, const UDIB& mask)
{
    const int bitCount = picture.BitCount();
    ZUF_ASSERT(24 == bitCount);
    if (bitCount != 24 || picture.GetConstImageData() == nullptr || mask.GetConstImageData() == nullptr)
        return false;
    // Read at the picture's positions, a mask of another size or depth would
    // be read past its end.
    return mask.BitCount() == 24 && mask.Width() == picture.Width() && mask.Height() == picture.Height();
}

void UReportImageProcess::PaintFrame(UDIB& picture)
{
    const int width = picture.Width(), height = picture.Height();
    unsigned char* pixels = picture.GetImageData();
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    // Takes rows as width * 3 bytes with no padding between them, as the passes do.
    auto at = [&](int x, int y) { return pixels + (static_cast<size_t>(y) * width + x) * 3; };
    for (int y = 0; y < height; ++y)
    {
        SetPixel(at(0, y), 0);
        SetPixel(at(width - 1, y), 0);
    }
    // The last-but-one row, not the last; a picture of one row has none.
    for (int y : {0, height - 2})
        if (y >= 0)
            for (int x = 0; x < width; ++x)
                SetPixel(at(x, y), 0);
}

void UReportImageProcess::SaveInk(UDIB& picture, const UDIB& mask) const
{
    if (!CanProcess(picture, mask))
        return;
    const size_t count = static_cast<size_t>(picture.Width()) * picture.Height();
    unsigned char* pixels = picture.GetImageData();
    const unsigned char* area = mask.GetConstImageData();
    for (size_t i = 0; i < count; ++i)
    {
        if (!InImageArea(area, i))
            continue;
        unsigned char* p = pixels + i * 3;
        if (IsColorKey(PixelColor(p)))
            continue;
        // The sum of the three channels serves as brightness: grey 70 gives 210 and turns black,
        // grey 60 gives 180 and turns white.
        SetPixel(p, ChannelSum(p) >= 200 ? 0 : 255);
    }
    // Comes after the loop, which could turn black frame pixels in the image area white.
    PaintFrame(picture);
}

void UReportImageProcess::EnhanceText(UDIB& picture, const UDIB& mask) const
{
    if (!CanProcess(picture, mask))
        return;
    enum : unsigned char
    {
        kUnclassified = 0,
        kKey = 1,
        kOther = 255,
    };
    const int width = picture.Width(), height = picture.Height();
    unsigned char* pixels = picture.GetImageData();
    const unsigned char* area = mask.GetConstImageData();
    // Remembers each pixel's class, since up to nine neighbourhoods ask for it.
    std::vector<unsigned char> classes(static_cast<size_t>(width) * height, kUnclassified);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t index = static_cast<size_t>(y) * width + x;
            if (!InImageArea(area, index))
                continue;
            bool found = false;
            for (int ny = y - 1; ny <= y + 1 && !found; ++ny)
                for (int nx = x - 1; nx <= x + 1 && !found; ++nx)
                {
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const size_t n = static_cast<size_t>(ny) * width + nx;
                    if (classes[n] == kKey)
                        found = true;
                    else if (classes[n] == kUnclassified && InImageArea(area, n))
                    {
                        // Classified once, from the colour it has now.
                        classes[n] = IsColorKey(PixelColor(pixels + n * 3)) ? kKey : kOther;
                        found = classes[n] == kKey;
                    }
                }
            unsigned char* p = pixels + index * 3;
            // A pixel is whitened only after every neighbour in the image area, itself included,
            // has been classified without finding a key, so no class is taken from a changed
            // colour. A sum of exactly 200 stays as it is.
            if (!found && ChannelSum(p) > 200)
                SetPixel(p, 255);
        }
    PaintFrame(picture);
}
