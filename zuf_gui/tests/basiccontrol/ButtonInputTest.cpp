// Buttons under the mouse, keys and touch: what reaches the parent, the
// press and its border, the default-button request, the operation-log
// record, the icon library's mask colours and names loaded on demand.

#include "UButton.h"
#include "UButtonIconInfo.h"
#include "UGestureInfo.h"
#include "UImage.h"
#include "UMouseMessages.h"
#include "UWidgetPrivate.h"

#include "BasicControlSupport.h"
#include "ScopedAssertRecorder.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kButtonClicked = 0x1002004;

// A button that keeps the operation-log records it hands over and can fill
// an icon record with a name to load later.
class ButtonInputProbe : public UButton
{
public:
    ButtonInputProbe(UObject* parent, short x, short y, int id) : UButton(parent, id, x, y, 60, 20) {}
    void OperationLogRecord(const char* label, const UString& text) override
    {
        m_Records.emplace_back(label, std::string(text.CStr()));
    }
    void SetPendingName(UWidgetState state, const char* name)
    {
        UButtonIconInfo& r = IconRecords()[state];
        r.SetImageName(name);
        r.m_bLoadPending = true;
    }
    std::vector<std::pair<std::string, std::string>> m_Records;
};

class ButtonInputTest : public BasicControlTest
{
protected:
    ButtonInputProbe* Button(short x = 10, short y = 10, int id = 3)
    {
        auto* b = new ButtonInputProbe(m_pParent, x, y, id);
        b->InitFocusIndex(1);
        b->Show();
        return b;
    }
};
} // namespace

TEST_F(ButtonInputTest, OnlyAReleaseOnThePressedButtonClicks)
{
    using namespace WidgetMessages;
    ButtonInputProbe* b = Button();
    PointAt(20, 15);
    UMessage press = Mouse(MSG_MOUSE_LB_DOWN, 20, 15);
    UMessage release = Make(MSG_MOUSE_LB_UP, 7, MakeMouseLParam(20, 15));

    // Press, drag out, release: no click.
    b->MouseLBDown(&press);
    EXPECT_TRUE(b->IsSink());
    EXPECT_EQ(b->GetBorderStyle(), 2);
    b->OnMouseOut();
    EXPECT_FALSE(b->IsSink());
    b->MouseLBUp(&release);
    EXPECT_TRUE(TakeMail(kButtonClicked).empty());

    // Press and release: exactly one click carrying the release's wParam;
    // the border is the released one again.
    b->MouseLBDown(&press);
    b->MouseLBDown(&press);
    b->MouseLBUp(&release);
    b->MouseLBUp(&release);
    const auto clicks = TakeMail(kButtonClicked);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].lParam, 7);
    EXPECT_EQ(clicks[0].wParam, 0);
    EXPECT_EQ(clicks[0].childId, 3);
    EXPECT_EQ(b->GetBorderStyle(), 1);
    EXPECT_EQ(b->m_Records, (std::vector<std::pair<std::string, std::string>>{{"Caption", ""}}));

    // The widget's own release report goes out as well.
    b->MouseLBDown(&press);
    Take();
    b->MouseLBUp(&release);
    EXPECT_EQ(m_pParent->Ids(RecordingParentWidget::Request), (std::vector<int>{0x1002053, 0x100209E}));
    Take();

    // A button without a border keeps none while pressed.
    b->SetBorderStyle(0, 0);
    b->MouseLBDown(&press);
    EXPECT_EQ(b->GetBorderStyle(), 0);
    b->MouseLBUp(&release);
    EXPECT_EQ(TakeMail(kButtonClicked).size(), 1u);
}

TEST_F(ButtonInputTest, TheOperationLogNamesTheCaptionUnlessItIsOff)
{
    using namespace WidgetMessages;
    ButtonInputProbe* b = Button();
    b->SetCaption("Save");
    UMessage press = Mouse(MSG_MOUSE_LB_DOWN, 20, 15);
    UMessage release = Mouse(MSG_MOUSE_LB_UP, 20, 15);
    PointAt(20, 15);
    b->MouseLBDown(&press);
    b->MouseLBUp(&release);
    // Without a caption the tip names the button; with neither, the empty
    // caption.
    b->SetCaption("");
    b->SetTip("Saves the report");
    b->MouseLBDown(&press);
    b->MouseLBUp(&release);
    b->SetTip(nullptr);
    b->MouseLBDown(&press);
    b->MouseLBUp(&release);
    b->SetOperationLogOn(false);
    b->MouseLBDown(&press);
    b->MouseLBUp(&release);
    EXPECT_EQ(b->m_Records, (std::vector<std::pair<std::string, std::string>>{
                                {"Caption", "Save"}, {"Tips", "Saves the report"}, {"Caption", ""}}));
    EXPECT_EQ(TakeMail(kButtonClicked).size(), 4u);
}

TEST_F(ButtonInputTest, EnterClicksTheFocusedButtonAndOtherKeysReachTheWidget)
{
    using namespace WidgetMessages;
    ButtonInputProbe* b = Button();
    ASSERT_TRUE(b->RequestFocus());
    Take();
    UMessage enter = Key(KEY_ENTER);
    b->ProcessCharMsg(&enter);
    auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, RecordingParentWidget::Mail);
    EXPECT_EQ(events[0].id, kButtonClicked);
    EXPECT_EQ(events[0].lParam, 0);

    // Keys reach only a focused button.
    {
        ScopedAssertRecorder asserts;
        ButtonInputProbe* other = Button(100, 10, 4);
        other->ProcessCharMsg(&enter);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"GetFocusState()"});
        Take();
    }

    // Tab goes to the widget, which asks the parent to move the focus.
    m_pParent->m_PassOn = false;
    UMessage tab = Key(KEY_TAB);
    b->ProcessCharMsg(&tab);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, RecordingParentWidget::Request);
    EXPECT_EQ(events[0].id, 0x100201D);
}

TEST_F(ButtonInputTest, TouchPressesTheButtonUnlessItIsDisabled)
{
    using namespace WidgetMessages;
    ButtonInputProbe* b = Button();
    struct Case
    {
        bool enabled;
        int flags;
        bool sink;
    };
    const Case cases[] = {
        {true, kPan | kBegin, true},  // a pan that begins presses
        {true, kBegin, true},         // no pan bit: the press stays
        {true, kPan, false},          // a pan without begin lets go
        {true, kPan | kBegin, true},  //
        {false, kPan | kBegin, false}, // disabled: cleared, whatever the flags
    };
    for (const Case& c : cases)
    {
        b->SetEnable(c.enabled);
        UGestureInfo info = Gesture(c.flags, 20, 15, 20, 15);
        UMessage msg = GestureMsg(info);
        b->TPGesture(&msg);
        EXPECT_EQ(b->IsSink(), c.sink) << c.flags << " enabled " << c.enabled;
    }
    EXPECT_EQ(b->GetWidgetState(), UWidget::STATE_DISABLE);
    // A disabled button ignores presses too.
    PointAt(20, 15);
    UMessage press = Mouse(MSG_MOUSE_LB_DOWN, 20, 15);
    Take();
    b->MouseLBDown(&press);
    EXPECT_FALSE(b->IsMouseLBPressed());
    EXPECT_TRUE(Take().empty());

    // Another object taking the gesture lets the touch go.
    b->SetEnable(true);
    UGestureInfo begin = Gesture(kPan | kBegin, 20, 15, 20, 15);
    UMessage msg = GestureMsg(begin);
    b->TPGesture(&msg);
    ASSERT_TRUE(b->IsSink());
    EXPECT_EQ(b->GetWidgetState(), UWidget::STATE_SINK);
    b->GestureResBeCaptured(m_pParent);
    EXPECT_FALSE(b->IsSink());
}

TEST_F(ButtonInputTest, TheLogCaptionIsTheCaptionEvenWhenHidden)
{
    ButtonInputProbe* b = Button();
    b->SetCaption("Delete");
    b->SetNeedHideLog(true);
    EXPECT_STREQ(b->GetLogCaption().CStr(), "Delete");
    // A plain widget hides it.
    UWidget plain(m_pParent, 0, 0, 0, 10, 10);
    plain.SetCaption("Delete");
    plain.SetNeedHideLog(true);
    EXPECT_STRNE(plain.GetLogCaption().CStr(), "Delete");
}

TEST_F(ButtonInputTest, TheDefaultButtonRequestCarriesTheFlagAndTheButton)
{
    ButtonInputProbe* b = Button();
    b->SetDefault(true);
    b->SetDefault(false);
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(events[i].kind, RecordingParentWidget::Request);
        EXPECT_EQ(events[i].id, 0x1002052);
        EXPECT_EQ(events[i].wParam, i == 0 ? 1 : 0);
        EXPECT_EQ(events[i].lParam, reinterpret_cast<long long>(b));
    }
}

TEST_F(ButtonInputTest, TheLibrarysOwnMaskColourWinsAndPendingNamesLoadOnDemand)
{
    AddIcon("BtnMasked", 10, 8);
    AddIcon("BtnPlain", 6, 6);
    ScopedTempDir dir;
    WriteWholeFile(dir / "mask.ini", "[MASK]\nBtnMasked=0x00FF00\n");
    UStringArray files;
    files.insert(UString((dir / "mask.ini").c_str()));
    UIconLibTestAccess::LoadMaskColorInfo(files);

    ButtonInputProbe* b = Button();
    b->AddIcon("BtnMasked", 4, 0x123456, UWidget::STATE_MAX);
    b->AddIcon("BtnPlain", 2, 0x123456, UWidget::STATE_SINK);
    b->AddIconByPos("BtnMasked", 1, 2, 0x42, UWidget::STATE_FLOAT);
    EXPECT_EQ(b->GetMaskColor(UWidget::STATE_NORMAL), 0x00FF00u);
    EXPECT_EQ(b->GetMaskColor(UWidget::STATE_FLOAT), 0x00FF00u);
    EXPECT_EQ(b->GetMaskColor(UWidget::STATE_SINK), 0x123456u);
    EXPECT_EQ(b->GetIconTopMargin(UWidget::STATE_NORMAL), (20 - 8) / 2);
    EXPECT_EQ(b->GetIconTopMargin(UWidget::STATE_FLOAT), 2);
    ASSERT_NE(b->GetImage(UWidget::STATE_SINK), nullptr);
    EXPECT_EQ(b->GetImage(UWidget::STATE_SINK)->Width(), 6);

    // An unknown name gives no image.
    b->AddIcon("NoSuchIcon", 2, 0, UWidget::STATE_ACTIVE);
    EXPECT_EQ(b->GetImage(UWidget::STATE_ACTIVE), nullptr);

    // A record holding only a name loads it when first asked.
    b->SetPendingName(UWidget::STATE_EDIT, "BtnPlain");
    const UImage* loaded = b->GetImage(UWidget::STATE_EDIT);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 6);
    EXPECT_EQ(b->GetImage(UWidget::STATE_EDIT), loaded);
}
