// The screen's overlays: the translucent background under dialogs that do
// not fill the screen (on the second screen for dialogs that ask), capture
// painting with a UI mask list, the copy of the output device's picture,
// and the screen mask.

#include "KernelTestSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "UImage.h"
#include "UIconLib.h"
#include "UImageDevice.h"
#include "UObject.h"
#include "UPainter.h"
#include "URectTranslucentBg.h"
#include "URectView.h"
#include "UBaseDialog.h"
#include "UPicture.h"
#include "UPictureUIDel.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "ScopedScreenSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int OverlayW = 64, OverlayH = 48, kFooter = 8;

class Dialog : public URectView
{
public:
    Dialog(UObject* parent, int x, int y, int w, int h, int type = 13) : URectView(parent, 0, x, y, w, h), m_Type(type)
    {
    }
    int GetType() const override { return m_Type; }

private:
    int m_Type;
};

// A view that fills its rectangle with its colour, of a chosen type.
class Block : public URectView
{
public:
    Block(UObject* parent, int x, int y, int w, int h, uint32_t colour, int type)
        : URectView(parent, 0, x, y, w, h), m_Colour(colour), m_Type(type)
    {
    }
    int GetType() const override { return m_Type; }
    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(m_Colour);
        painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
    }

private:
    uint32_t m_Colour;
    int m_Type;
};

// A main screen that paints into an image of its own.
class ImageScreen : public TestMainScreen
{
public:
    explicit ImageScreen(int id) : TestMainScreen(OverlayW, OverlayH), picture(OverlayW, OverlayH, nullptr, 0), m_Device(&picture)
    {
        ResetId(id);
        m_pOutputDevice = &m_Device;
    }
    ~ImageScreen() override { m_pOutputDevice = nullptr; }
    void SetCapturing(bool capturing) { m_bCapture = capturing; }
    UImage picture;

private:
    UImageDevice m_Device;
};

class ScreenOverlayTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_Sizes.emplace(OverlayW, OverlayH);
        m_Keys.Set("Footer_Height", "8");
        m_pScreen = Make();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        m_Sizes.reset();
        MainTaskTest::TearDown();
    }

    static std::unique_ptr<ImageScreen> Make(int id = 0x1001001)
    {
        auto screen = std::make_unique<ImageScreen>(id);
        screen->CreateGUILayers();
        screen->Show();
        return screen;
    }

    Dialog* ShowDialog(UGraphObject* parent, int x, int y, int w, int h, int type = 13)
    {
        auto* dialog = new Dialog(parent, x, y, w, h, type);
        dialog->Show();
        m_Sender.PublishMessage(UAbstractScreen::PUB_DIALOG_SHOWN, 0, Param(dialog));
        return dialog;
    }
    void HideDialog(Dialog* dialog)
    {
        dialog->Hide();
        m_Sender.PublishMessage(UAbstractScreen::PUB_DIALOG_HIDDEN, 0, Param(dialog));
    }
    static long long Param(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

    // The direct children of a parent, topmost first.
    static std::vector<UObjectData*> Siblings(UGraphObject* parent)
    {
        std::vector<UObjectData*> order;
        for (UObjectData* child = parent->FirstChild(); child != nullptr;)
        {
            order.push_back(child);
            if (child->IsLastSibling())
                break;
            child = child->Next();
        }
        return order;
    }

    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Keys;
    UObject m_Sender;
    std::unique_ptr<ImageScreen> m_pScreen;

private:
    std::optional<ScopedScreenSizes> m_Sizes;
};

TEST_F(ScreenOverlayTest, ADialogAsLargeAsTheScopeLessTheFooterGetsNoBackground)
{
    UGraphObject* app = m_pScreen->GetAppLayer();
    ShowDialog(app, 0, 0, OverlayW, OverlayH - kFooter);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr);
    EXPECT_EQ(m_pScreen->GetTranslucentShowCount(), 0);

    Dialog* small = ShowDialog(app, 0, 0, OverlayW, OverlayH - kFooter - 1, 15);
    URectTranslucentBg* bg = m_pScreen->GetTranslucentBg();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(m_pScreen->GetTranslucentShowCount(), 1);
    EXPECT_EQ(bg->GetBoundRect(), URect(0, 0, OverlayW, OverlayH - kFooter));
    EXPECT_EQ(bg->GetBgImage(), "Dialog_Bg_DC9");
    EXPECT_TRUE(bg->IsVisible());
    const std::vector<UObjectData*> order = Siblings(app);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], small) << "the dialog is on top";
    EXPECT_EQ(order[1], bg) << "the background right under it";
}

TEST_F(ScreenOverlayTest, TwoSmallDialogsKeepOneBackgroundThatFollowsTheEarlierOneBack)
{
    UGraphObject* app = m_pScreen->GetAppLayer();
    Dialog* first = ShowDialog(app, 4, 4, 20, 10);
    URectTranslucentBg* bg = m_pScreen->GetTranslucentBg();
    Dialog* second = ShowDialog(app, 8, 8, 20, 10, 15);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), bg) << "one background";
    EXPECT_EQ(m_pScreen->GetTranslucentShowCount(), 2);
    EXPECT_EQ(Siblings(app), (std::vector<UObjectData*>{second, bg, first}));

    HideDialog(second);
    EXPECT_EQ(m_pScreen->GetTranslucentShowCount(), 1);
    ASSERT_EQ(m_pScreen->GetTranslucentBg(), bg);
    const std::vector<UObjectData*> order = Siblings(app);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], first);
    EXPECT_EQ(order[1], bg);

    HideDialog(first);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr);
    EXPECT_EQ(m_pScreen->GetTranslucentShowCount(), 0);
}

TEST_F(ScreenOverlayTest, HidingADialogWithNoDialogBelowItLeavesTheBackground)
{
    ShowDialog(m_pScreen->GetSysLayer(), 4, 4, 20, 10);
    Dialog* second = ShowDialog(m_pScreen->GetAppLayer(), 8, 8, 20, 10);
    URectTranslucentBg* bg = m_pScreen->GetTranslucentBg();
    ASSERT_NE(bg, nullptr);
    const std::vector<UObjectData*> sys = Siblings(m_pScreen->GetSysLayer());
    const std::vector<UObjectData*> app = Siblings(m_pScreen->GetAppLayer());
    HideDialog(second);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), bg);
    EXPECT_EQ(m_pScreen->GetTranslucentShowCount(), 1);
    EXPECT_EQ(Siblings(m_pScreen->GetSysLayer()), sys) << "nothing moved";
    EXPECT_EQ(Siblings(m_pScreen->GetAppLayer()), app) << "nothing moved";
}

TEST_F(ScreenOverlayTest, ALargeDialogBelowTakesTheBackgroundAway)
{
    UGraphObject* app = m_pScreen->GetAppLayer();
    ShowDialog(app, 4, 4, 20, 10);
    ShowDialog(app, 0, 0, OverlayW, OverlayH); // large: not counted
    Dialog* top = ShowDialog(app, 8, 8, 20, 10);
    ASSERT_EQ(m_pScreen->GetTranslucentShowCount(), 2);
    HideDialog(top);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr) << "the next dialog below is the large one";
}

TEST_F(ScreenOverlayTest, HidingWithCountZeroRemovesTheBackground)
{
    UGraphObject* app = m_pScreen->GetAppLayer();
    Dialog* never = new Dialog(app, 4, 4, 20, 10);
    never->Show();
    ASSERT_TRUE(m_pScreen->ShowTranslucentBg(never));
    ASSERT_NE(m_pScreen->GetTranslucentBg(), nullptr);
    EXPECT_EQ(m_pScreen->GetTranslucentShowCount(), 0);
    HideDialog(never);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr);
}

TEST_F(ScreenOverlayTest, ViewsOfNoOrAnotherScreenAreIgnored)
{
    Dialog loose(nullptr, 0, 0, 10, 10);
    m_Sender.PublishMessage(UAbstractScreen::PUB_DIALOG_SHOWN, 0, Param(&loose));
    m_Sender.PublishMessage(UAbstractScreen::PUB_DIALOG_SHOWN, 0, 0);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr);

    // Another screen, neither the main nor the second one: its dialogs get
    // no background.
    auto second = Make(0x2000F01);
    RudevUrudev::s_pScreen = m_pScreen.get();
    ShowDialog(second->GetAppLayer(), 4, 4, 20, 10);
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr);
    EXPECT_EQ(second->GetTranslucentBg(), nullptr);
    EXPECT_EQ(second->GetTranslucentShowCount(), 0);
    second.reset();
    EXPECT_EQ(RudevUrudev::s_pScreen, m_pScreen.get());
}

TEST_F(ScreenOverlayTest, ABackgroundDeletedWithItsParentIsForgotten)
{
    auto* group = new URectView(m_pScreen->GetAppLayer(), 0, 0, 0, OverlayW, OverlayH);
    group->Show();
    ShowDialog(group, 4, 4, 20, 10);
    ASSERT_NE(m_pScreen->GetTranslucentBg(), nullptr);
    delete group;
    EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr);
    EXPECT_TRUE(m_pScreen->HideTranslucentBg());
}

// Builds the same views on a screen, the masked ones (type 144 and its
// direct children) only when asked.
void BuildScene(ImageScreen& screen, bool withMasked)
{
    UGraphObject* app = screen.GetAppLayer();
    (new Block(app, 2, 2, 30, 20, 0xFF102030, 0))->Show();
    if (withMasked)
    {
        auto* bar = new Block(app, 10, 10, 30, 12, 0xFF445566, 144);
        bar->Show();
        (new Block(bar, 2, 2, 8, 6, 0xFF778899, 3))->Show();
    }
    (new Block(app, 20, 15, 20, 20, 0xFFAA0000, 17))->Show();
    (new Block(screen.GetSysLayer(), 40, 30, 10, 10, 0xFF00AA00, 0))->Show();
}

TEST_F(ScreenOverlayTest, CapturePaintingLeavesOutMaskedTypesAndTheirChildrenButNotTheLiveScreen)
{
    BuildScene(*m_pScreen, true);
    m_pScreen->ForcibleRepaintSystem();
    m_pScreen->GetDevice()->FillRect(0, 0, OverlayW - 1, OverlayH - 1, 0xFF0000FFu);
    const std::vector<unsigned> live(m_pScreen->picture.Data(), m_pScreen->picture.Data() + OverlayW * OverlayH);

    const int types[] = {144};
    m_pScreen->SetUiMaskList(1, types);
    UImage captured(OverlayW, OverlayH, nullptr, 0);
    UImageDevice into(&captured);
    m_pScreen->PaintAllWindowsInto(&into);
    EXPECT_TRUE(std::equal(live.begin(), live.end(), m_pScreen->picture.Data())) << "the live screen is untouched";

    auto bare = Make(0x2000F02);
    RudevUrudev::s_pScreen = m_pScreen.get();
    BuildScene(*bare, false);
    UImage expected(OverlayW, OverlayH, nullptr, 0);
    UImageDevice expectedDevice(&expected);
    bare->PaintAllWindowsInto(&expectedDevice);
    bare.reset();
    int differing = 0;
    for (int i = 0; i < OverlayW * OverlayH; ++i)
        differing += captured.Data()[i] != expected.Data()[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(captured.Data()[12 * OverlayW + 36], 0u) << "the masked bar is left out";
    EXPECT_EQ(captured.Data()[3 * OverlayW + 3], 0xFF102030u);
}

TEST_F(ScreenOverlayTest, WhileCapturingDialogsAndWhatLiesAboveThemStayOut)
{
    BuildScene(*m_pScreen, false);
    auto* dialog = new Block(m_pScreen->GetSysLayer(), 0, 0, 8, 8, 0xFF0000AA, 13);
    dialog->Show();
    (new Block(m_pScreen->GetTopmostLayer(), 50, 0, 6, 6, 0xFFAAAAAA, 0))->Show();
    UObject asker;
    EXPECT_EQ(asker.SendSyncMessage(m_pScreen->GetId(), UAbstractScreen::MSG_GET_CAPTURE_FLAG, 0, 0), 0);
    m_pScreen->SetCapturing(true);
    EXPECT_EQ(asker.SendSyncMessage(m_pScreen->GetId(), UAbstractScreen::MSG_GET_CAPTURE_FLAG, 0, 0), 1);
    UImage captured(OverlayW, OverlayH, nullptr, 0);
    UImageDevice into(&captured);
    m_pScreen->PaintAllWindowsInto(&into);
    EXPECT_EQ(captured.Data()[1 * OverlayW + 1], 0u) << "the dialog";
    EXPECT_EQ(captured.Data()[1 * OverlayW + 51], 0u) << "the topmost layer above it";
    EXPECT_EQ(captured.Data()[31 * OverlayW + 41], 0xFF00AA00u) << "the system layer below it";
    m_pScreen->SetCapturing(false);
    m_pScreen->PaintAllWindowsInto(&into);
    EXPECT_EQ(captured.Data()[1 * OverlayW + 1], 0xFF0000AAu);
    EXPECT_EQ(captured.Data()[1 * OverlayW + 51], 0xFFAAAAAAu);
}

TEST_F(ScreenOverlayTest, TheDevicesPictureIsCopiedOnRequest)
{
    for (int i = 0; i < OverlayW * OverlayH; ++i)
        m_pScreen->picture.Data()[i] = 0xFF000000u | static_cast<unsigned>(i * 2654435761u >> 8);
    std::vector<unsigned> copy(static_cast<size_t>(OverlayW) * OverlayH, 0u);
    UObject asker;
    asker.SendSyncMessage(0x1001001, UAbstractScreen::MSG_COPY_PICTURE, 0, Param(copy.data()));
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), m_pScreen->picture.Data()));
    asker.SendSyncMessage(0x1001001, UAbstractScreen::MSG_COPY_PICTURE, 0, 0); // nowhere to copy: dropped
}

// The frozen picture of a mask: distinct colours with pure black (value 0)
// pixels on every seventh place.
std::vector<unsigned> FrozenPicture(unsigned salt)
{
    std::vector<unsigned> pixels(static_cast<size_t>(OverlayW) * OverlayH);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 7 == 0 ? 0u : 0xFF000000u | static_cast<unsigned>((i + salt) * 2654435761u >> 8 & 0xFFFFFFu);
    return pixels;
}

// What the screen shows: its whole tree painted into an image (the test
// screen has no canvas to repaint through).
std::vector<unsigned> ShownPicture(UAbstractScreen& screen)
{
    UImage image(OverlayW, OverlayH, nullptr, 0);
    UImageDevice device(&image);
    const ZOrder_Iterator topmost(screen.TopmostChild());
    UGraphObject::PaintCompletedWindows(&device, &device, screen.Begin(), topmost, true, false, 0, nullptr);
    UGraphObject::PaintCompletedWindows(&device, &device, topmost, screen.End(), true, false, 0, nullptr);
    return std::vector<unsigned>(image.Data(), image.Data() + OverlayW * OverlayH);
}

// The mask picture comes from the dialog control factory, which makes
// pictures through their delegate.
class ScopedDialogFactory
{
public:
    ScopedDialogFactory() : m_pSaved(RudevUrudev::GetDlgCtrlFactory())
    {
        UUIManager::Instance()->RegisterUIDelegate(16, new UPictureUIDel);
        RudevUrudev::SetDlgCtrlFactory(UUltraCtrlFactory4Dlg::Instance());
    }
    ~ScopedDialogFactory()
    {
        RudevUrudev::SetDlgCtrlFactory(m_pSaved);
        UUIManager::Instance()->ResetForTesting();
    }
    ScopedDialogFactory(const ScopedDialogFactory&) = delete;
    ScopedDialogFactory& operator=(const ScopedDialogFactory&) = delete;

private:
    UCtrlAbstractFactory* m_pSaved;
};

TEST_F(ScreenOverlayTest, TheMaskShowsBlackAsNearBlackOverEverythingAndGoesWithUnmask)
{
    ScopedDialogFactory factory;
    BuildScene(*m_pScreen, false);
    (new Block(m_pScreen->GetTopmostLayer(), 50, 0, 6, 6, 0xFFAAAAAA, 0))->Show();
    const std::vector<unsigned> frozen = FrozenPicture(1);
    UObject asker;
    asker.SendSyncMessage(0x1001001, UAbstractScreen::MSG_MASK_SCREEN, 0, Param(frozen.data()));
    UPicture* mask = m_pScreen->GetMaskPicture();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Parent(), m_pScreen->GetSysLayer());
    EXPECT_EQ(Siblings(m_pScreen->GetSysLayer()).front(), mask) << "on top of the system layer";
    EXPECT_EQ(mask->GetId(), -100);
    EXPECT_EQ(mask->GetBoundRect(), URect(0, 0, OverlayW, OverlayH));
    EXPECT_TRUE(mask->IsVisible());
    const unsigned* pixels = m_pScreen->GetMaskPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(mask->GetPicData(), pixels);
    // The screen shows the frozen picture, black as 0x00010101, except
    // where the topmost layer lies above the mask.
    const std::vector<unsigned> shown = ShownPicture(*m_pScreen);
    int black = 0;
    for (int y = 0; y < OverlayH; ++y)
        for (int x = 0; x < OverlayW; ++x)
        {
            const size_t i = static_cast<size_t>(y) * OverlayW + x;
            const unsigned expected = frozen[i] == 0 ? 0x00010101u : frozen[i];
            ASSERT_EQ(pixels[i], expected) << i;
            if (x >= 50 && y < 6)
                continue;
            ASSERT_EQ(shown[i], expected) << x << ", " << y;
            black += frozen[i] == 0 ? 1 : 0;
        }
    EXPECT_GT(black, 0);
    EXPECT_EQ(shown[1 * OverlayW + 51], 0xFFAAAAAAu) << "the topmost layer stays above the mask";

    // A capture of a masked screen shows what lies below the mask.
    UImage captured(OverlayW, OverlayH, nullptr, 0);
    UImageDevice into(&captured);
    m_pScreen->PaintAllWindowsInto(&into);
    EXPECT_EQ(captured.Data()[3 * OverlayW + 3], 0xFF102030u);
    EXPECT_EQ(captured.Data()[31 * OverlayW + 41], 0xFF00AA00u);

    // Masking again replaces the picture and keeps the pixel memory.
    const std::vector<unsigned> second = FrozenPicture(2);
    m_pScreen->MaskScreen(second.data());
    EXPECT_EQ(m_pScreen->GetMaskPixels(), pixels);
    EXPECT_EQ(pixels[1], second[1]);
    const std::vector<UObjectData*> sys = Siblings(m_pScreen->GetSysLayer());
    EXPECT_EQ(std::count_if(sys.begin(), sys.end(),
                            [](UObjectData* o) { return static_cast<UObject*>(o)->GetId() == -100; }),
              1);

    asker.SendSyncMessage(0x1001001, UAbstractScreen::MSG_UNMASK_SCREEN, 0, 0);
    EXPECT_EQ(m_pScreen->GetMaskPicture(), nullptr);
    EXPECT_EQ(m_pScreen->GetMaskPixels(), nullptr) << "the pixels are freed";
    EXPECT_EQ(Siblings(m_pScreen->GetSysLayer()).size(), sys.size() - 1);
    EXPECT_EQ(ShownPicture(*m_pScreen)[3 * OverlayW + 3], 0xFF102030u) << "the live tree shows again";
    m_pScreen->UnmaskScreen(); // unmasking an unmasked screen changes nothing
    EXPECT_EQ(m_pScreen->GetMaskPicture(), nullptr);
}

TEST_F(ScreenOverlayTest, AMaskWithoutPictureOrFactoryShowsNothing)
{
    const size_t children = Siblings(m_pScreen->GetSysLayer()).size();
    {
        ScopedDialogFactory factory;
        ScopedAssertRecorder asserts;
        UObject asker;
        asker.SendSyncMessage(0x1001001, UAbstractScreen::MSG_MASK_SCREEN, 0, 0);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"pic_buf"});
        EXPECT_EQ(m_pScreen->GetMaskPicture(), nullptr);
        EXPECT_EQ(m_pScreen->GetMaskPixels(), nullptr);
    }
    // Without a dialog factory the pixels are kept for the next mask but no
    // picture shows them; unmasking frees them.
    UCtrlAbstractFactory* saved = RudevUrudev::GetDlgCtrlFactory();
    RudevUrudev::SetDlgCtrlFactory(nullptr);
    {
        ScopedAssertRecorder asserts;
        const std::vector<unsigned> frozen = FrozenPicture(3);
        m_pScreen->MaskScreen(frozen.data());
        EXPECT_EQ(m_pScreen->GetMaskPicture(), nullptr);
        EXPECT_EQ(Siblings(m_pScreen->GetSysLayer()).size(), children);
        m_pScreen->UnmaskScreen();
        EXPECT_EQ(m_pScreen->GetMaskPixels(), nullptr);
    }
    RudevUrudev::SetDlgCtrlFactory(saved);
}

// A dialog of the second screen gets the second screen's background only
// when it asks for one; other views there get none.
TEST_F(ScreenOverlayTest, ASecondScreenDialogGetsItsBackgroundOnlyWhenItAsks)
{
    ScopedDialogFactory factory;
    ScopedScreenSizes sizes(OverlayW, OverlayH, 40, 30);
    auto second = Make(0x1001002);
    RudevUrudev::s_pScreen = m_pScreen.get();
    UAbstractScreen* savedSecond = RudevUrudev::GetSecondScreen();
    RudevUrudev::SetSecondScreen(second.get());
    UGraphObject* app = second->GetAppLayer();
    {
        ScopedAssertRecorder asserts;
        auto* plain = new UBaseDialog(app, 0, 4, 4, 20, 10, nullptr, false);
        m_Sender.PublishMessage(UAbstractScreen::PUB_DIALOG_SHOWN, 0, Param(plain));
        EXPECT_EQ(second->GetTranslucentBg(), nullptr) << "it did not ask";
        EXPECT_EQ(second->GetTranslucentShowCount(), 0);
        ShowDialog(app, 2, 2, 10, 10, 13); // a view of the dialog type that is no dialog
        EXPECT_EQ(second->GetTranslucentBg(), nullptr);
        ShowDialog(app, 2, 2, 10, 10, 0);
        EXPECT_EQ(second->GetTranslucentBg(), nullptr);

        auto* asking = new UBaseDialog(app, 0, 6, 6, 20, 10, nullptr, false);
        asking->SetCanBeShowTranslucentBg(true);
        m_Sender.PublishMessage(UAbstractScreen::PUB_DIALOG_SHOWN, 0, Param(asking));
        URectTranslucentBg* bg = second->GetTranslucentBg();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(second->GetTranslucentShowCount(), 1);
        EXPECT_EQ(bg->GetBgImage(), "TouchPanel_Black_Background");
        EXPECT_EQ(bg->GetBoundRect(), URect(0, 0, 40, 30));
        EXPECT_TRUE(bg->IsVisible());
        const std::vector<UObjectData*> order = Siblings(app);
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order[0], asking);
        EXPECT_EQ(order[1], bg);
        EXPECT_EQ(m_pScreen->GetTranslucentBg(), nullptr) << "the main screen's own is untouched";
        m_Sender.PublishMessage(UAbstractScreen::PUB_DIALOG_HIDDEN, 0, Param(asking));
        EXPECT_EQ(second->GetTranslucentBg(), nullptr);
    }
    RudevUrudev::SetSecondScreen(savedSecond);
    second.reset();
    RudevUrudev::s_pScreen = m_pScreen.get();
}
} // namespace

namespace
{
TEST_F(ScreenOverlayTest, TheBackgroundPaintsItsIconAtItsCornerAndNothingWithoutOne)
{
    // A 3 x 2 picture of the library's compiled-in encoding: 32-bit pixels
    // as blue, green, red, alpha.
    static const unsigned char icon[3 + 3 * 2 * 4] = {1, 3, 2,
                                                      0x10, 0x20, 0x30, 0xFF, 0x11, 0x21, 0x31, 0xFF, 0x12, 0x22, 0x32, 0x80,
                                                      0x13, 0x23, 0x33, 0xFF, 0x14, 0x24, 0x34, 0x00, 0x15, 0x25, 0x35, 0xFF};
    UIconLib::Instance()->AddHistoruIconData("capture_test_bg", icon);
    UImage picture(OverlayW, OverlayH, nullptr, 0);
    UImageDevice device(&picture);
    URegion all(URect(0, 0, OverlayW, OverlayH));
    URectTranslucentBg bg(nullptr, 5, 4, 10, 10, nullptr);
    {
        UPainter painter(&device, &device, &all, 5, 4);
        bg.Paint(&painter); // no image name: nothing
    }
    EXPECT_TRUE(std::all_of(picture.Data(), picture.Data() + OverlayW * OverlayH, [](unsigned p) { return p == 0; }));
    bg.SetBgImage("capture_test_bg");
    {
        UPainter painter(&device, &device, &all, 5, 4);
        bg.Paint(&painter);
    }
    const unsigned expected[2][3] = {{0xFF302010u, 0xFF312111u, 0x80322212u}, {0xFF332313u, 0x00342414u, 0xFF352515u}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture.Data()[(4 + y) * OverlayW + 5 + x], expected[y][x]) << x << ", " << y;
    EXPECT_EQ(picture.Data()[4 * OverlayW + 8], 0u);
    EXPECT_EQ(picture.Data()[6 * OverlayW + 5], 0u);
    UIconLib::Instance()->ResetForTesting();
}
} // namespace
