#include "CaptureLogOutput.h"
#include "UClipboard.h"
#include "UStorable.h"
#include "UStorableText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Reaches the clipboard's private destruction and construction.
class UClipboardTestAccess
{
public:
    static void Destroy() { UClipboard::Destroy(); }
    static bool Exists() { return UClipboard::_instance != nullptr; }
    static std::unique_ptr<UClipboard> Detached() { return std::unique_ptr<UClipboard>(new UClipboard); }
    static const UChunk& Chunk(const UClipboard& c) { return c.m_Chunk; }
};

namespace
{
class PictureItem : public UStorable
{
public:
    explicit PictureItem(const char* bytes = nullptr, uint32_t size = 0)
    {
        SetTag("PIC");
        if (bytes && size)
        {
            m_pData = new char[size];
            std::memcpy(m_pData, bytes, size);
            m_uSize = size;
        }
    }
};

// Announces a size but refuses to write.
class FailingItem : public UStorableText
{
public:
    FailingItem() : UStorableText("never") {}
    bool Write(UChunk&) override { return false; }
};

class ClipboardTest : public ::testing::Test
{
protected:
    void TearDown() override { UClipboardTestAccess::Destroy(); }
};
} // namespace

TEST_F(ClipboardTest, InstanceIsCreatedOnceUntilDestroyed)
{
    EXPECT_FALSE(UClipboardTestAccess::Exists());
    UClipboard* first = UClipboard::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UClipboard::Instance(), first);
    const UChunk& chunk = UClipboardTestAccess::Chunk(*first);
    EXPECT_EQ(chunk.data, nullptr);
    EXPECT_EQ(chunk.size, 0u);

    UClipboardTestAccess::Destroy();
    EXPECT_FALSE(UClipboardTestAccess::Exists());
    UClipboardTestAccess::Destroy(); // a second destroy does nothing
    ASSERT_NE(UClipboard::Instance(), nullptr);
    EXPECT_TRUE(UClipboardTestAccess::Exists());
}

TEST_F(ClipboardTest, CopiedTextPastesIntoAnotherTextItem)
{
    ScopedCaptureLog capture;
    UClipboard* clipboard = UClipboard::Instance();
    {
        UStorableText source("abc");
        ASSERT_TRUE(clipboard->CopyFrom(&source));
    }
    // The clipboard holds its own copy: the source is gone.
    const UChunk& chunk = UClipboardTestAccess::Chunk(*clipboard);
    EXPECT_STREQ(chunk.tag, "TXT");
    EXPECT_EQ(chunk.size, 4u);

    UStorableText target("previous");
    ASSERT_TRUE(clipboard->PasteTo(&target));
    EXPECT_STREQ(target.GetData(), "abc");
    EXPECT_EQ(target.GetSize(), 4);
    EXPECT_NE(target.GetData(), chunk.data);

    // The content stays until the next copy: it pastes again.
    UStorableText again(nullptr);
    ASSERT_TRUE(clipboard->PasteTo(&again));
    EXPECT_STREQ(again.GetData(), "abc");

    UStorableText next("second");
    ASSERT_TRUE(clipboard->CopyFrom(&next));
    ASSERT_TRUE(clipboard->PasteTo(&again));
    EXPECT_STREQ(again.GetData(), "second");
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST_F(ClipboardTest, PasteIntoAnotherKindFailsAndEmptiesTheTarget)
{
    UClipboard* clipboard = UClipboard::Instance();
    UStorableText source("abc");
    ASSERT_TRUE(clipboard->CopyFrom(&source));
    const char bytes[] = {9, 8, 7};
    PictureItem picture(bytes, 3);
    ASSERT_EQ(picture.GetSize(), 3);
    EXPECT_FALSE(clipboard->PasteTo(&picture));
    EXPECT_EQ(picture.GetSize(), 0);
    EXPECT_EQ(picture.GetData(), nullptr);

    // A picture copied and pasted back keeps its bytes.
    PictureItem other(bytes, 3);
    ASSERT_TRUE(clipboard->CopyFrom(&other));
    ASSERT_TRUE(clipboard->PasteTo(&picture));
    ASSERT_EQ(picture.GetSize(), 3);
    EXPECT_EQ(std::memcmp(picture.GetData(), bytes, 3), 0);
}

TEST_F(ClipboardTest, EmptyOrFailingSourceLeavesNothingToPaste)
{
    ScopedCaptureLog capture;
    UClipboard* clipboard = UClipboard::Instance();
    UStorableText held("held");

    UStorableText empty(nullptr);
    FailingItem failing;
    UStorable* sources[] = {&empty, &failing};
    for (UStorable* source : sources)
    {
        ASSERT_TRUE(clipboard->CopyFrom(&held));
        EXPECT_FALSE(clipboard->CopyFrom(source));
        EXPECT_EQ(UClipboardTestAccess::Chunk(*clipboard).data, nullptr);
        UStorableText target("t");
        EXPECT_FALSE(clipboard->PasteTo(&target));
        EXPECT_EQ(target.GetData(), nullptr);
    }
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST_F(ClipboardTest, NullItemsAreReported)
{
    ScopedCaptureLog capture;
    UClipboard* clipboard = UClipboard::Instance();
    UStorableText held("held");
    ASSERT_TRUE(clipboard->CopyFrom(&held));
    EXPECT_FALSE(clipboard->CopyFrom(nullptr));
    EXPECT_EQ(capture.AssertCount("source"), 1);
    EXPECT_FALSE(clipboard->PasteTo(nullptr));
    EXPECT_EQ(capture.AssertCount("target"), 1);
    UStorableText target(nullptr);
    EXPECT_FALSE(clipboard->PasteTo(&target));
}

TEST_F(ClipboardTest, ClipboardNotMadeByInstanceIsReportedAndStillWorks)
{
    ScopedCaptureLog capture;
    std::unique_ptr<UClipboard> detached = UClipboardTestAccess::Detached();
    UStorableText source("xyz");
    EXPECT_TRUE(detached->CopyFrom(&source));
    EXPECT_EQ(capture.AssertCount("_instance"), 1);
    UStorableText target(nullptr);
    EXPECT_TRUE(detached->PasteTo(&target));
    EXPECT_EQ(capture.AssertCount("_instance"), 2);
    EXPECT_STREQ(target.GetData(), "xyz");
}
