// The slider's drawing, pixel for pixel, against the references
// tests/data/sliders/make_slider_refs.py draws from the same description
// (and the same icons): the rail lit up to the block at the minimum, half
// way and the maximum; the block's picture, and its caption over it as the
// painter writes it at the block's text place. The block's mouse applicant.

#include "UTPSliderBgUIDel.h"
#include "UTPSliderBgWidget.h"
#include "UTPSliderBlock.h"
#include "UTPSliderBlockUIDel.h"
#include "UTPSlier.h"

#include "PaintedPixels.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiFonts.h"
#include "TouchPadTestSupport.h"

#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMouseResApplicant.h"
#include "UPainter.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// As in make_slider_refs.py.
constexpr int kPicSliderW = 200, kPicRailH = 10;
constexpr int kPicBlockW = 50, kPicBlockH = 33;

// Both ends of a test clear the process-wide icon library, so the pictures drawn here come from
// the fixture icons and those icons do not reach later tests.
class SliderPicturesTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // The reset comes before the directory is added; in the other order it would throw away
        // the directory just registered.
        UIconLib::Instance()->ResetForTesting();
        UIconLib::Instance()->AddIconFilesDir(UString(GuiFixture("sliders/icons").c_str()));
    }
    void TearDown() override
    {
        UIconLib::Instance()->ResetForTesting();
        TouchPadScene::TearDown();
    }
    // A slider over 0..10 at the origin, as high as given.
    static std::unique_ptr<UTPSlier> MakeSlider(int height)
    {
        // The slider has no parent, so the unique_ptr is its sole owner. SetBound takes the
        // maximum first, then the minimum.
        auto slider = std::make_unique<UTPSlier>(nullptr, 0, 0, 0, kPicSliderW, height);
        slider->SetBound(10, 0, 1);
        return slider;
    }
};
} // namespace

TEST_F(SliderPicturesTest, RailIsLitUpToTheBlock)
{
    std::unique_ptr<UTPSlier> slider = MakeSlider(kPicRailH);
    UTPSliderBgWidget* rail = slider->GetRail();
    // The delegate's type is checked first, because a match of pixels says nothing about this
    // drawing code if another delegate did the painting.
    ASSERT_NE(dynamic_cast<UTPSliderBgUIDel*>(rail->GetUIDelegate()), nullptr);
    ScopedAssertRecorder asserts;
    for (int value : {0, 5, 10})
    {
        // The name ties a value to its reference and to the failure output: 5 gives rail_5, read
        // from sliders/rail_5.argb.
        const std::string name = "rail_" + std::to_string(value);
        SCOPED_TRACE(name);
        slider->SetCurrentValue(value, true);
        const std::vector<uint32_t> actual = PaintedPixels(*rail, kPicSliderW, kPicRailH);
        EXPECT_EQ(DiffPictures("sliders", "make_slider_refs.py", name, actual,
                               ReadArgb(GuiFixture("sliders/" + name + ".argb")), kPicSliderW, kPicRailH),
                  0);
    }
    // The recorder was set up before the loop, so this covers moving the block and painting at all
    // three values.
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SliderPicturesTest, BlockPaintsItsPictureAndThenItsCaption)
{
    // The slider is made exactly as high as the block, 33, and its value is left as built; the two
    // position checks below confirm that the block then sits at the origin.
    std::unique_ptr<UTPSlier> slider = MakeSlider(kPicBlockH);
    UTPSliderBlock* block = slider->GetBlock();
    ASSERT_NE(dynamic_cast<UTPSliderBlockUIDel*>(block->GetUIDelegate()), nullptr);
    // At (0, 0) a position counted from the block and one counted from the slider are the same, so
    // the caption can be written straight into a picture of the block's size.
    ASSERT_EQ(block->GetPosi()->GetX(), 0);
    ASSERT_EQ(block->GetPosi()->GetY(), 0);
    // Taken before a font or caption is set, so it can be held against the bare reference.
    const std::vector<uint32_t> bare = PaintedPixels(*block, kPicBlockW, kPicBlockH);
    const std::vector<uint32_t> reference = ReadArgb(GuiFixture("sliders/block.argb"));
    EXPECT_EQ(DiffPictures("sliders", "make_slider_refs.py", "block", bare, reference, kPicBlockW, kPicBlockH), 0);

    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::ZenHei(12), &font));
    block->SetTextFont(&font);
    block->SetCaption("7");
    // A block that grew with its caption would no longer match the 50 by 33 buffers compared
    // below, hence the stop here.
    ASSERT_EQ(block->GetWidth(), kPicBlockW) << "a narrow caption keeps the block's width";
    const std::vector<uint32_t> captioned = PaintedPixels(*block, kPicBlockW, kPicBlockH);

    // The reference block with the caption written where the block puts
    // its text, in the widget's caption colour; no border around it.
    std::vector<uint32_t> start = reference;
    // The image is built over a copy, so the reference stays as read for the comparison after the
    // painting.
    UImage image(kPicBlockW, kPicBlockH, start.data(), 0);
    {
        // The inner scope ends the painter and the device before the image's pixels are read back.
        UImageDevice device(&image);
        URegion full(URect(0, 0, kPicBlockW, kPicBlockH));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        painter.SetFont(&font);
        // The colour comes from a plain widget delegate and not from the block's own, so the
        // expected picture does not lean on the class under test.
        UWidgetUIDelegate plain;
        painter.SetPenColor(plain.GetFontColor(block));
        const UPoint at = block->GetTextPosi(UString("7"));
        painter.WriteString(at.GetX(), at.GetY(), block->UserAreaWidth(), "7");
    }
    const std::vector<uint32_t> expected(image.Data(), image.Data() + kPicBlockW * kPicBlockH);
    // Without this check the next one could pass with no caption at all, if neither the block nor
    // the painter had written anything.
    EXPECT_NE(expected, reference) << "the caption left a mark";
    EXPECT_EQ(DiffPictures("sliders", "make_slider_refs.py", "block_caption", captioned, expected, kPicBlockW, kPicBlockH),
              0);
}

TEST_F(SliderPicturesTest, RailDelegatePaintsNothingButARail)
{
    UWidget other(nullptr, 0, 0, 0, kPicSliderW, kPicRailH);
    // The widget gets a rail picture's name as well, so an empty result comes from the delegate
    // turning down a widget that is no rail, not from a missing name.
    other.SetPasteImgName("HorizontalSlideRail_Normal", UWidget::STATE_NORMAL);
    other.SetUserDefUIDelegate(new UTPSliderBgUIDel);
    const std::vector<uint32_t> none = PaintedPixels(other, kPicSliderW, kPicRailH);
    // All 200 x 10 = 2000 pixels must still be zero.
    EXPECT_EQ(none, std::vector<uint32_t>(static_cast<size_t>(kPicSliderW) * kPicRailH, 0u));
}

TEST_F(SliderPicturesTest, BlockHoldsItsMouseApplicant)
{
    std::unique_ptr<UTPSlier> slider = MakeSlider(kPicBlockH);
    UMouseResApplicant* applicant = slider->GetBlock()->GetMouseResApplicant();
    ASSERT_NE(applicant, nullptr);
    EXPECT_EQ(applicant->GetResManagerId(), 0x100100A);
    EXPECT_EQ(applicant->GetResType(), UString("MOUSE"));
}
