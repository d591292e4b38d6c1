// Panels, labels, colon labels, pictures and background widgets: captions
// with values and colons, the image before a caption, a panel's hooks on its
// children's reports, and a picture whose pixel block is smaller than the
// widget painted against an independent reference.

#include "UBkGroundWidget.h"
#include "UChildMessage.h"
#include "UColonLabel.h"
#include "UDIB.h"
#include "UFocusExchangeStrategy.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImageManager.h"
#include "ULabel.h"
#include "UPainter.h"
#include "UPanelCtrl.h"
#include "UPicture.h"
#include "UPictureUIDel.h"
#include "URegion.h"

#include "DelegateOracle.h"
#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The block formula the reference script shares.
std::vector<unsigned> PlpBlock(int width, int height)
{
    // The size_t cast comes before the multiplication, so the size is not worked out in int. Rows
    // lie one after another without padding, so the pixel at x, y is at y * width + x.
    std::vector<unsigned> block(static_cast<std::size_t>(width) * height);
    // Each channel is cut to eight bits and alpha is always full. For x = 1, y = 2 red is 7, green
    // 26 and blue 9, which gives 0xFF071A09. The picture tests compare against a script that works
    // the pixels out itself, so a change here has to be made there too.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            block[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | ((x * 7u) & 0xFFu) << 16 |
                                                             ((y * 13u) & 0xFFu) << 8 | (((x + y) * 3u) & 0xFFu);
    return block;
}

// A panel whose owner hooks one child report of each kind.
class PlpHookedPanel : public UPanelCtrl
{
public:
    using UPanelCtrl::UPanelCtrl;
    // Returning true marks the mail as taken, which keeps the panel from passing it on to its own
    // parent.
    bool TakeMail(UChildMessage* mail)
    {
        m_TakenMail.push_back(mail->Message);
        return true;
    }
    bool TakeRequest(UChildMessage* request)
    {
        m_TakenRequests.push_back(request->Message);
        // The result travels back through the request, so the child reads 77 as the return value
        // of RequestToParent.
        request->Result = 77;
        return true;
    }
    std::vector<int> m_TakenMail;
    std::vector<int> m_TakenRequests;
};
// The fixtures from here on add nothing to MainTaskTest; they only give each kind of widget its
// own suite name.
class BkGroundWidgetTest : public MainTaskTest
{
};
class ColonLabelTest : public MainTaskTest
{
};
class LabelBuddyTest : public MainTaskTest
{
};
class LabelImageTest : public MainTaskTest
{
};
class LabelValueTest : public MainTaskTest
{
};
class PanelTest : public MainTaskTest
{
};
class PictureBlockTest : public MainTaskTest
{
};
} // namespace

TEST_F(ColonLabelTest, ShowsTheColonAndHandsBackTheBareCaption)
{
    // A colon is added only to a caption that has text: null and empty both show nothing, not a
    // lone colon.
    struct Case
    {
        const char* given;
        const char* shown;
        const char* bare;
    } const cases[] = {
        {"Depth", "Depth:", "Depth"},
        {nullptr, "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given != nullptr ? c.given : "(null)");
        UColonLabel label(nullptr, 0, 0, 0, 80, 20);
        // An earlier caption is set first, so the null and empty cases must really clear it and
        // cannot pass on a fresh label.
        label.SetCaption("old");
        label.SetCaption(c.given);
        EXPECT_STREQ(label.GetCaption(), c.bare);
        EXPECT_STREQ(label.GetCaptionImp().CStr(), c.shown);
        // The string overload has no null form here, so the null case is repeated as an empty
        // string.
        label.SetCaption(UString(c.given != nullptr ? c.given : ""));
        EXPECT_STREQ(label.GetCaption(), c.bare) << "the string form does the same";
        EXPECT_STREQ(label.GetCaptionImp().CStr(), c.shown);
        EXPECT_TRUE(label.GetTransparentToParent());
        EXPECT_EQ(label.GetType(), 24);
    }
}

TEST_F(LabelValueTest, ValuesWithUnitsAndTheDecimalLimit)
{
    // The recorder is in place before any value is set, so the valid calls can be shown to report
    // nothing.
    ScopedAssertRecorder asserts;
    ULabel label(nullptr, 0, 0, 0, 80, 20);
    label.SetValueWithUnit(12, "mm");
    EXPECT_STREQ(label.GetCaption(), "12mm");
    // A null unit adds nothing after the number.
    label.SetValueWithUnit(-3, nullptr);
    EXPECT_STREQ(label.GetCaption(), "-3");
    struct Case
    {
        // The values are exact in binary, so the digits do not depend on float error. -7.25 with
        // one decimal is a true tie and goes to the even digit, -7.2, not -7.3.
        float value;
        const char* unit;
        // Nine is the largest count accepted, and zero drops the decimal point as well.
        int decimals;
        const char* caption;
    } const cases[] = {
        {1.5f, " cm", 2, "1.50 cm"},
        {2.0f, "s", 0, "2s"},
        {0.125f, "", 9, "0.125000000"},
        {-7.25f, "%", 1, "-7.2%"},
    };
    for (const Case& c : cases)
    {
        label.SetValueWithUnit(c.value, c.unit, c.decimals);
        EXPECT_STREQ(label.GetCaption(), c.caption);
    }
    EXPECT_EQ(asserts.Count(), 0u);
    // Ten decimals is the first refused count: one report, and the caption stays that of the last
    // case in the table.
    label.SetValueWithUnit(1.5f, "cm", 10);
    // This has to be an ASSERT, since the next line indexes the first report.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "count < 10");
    EXPECT_STREQ(label.GetCaption(), "-7.2%") << "too many decimals leave the caption";
}

TEST_F(LabelImageTest, TheCaptionStartsAfterTheImageAndABitmapIsNeverPlacedAbove)
{
    DelegateSkinScope skin;
    ULabel label(nullptr, 0, 30, 10, 120, 20);
    // Measured before any image is added, to show later that the image really moved the caption.
    const int plain = label.GetTextPosi(UString("x")).GetX();
    label.AddImage("IconNotFound");
    ASSERT_NE(label.GetImage(), nullptr);
    ASSERT_EQ(label.GetImage()->Width(), 16);
    // The caption starts at the label's x of 30, plus the icon offset 2, plus the image width 16,
    // which is 48.
    label.SetIconPosi(2, 0);
    EXPECT_EQ(label.GetTextPosi(UString("x")).GetX(), 30 + 18);
    EXPECT_NE(plain, 30 + 18);
    label.AddImage(nullptr);
    EXPECT_EQ(label.GetImage(), nullptr);

    struct Case
    {
        int bitmapHeight;
        // The bitmap is centred in the label's height of 20 and never goes above its top: height 8
        // gives (20 - 8) / 2 = 6, height 20 gives 0, and height 35 would come out negative and is
        // held at 0.
        int y;
    } const cases[] = {{8, 6}, {20, 0}, {35, 0}};
    for (const Case& c : cases)
    {
        UDIB dib;
        std::vector<unsigned> pixels(static_cast<std::size_t>(10) * c.bitmapHeight, 0xFF102030u);
        dib.Reset(10, c.bitmapHeight, 32, reinterpret_cast<const unsigned char*>(pixels.data()));
        // Declared after the bitmap and its pixels, so the label is destroyed before both of them.
        ULabel bitmapLabel(nullptr, 0, 30, 10, 120, 20);
        // An icon position other than the expected one is set first, so AddDib has to replace both
        // coordinates.
        bitmapLabel.SetIconPosi(5, 5);
        bitmapLabel.AddDib(&dib);
        EXPECT_EQ(bitmapLabel.GetIconPosi().GetX(), 0);
        EXPECT_EQ(bitmapLabel.GetIconPosi().GetY(), c.y) << c.bitmapHeight;
        // With the icon at 0 and the bitmap 10 wide, the caption starts at 30 + 10 = 40.
        EXPECT_EQ(bitmapLabel.GetTextPosi(UString("x")).GetX(), 30 + 10);
    }
}

TEST_F(LabelBuddyTest, ALabelBecomesTheBuddyLabelOfItsWidget)
{
    ULabel label(nullptr, 0, 0, 0, 80, 20);
    UWidget widget(nullptr, 0, 0, 0, 80, 20);
    // A null buddy is accepted and leaves the widget without a label.
    label.SetBuddy(nullptr);
    EXPECT_EQ(widget.GetBuddyLabel(), nullptr);
    label.SetBuddy(&widget);
    EXPECT_EQ(widget.GetBuddyLabel(), &label);
    // Takes the link apart while both objects still exist; the widget, declared last, is destroyed
    // first.
    widget.SetBuddyLabel(nullptr);
}

TEST_F(PanelTest, ARegisteredHandlerTakesAChildsReportBeforeThePanel)
{
    RecordingParentWidget owner;
    auto* panel = new PlpHookedPanel(&owner, 3, 0, 0, 200, 100);
    auto* child = new UWidget(panel, 7, 0, 0, 20, 20);
    // A handler is found by the child's id and the message id together. Mail 0x1002012 and request
    // 0x1002006 have none on purpose, so they show the path on to the owner.
    panel->AppendChildMsgHandler(7, 0x1002004, &PlpHookedPanel::TakeMail);
    panel->AppendChildReqHandler(7, 0x1002007, &PlpHookedPanel::TakeRequest);

    // The mail as the queue that holds it hands it to the panel.
    for (int id : {0x1002004, 0x1002012})
    {
        UChildMessage mail{child->GetId(), id, 0, 0, 0};
        panel->HandleChildMessage(&mail);
    }
    // Mail passed on by the panel waits at the owner until it is delivered, so this must come
    // before the owner's record is read.
    owner.DeliverMail();
    EXPECT_EQ(panel->m_TakenMail, std::vector<int>{0x1002004});
    EXPECT_EQ(owner.Ids(RecordingParentWidget::Mail), std::vector<int>{0x1002012})
        << "only the unhooked mail goes on";

    // Unlike mail, a request is answered within the call, so the handler's result is already the
    // return value.
    EXPECT_EQ(child->RequestToParent(0x1002007, 0), 77);
    EXPECT_EQ(panel->m_TakenRequests, std::vector<int>{0x1002007});
    // Drops what the owner has recorded so far, so the next check sees the unhooked request alone.
    owner.Clear();
    child->RequestToParent(0x1002006, 0);
    EXPECT_EQ(owner.Ids(RecordingParentWidget::Request), std::vector<int>{0x1002006});
}

TEST_F(PanelTest, FocusByIndexAndStates)
{
    UPanelCtrl panel(nullptr, 0, 0, 0, 200, 100);
    EXPECT_EQ(panel.GetType(), 52);
    EXPECT_STREQ(panel.GetWidgetType().CStr(), "UPanelCtrl");
    // Compares pointers: the panel uses the shared strategy object, not one of its own.
    EXPECT_EQ(panel.GetFocusExchangeStrategy(), UFocusExchangeByIndex::Instance());
    EXPECT_FALSE(panel.GetCanBeFocusTerminal());
    EXPECT_TRUE(panel.GetTransparentToParent());
    EXPECT_EQ(panel.GetWidgetState(), STATE_NORMAL);
    panel.SetUsable(false);
    EXPECT_EQ(panel.GetWidgetState(), STATE_NORMAL) << "a panel never looks disabled";
}

TEST_F(BkGroundWidgetTest, NamesAndType)
{
    UBkGroundWidget widget(nullptr, 0, 0, 0, 20, 20);
    EXPECT_EQ(widget.GetType(), 50);
    EXPECT_STREQ(widget.GetClassName(), "UBkGroundWidget");
}

TEST_F(PictureBlockTest, ThePictureRemembersTheSizeOfTheBlockItShows)
{
    DelegateSkinScope skin;
    ScopedAssertRecorder asserts;
    // This test checks recorded sizes and pointers and never paints. The block has 108 pixels,
    // while the pixel form below records 40 x 30.
    const std::vector<unsigned> block = PlpBlock(12, 9);
    UPicture picture(nullptr, 0, 0, 0, 40, 30);
    picture.SetPicData(block.data(), 12, 9);
    EXPECT_EQ(picture.GetPicWidth(), 12);
    EXPECT_EQ(picture.GetPicHeight(), 9);
    picture.SetPicData(block.data());
    EXPECT_EQ(picture.GetPicWidth(), 40) << "the pixel form takes the widget's size";
    EXPECT_EQ(picture.GetPicHeight(), 30);
    picture.SetPicData(nullptr);
    EXPECT_EQ(picture.GetPicWidth(), 0);

    const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Skin_Page_BackPic"), true);
    ASSERT_NE(icon, nullptr);
    picture.LoadPicture(icon);
    EXPECT_EQ(picture.GetWidth(), 40) << "the image form keeps the widget's size";
    EXPECT_EQ(picture.GetPicWidth(), 16);
    EXPECT_EQ(picture.GetPicHeight(), 20);
    picture.LoadPicture("Skin_Page_BackPic");
    EXPECT_EQ(picture.GetWidth(), 16) << "the name form takes the icon's size";
    EXPECT_EQ(picture.GetHeight(), 20);
    // The same pointer, not just equal pixels: the picture shows the icon's own data.
    EXPECT_EQ(picture.GetPicData(), icon->Data());

    // A picture block of the image manager: format, width, height, pixels.
    std::vector<unsigned char> pic(3 + 5 * 4 * 4, 0x80);
    // Three header bytes followed by 5 * 4 pixels of four bytes make 83 bytes in all.
    pic[0] = 1;
    pic[1] = 5;
    pic[2] = 4;
    picture.SetPicDataPtr(pic.data());
    EXPECT_EQ(picture.GetWidth(), 5);
    EXPECT_EQ(picture.GetHeight(), 4);
    EXPECT_EQ(picture.GetPicWidth(), 5);
    // The image manager finds the image by the address of the block, so the lookup uses the
    // pointer as a number.
    EXPECT_EQ(picture.GetPicData(), UImageManager::Instance().GetPersistentImage(reinterpret_cast<intptr_t>(pic.data()))->Data());
    EXPECT_EQ(asserts.Count(), 0u);

    const unsigned* before = picture.GetPicData();
    picture.SetPicDataPtr(nullptr);
    // The cast picks the image overload, since a bare null would also fit the overload that takes
    // a name. Each refused call reports once, in the order of the calls.
    picture.LoadPicture(static_cast<const UImage*>(nullptr));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"pic_struct", "img"}));
    EXPECT_EQ(picture.GetPicData(), before) << "a refused call leaves the picture";
}

// A block smaller than the widget (the widget grew after the block was
// given): painting covers the block and leaves the rest as background; a
// block larger than the widget is cut at the widget's edges.
TEST_F(PictureBlockTest, PaintingCopiesNoMoreThanTheBlock)
{
    DelegateSkinScope skin;
    struct Case
    {
        // The name also becomes the file name of the reference and of the difference pictures, so
        // it must be unique.
        const char* name;
        // The painted part is the smaller size in each direction: the grown case covers 11 x 7 =
        // 77 of 600 pixels, the shrunk case shows 14 x 9 = 126 of the block's 450.
        int blockW, blockH, widgetW, widgetH;
    } const cases[] = {
        {"picture_grown", 11, 7, 30, 20},
        {"picture_same", 16, 10, 16, 10},
        {"picture_shrunk", 25, 18, 14, 9},
    };
    UPictureUIDel del;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned> block = PlpBlock(c.blockW, c.blockH);
        // The widget starts at the block's size because the pixel form of SetPicData takes its
        // size from the widget. Resizing before that call would record the wrong block size, and
        // the case would no longer test a difference.
        UPicture picture(nullptr, 1, 0, 0, static_cast<short>(c.blockW), static_cast<short>(c.blockH));
        picture.SetPicData(block.data());
        picture.SetWidth(static_cast<short>(c.widgetW));
        picture.SetHeight(static_cast<short>(c.widgetH));
        // Masking with a colour the block never holds: the background first.
        picture.SetMaskedBgColor(0x00FFFFFFu, true);
        picture.SetTransparentToParent(false);

        UImage image(c.widgetW, c.widgetH, nullptr, 0);
        UImageDevice device(&image);
        // The clip covers the whole widget, so only the block and the widget's edges limit what is
        // painted.
        URegion full(URect(0, 0, c.widgetW, c.widgetH));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        del.Paint(&painter, &picture);

        const std::string out = std::string(TEST_BINARY_DIR) + "/" + c.name + ".reference.argb";
        // The script gets only the sizes and the opaque background colour and writes its own
        // picture. It must succeed before the file is read, or the comparison would use a missing
        // or stale reference.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("basiccontrol2/picture_block.py"), out,
                              std::to_string(c.blockW), std::to_string(c.blockH), std::to_string(c.widgetW),
                              std::to_string(c.widgetH), std::to_string(0xFF000000u | kInfoPictureBackground)}),
                  0);
        const std::vector<uint32_t> actual(image.Data(), image.Data() + c.widgetW * c.widgetH);
        EXPECT_EQ(DiffPictures("painter", "make_painter_refs.py", c.name, actual, ReadArgb(out), c.widgetW,
                               c.widgetH),
                  0)
            << "see " << TEST_BINARY_DIR << "/" << c.name << ".{actual,expected,diff}.png";
    }
}
