// The cached image list over a fake picture factory: names joined to the
// path in its own style, the cache kept or emptied by the path, the error
// picture made once, and both save strategies: eviction by count, records
// raw or JPEG, the byte budget, bitmaps given back from another thread,
// and a record that cannot be built.

#include "UAbstractImageFactory.h"
#include "UDBImageDibSaveStrategy.h"
#include "UDBImageJpgSaveStrategy.h"
#include "UDBImageList.h"
#include "UDIB.h"
#include "UIconLib.h"
#include "UImageFactoryMng.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Also the size the list is set to in SetUp, which is where the 0064 and 0048 in the cache keys
// come from.
constexpr int kPicW = 64, kPicH = 48;

// A smooth picture of the given depth, the same for every file.
std::vector<unsigned char> GradientPixels(int w, int h, int bits)
{
    // Rows are packed without padding. In a 24-bit picture pixel (1, 0) fills bytes 3 to 5 with 2,
    // 22 and 42. At 64 by 48 the largest value is 126 + 47 + 60 = 233 with four bytes a pixel, so
    // the remainder never wraps; a jump from 255 to 0 would spoil the small JPEG error the record
    // test relies on.
    const int bytes = bits / 8;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * bytes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int b = 0; b < bytes; ++b)
                pixels[(static_cast<size_t>(y) * w + x) * bytes + b] =
                    static_cast<unsigned char>((x * 2 + y + b * 20) % 256);
    return pixels;
}

// Reads "files" whose names contain "missing" as failures, "deep" as
// 16-bit pictures and everything else as the 24-bit gradient; notes every
// path asked for.
class FakePictureFactory : public UAbstractImageFactory
{
public:
    explicit FakePictureFactory(std::vector<std::string>* reads) : m_pReads(reads) {}
    bool GetImage(const char* path, UDIB& dib) override
    {
        // Noted before the name is judged, so failed reads are counted as well.
        m_pReads->push_back(path);
        const std::string name(path);
        if (name.find("missing") != std::string::npos)
            return false;
        const int bits = name.find("deep") != std::string::npos ? 16 : 24;
        const std::vector<unsigned char> pixels = GradientPixels(kPicW, kPicH, bits);
        dib.Reset(kPicW, kPicH, bits, pixels.data());
        return true;
    }
    const char* GetType() const override { return "fake"; }

private:
    std::vector<std::string>* m_pReads;
};

class ImageListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears factories left registered from before, so that the fake alone answers for the
        // "img" ending the tests' files carry.
        UImageFactoryMng::ResetForTesting();
        UImageFactoryMng::GetInstance()->AddFuncItem("img", new FakePictureFactory(&m_Reads));
        m_List.SetImageWidth(kPicW);
        m_List.SetImageHeight(kPicH);
    }
    // Runs while the fixture's members still exist, so the pictures are let go before m_Pools is
    // destroyed.
    void TearDown() override
    {
        // Both keep pictures in this test's pools.
        UImageFactoryMng::ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
    }
    static UDIB* Dib(int bits, int w = kPicW, int h = kPicH)
    {
        // The UDIB constructor takes the height before the width, the reverse of Reset; swapping
        // them would go unnoticed with square pictures only. The caller owns the bitmap until it
        // is passed on to a strategy.
        const std::vector<unsigned char> pixels = GradientPixels(w, h, bits);
        return new UDIB(h, w, bits, pixels.data());
    }
    static int MaxDifference(const UDIB& a, const std::vector<unsigned char>& b)
    {
        // Reads as many bytes as `b` holds, so the bitmap must have at least that many. Zero means
        // an exact match.
        const unsigned char* p = a.GetConstImageData();
        int worst = 0;
        for (size_t i = 0; i < b.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<int>(p[i]) - static_cast<int>(b[i])));
        return worst;
    }

    // Declared first and therefore destroyed last, after the list and its cached pictures.
    ScopedClipRectPool m_Pools{65536};
    std::vector<std::string> m_Reads;
    UDBImageList m_List;
};
} // namespace

TEST_F(ImageListTest, NamesJoinTheFolderInItsOwnStyle)
{
    // A relative name is joined with the separator the folder uses, backslash or slash. A name
    // that is already absolute, with a drive or a leading slash, is read as it stands whatever the
    // folder's style.
    struct Case
    {
        const char* path;
        const char* name;
        const char* read;
    } const cases[] = {
        {"D:\\pics", "a.img", "D:\\pics\\a.img"},
        {"/srv/pics", "a.img", "/srv/pics/a.img"},
        {"/srv/pics", "C:\\x\\b.img", "C:\\x\\b.img"},
        {"D:\\pics", "/abs/c.img", "/abs/c.img"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.read);
        // Emptied for each case, so that the single read checked below belongs to this case.
        m_Reads.clear();
        m_List.SetPath(c.path);
        UDIB* dib = m_List.GetImage(c.name);
        ASSERT_NE(dib, nullptr);
        ASSERT_EQ(m_Reads.size(), 1u);
        EXPECT_EQ(m_Reads[0], c.read);
        EXPECT_EQ(dib->Width(), kPicW);
        m_List.DeleteDib(dib);
    }
    // Without a path a relative name reads nothing: the error picture.
    UDBImageList bare;
    m_Reads.clear();
    UDIB* error = bare.GetImage("a.img");
    EXPECT_TRUE(m_Reads.empty());
    EXPECT_EQ(error, bare.GetImageSaveStrategy()->FindElement("DefaultErrorDib"));
}

TEST_F(ImageListTest, ThePathDecidesWhetherTheCacheStays)
{
    m_List.SetPath("/srv/pics");
    UDIB* first = m_List.GetImage("a.img");
    EXPECT_EQ(m_List.GetImage("a.img"), first); // found in the cache
    EXPECT_EQ(m_Reads.size(), 1u);
    m_List.SetPath("/srv/pics"); // the same path keeps it
    EXPECT_EQ(m_List.GetImage("a.img"), first);
    EXPECT_EQ(m_Reads.size(), 1u);
    EXPECT_EQ(m_List.GetImageSaveStrategy()->FindElement(m_List.CacheKey("/srv/pics/a.img").c_str()), first);
    // The key is the full path followed by width and height in four digits each, so 64 by 48 adds
    // _0064_0048.
    EXPECT_EQ(m_List.CacheKey("C:\\img\\a.bmp"), "C:\\img\\a.bmp_0064_0048");
    m_List.SetPath("/srv/other"); // another path empties it
    EXPECT_EQ(m_List.GetImageSaveStrategy()->FindElement(m_List.CacheKey("/srv/pics/a.img").c_str()), nullptr);
    ScopedAssertRecorder asserts;
    // A trailing separator is reported once, yet the path is taken over unchanged.
    m_List.SetPath("D:\\pics\\");
    EXPECT_EQ(asserts.Reported().size(), 1u);
    EXPECT_STREQ(m_List.GetPath(), "D:\\pics\\");
}

TEST_F(ImageListTest, TheErrorPictureIsMadeOnceAndFoundAgain)
{
    m_List.SetPath("/srv/pics");
    UDIB* error = m_List.GetImage("missing.img");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->BitCount(), 24);
    // A second missing file gets the very same bitmap, so the cache holds one entry after two
    // failures.
    EXPECT_EQ(m_List.GetImage("missing2.img"), error);
    auto* cache = static_cast<UDBImageDibSaveStrategy*>(m_List.GetImageSaveStrategy());
    EXPECT_EQ(cache->Count(), 1);
    EXPECT_EQ(cache->FindElement("DefaultErrorDib"), error);
}

TEST_F(ImageListTest, TheBitmapCacheEvictsTheSmallestNamesBeyondItsCount)
{
    UDBImageDibSaveStrategy cache;
    cache.SetMaxSize(2);
    // With a limit of 2, three of the four names remain and only "a" is gone: the cache may stand
    // one above its limit after an insertion.
    for (const char* name : {"a", "b", "c", "d"})
        cache.InsertElement(Dib(24, 4, 4), name);
    EXPECT_EQ(cache.FindElement("a"), nullptr);
    for (const char* name : {"b", "c", "d"})
        EXPECT_NE(cache.FindElement(name), nullptr) << name;
    // Raised first, because otherwise the next insertion could evict "b", the smallest name left.
    cache.SetMaxSize(10);
    UDIB* kept = cache.FindElement("b");
    cache.InsertElement(Dib(24, 4, 4), "b"); // the cached entry stays (ASan: the new one is freed)
    EXPECT_EQ(cache.FindElement("b"), kept);
    cache.DeleteDib("c");
    // A name that was never inserted is accepted without effect.
    cache.DeleteDib("never");
    EXPECT_EQ(cache.FindElement("c"), nullptr);
}

TEST_F(ImageListTest, RecordsAreRawForEightBitsAndJpegOtherwise)
{
    struct Case
    {
        bool raw;
        int bits;
        // The largest difference allowed in any byte. Eight-bit pictures are stored raw even when
        // the strategy was made for JPEG, so they must match exactly; JPEG loses a little.
        int tolerance; // 0: exact
    } const cases[] = {{false, 8, 0}, {true, 24, 0}, {true, 32, 0}, {false, 24, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bits) + (c.raw ? " raw" : " jpeg"));
        UDBImageJpgSaveStrategy store(c.raw);
        store.InsertElement(Dib(c.bits), "p");
        // Taken before the first lookup, because decoding a JPEG record adds its decoded pixels to
        // the total.
        const uint32_t stored = store.RecordBytes();
        UDIB* back = store.FindElement("p");
        ASSERT_NE(back, nullptr);
        // Enters the bitmap among those handed out, which the count of 2 below relies on. It stays
        // usable for the checks that follow.
        store.InsertDib(back);
        EXPECT_EQ(back->Width(), kPicW);
        EXPECT_EQ(back->Height(), kPicH);
        EXPECT_EQ(back->BitCount(), c.bits);
        EXPECT_LE(MaxDifference(*back, GradientPixels(kPicW, kPicH, c.bits)), c.tolerance);
        // Each request decodes a bitmap of its own.
        UDIB* again = store.FindElement("p");
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, back);
        store.InsertDib(again);
        EXPECT_EQ(store.HandedOutCount(), 2);
        // 3072 bytes at 8 bits, 9216 at 24 and 12288 at 32, so the JPEG record has to stay below
        // 4608.
        const uint32_t raw = static_cast<uint32_t>(kPicW * kPicH * c.bits / 8);
        if (c.tolerance == 0)
            EXPECT_GE(stored, raw + UDBImageJpgSaveStrategy::HEADER_LEN);
        else
        {
            // A JPEG file of the smooth picture, far below its pixels; the
            // decoded pixels the record keeps count in the budget.
            EXPECT_LT(stored, raw / 2);
            EXPECT_GE(store.RecordBytes(), stored + raw);
        }
        store.DeleteDib("p");
        EXPECT_EQ(store.FindElement("p"), nullptr);
    }
    // The header's fields, little-endian.
    unsigned char record[UDBImageJpgSaveStrategy::HEADER_LEN + 2] = {};
    const unsigned char payload[2] = {7, 9};
    // The two bytes of width and height differ, so a swapped order would show. The depth takes
    // byte 0, the width bytes 1 and 2, the height 3 and 4, the length starts at 5 and the payload
    // at 9.
    UDBImageJpgSaveStrategy::AssembleData({24, 0x0102, 0x0304, 2}, payload, record);
    EXPECT_EQ(record[0], 24);
    EXPECT_EQ(record[1], 0x02);
    EXPECT_EQ(record[2], 0x01);
    EXPECT_EQ(record[5], 2);
    EXPECT_EQ(record[9], 7);
    const UDBImageJpgSaveStrategy::RecordHeader header = UDBImageJpgSaveStrategy::DisassembleData(record);
    EXPECT_EQ(header.width, 0x0102);
    EXPECT_EQ(header.height, 0x0304);
    EXPECT_EQ(header.length, 2u);
}

TEST_F(ImageListTest, TheByteBudgetEvictsTheOldestRecordsFirst)
{
    UDBImageJpgSaveStrategy store(true);
    store.InsertElement(Dib(8, 10, 10), "a");
    const uint32_t one = store.RecordBytes();
    ASSERT_GT(one, 100u);
    // Room for two and a half records: "a" and "b" fit together, and adding "c" pushes out "a".
    store.SetMaxBytes(static_cast<int32_t>(2 * one + one / 2));
    store.InsertElement(Dib(8, 10, 10), "b");
    store.InsertElement(Dib(8, 10, 10), "c");
    EXPECT_EQ(store.RecordCount(), 2);
    for (const char* gone : {"a"})
        EXPECT_EQ(store.FindElement(gone), nullptr);
    for (const char* kept : {"b", "c"})
    {
        UDIB* dib = store.FindElement(kept);
        ASSERT_NE(dib, nullptr) << kept;
        // This bitmap was not given to InsertDib, so the test deletes it itself.
        delete dib;
    }
    store.ClearBuffer();
    EXPECT_EQ(store.RecordCount(), 0);
}

TEST_F(ImageListTest, BitmapsComeBackFromAnotherThread)
{
    m_List.SetImageSaveStrategy(new UDBImageJpgSaveStrategy);
    // Were null accepted, the cast to the JPEG strategy further down would have nothing valid to
    // work on.
    m_List.SetImageSaveStrategy(nullptr); // ignored
    m_List.SetPath("/srv/pics");
    std::vector<UDIB*> out;
    for (int i = 0; i < 6; ++i)
        out.push_back(m_List.GetImage("a.img"));
    EXPECT_EQ(m_Reads.size(), 1u); // read once, decoded each time
    auto* store = static_cast<UDBImageJpgSaveStrategy*>(m_List.GetImageSaveStrategy());
    // The list enters each bitmap it returns with the strategy by itself; no InsertDib call is
    // needed here.
    EXPECT_EQ(store->HandedOutCount(), 6);
    std::thread back([&] {
        for (UDIB* dib : out)
            m_List.DeleteDib(dib);
    });
    // The lambda uses the vector and the list by reference, so the thread has to finish before the
    // count is read and before either goes away.
    back.join();
    EXPECT_EQ(store->HandedOutCount(), 0);
}

TEST_F(ImageListTest, ARecordThatCannotBeBuiltGivesTheErrorPicture)
{
    m_List.SetImageSaveStrategy(new UDBImageJpgSaveStrategy);
    m_List.SetPath("/srv/pics");
    ScopedAssertRecorder asserts;
    // The read itself succeeds; it is storing the picture as a record that fails, and the caller
    // still gets a usable bitmap.
    UDIB* dib = m_List.GetImage("deep.img"); // 16 bits a pixel: no JPEG
    ASSERT_NE(dib, nullptr);
    auto* store = static_cast<UDBImageJpgSaveStrategy*>(m_List.GetImageSaveStrategy());
    EXPECT_EQ(store->FindElement(m_List.CacheKey("/srv/pics/deep.img").c_str()), nullptr);
    // The 16-bit picture left no record behind.
    EXPECT_EQ(store->RecordCount(), 1); // the error picture's record only
    EXPECT_FALSE(asserts.Reported().empty());
    m_List.DeleteDib(dib);
}
