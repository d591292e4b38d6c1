// The photo file factory and the image factory registry: which object or
// factory serves a file name, and who owns what.

#include "UAbstractImageFactory.h"
#include "ScopedLargeBufPools.h"
#include "UAbstractPhotoFileCreator.h"
#include "UBmpFile.h"
#include "UDIB.h"
#include "UGifFile.h"
#include "UImageFactoryMng.h"
#include "UJpgFile.h"
#include "UPhotoFactory.h"
#include "UPngFile.h"
#include "UTiffFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
struct PhotoCase
{
    const char* path;
    const std::type_info* type; // null: no object
};

// Letter case does not matter, but the extension must match whole: jpg and tif are served, jpeg
// and tiff are not. MSK files are handled as PNG and Se files as BMP.
const PhotoCase kPhotoCases[] = {
    {"/p/a.JPG", &typeid(UJpgFile)}, {"/p/a.jpg", &typeid(UJpgFile)},   {"/p/a.jpeg", nullptr},
    {"/p/b.MSK", &typeid(UPngFile)}, {"/p/b.png", &typeid(UPngFile)},   {"/p/c.tif", &typeid(UTiffFile)},
    {"/p/c.tiff", nullptr},          {"/p/d.Se", &typeid(UBmpFile)},    {"/p/d.bmp", &typeid(UBmpFile)},
    {"/p/e.gif", &typeid(UGifFile)}, {"", nullptr},                      {"/p/noextension", nullptr},
};

class PhotoFactoryTest : public ::testing::Test
{
protected:
    // The factory is shared by the whole process, so creators registered in one test would
    // otherwise serve the next.
    void TearDown() override { UPhotoFactory::ResetForTesting(); }
};

TEST_F(PhotoFactoryTest, BuiltInTypesByExtension)
{
    for (const PhotoCase& c : kPhotoCases)
    {
        UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(c.path);
        if (c.type == nullptr)
            EXPECT_EQ(photo, nullptr) << c.path;
        else
        {
            // Must end the test on null, since typeid of a dereferenced null pointer throws. The
            // comparison below is of the exact dynamic type; a derived class would not pass.
            ASSERT_NE(photo, nullptr) << c.path;
            EXPECT_TRUE(typeid(*photo) == *c.type) << c.path;
        }
        // Also reached with null in the rows that expect no object, so ReleasePhoto has to accept
        // it.
        UPhotoFactory::Instance()->ReleasePhoto(photo);
    }
    EXPECT_EQ(UPhotoFactory::Instance()->GetPhoto(nullptr), nullptr);
}

// Counts through pointers to the test's own integers, because the factory owns the creator and may
// delete it before the test looks.
struct CountingCreator : UAbstractPhotoFileCreator
{
    CountingCreator(int* destroyed, int* made) : m_pDestroyed(destroyed), m_pMade(made) {}
    ~CountingCreator() override { ++*m_pDestroyed; }
    UPhotoFile* Create() override
    {
        ++*m_pMade;
        return new UPngFile;
    }
    int* m_pDestroyed;
    int* m_pMade;
};

TEST_F(PhotoFactoryTest, CreatorsServeOtherExtensionsAndTheSecondReplacesTheFirst)
{
    int destroyed = 0, firstMade = 0, secondMade = 0;
    UPhotoFactory::Instance()->RegistCreator("JPEG", new CountingCreator(&destroyed, &firstMade));
    UPhotoFactory::Instance()->RegistCreator("JPEG", new CountingCreator(&destroyed, &secondMade));
    EXPECT_EQ(destroyed, 1);
    // The photo belongs to the caller. The request in lower case finds the creator registered as
    // "JPEG".
    std::unique_ptr<UPhotoFile> photo(UPhotoFactory::Instance()->GetPhoto("/p/x.jpeg"));
    EXPECT_NE(photo, nullptr);
    EXPECT_EQ(firstMade, 0);
    EXPECT_EQ(secondMade, 1);
    // Cannot be left to TearDown: the remaining creator's destructor increments destroyed, a local
    // variable that is gone by then.
    UPhotoFactory::ResetForTesting();
    EXPECT_EQ(destroyed, 2);
}

// Writes each call and its own destruction to a log, so tests can read off which factory was
// asked, in what order, and when the registry deleted one. The log must outlive the factory.
struct FakeFactory : UAbstractImageFactory
{
    FakeFactory(std::string type, std::vector<std::string>* log, bool canOpen = false, bool fills = true)
        : m_Type(std::move(type)), m_pLog(log), m_bCanOpen(canOpen), m_bFills(fills)
    {
    }
    ~FakeFactory() override { m_pLog->push_back("~" + m_Type); }
    bool GetImage(const char*, UDIB& dib) override
    {
        m_pLog->push_back("get " + m_Type);
        static const unsigned char kPixels[12] = {};
        // Without filling, the call still reports success but leaves the bitmap untouched, which
        // the registry has to notice itself.
        if (m_bFills)
            dib.Reset(2, 2, 24, kPixels);
        return true;
    }
    const char* GetType() const override { return m_Type.c_str(); }
    bool CanOpenImage(const char*) override
    {
        m_pLog->push_back("can " + m_Type);
        return m_bCanOpen;
    }
    bool IsMultiFrame(const char*) override { return true; }

    std::string m_Type;
    std::vector<std::string>* m_pLog;
    bool m_bCanOpen;
    bool m_bFills;
};

class ImageFactoryMngTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, which matters because the factories deleted here
    // still write to m_Log.
    void TearDown() override { UImageFactoryMng::ResetForTesting(); }
    ScopedLargeBufPools m_Pools; // bitmaps take their pixels from them
    std::vector<std::string> m_Log;
};

TEST_F(ImageFactoryMngTest, SameTypeTwiceKeepsTheFirstAnotherTypeReplacesIt)
{
    auto* mng = UImageFactoryMng::GetInstance();
    mng->AddFuncItem("bmp", new FakeFactory("photo", &m_Log));
    // The types differ only in case and count as the same, so the registry deletes the newcomer
    // and keeps "photo".
    mng->AddFuncItem("BMP", new FakeFactory("PHOTO", &m_Log));
    EXPECT_EQ(m_Log, std::vector<std::string>{"~PHOTO"});
    UDIB dib;
    EXPECT_TRUE(mng->GetImage("/p/a.Bmp", dib));
    EXPECT_EQ(m_Log.back(), "get photo");

    mng->AddFuncItem("png", new FakeFactory("png", &m_Log));
    // A different type for the same extension deletes the old factory instead.
    mng->AddFuncItem("bmp", new FakeFactory("other", &m_Log));
    EXPECT_EQ(m_Log.back(), "~photo");
    EXPECT_TRUE(mng->GetImage("/p/a.bmp", dib));
    EXPECT_EQ(m_Log.back(), "get other");
    EXPECT_TRUE(mng->IsMultiframe("/p/a.bmp"));
    // The fake always answers true, so false can only mean that no factory is registered for gif.
    EXPECT_FALSE(mng->IsMultiframe("/p/a.gif"));
}

TEST_F(ImageFactoryMngTest, NoExtensionAsksEachFactoryInOrder)
{
    auto* mng = UImageFactoryMng::GetInstance();
    mng->AddFuncItem("a", new FakeFactory("first", &m_Log));
    mng->AddFuncItem("b", new FakeFactory("second", &m_Log, true));
    mng->AddFuncItem("c", new FakeFactory("third", &m_Log, true));
    UDIB dib;
    EXPECT_TRUE(mng->GetImage("/p/noextension", dib));
    // The search stops at the first factory that accepts: "third" would accept too but is never
    // asked, and "first" is never told to load.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"can first", "can second", "get second"}));
}

TEST_F(ImageFactoryMngTest, SuccessWithAnEmptyBitmapIsFailureAndNullArgumentsRegisterNothing)
{
    auto* mng = UImageFactoryMng::GetInstance();
    mng->AddFuncItem("x", new FakeFactory("empty", &m_Log, false, false));
    UDIB dib;
    EXPECT_FALSE(mng->GetImage("/p/a.x", dib));
    EXPECT_EQ(m_Log.back(), "get empty");

    // A refused registration does not take ownership, so the same object can be offered twice and
    // the test deletes it itself.
    auto* orphan = new FakeFactory("orphan", &m_Log);
    mng->AddFuncItem("", orphan);
    mng->AddFuncItem(nullptr, orphan);
    mng->AddFuncItem("y", nullptr);
    EXPECT_FALSE(mng->GetImage("/p/a.y", dib));
    delete orphan;
}
} // namespace
