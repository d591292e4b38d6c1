/*
 * Turns the regions of a stored frame into the layout of the packed RGB frame, and names the
 * temporary files for its chunks. PackVaveRegions is the full path: it corrects the offset of
 * certain models, checks the result against the stored frame, then lets NormaliseVaveRegions lay
 * the regions side by side. It works on copies and hands its results over at the end, so a refusal
 * leaves the caller's lists and sizes as they were.
 */
#include "VaveRgbFrameGeometry.h"

#include "UOwnerOnlyFiles.h"

#include <algorithm>
#include <cctype>
#include <limits>

// A first pass checks and measures, a second rewrites, so false is returned only before anything
// has changed. Regions at x 100-500, y 50-350 and x 600-980, y 60-380 give a narrowest width of
// 380, so width 760 and height 380 - 50 = 330. The list becomes x 100-480, y 50-350 and x 480-860,
// y 50-370.
bool NormaliseVaveRegions(std::vector<URegionDcmFormat>& regions, int32_t& width, int32_t& height)
{
    if (regions.empty())
        return false;
    uint64_t narrowest = std::numeric_limits<uint64_t>::max();
    uint32_t lowestY0 = std::numeric_limits<uint32_t>::max();
    uint32_t highestY1 = 0;
    for (size_t i = 0; i < regions.size(); ++i)
    {
        const URegionDcmFormat& r = regions[i];
        if (r.RegionLocationMaxX1 <= r.RegionLocationMinX0 || r.RegionLocationMaxY1 <= r.RegionLocationMinY0)
            return false;
        for (size_t j = 0; j < i; ++j)
        {
            const URegionDcmFormat& o = regions[j];
            // The right edge is exclusive, so regions that merely touch, one ending at 500 and the
            // next starting there, do not overlap.
            if (r.RegionLocationMinX0 < o.RegionLocationMaxX1 && o.RegionLocationMinX0 < r.RegionLocationMaxX1)
                return false;
        }
        narrowest = std::min<uint64_t>(narrowest, r.RegionLocationMaxX1 - r.RegionLocationMinX0);
        lowestY0 = std::min(lowestY0, r.RegionLocationMinY0);
        highestY1 = std::max(highestY1, r.RegionLocationMaxY1);
    }
    const uint64_t w = narrowest * regions.size();
    const uint64_t h = highestY1 - lowestY0;
    const uint64_t limit = std::numeric_limits<int32_t>::max();
    // The kept list must stay in 32-bit coordinates too.
    if (w > limit || h > limit || w * h > limit || regions.front().RegionLocationMinX0 + w > 0xFFFFFFFFull)
        return false;

    // Taken before the loop, which overwrites the first region along with the others.
    const uint32_t top = regions.front().RegionLocationMinY0;
    uint32_t left = regions.front().RegionLocationMinX0;
    for (URegionDcmFormat& r : regions)
    {
        // The height must be computed before the top is moved, or it would no longer be the
        // region's own.
        const uint32_t ownHeight = r.RegionLocationMaxY1 - r.RegionLocationMinY0;
        r.RegionLocationMinX0 = left;
        r.RegionLocationMaxX1 = left + static_cast<uint32_t>(narrowest);
        r.RegionLocationMinY0 = top;
        // A region lower than the first may reach past 32 bits only in a
        // list the frame could never hold; keep it at the top's side.
        r.RegionLocationMaxY1 = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(top) + ownHeight, 0xFFFFFFFFull));
        left = r.RegionLocationMaxX1;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// With 1000 columns, regions at x 100-500 and 620-1020 reach beyond the frame, so both move left
// by 100, to 0-400 and 520-920. A right edge equal to the column count still fits and triggers
// nothing.
void CorrectModelRegionOffset(std::vector<URegionDcmFormat>& regions, uint32_t columns, uint32_t rows,
                              std::string model)
{
    if (regions.empty())
        return;
    for (char& c : model)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (model.find("KALDOR") == std::string::npos)
        return;
    const bool beyond = std::any_of(regions.begin(), regions.end(),
                                    [columns](const URegionDcmFormat& r) { return r.RegionLocationMaxX1 > columns; });
    if (!beyond)
        return;
    const uint32_t shift = regions.front().RegionLocationMinX0;
    for (URegionDcmFormat& r : regions)
    {
        // A region left of the first one cannot move past column 0.
        const uint32_t by = std::min(shift, r.RegionLocationMinX0);
        r.RegionLocationMinX0 -= by;
        r.RegionLocationMaxX1 -= std::min(shift, r.RegionLocationMaxX1);
    }
}

bool PackVaveRegions(std::vector<URegionDcmFormat>& regions, uint32_t columns, uint32_t rows, const std::string& model,
                     std::vector<URegionDcmFormat>& sources, int32_t& width, int32_t& height)
{
    std::vector<URegionDcmFormat> kept = regions;
    CorrectModelRegionOffset(kept, columns, rows, model);
    // Checked after the correction, since a shifted list may reach past the frame until it has
    // been moved back.
    for (const URegionDcmFormat& r : kept)
    {
        if (r.RegionLocationMaxX1 > columns || r.RegionLocationMaxY1 > rows)
            return false;
    }
    // This copy has to be made before packing, which replaces the positions: the packed list no
    // longer tells which stored columns and rows to read.
    std::vector<URegionDcmFormat> corrected = kept;
    int32_t w = 0;
    int32_t h = 0;
    if (!NormaliseVaveRegions(kept, w, h))
        return false;
    sources = std::move(corrected);
    regions = std::move(kept);
    width = w;
    height = h;
    return true;
}

// An empty folder counts as backslash style, so the result is the name with a leading backslash.
std::string JoinVavePath(const std::string& folder, const std::string& name)
{
    const char separator = !folder.empty() && folder.front() == '/' ? '/' : '\\';
    std::string path = folder;
    if (path.empty() || path.back() != separator)
        path.push_back(separator);
    return path + name;
}

std::string RgbChunkFileName(const std::string& folder, int k)
{
    return JoinVavePath(folder, k < 0 ? std::string("end.tmp") : std::to_string(k) + ".tmp");
}

// An empty folder yields just the name, and no folder is made.
std::string MakeRgbChunkFileName(const std::string& folder, int k)
{
    const std::string name = RgbChunkFileName(folder, k);
    // The base library's folder maker stops at 256 bytes; temporary roots
    // may be longer. The frames are patient data: folders made for them are
    // the owner's alone.
    if (!folder.empty())
        UOwnerOnlyFiles::MakeFolders(folder);
    return name;
}
