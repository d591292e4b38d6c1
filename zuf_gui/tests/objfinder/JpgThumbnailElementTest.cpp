// The JPEG thumbnail element: a JPEG picture kept in a data set, decoded on
// demand into a 24-bit bitmap.

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UIntIDTag.h"
#include "UJpgThumbnailElement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Pillow's picture (see tests/data/thumbnail/make_thumbnail.py).
constexpr int kThumbWidth = 20;
constexpr int kThumbHeight = 12;
const std::string kPrefix = "HEAD\x01\x02\x03";

std::string ThumbData(const char* name)
{
    return ReadWholeFile(std::string(TEST_DATA_DIR) + "/thumbnail/" + name);
}

USingleElement Source(const std::string& bytes, int32_t id = 0x00281050)
{
    UIntIDTag tag(id);
    USingleElement source(INT_IDTAG, nullptr, 0);
    EXPECT_EQ(source.SetElement(&tag, static_cast<uint32_t>(bytes.size()), bytes.data()), 1);
    return source;
}

std::vector<unsigned char> Bytes(UBufferHandler* buffer, size_t length)
{
    auto* data = static_cast<const unsigned char*>(buffer->GetPtr());
    std::vector<unsigned char> out(data, data + length);
    buffer->ReleasePtr();
    return out;
}

// Both decoders are libjpeg builds; allow a step of rounding per channel.
int LargestDifference(const std::vector<unsigned char>& a, const std::string& b)
{
    int worst = a.size() == b.size() ? 0 : 256;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(static_cast<unsigned char>(b[i]))));
    return worst;
}

class JpgThumbnailTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools m_Pools;
};
} // namespace

// The element holds the JPEG bytes as its data; the bitmap, decoded at the
// first request, adds its length to the data length and is handed out again
// without decoding. The element's own length stays that of the data set.
TEST_F(JpgThumbnailTest, DecodesOnceAndCountsTheBitmap)
{
    const std::string jpeg = ThumbData("thumb.jpg");
    const std::string expected = ThumbData("thumb.bgr");
    ASSERT_FALSE(jpeg.empty());
    ASSERT_EQ(expected.size(), size_t(kThumbWidth * kThumbHeight * 3));
    USingleElement source = Source(kPrefix + jpeg);
    UJpgThumbnailElement element(&source);

    const uint32_t stored = uint32_t(kPrefix.size() + jpeg.size());
    EXPECT_EQ(element.GetDataLength(), stored);
    EXPECT_EQ(element.GetLength(), source.GetLength());
    EXPECT_EQ(element.GetIDTagType(), INT_IDTAG);
    ASSERT_NE(element.GetIDTag(), nullptr);
    EXPECT_EQ(UIntIDTag(element.GetIDTag()).GetIntIDTag(), 0x00281050);

    UBufferHandler* dib = element.GetDibBufHandler(int(jpeg.size()), int(kPrefix.size()));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(element.GetDecodedLength(), expected.size());
    EXPECT_EQ(element.GetDataLength(), stored + expected.size());
    EXPECT_EQ(element.GetLength(), source.GetLength());
    EXPECT_LE(LargestDifference(Bytes(dib, expected.size()), expected), 2);

    // Already decoded: the same buffer, whatever the arguments.
    EXPECT_EQ(element.GetDibBufHandler(1, 0), dib);
    EXPECT_EQ(element.GetDataLength(), stored + expected.size());

    // A copy starts without the bitmap and decodes its own.
    UJpgThumbnailElement copy(element);
    EXPECT_EQ(copy.GetDataLength(), stored);
    UBufferHandler* copied = copy.GetDibBufHandler(int(jpeg.size()), int(kPrefix.size()));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, dib);
    EXPECT_EQ(Bytes(copied, expected.size()), Bytes(dib, expected.size()));
}

// A part of the data that is not inside it, or that is not a JPEG picture,
// gives null and leaves the element undecoded; a good request afterwards
// still decodes.
TEST_F(JpgThumbnailTest, PartOutsideTheDataOrNotAPictureGivesNull)
{
    ScopedCaptureLog log;
    const std::string jpeg = ThumbData("thumb.jpg");
    USingleElement source = Source(kPrefix + jpeg);
    UJpgThumbnailElement element(&source);
    const int length = int(jpeg.size());
    const int offset = int(kPrefix.size());
    struct Case
    {
        const char* what;
        int length;
        int offset;
    };
    const Case cases[] = {
        {"one byte past the end", length, offset + 1},
        {"too long", length + offset + 1, 0},
        {"negative offset", length, -1},
        {"offset past the end", 1, length + offset},
        {"zero length", 0, offset},
        {"negative length", -5, offset},
        {"overflowing sum", 0x7FFFFFFF, 0x7FFFFFFF},
        {"not a JPEG picture", 4, 0},
        {"a cut picture", length / 2, offset},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(element.GetDibBufHandler(c.length, c.offset), nullptr) << c.what;
        EXPECT_EQ(element.GetDecodedLength(), 0u) << c.what;
        EXPECT_EQ(element.GetDataLength(), uint32_t(length + offset)) << c.what;
    }
    EXPECT_NE(element.GetDibBufHandler(length, offset), nullptr);
}

// An empty source gives an empty element that decodes nothing.
TEST_F(JpgThumbnailTest, EmptySource)
{
    USingleElement source(INT_IDTAG, nullptr, 0);
    UJpgThumbnailElement element(&source);
    EXPECT_EQ(element.GetDataLength(), 0u);
    EXPECT_EQ(element.GetDibBufHandler(1, 0), nullptr);
}

// When the copy of the data cannot be allocated (no buffer pools), the
// element is left empty instead of copying into nothing.
TEST(JpgThumbnailNoPoolsTest, FailedAllocationLeavesAnEmptyElement)
{
    ScopedCaptureLog log;
    UIntIDTag tag(5);
    // A source that claims 64 bytes but holds none needs no buffer itself.
    USingleElement source(INT_IDTAG, &tag, 64);
    UJpgThumbnailElement element(&source);
    EXPECT_EQ(element.GetDataLength(), 0u);
    EXPECT_FALSE(element.GetBufHandler()->Allocated());
    EXPECT_EQ(log.AssertCount("ptr"), 1);
    EXPECT_EQ(element.GetDibBufHandler(10, 0), nullptr);
}
