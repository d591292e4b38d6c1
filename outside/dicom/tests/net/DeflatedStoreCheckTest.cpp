// Deflated objects a peer sends whose image claims more than a decoded frame
// may take: the answer before filing refuses them, and the check never asks
// for memory of the claimed size (a deflated data set of some 600 KB that
// inflates to 629 MB is not inflated past the bound).

#include "CaptureLogOutput.h"
#include "DcmStoreCheck.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "LargestAllocation.h"
#include "OversizedFrames.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* kDeflatedImageClass = "1.2.840.10008.5.1.4.1.1.6.1";

TEST(DeflatedStoreCheck, DeflatedObjectsPastTheDecodedBoundAreRefusedWithoutTheMemoryTheyClaim)
{
    struct Case
    {
        const char* name;
        uint16_t status;
        const char* comment;
    };
    const Case cases[] = {
        {"deflated_colour_805mb", 0xA900, "Pixel data does not fit"},
        {"deflated_colour_629mb_of_zeros", DcmStoreCheck::kStatusCannotUnderstand, "read to its end"},
    };
    ScopedTempDir folder;
    std::vector<dicom_test::Fixture> fixtures;
    for (const Case& c : cases)
        for (const oversized_frames::Case& known : oversized_frames::Cases())
            if (std::string(known.name) == c.name)
            {
                std::vector<std::string> options = {"--sop-uid", "1.2.3.8." + std::to_string(fixtures.size() + 1)};
                options.insert(options.end(), known.options.begin(), known.options.end());
                fixtures.push_back({folder / (std::string(c.name) + ".dcm"), options});
            }
    ASSERT_EQ(fixtures.size(), 2u);
    ASSERT_TRUE(dicom_test::MakeDicoms(folder / "list.txt", fixtures));
    ScopedCaptureLog log;
    largest_allocation::Watch watch;
    for (size_t i = 0; i < fixtures.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        watch.Restart();
        const DcmStoreCheck::Verdict verdict =
            DcmStoreCheck::Check(fixtures[i].path, kDeflatedImageClass, ("1.2.3.8." + std::to_string(i + 1)).c_str());
        EXPECT_EQ(verdict.status, cases[i].status);
        EXPECT_NE(verdict.comment.find(cases[i].comment), std::string::npos) << verdict.comment;
        if (watch.Watching())
        {
            EXPECT_LT(watch.Largest(), size_t{1} << 20);
        }
    }
    // The bomb's refusal is the parser's, in the library's log.
    bool said = false;
    for (const CapturedLine& line : log.LinesOf("zuvavir.dicom"))
        said = said || line.text == "DcmtkFileParse, " + fixtures[1].path +
                                        " refused: its deflated dataset inflates to more than the 536870912 bytes a "
                                        "dataset may take";
    EXPECT_TRUE(said);
}
} // namespace
