// The value assignment from the result window over the assignment control
// tests' store and control tree: the list opened from a group panel (the
// matching operations, then "New" and "Cancel"), its layout, placement,
// paging and encoder, the choices (Cancel, an operation, a new item) with
// the data checks and messages that follow, the volume-flow deletions, the
// assigned set without IMT groups, the measurement study's two messages,
// and a layout without an entry height.

#include "AssignControlFixture.h"
#include "DialogTestSupport.h"
#include "RecordingPrompts.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"

#include "CommonTimerTestAccess.h"
#include "SteppedClock.h"
#include "PlainFormFactory.h"
#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UAssignInfoExtractor.h"
#include "UAssignedResultWindow.h"
#include "UCalloutBox.h"
#include "UEditText.h"
#include "UIntChecker.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImp.h"
#include "UMeasResultAssignValueList.h"
#include "UMeasResultAssignValueListDownItem.h"
#include "UMeasResultAssignValueListItem.h"
#include "UMeasResultAssignValueListPageSwitcher.h"
#include "UMeasResultAssignValueListUpItem.h"
#include "UMeasResultAssignValueUI.h"
#include "UMouseMessages.h"
#include "ResUserInfo.h"
#include "UResourceApplicant.h"
#include "UResultGroupPanel.h"
#include "UResultRow.h"
#include "UUIFontGroup.h"
#include "UZufGuiDataExchangeCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace assign_test;

namespace
{
constexpr int kWindowId = 2477;
constexpr int kItemHeight = 24;
constexpr int kMenuItemHeight = 20;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct Posted
{
    int nReceiver;
    int nMessage;
    long long nLParam;
    bool operator==(const Posted&) const = default;
};

// The encoder manager as the list asks it: it notes the list's captures,
// their priority, and the releases.
class ListEncoderManager : public UObject
{
public:
    ListEncoderManager() : UObject(nullptr, UMeasResultAssignValueList::s_nEncoderManagerId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        const auto* p_request = reinterpret_cast<const ResUserInfo*>(static_cast<intptr_t>(p_msg->LParam));
        const bool b_list = p_request != nullptr && p_request->m_pApplicant != nullptr &&
                            dynamic_cast<UMeasResultAssignValueList*>(p_request->m_pApplicant->Context()) != nullptr;
        if (!b_list)
            return;
        if (p_msg->Message == MSG_RES_CAPTURE)
            vecCapturePriorities.push_back(p_request->m_nPriority);
        else if (p_msg->Message == MSG_RES_RELEASE)
            ++nReleases;
    }
    std::vector<int> vecCapturePriorities;
    int nReleases = 0;
};

// An image side whose current Zuvavir image is the one it names.
class CurrentZuvavirImg : public meas_test::FakeMeasImgInterface
{
public:
    bool GetCurrentMeasDImgId(UGUID& id) override
    {
        id = current;
        return true;
    }
    UGUID current{0};
};

class AssignListTest : public AssignControlFixture
{
protected:
    void SetUp() override
    {
        AssignControlFixture::SetUp();
        // The real window takes the id of the fixture's stand-in.
        m_pResultWindow.reset();
        // The application package of the matching rows is in use.
        m_pManager->nPackInUse = 165900;
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_TitleFactory);
        m_pSavedCreator = U2118CustomNewItemDialog::m_pViewCreator;
        U2118CustomNewItemDialog::m_pViewCreator = &U2118CustomNewItemDialog_UIBuilder::Create;
        UUIFontGroup::Instance()->AddGroup("ResultWindow", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        UUIFontGroup::Instance()->AddGroup("ResultWindowItem", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        m_nSavedScreenWidth = p_layout->GetScreenWidth();
        m_nSavedScreenHeight = p_layout->GetScreenHeight();
        p_layout->SetScreenWidth(kScreenWidth);
        p_layout->SetScreenHeight(kScreenHeight);
        SetKeys(200, kItemHeight, 60);
        m_Keys.Set("ZUF_SCREEN_WIDTH", "800");
        m_Keys.Set("ZUF_SCREEN_HEIGHT", "600");
        m_Keys.Set("Footer_Height", "40");
        m_Main.CreateGUILayers();
        m_Main.Show();
        m_pWindow = new UAssignedResultWindow(RudevUrudev::GetSysLayer(), 300, 100);
        m_pWindow->SetMovingScope(URect(0, 0, kScreenWidth, kScreenHeight));
        m_pWindow->Show();
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        delete m_pWindow;
        m_pWindow = nullptr;
        UMeasFactory::Instance()->SetProductFactory(nullptr);
        ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        p_layout->SetScreenWidth(m_nSavedScreenWidth);
        p_layout->SetScreenHeight(m_nSavedScreenHeight);
        U2118CustomNewItemDialog::m_pViewCreator = m_pSavedCreator;
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        AssignControlFixture::TearDown();
    }

    void SetKeys(int n_max_height, int n_item_height, int n_min_width)
    {
        m_Keys.Set("ResultWindows_PopupMenu_MaxHeight", std::to_string(n_max_height).c_str());
        m_Keys.Set("MenuItemHeight", std::to_string(kMenuItemHeight).c_str());
        m_Keys.Set("ResultWindows_PopupMenuItem_Height", std::to_string(n_item_height).c_str());
        m_Keys.Set("ResultWindows_PopupMenu_MinWidth", std::to_string(n_min_width).c_str());
    }

    // Publishes a group of the op with one float item, as its controller
    // would, and lays the window out.
    void PublishGroup(int32_t n_group, int32_t n_op, int32_t n_item, float f_value = 2.0f, int32_t n_unit = 3001)
    {
        UMeasResultGroup group;
        group.m_nGroupId = n_group;
        group.m_bState = true;
        group.m_nMeasId = n_op;
        group.m_nChannel = 1;
        UMeasResultItem item;
        item.SetKey(n_op, n_item);
        item.m_bValid = true;
        item.m_nUnit = n_unit;
        item.SetValue(new UFloatMeasValue(f_value));
        group.m_vecItem.push_back(item);
        UObject sender(nullptr, 0);
        sender.PublishMessage(5421, 0, Param(&group));
        m_pWindow->FlushUpdate();
    }

    // A row of the group's panel asks for the list at its own top.
    void OpenFromRow(int32_t n_group, int n_y, int n_height)
    {
        UResultGroupPanel* p_panel = m_pWindow->FindPanel(n_group);
        ASSERT_NE(p_panel, nullptr);
        ASSERT_FALSE(p_panel->Rows().empty());
        UAssignRequest request;
        request.nY = n_y;
        request.nHeight = n_height;
        p_panel->Rows().front()->RequestToParent(26594, 0, Param(&request));
    }

    UMeasResultAssignValueList* List() const
    {
        UMeasResultAssignValueUI* p_ui = m_pWindow->GetAssignUI();
        return p_ui != nullptr ? p_ui->GetList() : nullptr;
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> vec;
        for (UMeasResultAssignValueListItem* p_entry : List()->GetEntries())
            vec.emplace_back(p_entry->GetCaption());
        return vec;
    }
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> vec;
        for (UMeasResultAssignValueListItem* p_entry : List()->GetEntries())
            vec.push_back(p_entry->GetCode());
        return vec;
    }
    static UPoint RelativePosi(UGraphObject* p_object)
    {
        UPoint posi;
        p_object->GetRelativePosi(posi);
        return posi;
    }
    // The list takes its entries' mails at once.
    static void Drain(UMeasResultAssignValueList* p_list)
    {
        UMessage idle{};
        p_list->HandleMessage(&idle);
    }
    // Delivers what was posted, as the message loop does, noting it; what
    // the handlers post goes out in the same call.
    // Messages to the framework's own negative ids (screen updates) are
    // left out.
    std::vector<Posted> DeliverPosted()
    {
        std::vector<Posted> vec_posted;
        UMessage msg{};
        while (UMail::TheMailBox.Get(msg))
        {
            if (msg.ReceiverId() < 0)
                continue;
            vec_posted.push_back({msg.ReceiverId(), msg.Message, msg.LParam});
            UObject sender(nullptr, 0);
            sender.SendSyncMessage(msg.ReceiverId(), msg.Message, msg.WParam, msg.LParam);
        }
        return vec_posted;
    }
    // What was posted to our objects, taken out undelivered.
    static std::vector<Posted> TakePosted()
    {
        std::vector<Posted> vec_posted;
        UMessage msg{};
        while (UMail::TheMailBox.Get(msg))
            if (msg.ReceiverId() >= 0)
                vec_posted.push_back({msg.ReceiverId(), msg.Message, msg.LParam});
        return vec_posted;
    }
    // Activates the entry at the index and delivers what follows.
    std::vector<Posted> Choose(int n_index)
    {
        UMeasResultAssignValueList* p_list = List();
        p_list->GetEntries()[static_cast<size_t>(n_index)]->Activate();
        Drain(p_list);
        return DeliverPosted();
    }
    int TurnEncoder(int n_direction)
    {
        UMessage turn{};
        turn.Message = UMeasResultAssignValueList::s_nMsgEncoderTurn;
        turn.WParam = static_cast<short>(n_direction);
        List()->HandleMessage(&turn);
        const auto& vec = List()->GetNavigableEntries();
        for (size_t i = 0; i < vec.size(); ++i)
            if (vec[i] == List()->GetCurrentEntry())
                return static_cast<int>(i);
        return -1;
    }

    SteppedClock m_Clock;
    ScopedClipRectPool m_Pool{8192};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    ModalDriver m_Driver;
    TestMainScreen m_Main{kScreenWidth, kScreenHeight};
    meas_test::ScopedRecordingPrompts m_Prompts;
    PlainFormFactory m_TitleFactory;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    UMeasPresetPageTools::ViewCreator m_pSavedCreator = nullptr;
    short m_nSavedScreenWidth = 0;
    short m_nSavedScreenHeight = 0;
    UAssignedResultWindow* m_pWindow = nullptr;
};
} // namespace

// A distance of the general op matches the application package's ops in
// view and tree order; the list offers them, then "New" and "Cancel",
// laid out one under the other.
TEST_F(AssignListTest, OpenedFromAPanelTheListOffersTheMatchesThenNewAndCancel)
{
    ListEncoderManager encoders;
    Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    OpenFromRow(11, 150, 20);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"GEN Len", "GEN MOPID.CAR.RA.Nested", "GEN RVIDd",
                                                    "GEN MOPID.VAS.RA.Dist", "New", "Cancel"}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{kLenOp, 165920, 165008, 165930, -119, -110}));
    UMeasResultAssignValueList* p_list = List();
    EXPECT_EQ(p_list->Parent(), RudevUrudev::GetTopmostLayer());
    EXPECT_EQ(p_list->GetOwnerId(), kWindowId);
    EXPECT_TRUE(p_list->IsVisible());
    EXPECT_EQ(p_list->GetBgColor(), 0x202020u);
    EXPECT_EQ(p_list->GetFgColor(), 0xAAAAAAu);
    // The request reached the window with the group id and got its left
    // edge and width.
    const UAssignRequest& request = m_pWindow->GetAssignUI()->GetInfo().request;
    UPoint corner;
    m_pWindow->GetTopLeft(corner);
    EXPECT_EQ(request.nGroupId, 11);
    EXPECT_EQ(request.nX, corner.GetX());
    EXPECT_EQ(request.nWidth, m_pWindow->GetWidth());
    EXPECT_EQ(request.nY, 150);

    // Entries: as wide as the widest caption needs, the list 30 wider;
    // the first 3 pixels down, the second right under it.
    int n_widest = 0;
    for (UMeasResultAssignValueListItem* p_entry : p_list->GetEntries())
    {
        n_widest = std::max(n_widest, 2 + p_entry->CaptionWidth() + 18);
        EXPECT_EQ(p_entry->GetFgColor(), 0xAAAAAAu);
    }
    ASSERT_GT(n_widest, 60);
    EXPECT_EQ(p_list->GetEntryWidth(), n_widest);
    EXPECT_EQ(p_list->GetWidth(), n_widest + 30);
    const size_t n_count = p_list->GetEntries().size();
    ASSERT_GE(n_count, 3u);
    for (size_t i = 0; i < n_count; ++i)
    {
        UMeasResultAssignValueListItem* p_entry = p_list->GetEntries()[i];
        EXPECT_EQ(p_entry->GetWidth(), n_widest) << i;
        EXPECT_EQ(p_entry->GetHeight(), kItemHeight) << i;
        EXPECT_EQ(RelativePosi(p_entry).GetX(), 24) << i;
        EXPECT_EQ(RelativePosi(p_entry).GetY(), i == 0 ? 3 : static_cast<int>(i) * (kItemHeight + 3)) << i;
    }
    EXPECT_EQ(p_list->GetHeight(), static_cast<int>(n_count) * (kItemHeight + 3) + 3);
    EXPECT_EQ(p_list->GetPageSwitcher(), nullptr);
    // Right of the window, centred on the row; the callout's pointer
    // points at the row.
    const int n_h = p_list->GetHeight();
    const int n_y = kMenuItemHeight / 2 + 150 - n_h / 2;
    EXPECT_EQ(p_list->GetPosi()->GetX(), corner.GetX() + m_pWindow->GetWidth());
    EXPECT_EQ(p_list->GetPosi()->GetY(), n_y);
    ASSERT_NE(p_list->GetCallout(), nullptr);
    EXPECT_EQ(p_list->GetCallout()->GetOffset(), std::abs(n_y - 150) + kMenuItemHeight / 2);
    EXPECT_EQ(p_list->GetCallout()->GetWidth(), p_list->GetWidth());
    EXPECT_EQ(p_list->GetCallout()->GetHeight(), n_h);
    // Shown: the encoder is taken at priority 2 and stands on the first
    // entry.
    EXPECT_EQ(encoders.vecCapturePriorities, std::vector<int>{2});
    EXPECT_EQ(p_list->GetCurrentEntry(), p_list->GetEntries()[0]);
    EXPECT_TRUE(p_list->GetEntries()[0]->IsCurrent());
    p_list->Hide();
    EXPECT_EQ(encoders.nReleases, 1);
}

// Released over a row of an assignable group, the row asks for the list
// level with itself; a row whose group may not be assigned asks nothing.
TEST_F(AssignListTest, ARowReleasedOverOpensTheListBesideIt)
{
    Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    PublishGroup(12, kFlowOp, kFlowArea, 2.0f, 4001);
    UMessage release{};
    m_pWindow->FindPanel(12)->Rows().front()->MouseLBUp(&release);
    EXPECT_EQ(m_pWindow->GetAssignUI(), nullptr);
    UResultRow* p_row = m_pWindow->FindPanel(11)->Rows().front();
    p_row->MouseLBUp(&release);
    ASSERT_NE(List(), nullptr);
    const UAssignRequest& request = m_pWindow->GetAssignUI()->GetInfo().request;
    EXPECT_EQ(request.nGroupId, 11);
    EXPECT_EQ(request.nY, p_row->GetPosi()->GetY());
    EXPECT_EQ(request.nHeight, p_row->GetHeight());
    // Assigning switched off: nothing opens.
    m_pWindow->CloseAssignList();
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kWindowId, 26322, 0, 0);
    const UMeasResultAssignValueUI* p_before = m_pWindow->GetAssignUI();
    p_row->MouseLBUp(&release);
    EXPECT_EQ(m_pWindow->GetAssignUI(), p_before);
    EXPECT_EQ(List(), nullptr);
}

// The pinned group is not assigned while the Zuvavir image measured on is
// live; frozen, it is.
TEST_F(AssignListTest, APinnedGroupOfALiveImageOpensNoList)
{
    auto* p_img = new CurrentZuvavirImg();
    meas_test::FakeImg img = meas_test::FakeMeasImgInterface::MakeImg(5, 0);
    img.bImgRealTime = true;
    p_img->vecImgs.push_back(img);
    p_img->current = img.id;
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    m_pImg = nullptr;
    Measured(1, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(1, kDistOp, kDist);
    ASSERT_NE(m_pWindow->GetPinnedPanel(), nullptr);
    UAssignRequest request;
    m_pWindow->GetPinnedPanel()->Rows().front()->RequestToParent(26594, 0, Param(&request));
    EXPECT_EQ(m_pWindow->GetAssignUI(), nullptr);
    p_img->vecImgs.front().bImgRealTime = false;
    m_pWindow->GetPinnedPanel()->Rows().front()->RequestToParent(26594, 0, Param(&request));
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(m_pWindow->GetAssignUI()->GetInfo().request.nGroupId, 1);
}

TEST_F(AssignListTest, WithoutAMatchOnlyNewAndCancelAreOffered)
{
    // An application op's results match no other op.
    PublishGroup(13, kFlowOp, kFlowArea, 2.0f, 4001);
    OpenFromRow(13, 150, 20);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"New", "Cancel"}));
    // A narrow list takes the minimum width for its entries and is 30 wider.
    SetKeys(200, kItemHeight, 300);
    OpenFromRow(13, 150, 20);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetWidth(), 330);
    for (UMeasResultAssignValueListItem* p_entry : List()->GetEntries())
        EXPECT_EQ(p_entry->GetWidth(), 300);
    // A group the window does not hold opens nothing.
    UAssignRequest request;
    request.nGroupId = 77;
    UChildMessage open{};
    open.Message = 26594;
    open.LParam = Param(&request);
    m_pWindow->HandleChildRequest(&open);
    EXPECT_EQ(m_pWindow->GetAssignUI(), nullptr);
}

TEST_F(AssignListTest, PlacementKeepsTheListOnTheScreen)
{
    PublishGroup(13, kFlowOp, kFlowArea, 2.0f, 4001);
    UPoint corner;
    m_pWindow->GetTopLeft(corner);
    const int n_left = corner.GetX();
    const int n_right = n_left + m_pWindow->GetWidth();
    struct Case
    {
        const char* szWhat;
        int nScreenWidth;
        int nAnchorY;
        int nAnchorHeight;
    };
    const Case cases[] = {
        {"right of the window", kScreenWidth, 150, 20},
        {"left of the window where the screen ends", 0, 150, 20},
        {"moved up at the bottom of the screen", kScreenWidth, 590, 18},
        {"top clamped to 0", kScreenWidth, 5, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->SetScreenWidth(static_cast<short>(c.nScreenWidth));
        OpenFromRow(13, c.nAnchorY, c.nAnchorHeight);
        UMeasResultAssignValueList* p_list = List();
        ASSERT_NE(p_list, nullptr);
        const int w = p_list->GetWidth();
        const int h = p_list->GetHeight();
        const int n_x = c.nScreenWidth < w + n_right ? n_left - w : n_right;
        int n_y = kMenuItemHeight / 2 + c.nAnchorY - h / 2;
        int n_ay = c.nAnchorY;
        if (kScreenHeight < h + n_y)
        {
            n_y += c.nAnchorHeight - h;
            n_ay += c.nAnchorHeight - h;
        }
        n_y = std::max(n_y, 0);
        EXPECT_EQ(p_list->GetPosi()->GetX(), n_x);
        EXPECT_EQ(p_list->GetPosi()->GetY(), n_y);
        EXPECT_EQ(p_list->GetAnchor().GetX(), n_x);
        EXPECT_EQ(p_list->GetAnchor().GetY(), n_ay);
        EXPECT_EQ(p_list->GetCallout()->GetOffset(), std::abs(n_y - c.nAnchorY) + kMenuItemHeight / 2);
    }
    UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->SetScreenWidth(kScreenWidth);
    // The cases above meet each rule: the left side, the move up and the
    // clamp really happened.
    OpenFromRow(13, 5, 20);
    EXPECT_EQ(List()->GetPosi()->GetY(), 0);
    OpenFromRow(13, 590, 18);
    EXPECT_EQ(List()->GetPosi()->GetY(), kMenuItemHeight / 2 + 590 - List()->GetHeight() / 2 + 18 - List()->GetHeight());
}

// Two entries a page of six: the first page holds two and a down arrow,
// the middle one both arrows, the last the rest with an up arrow; the
// arrows turn whole pages.
TEST_F(AssignListTest, ArrowsTurnWholePages)
{
    Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    const int n_max = kMenuItemHeight + 2 + 2 * kItemHeight + 10;
    SetKeys(n_max, kItemHeight, 60);
    OpenFromRow(11, 300, 20);
    UMeasResultAssignValueList* p_list = List();
    ASSERT_NE(p_list, nullptr);
    ASSERT_EQ(p_list->GetEntriesPerPage(), 2);
    ASSERT_EQ(p_list->GetEntries().size(), 6u);
    const int b = kItemHeight;
    const auto& entries = p_list->GetEntries();
    struct Page
    {
        int nFirst;
        bool bUp;
        bool bDown;
    };
    // Checks the page shown: arrows, height, entry places, what the
    // encoder reaches and the current entry.
    auto check_page = [&](const Page& page) {
        SCOPED_TRACE(page.nFirst);
        EXPECT_EQ(p_list->GetFirstVisibleIndex(), page.nFirst);
        UMeasResultAssignValueListPageSwitcher* p_switcher = p_list->GetPageSwitcher();
        ASSERT_NE(p_switcher, nullptr);
        EXPECT_EQ(p_switcher->GetUpEntry() != nullptr, page.bUp);
        EXPECT_EQ(p_switcher->GetDownEntry() != nullptr, page.bDown);
        EXPECT_EQ(p_list->GetHeight(), (b + 3) * 2 + 3 + kMenuItemHeight);
        for (int i = 0; i < 6; ++i)
        {
            int y = (b + 3) * (i - page.nFirst);
            y += i < page.nFirst ? 2 : (i < page.nFirst + 2 ? 3 : kMenuItemHeight + 4);
            EXPECT_EQ(RelativePosi(entries[static_cast<size_t>(i)]).GetY(), y) << i;
        }
        EXPECT_EQ(RelativePosi(p_switcher).GetY(), (b + 3) * 2 + 2);
        EXPECT_EQ(RelativePosi(p_switcher).GetX(), 24);
        std::vector<UMeasResultAssignValueListItem*> vec_reach = {entries[static_cast<size_t>(page.nFirst)],
                                                                  entries[static_cast<size_t>(page.nFirst + 1)]};
        const int n_width = p_list->GetEntryWidth();
        if (page.bUp && page.bDown)
        {
            EXPECT_EQ(p_switcher->GetUpEntry()->GetWidth(), n_width / 2 - 1);
            EXPECT_EQ(p_switcher->GetDownEntry()->GetWidth(), n_width / 2);
            EXPECT_EQ(RelativePosi(p_switcher->GetDownEntry()).GetX(), n_width / 2 + 1);
        }
        else
        {
            UMeasResultAssignValueListItem* p_one = page.bUp
                                                        ? static_cast<UMeasResultAssignValueListItem*>(
                                                              p_switcher->GetUpEntry())
                                                        : p_switcher->GetDownEntry();
            EXPECT_EQ(p_one->GetWidth(), n_width);
        }
        if (page.bUp)
            vec_reach.push_back(p_switcher->GetUpEntry());
        if (page.bDown)
            vec_reach.push_back(p_switcher->GetDownEntry());
        EXPECT_EQ(p_list->GetNavigableEntries(), vec_reach);
    };
    check_page({0, false, true});
    p_list->GetPageSwitcher()->GetDownEntry()->Activate();
    Drain(p_list);
    check_page({2, true, true});
    EXPECT_EQ(p_list->GetCurrentEntry(), entries[2]);
    // Placed again beside the kept anchor, without the screen checks.
    const int n_y = kMenuItemHeight / 2 + p_list->GetAnchor().GetY() - p_list->GetHeight() / 2;
    EXPECT_EQ(p_list->GetPosi()->GetY(), n_y);
    EXPECT_EQ(p_list->GetCallout()->GetOffset(), std::abs(n_y - p_list->GetAnchor().GetY()) + kMenuItemHeight / 2);
    p_list->GetPageSwitcher()->GetDownEntry()->Activate();
    Drain(p_list);
    check_page({4, true, false});
    EXPECT_EQ(p_list->GetCurrentEntry(), entries[4]);
    p_list->GetPageSwitcher()->GetUpEntry()->Activate();
    Drain(p_list);
    check_page({2, true, true});
    // A mail of the switcher itself names no entry: -1 goes to the owner.
    TakePosted();
    p_list->GetPageSwitcher()->Activate();
    Drain(p_list);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{kWindowId, 0x100200A, -1}}));
}

TEST_F(AssignListTest, TheEncoderStopsAtBothEnds)
{
    Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    OpenFromRow(11, 150, 20);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(TurnEncoder(3), 0);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(TurnEncoder(2), i);
    EXPECT_EQ(TurnEncoder(2), 5);
    EXPECT_EQ(TurnEncoder(3), 4);
    EXPECT_EQ(TurnEncoder(7), 4);
    // One entry current at a time.
    int n_flagged = 0;
    for (UMeasResultAssignValueListItem* p_entry : List()->GetEntries())
        n_flagged += p_entry->IsCurrent() ? 1 : 0;
    EXPECT_EQ(n_flagged, 1);
    // Without a current entry either direction makes the first current.
    for (int n_direction : {2, 3})
    {
        List()->SetCurrentEntry(nullptr);
        EXPECT_EQ(TurnEncoder(n_direction), 0);
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"m_pCurItem"});
        m_pAsserts->Clear();
    }
    // The pointer over an entry makes it current; leaving the list ends it.
    UMeasResultAssignValueListItem* p_last = List()->GetEntries()[5];
    UMessage in{};
    p_last->OnMouseIn(&in);
    EXPECT_EQ(List()->GetCurrentEntry(), p_last);
    EXPECT_TRUE(p_last->IsHovered());
    EXPECT_EQ(p_last->GetWidgetState(), 4);
    m_Main.GetCursor()->SetPosi(0, 0);
    List()->OnMouseOut();
    EXPECT_EQ(List()->GetCurrentEntry(), nullptr);
    EXPECT_FALSE(p_last->IsCurrent());
    // The encoder's press activates the current entry only.
    List()->SetCurrentEntry(List()->GetEntries()[1]);
    TakePosted();
    UObject sender(nullptr, 0);
    sender.PublishMessage(UMeasResultAssignValueListItem::s_nMsgEncoderPress, 0, 0);
    Drain(List());
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{kWindowId, 0x100200A, 1}}));
}

TEST_F(AssignListTest, PressOutsideAndMenusCloseTheList)
{
    PublishGroup(13, kFlowOp, kFlowArea, 2.0f, 4001);
    OpenFromRow(13, 150, 20);
    UMeasResultAssignValueList* p_list = List();
    ASSERT_NE(p_list, nullptr);
    const UPoint corner = *p_list->GetPosi();
    UMessage press{};
    press.LParam = MakeMouseLParam(static_cast<short>(corner.GetX() + p_list->GetWidth()),
                                 static_cast<short>(corner.GetY() + 1));
    p_list->MouseLBDown(&press);
    EXPECT_TRUE(DeliverPosted().empty());
    press.LParam = MakeMouseLParam(static_cast<short>(corner.GetX() + p_list->GetWidth() + 1),
                                 static_cast<short>(corner.GetY() + 1));
    p_list->MouseLBDown(&press);
    EXPECT_EQ(DeliverPosted(), (std::vector<Posted>{{kWindowId, 0x1002014, 0}}));
    EXPECT_EQ(List(), nullptr);
    ASSERT_NE(m_pWindow->GetAssignUI(), nullptr);
    // A menu opened closes it, and so does collapsing the window.
    OpenFromRow(13, 150, 20);
    UObject sender(nullptr, 0);
    sender.PublishMessage(0x1000015, 0, 0);
    EXPECT_EQ(List(), nullptr);
    OpenFromRow(13, 150, 20);
    m_pWindow->SetExpanded(false);
    EXPECT_EQ(List(), nullptr);
    m_pWindow->SetExpanded(true);
    // Removing another group keeps it; removing its own closes it.
    PublishGroup(14, kFlowOp, kFlowArea, 2.0f, 4001);
    OpenFromRow(13, 150, 20);
    m_pWindow->RemoveGroup(14);
    EXPECT_NE(List(), nullptr);
    m_pWindow->RemoveGroup(13);
    EXPECT_EQ(List(), nullptr);
}

TEST_F(AssignListTest, CancelClosesTheListAndStillChecksTheData)
{
    MeasSubscriber chosen({26328});
    PublishGroup(13, kFlowOp, kFlowArea, 2.0f, 4001);
    OpenFromRow(13, 150, 20);
    ASSERT_NE(List(), nullptr);
    const std::vector<Posted> vec_posted = Choose(1);
    EXPECT_EQ(vec_posted, (std::vector<Posted>{{kWindowId, 0x100200A, 1},
                                               {kWindowId, 0x100200E, 0},
                                               {2471, 26350, 0}}));
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(chosen.vecMessages.size(), 1u);
    // A choice after the list has closed is no choice.
    UObject sender(nullptr, 0);
    m_pManager->vecMessages.clear();
    sender.SendSyncMessage(kWindowId, 0x100200A, 0, 1);
    EXPECT_TRUE(DeliverPosted().empty());
    EXPECT_TRUE(m_pManager->Of(26350).empty());
    EXPECT_EQ(chosen.vecMessages.size(), 2u);
}

TEST_F(AssignListTest, ChoosingAnOperationSavesTheResultsUnderIt)
{
    AssignCtl* p_ctl = Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    OpenFromRow(11, 150, 20);
    ASSERT_NE(List(), nullptr);
    m_pManager->vecMessages.clear();
    const std::vector<Posted> vec_posted = Choose(0);
    EXPECT_EQ(p_ctl->GetMeasId(), kLenOp);
    EXPECT_TRUE(StoredRows(kDist).empty());
    ASSERT_EQ(StoredRows(kLen).size(), 1u);
    EXPECT_FLOAT_EQ(StoredRows(kLen)[0].GetFloatValue(), 2.0f);
    EXPECT_TRUE(UMeasParamMng::GetInstance()->IsExistAssignedSet(11));
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(vec_posted, (std::vector<Posted>{{kWindowId, 0x100200A, 0},
                                               {kWindowId, 0x100200E, 0},
                                               {2471, 26350, 0}}));
    // The synchronous refresh of the assignment came first.
    EXPECT_FALSE(m_pManager->Of(26350).empty());
}

TEST_F(AssignListTest, AnIMTGroupNeverJoinsTheAssignedSet)
{
    Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    // "B.MOPID.GEN.IMT"
    PublishGroup(15, 165980, kDist);
    for (int32_t n_group : {15, 11})
    {
        UAssignRequest request;
        request.nGroupId = n_group;
        UChildMessage open{};
        open.Message = 26594;
        open.LParam = Param(&request);
        m_pWindow->HandleChildRequest(&open);
        ASSERT_NE(m_pWindow->GetAssignUI(), nullptr) << n_group;
        m_pWindow->GetAssignUI()->AssignTo(kLenOp);
        DeliverPosted();
    }
    EXPECT_FALSE(UMeasParamMng::GetInstance()->IsExistAssignedSet(15));
    EXPECT_TRUE(UMeasParamMng::GetInstance()->IsExistAssignedSet(11));
    m_pAsserts->Clear();
}

// Assigned from the general volume-flow study, the stored values of the
// study's results go, and its sub ops' controllers with them.
TEST_F(AssignListTest, VolumeFlowAssignmentDeletesTheStudyValuesAndControllers)
{
    Measured(31, kVFAreaOp, kVFArea, 3.0f, 4001);
    Measured(31, kVFMeanOp, kVFMean, 4.0f, 5001);
    AssignCtl* p_other = Measured(32, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(31, kVolFlowStudy, kVFArea, 3.0f);
    std::vector<UObjectData*> vec_before = StudyChildren();
    ASSERT_EQ(vec_before.size(), 3u);
    OpenFromRow(31, 150, 20);
    ASSERT_NE(m_pWindow->GetAssignUI(), nullptr);
    EXPECT_EQ(m_pWindow->GetAssignUI()->GetInfo().pGeneralOp, Op(kVolFlowStudy));
    // A target that takes nothing of the study saves nothing, and the
    // study's values and controllers stay: they are all there is.
    m_pManager->vecMessages.clear();
    m_pWindow->GetAssignUI()->AssignTo(kDistOp);
    DeliverPosted();
    EXPECT_EQ(StoredRows(kVFArea).size(), 1u);
    EXPECT_EQ(StoredRows(kVFMean).size(), 1u);
    EXPECT_EQ(StudyChildren().size(), 3u);
    // What the assignment control reported of the refused save is its own.
    m_pAsserts->Clear();
    // No operation at all is reported and saves nothing either.
    m_pWindow->GetAssignUI()->AssignTo(999999);
    DeliverPosted();
    EXPECT_EQ(StoredRows(kVFArea).size(), 1u);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_meas_op"});
    m_pAsserts->Clear();
    m_pManager->vecMessages.clear();
    m_pWindow->GetAssignUI()->AssignTo(kFlowOp);
    DeliverPosted();
    EXPECT_TRUE(StoredRows(kVFArea).empty());
    EXPECT_TRUE(StoredRows(kVFMean).empty());
    EXPECT_EQ(StoredRows(kDist).size(), 1u);
    // The study's walk removed the sub ops' controllers; the others stay.
    const std::vector<UObjectData*> vec_after = StudyChildren();
    EXPECT_NE(std::find(vec_after.begin(), vec_after.end(), p_other), vec_after.end());
    for (UObjectData* p_child : vec_after)
    {
        auto* p_step = dynamic_cast<UStepController*>(p_child);
        ASSERT_NE(p_step, nullptr);
        EXPECT_NE(p_step->GetMeasId(), kVFAreaOp);
        EXPECT_NE(p_step->GetMeasId(), kVFMeanOp);
    }
    EXPECT_FALSE(m_pManager->Of(26157).empty());
    m_pAsserts->Clear();
}

TEST_F(AssignListTest, TheStudyAsksAndAssignsTheCurrentGroup)
{
    AssignCtl* p_ctl = Measured(11, kDistOp, kDist, 2.0f, 3001);
    UObject sender(nullptr, 0);
    // Nothing shown: nothing to assign.
    EXPECT_EQ(sender.SendSyncMessage(kWindowId, 26250, 0, 0), 0);
    EXPECT_EQ(sender.SendSyncMessage(kWindowId, 26251, 0, kLenOp), 0);
    PublishGroup(11, kDistOp, kDist);
    EXPECT_EQ(sender.SendSyncMessage(kWindowId, 26250, 0, 0), 1);
    // A row asks the same for its own group.
    UResultGroupPanel* p_panel = m_pWindow->FindPanel(11);
    ASSERT_NE(p_panel, nullptr);
    EXPECT_EQ(p_panel->Rows().front()->RequestToParent(26592, 0, 1), 1);
    // An op that takes no distance answers false and moves nothing.
    EXPECT_EQ(sender.SendSyncMessage(kWindowId, 26251, 0, kFlowOp), 0);
    EXPECT_EQ(StoredRows(kDist).size(), 1u);
    EXPECT_EQ(sender.SendSyncMessage(kWindowId, 26251, 0, kLenOp), 1);
    EXPECT_EQ(p_ctl->GetMeasId(), kLenOp);
    EXPECT_EQ(StoredRows(kLen).size(), 1u);
    EXPECT_EQ(p_ctl->vecColors, (std::vector<int>{1, 1}));
    // An unknown op is reported.
    EXPECT_EQ(sender.SendSyncMessage(kWindowId, 26251, 0, 999999), 0);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"NULL != p_app_meas_op"});
    m_pAsserts->Clear();
    // An application op's group cannot be assigned.
    PublishGroup(12, kFlowOp, kFlowArea, 2.0f, 4001);
    EXPECT_EQ(sender.SendSyncMessage(kWindowId, 26250, 0, 0), 0);
    DeliverPosted();
}

TEST_F(AssignListTest, NewTurnsTheResultsIntoANamedItem)
{
    UMeasFactory::Instance()->SetProductFactory(new UMeasFactoryImp());
    m_Keys.Set("ZUF_SCREEN_WIDTH", "1200");
    AssignCtl* p_ctl = Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    OpenFromRow(11, 560, 20);
    ASSERT_NE(List(), nullptr);
    UPoint corner;
    m_pWindow->GetTopLeft(corner);
    const int n_anchor_right = corner.GetX() + m_pWindow->GetWidth();
    // Cancelled, nothing is renamed and no close is posted (the dialog's
    // showing closed the list, as every dialog shown does).
    UBaseDialog* p_seen = nullptr;
    m_Driver.Then([&](UBaseDialog* p_dialog) {
        p_seen = p_dialog;
        // Kept above the footer, right of the window.
        EXPECT_EQ(p_dialog->GetPosi()->GetY(), 600 - 40 - p_dialog->GetHeight());
        EXPECT_EQ(p_dialog->GetPosi()->GetX(), n_anchor_right);
        EXPECT_EQ(p_dialog->GetId(), 2481);
        EXPECT_STREQ(p_dialog->GetTitle(), "New");
    });
    m_Driver.Then([](UBaseDialog* p_dialog) {
        UWidget* p_cancel = dynamic_cast<U2118CustomNewItemDialog*>(p_dialog)->GetCancelButton();
        ASSERT_NE(p_cancel, nullptr);
        ModalDriver::Press(p_cancel->GetId())(p_dialog);
    });
    EXPECT_EQ(Choose(4), (std::vector<Posted>{{kWindowId, 0x100200A, 4}, {2471, 26350, 0}}));
    EXPECT_NE(p_seen, nullptr);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(p_ctl->GetMeasId(), kDistOp);
    // Named, the results get the name; where the screen ends the dialog
    // stands left of the window.
    m_Keys.Set("ZUF_SCREEN_WIDTH", "800");
    OpenFromRow(11, 560, 20);
    ASSERT_NE(List(), nullptr);
    m_Driver.Then([&](UBaseDialog* p_dialog) {
        EXPECT_EQ(p_dialog->GetPosi()->GetX(), corner.GetX() - p_dialog->GetWidth());
        dynamic_cast<U2118CustomNewItemDialog*>(p_dialog)->GetNameEdit()->SetCaption(" Span ");
    });
    m_Driver.Then([](UBaseDialog* p_dialog) {
        UWidget* p_ok = dynamic_cast<U2118CustomNewItemDialog*>(p_dialog)->GetOkButton();
        ASSERT_NE(p_ok, nullptr);
        ModalDriver::Press(p_ok->GetId())(p_dialog);
    });
    EXPECT_EQ(Choose(4), (std::vector<Posted>{{kWindowId, 0x100200A, 4}, {kWindowId, 0x100200E, 0},
                                              {2471, 26350, 0}}));
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(p_ctl->GetMeasId(), UMeasResultAssignControl::s_nRenamedOpId);
    m_pAsserts->Clear();
}

// Without an entry height the pages cannot be counted: the list stays on
// one page however long it is.
TEST_F(AssignListTest, AMissingEntryHeightLeavesTheListUnpaged)
{
    Measured(11, kDistOp, kDist, 2.0f, 3001);
    PublishGroup(11, kDistOp, kDist);
    for (const char* sz_height : {"", "0"})
    {
        SCOPED_TRACE(sz_height);
        SetKeys(10, 0, 60);
        if (*sz_height == '\0')
            m_Keys.Set("ResultWindows_PopupMenuItem_Height", "");
        OpenFromRow(11, 150, 20);
        UMeasResultAssignValueList* p_list = List();
        ASSERT_NE(p_list, nullptr);
        EXPECT_LE(p_list->GetEntriesPerPage(), 0);
        EXPECT_EQ(p_list->GetPageSwitcher(), nullptr);
        EXPECT_EQ(p_list->GetNavigableEntries().size(), 6u);
        // Unpaged, then cut to the maximum height by the placing.
        EXPECT_EQ(p_list->GetHeight(), std::min(10, 6 * (p_list->GetEntries()[0]->GetHeight() + 3) + 3));
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(TurnEncoder(2), i);
    }
    // A page with no room for one entry leaves it unpaged too.
    SetKeys(kMenuItemHeight + 2, kItemHeight, 60);
    OpenFromRow(11, 150, 20);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetEntriesPerPage(), 0);
    EXPECT_EQ(List()->GetPageSwitcher(), nullptr);
    EXPECT_EQ(List()->GetNavigableEntries().size(), 6u);
}

// The extractor answers from its copy of the window's groups.
TEST_F(AssignListTest, TheExtractorAnswersFromItsCopy)
{
    PublishGroup(11, kDistOp, kDist, 2.0f);
    PublishGroup(12, kAreaOp, kArea, 5.0f, 4001);
    const UAssignInfoExtractor extractor(12, m_pWindow);
    m_pWindow->RemoveGroup(12);
    EXPECT_EQ(extractor.GetMeasId(), kAreaOp);
    ASSERT_EQ(extractor.GetItems().size(), 1u);
    EXPECT_EQ(extractor.GetItems()[0].GetItemId(), kArea);
    EXPECT_EQ(extractor.GetChannel(), 1);
    const UAssignInfoExtractor none(99, m_pWindow);
    EXPECT_EQ(none.GetMeasId(), -1);
    EXPECT_TRUE(none.GetItems().empty());
    EXPECT_EQ(none.GetChannel(), 1);
    const UAssignInfoExtractor empty(11, nullptr);
    EXPECT_EQ(empty.GetMeasId(), -1);
    EXPECT_EQ(empty.GetChannel(), 1);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>(2, "0 < mResultList.size()"));
    m_pAsserts->Clear();
}
