// The packing of a file's ultrasound regions into the engine's RGB frame:
// the frame size, the kept list and the source rectangles, for the usual
// layouts and for those the engine refuses.

#include "FileTestSupport.h"
#include "VaveRgbFrameGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Rect = std::array<uint32_t, 4>; // x0, y0, x1, y1

std::vector<URegionDcmFormat> Regions(const std::vector<Rect>& rects)
{
    std::vector<URegionDcmFormat> regions;
    for (const Rect& r : rects)
    {
        URegionDcmFormat region;
        region.RegionLocationMinX0 = r[0];
        region.RegionLocationMinY0 = r[1];
        region.RegionLocationMaxX1 = r[2];
        region.RegionLocationMaxY1 = r[3];
        region.RegionDataType = 7; // travels with the region
        regions.push_back(region);
    }
    return regions;
}

std::vector<Rect> Rects(const std::vector<URegionDcmFormat>& regions)
{
    std::vector<Rect> rects;
    for (const URegionDcmFormat& r : regions)
        rects.push_back({r.RegionLocationMinX0, r.RegionLocationMinY0, r.RegionLocationMaxX1, r.RegionLocationMaxY1});
    return rects;
}

struct PackingCase
{
    const char* name;
    std::vector<Rect> regions;
    uint32_t columns;
    uint32_t rows;
    const char* model;
    bool accepted;
    int32_t width;
    int32_t height;
    std::vector<Rect> kept;
    std::vector<Rect> sources;
};

const std::vector<PackingCase> kPackingCases = {
    {"single region", {{10, 20, 110, 80}}, 200, 100, "", true, 100, 60, {{10, 20, 110, 80}}, {{10, 20, 110, 80}}},
    // Side by side with a gap: the second region is read from its own
    // columns and kept where the first ends.
    {"equal widths with a gap",
     {{10, 20, 110, 220}, {150, 20, 250, 220}},
     300,
     240,
     "",
     true,
     200,
     200,
     {{10, 20, 110, 220}, {110, 20, 210, 220}},
     {{10, 20, 110, 220}, {150, 20, 250, 220}}},
    {"second narrower: both cut to it",
     {{0, 0, 100, 50}, {120, 0, 180, 50}},
     200,
     50,
     "",
     true,
     120,
     50,
     {{0, 0, 60, 50}, {60, 0, 120, 50}},
     {{0, 0, 100, 50}, {120, 0, 180, 50}}},
    {"second wider: cut to the first",
     {{0, 0, 60, 50}, {100, 0, 200, 50}},
     200,
     50,
     "",
     true,
     120,
     50,
     {{0, 0, 60, 50}, {60, 0, 120, 50}},
     {{0, 0, 60, 50}, {100, 0, 200, 50}}},
    // Different tops and heights: H spans both, each region from its own top.
    {"one lower than the other",
     {{0, 0, 50, 40}, {60, 50, 110, 90}},
     120,
     100,
     "",
     true,
     100,
     90,
     {{0, 0, 50, 40}, {50, 0, 100, 40}},
     {{0, 0, 50, 40}, {60, 50, 110, 90}}},
    {"three regions",
     {{5, 5, 25, 25}, {30, 5, 60, 30}, {70, 0, 85, 25}},
     100,
     40,
     "",
     true,
     45,
     30,
     {{5, 5, 20, 25}, {20, 5, 35, 30}, {35, 5, 50, 30}},
     {{5, 5, 25, 25}, {30, 5, 60, 30}, {70, 0, 85, 25}}},
    // The model's regions are shifted right by the first x0: moved back,
    // the size unchanged.
    {"shifted model",
     {{100, 0, 300, 50}, {300, 0, 500, 50}},
     400,
     60,
     "kaldor 5",
     true,
     400,
     50,
     {{0, 0, 200, 50}, {200, 0, 400, 50}},
     {{0, 0, 200, 50}, {200, 0, 400, 50}}},
    {"shifted model inside the image stays", {{100, 0, 300, 50}}, 400, 60, "KALDOR", true, 200, 50,
     {{100, 0, 300, 50}}, {{100, 0, 300, 50}}},
    {"another model beyond the image", {{100, 0, 300, 50}, {300, 0, 500, 50}}, 400, 60, "X", false, 0, 0, {}, {}},
    {"beyond the rows", {{0, 0, 10, 70}}, 400, 60, "", false, 0, 0, {}, {}},
    {"no width", {{10, 0, 10, 50}}, 400, 60, "", false, 0, 0, {}, {}},
    {"reversed", {{20, 0, 10, 50}}, 400, 60, "", false, 0, 0, {}, {}},
    {"no height", {{0, 30, 10, 30}}, 400, 60, "", false, 0, 0, {}, {}},
    {"one above the other (overlapping in x)", {{0, 0, 100, 20}, {0, 30, 100, 60}}, 400, 60, "", false, 0, 0, {}, {}},
    {"overlapping in x", {{0, 0, 100, 20}, {99, 0, 150, 20}}, 400, 60, "", false, 0, 0, {}, {}},
    {"touching in x", {{0, 0, 100, 20}, {100, 0, 200, 20}}, 400, 60, "", true, 200, 20,
     {{0, 0, 100, 20}, {100, 0, 200, 20}}, {{0, 0, 100, 20}, {100, 0, 200, 20}}},
    {"empty", {}, 400, 60, "", false, 0, 0, {}, {}},
};
} // namespace

TEST(RegionPacking, LayoutsAndRefusals)
{
    for (const PackingCase& c : kPackingCases)
    {
        SCOPED_TRACE(c.name);
        std::vector<URegionDcmFormat> regions = Regions(c.regions);
        std::vector<URegionDcmFormat> sources;
        int32_t width = -5;
        int32_t height = -6;
        EXPECT_EQ(PackVaveRegions(regions, c.columns, c.rows, c.model, sources, width, height), c.accepted);
        if (!c.accepted)
        {
            // Nothing changes on a refusal.
            EXPECT_EQ(Rects(regions), c.regions);
            EXPECT_EQ(width, -5);
            EXPECT_EQ(height, -6);
            continue;
        }
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(Rects(regions), c.kept);
        EXPECT_EQ(Rects(sources), c.sources);
        for (const URegionDcmFormat& r : regions)
            EXPECT_EQ(r.RegionDataType, 7);
    }
}

TEST(RegionPacking, FramesPastInt32AreRefused)
{
    // 65536 x 65536 pixels: more than INT32_MAX.
    std::vector<URegionDcmFormat> regions = Regions({{0, 0, 65536, 65536}});
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_FALSE(NormaliseVaveRegions(regions, width, height));
    EXPECT_EQ(width, 0);
    regions = Regions({{0, 0, 40000, 40000}});
    EXPECT_TRUE(NormaliseVaveRegions(regions, width, height));
    EXPECT_EQ(width, 40000);
    // Packed beyond the 32-bit coordinates.
    regions = Regions({{0xFFFFFF00u, 0, 0xFFFFFFFFu, 10}});
    EXPECT_TRUE(NormaliseVaveRegions(regions, width, height));
    // The first region lies right of the second: packed from its x0, the
    // second would end past 32 bits.
    regions = Regions({{0xFFFFFF00u, 0, 0xFFFFFFFFu, 10}, {0, 0, 0x100, 10}});
    EXPECT_FALSE(NormaliseVaveRegions(regions, width, height));
}

TEST(RegionPacking, ModelCorrectionAlone)
{
    std::vector<URegionDcmFormat> regions = Regions({{100, 0, 300, 50}, {300, 0, 500, 50}});
    CorrectModelRegionOffset(regions, 500, 60, "KALDOR");
    EXPECT_EQ(Rects(regions), (std::vector<Rect>{{100, 0, 300, 50}, {300, 0, 500, 50}}));
    CorrectModelRegionOffset(regions, 499, 60, "xKaLdOrx");
    EXPECT_EQ(Rects(regions), (std::vector<Rect>{{0, 0, 200, 50}, {200, 0, 400, 50}}));
}

TEST(RegionPacking, ChunkFileNamesUseTheFoldersSeparator)
{
    ScopedTempDir dir;
    const std::string folder = dir.Path() + "/a/b_vave_tmp";
    EXPECT_EQ(MakeRgbChunkFileName(folder, 0), folder + "/0.tmp");
    // The folder and its missing parents were made.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(MakeRgbChunkFileName(folder + "/", 12), folder + "/12.tmp");
    EXPECT_EQ(MakeRgbChunkFileName(folder, -1), folder + "/end.tmp");
    EXPECT_EQ(MakeRgbChunkFileName("", 3), "\\3.tmp");
}
