// A widget applying a description, describing itself again, and its
// layout-edit mode.

#include "FuzzReplay.h"
#include "RecordingParentWidget.h"
#include "UID.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "UWidget.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"
#include "WidgetInfoFuzz.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using DescPairs = std::vector<std::pair<std::string, std::string>>;

// Published by the parent. A subscribed widget receives it in HandleSyncMessage and enters or
// leaves edit mode according to the parent's answer to the next message.
constexpr int kDescLayoutEdit = 0x10000EF;
constexpr int kDescCanEnterEdit = 0x10020B7;
// A question to the parent, answered from m_Answers like the one above, where 0 means no.
constexpr int kDescAcceptDrops = 0x10020CC;
// Mailed by a child to the widget, which has to tell its delete button's click from those of other
// children.
constexpr int kDescButtonClicked = 0x1002004;
// Mailed by the widget to its parent, with the widget's own address in lParam.
constexpr int kDescDeleteMe = 0x10020D0;

// Every pair becomes a special property, even "position", with order and repeated keys kept as
// given. The global map stays empty.
UNewWidgetInfo DescOf(const DescPairs& pairs)
{
    UNewWidgetInfo info;
    for (const auto& [key, value] : pairs)
        info.m_specialProperties.emplace_back(UString(key.c_str()), UString(value.c_str()));
    return info;
}

// The result is a list rather than a map, so comparing it also checks the order of the pairs and
// catches duplicates.
DescPairs DescPairsOf(const UNewWidgetInfo& info)
{
    DescPairs out;
    for (const auto& [key, value] : info.m_specialProperties)
        out.emplace_back(key.CStr(), value.CStr());
    return out;
}

std::string DescGlobal(const UNewWidgetInfo& info, const char* key)
{
    auto it = info.m_globalProperties.find(UString(key));
    return it == info.m_globalProperties.end() ? std::string("<none>") : std::string(it->second.CStr());
}

// A widget that opens its edit-mode mail and counts the layout-edit
// messages; optionally makes a delete button (a plain child widget).
class DescEditWidget : public UWidget
{
public:
    DescEditWidget(UObject* parent, bool makesButton = true)
        : UWidget(parent, 0, 10, 20, 100, 30), m_bMakesButton(makesButton)
    {
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == kDescLayoutEdit)
            ++m_EditMessages;
        // The override only counts; the change of edit mode happens in the base, so leaving out
        // this call would break the IsEditing checks.
        UWidget::HandleSyncMessage(msg);
    }
    void CreateEditDelButton() override
    {
        if (!m_bMakesButton)
        {
            // Without its own button the probe falls back to the base, which lets one test look at
            // the button the base makes.
            UWidget::CreateEditDelButton();
            return;
        }
        // The button is made a child of this widget, so that its click, sent with MailToParent,
        // arrives here.
        auto* button = new UWidget(this, UID::GetInstance()->GetNewLocalID(), 0, 0, 16, 16);
        UID::GetInstance()->RegisterID(button->GetId(), button);
        // Handing the button over is what makes GetEditDelButton return it and lets ExitEditMode
        // take it away again.
        SetEditDelButton(button);
    }
    using UWidget::GatherWidgetInfo;
    using UWidget::SetWidgetProperty;

    int m_EditMessages = 0;
    bool m_bMakesButton;
};

// A widget that gives no global property when it describes itself.
class DescSilentWidget : public UWidget
{
public:
    explicit DescSilentWidget(UObject* parent) : UWidget(parent, 0, 0, 0, 10, 10) {}
    // With neither type nor position written, this widget's record stays empty, which the child
    // list test uses to see it left out.
    void GatherWidgetGlobalProperty(PropertyMap&) override {}
};
} // namespace

// The test thread is the main task; widgets live under a recording parent.
class WidgetDescriptionTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pParent = std::make_unique<RecordingParentWidget>();
        // Agreeing is the default, so a test gets into edit mode without further setup; one that
        // wants a refusal overwrites the answer.
        m_pParent->m_Answers[kDescCanEnterEdit] = 1;
    }
    void TearDown() override
    {
        // The parent is a widget itself and goes before the main task that SetUp put in place
        // ahead of it.
        m_pParent.reset();
        MainTaskTest::TearDown();
    }
    // Each call starts from an empty record, so the result holds only what the widget writes
    // itself.
    UNewWidgetInfo Gather(UWidget& widget)
    {
        UNewWidgetInfo info;
        widget.GenerateWidgetInfo(info);
        return info;
    }

    std::unique_ptr<RecordingParentWidget> m_pParent;
};

TEST_F(WidgetDescriptionTest, OnlyGivenPropertiesAreWrittenBackInGatheringOrder)
{
    auto* widget = new UWidget(m_pParent.get(), 0, 10, 20, 100, 30);
    // The unknown key comes first here; gathering writes the caption first.
    EXPECT_TRUE(widget->ApplyWidgetInfo(DescOf({{"colour_key", "red"}, {"caption", "Hello"}}), nullptr));
    EXPECT_STREQ(widget->GetCaption(), "Hello");
    const UNewWidgetInfo info = Gather(*widget);
    EXPECT_EQ(DescPairsOf(info), (DescPairs{{"caption", "Hello"}, {"colour_key", "red"}}));
    EXPECT_EQ(info.m_globalProperties.size(), 2u);
    EXPECT_EQ(DescGlobal(info, "position"), "10 20 100 30");
    EXPECT_EQ(DescGlobal(info, "type"), "UWidget");
    EXPECT_TRUE(info.m_children.empty());

    // A widget never described writes its place and type only.
    UWidget plain(nullptr, 0, 5, 6, 7, 8);
    const UNewWidgetInfo bare = Gather(plain);
    EXPECT_TRUE(bare.m_specialProperties.empty());
    EXPECT_EQ(DescGlobal(bare, "position"), "5 6 7 8");
    EXPECT_EQ(DescGlobal(bare, "type"), "UWidget");
}

TEST_F(WidgetDescriptionTest, GatheringKeepsEntriesAlreadyInTheMap)
{
    UWidget widget(nullptr, 0, 1, 2, 3, 4);
    UNewWidgetInfo info;
    // The type is filled in beforehand and must win over the widget's own "UWidget". The position
    // is missing and gets added, so gathering fills gaps and does not overwrite.
    info.m_globalProperties[UString("type")] = UString("Mine");
    info.m_globalProperties[UString("ctrl_factory")] = UString("f");
    widget.GenerateWidgetInfo(info);
    EXPECT_EQ(DescGlobal(info, "type"), "Mine");
    EXPECT_EQ(DescGlobal(info, "position"), "1 2 3 4");
    EXPECT_EQ(DescGlobal(info, "ctrl_factory"), "f");
}

TEST_F(WidgetDescriptionTest, AnUnknownKeyTwiceKeepsOnePairWithTheLastValue)
{
    UWidget widget(nullptr, 0, 0, 0, 50, 20);
    widget.ApplyWidgetInfo(DescOf({{"k", "1"}, {"other", "o"}}), nullptr);
    // The second description names only "k". Its value changes in place, so it still stands before
    // "other", which the first description left behind.
    widget.ApplyWidgetInfo(DescOf({{"k", "2"}}), nullptr);
    EXPECT_EQ(DescPairsOf(Gather(widget)), (DescPairs{{"k", "2"}, {"other", "o"}}));
    EXPECT_EQ(std::string(widget.GetPropertyValue(UString("k")).CStr()), "2");
}

TEST_F(WidgetDescriptionTest, YesNoPropertiesAreTrueOnlyForLowerCaseYes)
{
    struct Case
    {
        const char* value;
        bool on;
    } cases[] = {{"yes", true}, {"Yes", false}, {"YES", false}, {"no", false}, {"", false}, {"yes ", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        DescEditWidget widget(nullptr);
        // Start from the opposite so that every case shows a change.
        widget.SetTransparentToParent(!c.on);
        // The flags are set through the setters here, which do not count as given by a
        // description.
        widget.SetForcePaintBackGround(!c.on);
        widget.ApplyWidgetInfo(DescOf({{"transparent_to_parent", c.value},
                                       {"force_paint_background", c.value},
                                       {"is_leaf_widget", c.value}}),
                               nullptr);
        EXPECT_EQ(widget.GetTransparentToParent(), c.on);
        EXPECT_EQ(widget.GetForcePaintBackGround(), c.on);
        // The stored flag is read back in normal form: a given "Yes" or "" returns as "no", not as
        // the text that came in.
        EXPECT_EQ(std::string(widget.GetPropertyValue(UString("is_leaf_widget")).CStr()), c.on ? "yes" : "no");
        // Of the three only the leaf flag is written back.
        EXPECT_EQ(DescPairsOf(Gather(widget)), (DescPairs{{"is_leaf_widget", c.on ? "yes" : "no"}}));
    }
}

TEST_F(WidgetDescriptionTest, PositionsMoveAndSizeAndMalformedOnesChangeNothing)
{
    // Four numbers are needed, separated by blanks or tabs, with trailing blanks allowed. Each
    // must fit 16 signed bits: 32767 passes, while 32768 and 70000 are refused. Refused rows
    // expect 1 2 3 4, the place given to the constructor, so a position is taken whole or not at
    // all.
    struct Case
    {
        const char* text;
        bool ok;
        std::string position;
    } cases[] = {
        {"10 20 100 30", true, "10 20 100 30"},
        {"7\t8\t9\t10\t ", true, "7 8 9 10"},
        {"10 20 100", false, "1 2 3 4"},
        {"10 20 100 30x", false, "1 2 3 4"},
        {"70000 20 100 30", false, "1 2 3 4"},
        {"10 20 32768 30", false, "1 2 3 4"},
        {"-32768 32767 0 32767", true, "-32768 32767 0 32767"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ScopedAssertRecorder asserts;
        auto* widget = new UWidget(m_pParent.get(), 0, 1, 2, 3, 4);
        widget->ApplyWidgetInfo(DescOf({{"position", c.text}}), nullptr);
        // The position went in as a special pair but is read back from the global map, where
        // gathering puts it.
        EXPECT_EQ(DescGlobal(Gather(*widget), "position"), c.position);
        // A malformed text gives exactly one report, an accepted one none.
        EXPECT_EQ(asserts.Reported(), c.ok ? std::vector<std::string>{} : std::vector<std::string>{"false"});
        // The key was given, but the gatherer writes no such pair.
        EXPECT_TRUE(Gather(*widget).m_specialProperties.empty());
        delete widget;
    }
}

TEST_F(WidgetDescriptionTest, AlignmentsMarginsAndUserDataRoundTrip)
{
    // The last column is what gathering writes afterwards. A wrong alignment falls to the first
    // value of its axis, not to the centred default: "Align_Top" given as horizontal becomes
    // Align_Left. A margin that does not start with a number or is out of range keeps its default,
    // 3 at the sides and 2 vertically. "12px" reads as 12 without a report.
    struct Case
    {
        const char* key;
        const char* value;
        bool reported;
        const char* written;
    } cases[] = {
        {"text_h_align", "Align_Left", false, "Align_Left"},
        {"text_h_align", "Align_HCenter", false, "Align_HCenter"},
        {"text_h_align", "Align_Right", false, "Align_Right"},
        {"text_h_align", "Align_Top", true, "Align_Left"},
        {"text_v_align", "Align_Top", false, "Align_Top"},
        {"text_v_align", "Align_VCenter", false, "Align_VCenter"},
        {"text_v_align", "Align_Bottom", false, "Align_Bottom"},
        {"text_v_align", "bottom", true, "Align_Top"},
        {"text_left_margin", "12", false, "12"},
        {"text_right_margin", "-4", false, "-4"},
        {"text_v_margin", "9", false, "9"},
        {"text_right_margin", "12px", false, "12"},
        {"text_left_margin", "x", true, "3"},
        {"text_v_margin", "70000", true, "2"},
        {"text_right_margin", "", true, "3"},
        {"user_data_str", "data 1", false, "data 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        ScopedAssertRecorder asserts;
        UWidget widget(nullptr, 0, 0, 0, 50, 20);
        widget.ApplyWidgetInfo(DescOf({{c.key, c.value}}), nullptr);
        // The pair is written even when its value was refused, because the key counts as given;
        // only the value differs from the input.
        EXPECT_EQ(DescPairsOf(Gather(widget)), (DescPairs{{c.key, c.written}}));
        EXPECT_EQ(asserts.Reported(), c.reported ? std::vector<std::string>{"false"} : std::vector<std::string>{});
    }
    // Each margin keeps the other; the alignments keep each other.
    UWidget widget(nullptr, 0, 0, 0, 50, 20);
    // One margin and one alignment are given here and their counterparts in the next description.
    // Setters that take both values at once must pass the other one through unchanged: first the
    // defaults 3 and Align_VCenter, then the 7 and Align_Right from this call.
    widget.ApplyWidgetInfo(DescOf({{"text_left_margin", "7"}, {"text_h_align", "Align_Right"}}), nullptr);
    EXPECT_EQ(widget.GetTextRightMargin(), 3);
    EXPECT_EQ(widget.GetTextVAlign(), Align_VCenter);
    widget.ApplyWidgetInfo(DescOf({{"text_right_margin", "8"}, {"text_v_align", "Align_Bottom"}}), nullptr);
    EXPECT_EQ(widget.GetTextLeftMargin(), 7);
    EXPECT_EQ(widget.GetTextRightMargin(), 8);
    EXPECT_EQ(widget.GetTextHAlign(), Align_Right);
    // An empty user data string is not written.
    widget.SetUserDataStr(UString());
    // Recording the key by hand marks it as given without applying a description.
    widget.RecordBeSetPropertyKey(UString("user_data_str"));
    EXPECT_EQ(std::string(widget.GetPropertyValue(UString("user_data_str")).CStr()), "");
    widget.SetUserDataStr(UString("u"));
    EXPECT_EQ(std::string(widget.GetUserDataStr().CStr()), "u");
}

TEST_F(WidgetDescriptionTest, PasteImagesAreReadAsImageAndStatePairs)
{
    UWidget widget(nullptr, 0, 0, 0, 50, 20);
    // The pairs apply from left to right. STATE_MAX stands for all states, so it comes first and
    // the later pairs replace single ones; placed last, it would cover them. The tab and the
    // double blank check that any run of white space separates the words.
    widget.ApplyWidgetInfo(DescOf({{"paste_image_name", "all.png STATE_MAX sink.png STATE_SINK\tfloat.png  STATE_FLOAT"}}),
                           nullptr);
    for (int state = 0; state < UWidget::STATE_MAX; ++state)
    {
        const char* expected = state == UWidget::STATE_SINK ? "sink.png"
                               : state == UWidget::STATE_FLOAT ? "float.png"
                                                               : "all.png";
        EXPECT_STREQ(widget.GetOwnPasteImgName(state), expected) << "state " << state;
    }
    // Not one of the properties written back.
    EXPECT_TRUE(Gather(widget).m_specialProperties.empty());
}

TEST_F(WidgetDescriptionTest, PropertyValuesAreReadUnfiltered)
{
    UWidget widget(nullptr, 0, 0, 0, 50, 20);
    // The caption is set directly, so its key is not recorded as given. GetPropertyValue returns
    // it all the same, while gathering would leave it out.
    widget.SetCaption("cap");
    EXPECT_EQ(std::string(widget.GetPropertyValue(UString("caption")).CStr()), "cap");
    EXPECT_EQ(std::string(widget.GetPropertyValue(UString("text_left_margin")).CStr()), "3");
    EXPECT_EQ(std::string(widget.GetPropertyValue(UString("text_h_align")).CStr()), "Align_HCenter");
    // This property was not given, and reads as "" rather than as "yes" or "no".
    EXPECT_EQ(std::string(widget.GetPropertyValue(UString("can_be_delete")).CStr()), "");
    EXPECT_FALSE(widget.IsKeyNeedGatherProperty(UString("caption")));
    widget.RecordBeSetPropertyKey(UString("caption"));
    // Recording the same key again must do no harm.
    widget.RecordBeSetPropertyKey(UString("caption"));
    EXPECT_TRUE(widget.IsKeyNeedGatherProperty(UString("caption")));
    std::vector<UNewWidgetInfo::Pair> pairs = {{UString("caption"), UString("a")},
                                               {UString("x"), UString("b")},
                                               {UString("caption"), UString("c")}};
    // The filter removes pairs whose key was not recorded, here "x". It does not merge duplicates:
    // both caption pairs stay in their order, so "c" moves from index 2 to 1.
    widget.FilterSpecialPropertyKey(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_STREQ(pairs[1].second.CStr(), "c");
    EXPECT_EQ(widget.GetWidgetType(), UString("UWidget"));
}

TEST_F(WidgetDescriptionTest, TheSubstituteDescriptionIsACopy)
{
    UWidget widget(nullptr, 0, 0, 0, 50, 20);
    UNewWidgetInfo info;
    info.ReSetWidgetType(UString("T"));
    widget.SetSubstituteWidgetInfo(info);
    // The original is changed after being handed over; a widget that had kept a reference would
    // now show "changed".
    info.ReSetWidgetType(UString("changed"));
    EXPECT_EQ(std::string(widget.GetSubstituteWidgetInfo().GetWidgetType().CStr()), "T");
}

TEST_F(WidgetDescriptionTest, BeingEditableSubscribesOnce)
{
    auto* widget = new DescEditWidget(m_pParent.get());
    widget->SetEditable(true);
    // The repeated call must not subscribe again, or the single message published below would be
    // counted twice.
    widget->SetEditable(true);
    EXPECT_TRUE(widget->IsEditable());
    m_pParent->PublishMessage(kDescLayoutEdit, 0, 0);
    EXPECT_EQ(widget->m_EditMessages, 1);
    EXPECT_TRUE(widget->IsEditing());
    // The next message finds the parent refusing: the widget leaves.
    m_pParent->m_Answers[kDescCanEnterEdit] = 0;
    m_pParent->PublishMessage(kDescLayoutEdit, 0, 0);
    EXPECT_EQ(widget->m_EditMessages, 2);
    EXPECT_FALSE(widget->IsEditing());
    // After leaving, the widget no longer receives the message, so the count stays at two. The
    // second call checks that unsubscribing twice does no harm.
    widget->SetEditable(false);
    widget->SetEditable(false);
    m_pParent->PublishMessage(kDescLayoutEdit, 0, 0);
    EXPECT_EQ(widget->m_EditMessages, 2);
}

TEST_F(WidgetDescriptionTest, TheDeleteButtonFollowsCanBeDelete)
{
    // An absent or empty property allows the button, as does an exact "yes". Any other text
    // forbids it, including "Yes", since case matters.
    struct Case
    {
        const char* value; // null: no such property
        bool button;
    } cases[] = {{nullptr, true}, {"yes", true}, {"", true}, {"no", false}, {"Yes", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value == nullptr ? "absent" : c.value);
        auto* widget = new DescEditWidget(m_pParent.get());
        if (c.value != nullptr)
        {
            // The property is applied before edit mode is entered, because that is when the button
            // is made or left out.
            widget->ApplyWidgetInfo(DescOf({{"can_be_delete", c.value}}), nullptr);
        }
        widget->SetEditable(true);
        widget->EnterEditMode();
        ASSERT_TRUE(widget->IsEditing());
        EXPECT_EQ(widget->GetEditDelButton() != nullptr, c.button);
        if (c.button)
        {
            EXPECT_EQ(widget->GetEditDelButton()->Parent(), widget);
        }
        widget->ExitEditMode();
        EXPECT_EQ(widget->GetEditDelButton(), nullptr);
        // Clearing the pointer is not enough: the button was a child of the widget and must be
        // gone from its child list too.
        EXPECT_FALSE(widget->HasChildren());
        delete widget;
    }
}

TEST_F(WidgetDescriptionTest, TheDeleteButtonsClickAsksTheParentToDeleteTheWidget)
{
    auto* widget = new DescEditWidget(m_pParent.get());
    // A second child that sends the same message, so the widget has to compare the sender with its
    // delete button.
    auto* other = new UWidget(widget, 77, 0, 0, 5, 5);
    widget->SetEditable(true);
    widget->EnterEditMode();
    UObject* button = widget->GetEditDelButton();
    ASSERT_NE(button, nullptr);
    // A click of another child is not a delete.
    other->MailToParent(kDescButtonClicked, 0);
    static_cast<UWidget*>(button)->MailToParent(kDescButtonClicked, 0);
    // Mail waits in a queue until delivered, so the parent's record can be read only after this
    // call.
    m_pParent->DeliverMail();
    const auto mails = m_pParent->EventsOf(kDescDeleteMe);
    // Two clicks were mailed but one request came out, the one from the delete button.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].kind, RecordingParentWidget::Mail);
    EXPECT_EQ(mails[0].lParam, reinterpret_cast<long long>(widget));
    delete widget;
}

TEST_F(WidgetDescriptionTest, TheBaseMakesTheEditDeleteButton)
{
    ScopedAssertRecorder asserts;
    // Passing false sends CreateEditDelButton to the base implementation.
    auto* widget = new DescEditWidget(m_pParent.get(), false);
    widget->SetEditable(true);
    widget->EnterEditMode();
    EXPECT_TRUE(widget->IsEditing());
    ASSERT_NE(widget->GetEditDelButton(), nullptr);
    // GetEditDelButton hands out a UObject, so the cast is needed to reach GetType.
    EXPECT_EQ(static_cast<UWidget*>(widget->GetEditDelButton())->GetType(), 59);
    EXPECT_EQ(asserts.Count(), 0u);
    widget->ExitEditMode();
    EXPECT_EQ(widget->GetEditDelButton(), nullptr);
    delete widget;
}

TEST_F(WidgetDescriptionTest, AHiddenWidgetShowsWhileEditing)
{
    auto* widget = new DescEditWidget(m_pParent.get());
    widget->SetCanBeVisible(false);
    widget->SetEditable(true);
    widget->EnterEditMode();
    // Entering edit mode makes the widget visible, and leaving it puts back the state from before.
    EXPECT_TRUE(widget->GetCanBeVisible());
    widget->ExitEditMode();
    EXPECT_FALSE(widget->GetCanBeVisible());
    // Made visible since, it stays so after the next editing.
    widget->SetCanBeVisible(true);
    // The second round shows that the remembered state is taken afresh; one left over from the
    // first would hide the widget on exit.
    widget->EnterEditMode();
    widget->ExitEditMode();
    EXPECT_TRUE(widget->GetCanBeVisible());
    delete widget;
}

TEST_F(WidgetDescriptionTest, DropsAreTakenWhenTheParentAgreesWhileEditing)
{
    // The widget's own setting answers first, without asking. Otherwise the parent is asked, but
    // only while editing: row two is refused although the parent would agree. The last column
    // counts the questions, so it is 1 only in the two editing rows without an own setting.
    struct Case
    {
        bool own;
        bool editing;
        long long answer;
        bool accepts;
        size_t asked;
    } cases[] = {
        {true, false, 0, true, 0}, {false, false, 1, false, 0}, {false, true, 1, true, 1}, {false, true, 0, false, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " editing " << c.editing << " answer " << c.answer);
        m_pParent->m_Answers[kDescAcceptDrops] = c.answer;
        auto* widget = new DescEditWidget(m_pParent.get());
        widget->SetAcceptDrops(c.own);
        widget->SetEditable(true);
        if (c.editing)
        {
            widget->EnterEditMode();
        }
        // Events recorded during the setup are dropped, leaving only the question raised by
        // GetAcceptDrops. The answers have to survive this, since row three expects a yes.
        m_pParent->Clear();
        EXPECT_EQ(widget->GetAcceptDrops(), c.accepts);
        EXPECT_EQ(m_pParent->EventsOf(kDescAcceptDrops).size(), c.asked);
        delete widget;
    }
}

TEST_F(WidgetDescriptionTest, ChildListsHoldTheEditableChildrenLastFirst)
{
    UWidgetInfoTool tool;
    UNewWidgetInfo info;
    // A parent without children gives an empty list.
    tool.GenerateChildListWidgetInfo(info, m_pParent.get());
    EXPECT_TRUE(info.m_children.empty());

    auto* a = new UWidget(m_pParent.get(), 0, 1, 0, 10, 10);
    // This one is not made editable, and that alone keeps it out of the list.
    auto* hidden = new UWidget(m_pParent.get(), 0, 2, 0, 10, 10);
    auto* silent = new DescSilentWidget(m_pParent.get());
    auto* c = new UWidget(m_pParent.get(), 0, 3, 0, 10, 10);
    // A new child comes first; the first made is the last.
    ASSERT_EQ(m_pParent->FirstChild(), c);
    ASSERT_EQ(m_pParent->LastChild(), a);
    a->SetEditable(true);
    // Editable but describing itself with an empty record, this child is left out as well.
    silent->SetEditable(true);
    c->SetEditable(true);
    (void)hidden;
    info.ReSetWidgetType(UString("Root"));
    tool.GenerateChildListWidgetInfo(info, m_pParent.get());
    ASSERT_EQ(info.m_children.size(), 2u);
    // The walk runs from the last child to the first. As new children are put in front, that
    // yields the order of creation: the widget at x 1, then the one at x 3.
    EXPECT_EQ(DescGlobal(info.m_children[0], "position"), "1 0 10 10");
    EXPECT_EQ(DescGlobal(info.m_children[1], "position"), "3 0 10 10");
    // Filling the child list leaves the record's own type alone.
    EXPECT_EQ(DescGlobal(info, "type"), "Root");
}

TEST_F(WidgetDescriptionTest, FuzzInputsApplyAndGatherBackTheSame)
{
    // Malformed inputs may raise reports; the recorder takes them up, and their number is not
    // checked.
    ScopedAssertRecorder quiet;
    const auto files = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("WidgetInfoFuzz")});
    // Without a lower bound an empty or unfound folder would let the loop run zero times and the
    // test pass.
    EXPECT_GE(files.size(), 8u);
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        // Binary mode keeps line ends and other bytes exactly as stored.
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The bytes are copied into a named string because the pointer passed below must stay
        // valid through the call. The length goes along with it, so zero bytes inside an input do
        // not cut it short.
        const std::string data = bytes.str();
        widgetinfo_fuzz::CheckWidgetInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
}
