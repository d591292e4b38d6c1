// The dialog, message-dialog, dialog-title and help-bar delegates, each
// painted widget compared pixel for pixel with its scene drawn by direct
// painter calls, and the message dialogs' modal count.

#include "UBaseDialog.h"
#include "UDialogTitle.h"
#include "UDialogTitleUIDelegate.h"
#include "UDialogUIDelegate.h"
#include "UHelpBar.h"
#include "UHelpBarUIDel.h"
#include "UIconLib.h"
#include "UImageInfoFileParser.h"
#include "UMessageDialog.h"
#include "UMessageDialogUIdel.h"
#include "UUiInfo.h"
#include "UZufGuiConfigManager.h"

#include "FormDelegateSupport.h"
#include "PlainTitleFactory.h"
#include "ScopedScreenSizes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Builds dialogs, titles and help bars at the oracle position, sets the skin keys that steer their
// delegates, and compares what is painted with a scene drawn by hand. Keys that the delegates read
// on each call are set through m_Skin.Keys(); a value that is read once and then kept needs
// SetOnceKey, or a later row would still see the earlier one. m_Skin is declared before m_Screen,
// so it is made first and destroyed last.
class DialogDelegateTest : public ::testing::Test
{
protected:
    FormSkinScope m_Skin;
    // A dialog of the screen's size fills the screen.
    ScopedScreenSizes m_Screen{60, 40};
};

// The full size has to equal the sizes given to m_Screen, and the small one has to stay below
// them, because the tests rely on IsFullScreenDialog telling the two apart.
constexpr short kDialogSmallW = 50, kDialogSmallH = 30;
constexpr short kDialogFullW = 60, kDialogFullH = 40;

// A dialog at the oracle position, full screen or smaller.
template <class D> std::unique_ptr<D> DialogMake(bool fullScreen, UFontDescriptor* font)
{
    const short w = fullScreen ? kDialogFullW : kDialogSmallW, h = fullScreen ? kDialogFullH : kDialogSmallH;
    auto dialog = std::make_unique<D>(nullptr, 0, kOracleX, kOracleY, w, h);
    dialog->SetTextFont(font);
    // An opaque dialog with a forced background, so that each expected scene can start with the
    // background.
    dialog->SetTransparentToParent(false);
    dialog->SetForcePaintBackGround(true);
    return dialog;
}

// The dialog paint event drawn directly: background, then the outline.
void DialogExpected(UPainter& p, UWidget& dialog, int rings, unsigned frame)
{
    FormExpectedBackground(p, dialog, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
    p.SetPenColor(frame);
    // Ring i goes from i, i to the opposite corner less i, both inclusive. Three rings on the 50 x
    // 30 dialog end at 49, 29, then 48, 28, then 47, 27. With 0 rings nothing is drawn.
    for (int i = 0; i < rings; ++i)
        p.WriteRectangle(i, i, dialog.GetWidth() - i - 1, dialog.GetHeight() - i - 1);
}
} // namespace

TEST_F(DialogDelegateTest, SmallDialogsMayTakeTheirOwnBackground)
{
    // The small background needs the setting "1" and a dialog that does not fill the screen; it
    // then wins over a skin entry. In the other cases the skin entry decides, and without one the
    // name is empty. "2" counts as off.
    struct
    {
        const char* setting;
        bool fullScreen;
        bool skinEntry;
        const char* expected;
    } const cases[] = {
        {"1", false, false, "Dialog_Background_Small"},
        {"1", false, true, "Dialog_Background_Small"},
        {"1", true, false, ""},
        {"1", true, true, "Skin_Opaque"},
        {"0", false, true, "Skin_Opaque"},
        {"2", false, false, ""},
    };
    for (const auto& c : cases)
    {
        // Clears the entry that an earlier row may have set, so that rows with skinEntry false
        // really start without one.
        UWidgetUIInfoLib::Instance()->ResetForTesting();
        if (c.skinEntry)
            UWidgetUIInfoLib::Instance()->SetImgInfo(13, STATE_NORMAL, "Skin_Opaque");
        // Read on every call: no reset of the once-read values.
        m_Skin.Keys().Set("SmallDlgUseDifferentBg", c.setting);
        UDialogUIDelegate del;
        auto dialog = DialogMake<UBaseDialog>(c.fullScreen, m_Skin.Font());
        // Stops the test if the screen sizes did not take effect, since the expected names would
        // then belong to the other kind of dialog.
        ASSERT_EQ(dialog->IsFullScreenDialog(), c.fullScreen);
        EXPECT_STREQ(del.GetFolderFileName(13, STATE_NORMAL, dialog.get()), c.expected)
            << c.setting << " " << c.fullScreen << " " << c.skinEntry;
    }
    UWidgetUIInfoLib::Instance()->ResetForTesting();
    // Not a dialog: the skin entry alone.
    UDialogUIDelegate del;
    UWidget plain(nullptr, 0, 0, 0, 10, 10);
    EXPECT_STREQ(del.GetFolderFileName(13, STATE_NORMAL, &plain), "");
}

TEST_F(DialogDelegateTest, OutlineOnlyOnAFocusedDialogThatDoesNotFillTheScreen)
{
    // An outline needs three things at once: the switch at exactly "1", the focus, and a dialog
    // smaller than the screen. The margin then gives the number of rings, and 0 is a valid margin
    // that draws none.
    struct
    {
        const char* name;
        const char* needOutline;
        const char* margin;
        bool focused;
        bool fullScreen;
        int rings;
    } const cases[] = {
        {"outline of 3 pixels", "1", "3", true, false, 3},
        {"outline of 1 pixel", "1", "1", true, false, 1},
        {"outline of 0 pixels", "1", "0", true, false, 0},
        {"no outline without focus", "1", "3", false, false, 0},
        {"no outline on a full-screen dialog", "1", "3", true, true, 0},
        {"no outline when switched off", "0", "3", true, false, 0},
        {"no outline for other switch values", "2", "3", true, false, 0},
    };
    for (const auto& c : cases)
    {
        m_Skin.Keys().Set("DlgNeedOutLine", c.needOutline);
        // The margin is kept after its first read, so a plain Set would leave the later rows with
        // the first row's 3.
        m_Skin.SetOnceKey("NonFullSrnDlgTitleMargin", c.margin);
        UDialogUIDelegate del;
        auto dialog = DialogMake<UBaseDialog>(c.fullScreen, m_Skin.Font());
        dialog->SetFocusActive(c.focused);
        DelegateExpectScene(c.name, del, *dialog, m_Skin.Font(), [&](UPainter& p) {
            DialogExpected(p, *dialog, c.rings, m_Skin.SysRole("DIALOG_FRAME_COLOR"));
        });
    }
}

// The outline margin is read at the first paint and kept.
TEST_F(DialogDelegateTest, OutlineMarginIsReadOnce)
{
    m_Skin.Keys().Set("DlgNeedOutLine", "1");
    m_Skin.SetOnceKey("NonFullSrnDlgTitleMargin", "2");
    UDialogUIDelegate del;
    auto dialog = DialogMake<UBaseDialog>(false, m_Skin.Font());
    dialog->SetFocusActive(true);
    // The picture is thrown away. This paint is here to make the delegate read the margin while it
    // is still 2.
    DelegatePaintActual(*dialog, [&](UPainter* p) { del.Paint(p, dialog.get()); });
    // Changed after the first read, so the scene below still expects 2 rings, not 4.
    m_Skin.Keys().Set("NonFullSrnDlgTitleMargin", "4");
    DelegateExpectScene("outline margin kept", del, *dialog, m_Skin.Font(), [&](UPainter& p) {
        DialogExpected(p, *dialog, 2, m_Skin.SysRole("DIALOG_FRAME_COLOR"));
    });
}

TEST_F(DialogDelegateTest, MessageDialogPaintsItsPictureAfterTheDialog)
{
    // The delegate's picture and the expected scene use this one image, so a failed load has to
    // end the test before either of them is drawn.
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Skin_Message_Icon"), true);
    ASSERT_NE(icon, nullptr);
    struct
    {
        const char* name;
        bool picture;
        unsigned mask;
        bool focused;
    } const cases[] = {
        {"message picture with its mask", true, 0xFFFF00FFu, true},
        {"message picture without a mask", true, 0, false},
        {"message dialog without a picture", false, 0, true},
    };
    for (const auto& c : cases)
    {
        m_Skin.Keys().Set("DlgNeedOutLine", "1");
        m_Skin.SetOnceKey("NonFullSrnDlgTitleMargin", "2");
        UMessageDialogUIdel del;
        auto dialog = DialogMake<UMessageDialog>(false, m_Skin.Font());
        dialog->SetFocusActive(c.focused);
        if (c.picture)
            dialog->SetImage(const_cast<UImage*>(icon));
        // On a focused dialog the second ring runs along x = 1, so a picture at 1, 3 overlaps the
        // outline. That makes the order visible: the picture has to come after the rings.
        dialog->SetIconPosi(UPoint(1, 3));
        dialog->SetMaskColor(c.mask);
        DelegateExpectScene(c.name, del, *dialog, m_Skin.Font(), [&](UPainter& p) {
            // The unfocused row expects no rings, but still expects its picture.
            DialogExpected(p, *dialog, c.focused ? 2 : 0, m_Skin.SysRole("DIALOG_FRAME_COLOR"));
            if (c.picture)
                p.CopyPicture(1, 3, icon, c.mask);
        });
    }
}

TEST_F(DialogDelegateTest, MessageDialogBackgroundIsTheWidgetRule)
{
    UMessageDialogUIdel del;
    auto dialog = DialogMake<UMessageDialog>(false, m_Skin.Font());
    EXPECT_EQ(del.GetBkGroundColor(dialog.get()), FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
    // Reads the whole entry, changes the role and writes it back, so the other fields keep their
    // values. The same delegate is asked again below and must give the new role's colour, not one
    // kept from the first call.
    UUiInfo info = UWidgetUIInfoLib::Instance()->GetUIInfo(15, STATE_NORMAL);
    info.m_strBkGroundRole = UString("LABEL_NORMAL_BACKGROUND");
    UWidgetUIInfoLib::Instance()->SetUIInfo(15, STATE_NORMAL, info);
    EXPECT_EQ(del.GetBkGroundColor(dialog.get()), FormSkinScope::Role("LABEL_NORMAL_BACKGROUND"));
}

// One message dialog running its loop inside another: the count stays
// above 0 until both loops have ended.
TEST_F(DialogDelegateTest, NestedModalMessageDialogs)
{
    // The count belongs to the class, not to one dialog, so a loop left open earlier would spoil
    // the checks below. In this test it goes from 0 to 1, 2, 1 and back to 0.
    ASSERT_FALSE(UMessageDialog::HasModalMsgDlg());
    UMessageDialog outer(nullptr, 0, 0, 0, 40, 20);
    UMessageDialog inner(nullptr, 0, 5, 5, 30, 10);
    outer.OnBeginInnerMsgLoop();
    EXPECT_TRUE(UMessageDialog::HasModalMsgDlg());
    inner.OnBeginInnerMsgLoop();
    EXPECT_TRUE(UMessageDialog::HasModalMsgDlg());
    inner.OnEndInnerMsgLoop();
    // The inner loop has ended but the outer one still runs. A simple flag, cleared by the first
    // end, would fail here.
    EXPECT_TRUE(UMessageDialog::HasModalMsgDlg());
    outer.OnEndInnerMsgLoop();
    EXPECT_FALSE(UMessageDialog::HasModalMsgDlg());
    // A plain dialog's loop does not count.
    UBaseDialog plain(nullptr, 0, 0, 0, 40, 20);
    // The same pair of calls on the base class. The end call is still made, so that the begin does
    // not stay unmatched.
    plain.OnBeginInnerMsgLoop();
    EXPECT_FALSE(UMessageDialog::HasModalMsgDlg());
    plain.OnEndInnerMsgLoop();
}

TEST_F(DialogDelegateTest, TitleBackgroundAndEmbossedCaption)
{
    struct
    {
        const char* name;
        bool fullScreen;
        bool focused;
        const char* centred;
        bool bannerMissing;
        const char* caption;
    } const cases[] = {
        {"focused title, centred caption", false, true, "1", false, "Title"},
        {"unfocused title uses the non-focus gradient", false, false, "1", false, "Title"},
        {"caption at the left margin when not centred", false, true, "0", false, "Title"},
        {"full-screen title shows the banner, caption at the margin", true, true, "1", false, "Title"},
        {"full-screen title without its banner falls back to the gradient", true, false, "1", true, "Title"},
        {"title without a caption", false, true, "1", false, ""},
    };
    for (const auto& c : cases)
    {
        DelegateScopedIniKeys imageInfo(UZufGuiConfigManager::GetImageInfoFile());
        // Points the banner key to a picture that cannot be loaded, so the full-screen title has
        // to fall back to the gradient.
        if (c.bannerMissing)
            UZufGuiConfigManager::GetImageInfoFile()->GetAllValue().SetKeyAndValue("Dialog_Background_Topbanner_Key",
                                                                                   "No_Such_Banner");
        m_Skin.Keys().Set("DIALOG_TITLE_ALIGN_HCENTER", c.centred);
        UDialogTitleUIDelegate del;
        UDialogTitle title(nullptr, 0, kOracleX, kOracleY, 80, 20);
        title.SetTextFont(m_Skin.Font());
        title.SetCaption(c.caption);
        // Full screen is a flag on the title and does not come from its size, which stays at 80 x
        // 20 in all rows.
        title.SetBeFullScr(c.fullScreen);
        title.SetFocusActive(c.focused);
        DelegateExpectScene(c.name, del, title, m_Skin.Font(), [&](UPainter& p) {
            // The banner belongs to the full-screen title whether or not it has the focus. The
            // focus only chooses between the two gradients below.
            if (c.fullScreen && !c.bannerMissing)
            {
                p.CopyPicture(0, 0, UIconLib::Instance()->LoadIcon(UString("Skin_Dialog_Topbanner"), true), 0);
            }
            else
            {
                const char* start = c.focused ? "DIALOGTITLE_NORMAL_BACKGROUND_START"
                                               : "DIALOGTITLE_NONFOCUS_BACKGROUND_START";
                const char* end =
                    c.focused ? "DIALOGTITLE_NORMAL_BACKGROUND_END" : "DIALOGTITLE_NONFOCUS_BACKGROUND_END";
                p.FillLinearGradientRect(0, 0, 80, 20, m_Skin.SysRole(start), m_Skin.SysRole(end), Vertical);
            }
            // An empty caption ends the scene after the background.
            if (*c.caption == '\0')
                return;
            const UString caption(c.caption);
            const int y = title.GetTextPosi(caption).GetY() - kOracleY;
            // Centring needs the key at "1" and a title that is not full screen; otherwise the
            // text starts at x = 6. A text 30 pixels wide would be centred at (80 - 30) / 2 = 25.
            // The height comes from GetTextPosi in both cases.
            const bool centre = !c.fullScreen && std::string(c.centred) == "1";
            const int x = centre ? (80 - m_Skin.Font()->GetStringDim(caption).width) / 2 : 6;
            // The embossed look comes from drawing the text twice, the second time one row lower
            // in the other colour. The order matters, because where the two overlap the later
            // colour stays.
            p.SetPenColor(FormSkinScope::Info("DialogTitleCaptionColor0"));
            p.WriteString(x, y, 80, caption);
            p.SetPenColor(FormSkinScope::Info("DialogTitleCaptionColor1"));
            p.WriteString(x, y + 1, 80, caption);
        });
    }
}

TEST_F(DialogDelegateTest, HelpBarBannerAndItsOwnCaption)
{
    UHelpBarUIDel del;
    std::unique_ptr<UGraphObject> made(del.Create(nullptr, 0, kOracleX, kOracleY, 90, 16, nullptr));
    // A second pointer to the same object for the calls that need a UHelpBar; made remains the
    // owner.
    auto* bar = dynamic_cast<UHelpBar*>(made.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_STREQ(bar->GetPasteImgName(), "Skin_HelpBar_Banner");
    bar->SetTextFont(m_Skin.Font());
    bar->SetTransparentToParent(false);
    bar->SetFontColor(0xFF20F040u);
    // first and offset go to SetScrollPosition. The rows share one bar, so each sets both the
    // caption and the scroll position, or the scrolled row would affect the one after it.
    struct
    {
        const char* name;
        const char* caption;
        int first, offset;
    } const cases[] = {
        {"help bar caption", "Press a key", 0, 0},
        {"help bar caption scrolled", "Press a key", 3, 4},
        {"help bar without a caption", "", 0, 0},
    };
    for (const auto& c : cases)
    {
        bar->SetCaption(c.caption);
        bar->SetScrollPosition(c.first, c.offset);
        DelegateExpectScene(c.name, del, *bar, m_Skin.Font(), [&](UPainter& p) {
            FormExpectedBackground(p, *bar, 0);
            p.SetPenColor(0xFF20F040u);
            // The bar draws its own caption here too. The row therefore checks that the delegate
            // paints the caption over the banner in the bar's font colour, and not how the text is
            // laid out.
            bar->PaintCaption(&p);
        });
    }
}

TEST_F(DialogDelegateTest, DelegatesCreateTheirDialogs)
{
    // A dialog makes its title bar with the factory it is given.
    PlainTitleFactory titleFactory;
    // Declared outside the blocks below, so the factory outlives the dialogs that are given a
    // pointer to it. The base-class pointer is the one compared with GetFactory.
    UCtrlAbstractFactory* factory = &titleFactory;
    {
        UDialogUIDelegate del;
        std::unique_ptr<UGraphObject> made(del.Create(nullptr, 0, 1, 2, 40, 30, factory));
        auto* dialog = dynamic_cast<UBaseDialog*>(made.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetType(), 13);
        EXPECT_EQ(dialog->GetFactory(), factory);
        EXPECT_TRUE(dialog->HasTitle());
        EXPECT_EQ(dialog->GetWidth(), 40);
    }
    {
        UMessageDialogUIdel del;
        std::unique_ptr<UGraphObject> made(del.Create(nullptr, 0, 1, 2, 40, 30, factory));
        // The checked cast proves the class, and the type code after it the number under which the
        // skin entries are looked up: 13 for the dialog, 15 for the message dialog.
        ASSERT_NE(dynamic_cast<UMessageDialog*>(made.get()), nullptr);
        EXPECT_EQ(made->GetType(), 15);
    }
    {
        UDialogTitleUIDelegate del;
        std::unique_ptr<UGraphObject> made(del.Create(nullptr, 0, 1, 2, 40, 30, factory));
        ASSERT_NE(dynamic_cast<UDialogTitle*>(made.get()), nullptr);
        EXPECT_EQ(made->GetType(), 14);
        EXPECT_EQ(made->GetHeight(), 30);
    }
}
