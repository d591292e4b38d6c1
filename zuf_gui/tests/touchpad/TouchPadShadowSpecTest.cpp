// The shadow item description: its defaults and its deep copies, the
// nested items and the finished picture outliving the source.
#include "UTouchPadShadowSpec.h"

#include "UDIB.h"
#include "UImage.h"

#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A 2 x 2 bitmap of four distinct, not black, 32-bit pixels.
UDIB ShadowSpecDib()
{
    const unsigned char pixels[] = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 1, 2, 3, 255};
    return UDIB(2, 2, 32, pixels);
}

std::vector<unsigned> ShadowSpecPixels(const UImage* image)
{
    if (image == nullptr || image->Data() == nullptr)
        return {};
    return std::vector<unsigned>(image->Data(), image->Data() + image->Width() * image->Height());
}

// A description with every field set, two nested ones and a picture.
std::unique_ptr<UTouchPadShadowSpec> ShadowSpecFull(UCurProgressParam* progress, UParamToStr* toStr)
{
    auto spec = std::make_unique<UTouchPadShadowSpec>(7, 1, 2, 30, 40, static_cast<ShadowSpecType>(3));
    spec->SetCaption("Gain");
    spec->SetIconFileName("gain.png");
    spec->SetPreFile("pre.png");
    spec->SetStandardFile("std.png");
    spec->SetSelectedFile("sel.png");
    spec->SetCurrentProgress(progress);
    spec->SetParamToStr(toStr);
    UTouchPadShadowSpec first(8, 0, 0, 5, 5, ShadowSpecType_Default);
    first.SetCaption("First");
    auto second = std::make_unique<UTouchPadShadowSpec>(9, 0, 0, 6, 6, ShadowSpecType_Default);
    second->SetCaption("Second");
    second->SetFinishSliceImage(ShadowSpecDib());
    spec->AddSubShadowSpec(&first);
    spec->AddSubShadowSpec(second.get());
    spec->SetFinishSliceImage(ShadowSpecDib());
    return spec;
}

void ExpectShadowSpecFull(UTouchPadShadowSpec& spec, UCurProgressParam* progress, UParamToStr* toStr,
                          const std::vector<unsigned>& pixels)
{
    EXPECT_EQ(7, spec.GetFuncId());
    EXPECT_EQ(3, spec.GetSpecType());
    EXPECT_EQ((std::vector<int>{1, 2, 30, 40}),
              (std::vector<int>{spec.GetX(), spec.GetY(), spec.GetWidth(), spec.GetHeight()}));
    EXPECT_EQ("Gain", spec.GetCaption());
    EXPECT_EQ("gain.png", spec.GetIconFileName());
    EXPECT_EQ("pre.png", spec.GetPreFile());
    EXPECT_EQ("std.png", spec.GetStandardFile());
    EXPECT_EQ("sel.png", spec.GetSelectedFile());
    EXPECT_EQ(progress, spec.GetCurrentProgress());
    EXPECT_EQ(toStr, spec.GetParamToStr());
    ASSERT_EQ(2u, spec.GetSubShadowSpec().size());
    EXPECT_EQ("First", spec.GetSubShadowSpec()[0]->GetCaption());
    EXPECT_EQ(nullptr, spec.GetSubShadowSpec()[0]->GetFinishSliceImage());
    EXPECT_EQ("Second", spec.GetSubShadowSpec()[1]->GetCaption());
    EXPECT_EQ(pixels, ShadowSpecPixels(spec.GetSubShadowSpec()[1]->GetFinishSliceImage()));
    EXPECT_EQ(pixels, ShadowSpecPixels(spec.GetFinishSliceImage()));
}
} // namespace

TEST(TouchPadShadowSpecTest, Defaults)
{
    UTouchPadShadowSpec spec;
    EXPECT_EQ(-10, spec.GetFuncId());
    EXPECT_EQ(ShadowSpecType_Default, spec.GetSpecType());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}),
              (std::vector<int>{spec.GetX(), spec.GetY(), spec.GetWidth(), spec.GetHeight()}));
    EXPECT_TRUE(spec.GetCaption().empty());
    EXPECT_TRUE(spec.GetSubShadowSpec().empty());
    EXPECT_EQ(nullptr, spec.GetFinishSliceImage());
    EXPECT_EQ(nullptr, spec.GetCurrentProgress());
    EXPECT_EQ(nullptr, spec.GetParamToStr());
    spec.AddSubShadowSpec(nullptr);
    EXPECT_TRUE(spec.GetSubShadowSpec().empty());
}

// Copies by construction, assignment (over a description with a picture
// and nested items of its own) and Clone, each checked after the source is
// deleted; assignment to itself keeps everything.
TEST(TouchPadShadowSpecTest, DeepCopiesOutliveTheSource)
{
    ScopedLargeBufPools pools;
    auto* progress = reinterpret_cast<UCurProgressParam*>(0x1000);
    auto* toStr = reinterpret_cast<UParamToStr*>(0x2000);
    const std::vector<unsigned> pixels = ShadowSpecPixels(ShadowSpecFull(progress, toStr)->GetFinishSliceImage());
    ASSERT_EQ(4u, pixels.size());

    std::unique_ptr<UTouchPadShadowSpec> source = ShadowSpecFull(progress, toStr);
    UTouchPadShadowSpec constructed(*source);
    UTouchPadShadowSpec assigned(1, 0, 0, 0, 0, ShadowSpecType_Default);
    assigned.SetFinishSliceImage(ShadowSpecDib());
    assigned.AddSubShadowSpec(&constructed);
    assigned = *source;
    std::unique_ptr<UTouchPadShadowSpec> cloned(source->Clone());
    source.reset();
    for (UTouchPadShadowSpec* copy : {&constructed, &assigned, cloned.get()})
        ExpectShadowSpecFull(*copy, progress, toStr, pixels);

    UTouchPadShadowSpec& self = assigned;
    assigned = self;
    ExpectShadowSpecFull(assigned, progress, toStr, pixels);
}
