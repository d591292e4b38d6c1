// The thread that starts the JPEG-LS decoder program's processes, where it
// cannot be had: the frame is not decoded, for want of resources, with a
// reason that says so, the process lives on, and the next frame starts the
// thread and decodes.

#include <gtest/gtest.h>

#include "BoundedChild.h"
#include "DcmJpegLsDecoder.h"
#include "DcmJpegLsWorkers.h"
#include "DicomTestSupport.h"
#include "UThreadStarts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The sound 8 x 8 gradient of the fuzz corpus.
std::vector<std::uint8_t> StarterGradient()
{
    const std::string bytes =
        dicom_test::ReadAll(std::string(TEST_DATA_DIR) + "/../../fuzz/corpus/JpegLsDecodeFuzz/gradient.jls");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Empty when the stream decodes, else the decoder's reason, with `shortOf`
// whether that was for want of resources; the samples go to `samples`.
std::string StarterDecode(const std::vector<std::uint8_t>& stream, std::vector<std::uint8_t>& samples, bool& shortOf)
{
    DcmJpegLsDecoder decoder;
    if (!decoder.ReadHeader(stream.data(), stream.size()))
        return "header: " + decoder.Error();
    samples.assign(static_cast<std::size_t>(decoder.DecodedBytes()), 0);
    const bool decoded = decoder.Decode(samples.data(), samples.size());
    shortOf = decoder.ShortOfResources();
    return decoded ? std::string() : decoder.Error();
}

// In a child of its own: the process's first frame starts the thread, which
// lives as long as the process, so only a fresh process asks for it.
TEST(JpegLsStarterThread, AFrameWithoutItIsShortOfResourcesSayingSoAndTheNextFrameStartsIt)
{
    const std::vector<std::uint8_t> gradient = StarterGradient();
    ASSERT_EQ(gradient.empty(), false);
    EXPECT_TRUE(bounded_child::Returns([&gradient] {
        UThreadStarts::FailNextForTests(dcm_jpegls_workers::kSpawnerThreadPlace);
        std::vector<std::uint8_t> samples;
        bool shortOf = false;
        EXPECT_EQ(StarterDecode(gradient, samples, shortOf),
                  "no thread to start the JPEG-LS decoder program: no thread for JPEG-LS decoder starter: Resource "
                  "temporarily unavailable");
        // No verdict on the frame: a later decode may have the thread.
        EXPECT_TRUE(shortOf);
        EXPECT_EQ(UThreadStarts::FailingForTests(dcm_jpegls_workers::kSpawnerThreadPlace), 0);
        EXPECT_TRUE(DcmJpegLsDecoder::KeptProcessesForTests().empty()) << "no process was started";

        EXPECT_EQ(StarterDecode(gradient, samples, shortOf), "");
        EXPECT_FALSE(shortOf);
        ASSERT_EQ(samples.size(), 64u);
        EXPECT_EQ(samples[9], 8) << "the gradient's sample of row 1, column 1";
        EXPECT_EQ(DcmJpegLsDecoder::KeptProcessesForTests().size(), 1u);
    }));
}
} // namespace
