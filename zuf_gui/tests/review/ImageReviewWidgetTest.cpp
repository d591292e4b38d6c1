// The image review base: the list view's four notifications reach the
// proxy, other mail the widget's own handling, and nothing passes without
// a proxy.

#include "RecordingParentTest.h"
#include "UAbstractImageReviewMessageProxy.h"
#include "UAbstractImageReviewWidget.h"
#include "UChildMessage.h"
#include "UGraphObject.h"
#include "UNewListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The list view is created with this id, and the proxy must see it as the child id of each
// notification.
constexpr int kListId = 0x2A01;
constexpr int kOtherMail = 0x1002004;

// Supplies the list view that the base leaves to its subclasses and gives the tests a way to have
// mail handled.
class ReviewWidget : public UAbstractImageReviewWidget
{
public:
    explicit ReviewWidget(UObject* parent) : UAbstractImageReviewWidget(parent, 7, 0, 0, 200, 150) {}
    void CreateNewListView(int x, int y, int width, int height) override
    {
        // The widget is the parent, so what the list view sends with MailToParent arrives here.
        m_pNewListView = new UNewListView(this, kListId, static_cast<short>(x), static_cast<short>(y),
                                          static_cast<short>(width), static_cast<short>(height), nullptr);
    }
    // A zeroed message carries nothing of its own; passing it through HandleMessage gets the
    // waiting child mail handled.
    void Deliver()
    {
        UMessage idle{};
        HandleMessage(&idle);
    }
};

// Holds copies of the values, so nothing refers to the message once the handler has returned.
struct Noted
{
    std::string handler;
    int childId;
    long long lParam;
};

// All four handlers write to one list, which keeps the order of arrival as well as the handler
// that was chosen.
class RecordingProxy : public UAbstractImageReviewMessageProxy
{
public:
    void OnListViewItemClicked(UChildMessage* m) override { Note("clicked", m); }
    void OnListViewBlankClicked(UChildMessage* m) override { Note("blank", m); }
    void OnListViewItemSelected(UChildMessage* m) override { Note("selected", m); }
    void OnListViewItemDoubleClicked(UChildMessage* m) override { Note("double", m); }
    std::vector<Noted> m_Noted;

private:
    void Note(const char* what, UChildMessage* m) { m_Noted.push_back({what, m->ChildId, m->LParam}); }
};

// The list view mails the four notifications, then one the proxy does not
// take, each with its own lParam.
void MailFromList(ReviewWidget& widget)
{
    const int ids[] = {UAbstractImageReviewWidget::MAIL_ITEM_CLICKED, UAbstractImageReviewWidget::MAIL_BLANK_CLICKED,
                       UAbstractImageReviewWidget::MAIL_ITEM_SELECTED,
                       UAbstractImageReviewWidget::MAIL_ITEM_DOUBLE_CLICKED, kOtherMail};
    // The notifications carry 100 to 103 in the order of the array and kOtherMail carries 104, so
    // a mixed-up message shows in its number.
    long long lParam = 100;
    for (int id : ids)
        widget.GetNewListView()->MailToParent(id, lParam++);
    // Delivery follows the last mail, so a single call has to deal with all five.
    widget.Deliver();
}
} // namespace

class ImageReviewWidgetTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        m_pWidget = new ReviewWidget(m_pParent.get());
        m_pWidget->CreateNewListView(0, 0, 200, 150);
    }
    ReviewWidget* m_pWidget = nullptr;
};

TEST_F(ImageReviewWidgetTest, WithoutAProxyEveryChildMailIsSwallowed)
{
    // The constructor makes no list view; it exists only after CreateNewListView.
    ReviewWidget bare(nullptr);
    EXPECT_EQ(bare.GetNewListView(), nullptr);

    MailFromList(*m_pWidget);
    m_pParent->DeliverMail();
    // Even kOtherMail stops at the widget here, although it goes on to the parent once a proxy is
    // set.
    EXPECT_TRUE(m_pParent->Ids(RecordingParentWidget::Mail).empty());
}

TEST_F(ImageReviewWidgetTest, TheFourNotificationsGoToTheirHandlersAndOtherMailOnwards)
{
    RecordingProxy proxy;
    m_pWidget->SetMessageProxy(&proxy);
    MailFromList(*m_pWidget);
    m_pParent->DeliverMail();

    ASSERT_EQ(proxy.m_Noted.size(), 4u);
    const char* expected[] = {"clicked", "blank", "selected", "double"};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(proxy.m_Noted[i].handler, expected[i]);
        EXPECT_EQ(proxy.m_Noted[i].childId, kListId);
        EXPECT_EQ(proxy.m_Noted[i].lParam, 100 + static_cast<long long>(i));
    }
    // The widget's own handling passes the rest on to its parent.
    auto passed = m_pParent->EventsOf(kOtherMail);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].lParam, 104);
    // One mail in total means that the four handled notifications were not passed to the parent as
    // well.
    EXPECT_EQ(m_pParent->Ids(RecordingParentWidget::Mail).size(), 1u);
}

TEST_F(ImageReviewWidgetTest, TheDefaultProxyAcceptsAndIgnoresTheNotifications)
{
    // The base class can be used as it is. Setting it is enough to let other mail through, while
    // the notifications end in its handlers.
    UAbstractImageReviewMessageProxy proxy;
    m_pWidget->SetMessageProxy(&proxy);
    MailFromList(*m_pWidget);
    m_pParent->DeliverMail();
    EXPECT_EQ(m_pParent->Ids(RecordingParentWidget::Mail), std::vector<int>{kOtherMail});
}

TEST_F(ImageReviewWidgetTest, ShowingAndHidingSwitchTheAbilityToBeVisible)
{
    // The parent reports itself visible, so the checks below turn on the widget's own state.
    m_pParent->m_Answers[REQ_PARENT_VISIBLE] = 1;
    m_pWidget->Hide();
    // Starting hidden and unable to be visible makes the show call responsible for changing both.
    m_pWidget->SetCanBeVisible(false);
    m_pWidget->ShowImageReviewWidget();
    EXPECT_TRUE(m_pWidget->GetCanBeVisible());
    EXPECT_TRUE(m_pWidget->IsVisible());
    m_pWidget->HideImageReviewWidget();
    EXPECT_FALSE(m_pWidget->GetCanBeVisible());
    EXPECT_FALSE(m_pWidget->IsVisible());
}
