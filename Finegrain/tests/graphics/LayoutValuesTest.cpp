/*
 * Loads the platform's layout file into the shared ULayoutInfoFile instance and looks up each key
 * of a table, comparing its value and watching the log for assertions.
 */
#include "CaptureLogOutput.h"
#include "ScopedLayoutKeys.h"
#include "ULayoutInfoFile.h"

#include <gtest/gtest.h>

#include <string>

// The shipped layout file gives every value the depth scale and the sample
// frame finder read, so that none of them reports a missing key.
TEST(LayoutValues, ShippedFileHoldsEveryKeyOfTheDepthScaleAndTheFinder)
{
    // Made before the load, which changes an instance that other tests in the process use too.
    ScopedLayoutKeys restore;
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    ASSERT_TRUE(layout->LoadIniFile((std::string(TEST_DATA_DIR) + "/../../../Velmora_Platform/data/LayoutInfo.ini").c_str()));
    const struct {
        const char* key;
        int value;
    } keys[] = {
        {"2D_DEPTH_BIG_SCALE_COLOR", 0xFFFFFF}, {"2D_DEPTH_SMALL_SCALE_COLOR", 0xC0C0C0},
        {"2D_DEPTH_AXIS_COLOR", 0xFFFFFF},      {"2D_DEPTH_SMALL_SCALE_LENGTH", 7},
        {"2D_DEPTH_LARGE_SCALE_LENGTH", 11},    {"2D_DEPTH_DRAW_AXIS", 0},
        {"2D_DEPTH_DRAW_SCALE_TEXT", 1},        {"2D_DEPTH_SCALE_TEXT_COLOR", 0xFFFFFF},
        {"2D_DEPTH_SCALE_TEXT_POINT_NUM", 1},   {"2D_DEPTH_DRAW_SCALE_UNIT", 1},
        {"2D_DEPTH_MOVE_COVERED_SCALETEXT", 1}, {"2D_SPACE_TO_IMG_EDGE", 2},
        {"VIEW_FINDER_ACTIVE_COLOR", 0x00FF00}, {"VIEW_FINDER_INACTIVE_COLOR", 0xFFFF00},
        {"MARK_LINE_WIDTH", 1},
    };
    // Capturing starts after the load, so the count at the end covers the lookups alone.
    ScopedCaptureLog log;
    for (const auto& k : keys) {
        int value = -1;
        // Existence is checked apart from the value, so a missing key is told from a wrong one.
        EXPECT_TRUE(layout->InquiryKeyValueIsExist(k.key, value)) << k.key;
        EXPECT_EQ(layout->GetKeyValue(k.key), k.value) << k.key;
    }
    EXPECT_EQ(log.AssertCount(), 0);
}
