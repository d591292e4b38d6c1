// From a layout file to a paged touch panel: the reader registers the
// file, the binder makes its zones and places the fixed next-page control,
// function descriptions made by the creator factory are bound to the paged
// zone and the bottom zone, and the zones build real buttons page by page.
// The next-page button turns the pages, and the editor's blank page comes
// up in edit mode.

#include "BinderTestScene.h"
#include "HaldenTestSupport.h"

#include "UMessage.h"
#include "UNextTouchPadButtonSpec.h"
#include "UTouchPadButtonNextPage.h"
#include "UTouchPadPagesPanel.h"
#include "UTouchpadEditView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace bindertest;

namespace
{
constexpr int kDataModalId = 0x1001777;
constexpr const char* kBlankTitle = "+";

// Stands at the touch-panel resource manager's id and names the data
// model of the current touch-panel user.
class ResourceManagerStandIn : public UObject
{
public:
    explicit ResourceManagerStandIn(int modalId)
        : UObject(nullptr, UTouchpadEditView::ID_TOUCHPAD_RES_MANAGER), m_nModalId(modalId)
    {
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UTouchpadEditView::MSG_CURRENT_DATA_MODAL)
            msg->Result = m_nModalId;
        else
            UObject::HandleSyncMessage(msg);
    }

private:
    int m_nModalId;
};

// A data model whose blank page holds two placeholders each time the
// editor asks for one; it counts the asks.
class BlankPageModal : public haldentest::RecordingDataModal
{
public:
    BlankPageModal() : RecordingDataModal(kDataModalId) {}

    UWidgetInfo* GetBlankPageInfo() override
    {
        ++asked;
        for (int i = 0; i < 2; ++i)
            m_Blank.AddChildWidget(new TitledButtonInfo(kCmdType, kBlankTitle, -10, URect(i * 66, 0, i * 66 + 60, 36)));
        return &m_Blank;
    }
    const UTouchPadPresetGroupInfo& Blank() const { return m_Blank; }

    int asked = 0;

private:
    UTouchPadPresetGroupInfo m_Blank{-10, TouchZonePage, nullptr, 0, 0, 0, 0, 200, 80, "blank"};
};

const std::vector<std::string> kPagedNames = {"Gain",      "Depth",   "Focus", "Zoom", "Freeze", "Angle",
                                              "Steer",     "Power",   "Frequency", "Persist", "Map", "Tint"};
const std::vector<std::string> kBottomNames = {"Save", "Print", "Report"};

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

UTouchPadButtonNextPage* NextButtonOf(UGraphObject* page)
{
    UTouchPadButtonNextPage* found = nullptr;
    for (UTouchPadButton* button : ButtonsOf(page))
    {
        if (auto* next = dynamic_cast<UTouchPadButtonNextPage*>(button))
        {
            EXPECT_EQ(found, nullptr) << "two next-page buttons on one page";
            found = next;
        }
    }
    return found;
}

class BinderPanelFlowTest : public BinderScene
{
protected:
    void SetUp() override
    {
        BinderScene::SetUp();
        std::map<std::string, int> ids = {{"Next", 900}};
        int id = 101;
        for (const std::vector<std::string>* names : {&kPagedNames, &kBottomNames})
            for (const std::string& name : *names)
                ids[name] = id++;
        UFuncDescCreatorFactory::Instance()->RegisterFuncDescCreator(UFuncDescCreatorFactory::KEY_OTHER,
                                                                     new NamedFuncDescCreator(ids));
    }
    void TearDown() override
    {
        BinderScene::TearDown();
        resources.reset();
        modal.reset();
    }

    // The application's descriptions of the named functions, made by the
    // creator factory as the application makes them.
    void Describe(UTouchPadDataInfo& info, const std::string& zone, const std::vector<std::string>& names)
    {
        info.m_strAppName = "BinderPanel";
        info.m_strZoneName = zone;
        for (const std::string& name : names)
        {
            std::unique_ptr<UFuncDesc> desc(UFuncDescCreatorFactory::Instance()->CreateFuncDesc(name.c_str(),
                                                                                                 "BinderPanel"));
            ASSERT_NE(desc, nullptr) << name;
            info.m_vecFuncDesc.push_back(
                new UAppDataFuncDesc(kCmdType, desc->m_nId, desc->m_strFuncName, desc->m_pParamToStr));
        }
    }

    void TapNext(UGraphObject* page)
    {
        UTouchPadButtonNextPage* next = NextButtonOf(page);
        ASSERT_NE(next, nullptr);
        UMessage up{};
        next->MouseLBUp(&up);
        parent->DeliverMail();
    }

    std::unique_ptr<BlankPageModal> modal = std::make_unique<BlankPageModal>();
    std::unique_ptr<ResourceManagerStandIn> resources = std::make_unique<ResourceManagerStandIn>(kDataModalId);
};
} // namespace

TEST_F(BinderPanelFlowTest, ALayoutFileBecomesAPagedTouchPanel)
{
    Register(BinderFixture("panel.xml"));
    MakeBinder("BinderPanel");
    UTouchPadZone* paged = Zone("Functions");
    UTouchPadZone* bottom = Zone("Bottom");
    ASSERT_NE(paged, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(paged->GetDataModal(), modal.get());

    // The fixed next-page control holds the last slot, with its
    // parameters, and has its spec.
    ASSERT_EQ(paged->GetCtrlSpecs().size(), 1u);
    EXPECT_NE(dynamic_cast<UNextTouchPadButtonSpec*>(paged->GetCtrlSpecs()[0]), nullptr);
    EXPECT_EQ(paged->GetCtrlSpecs()[0]->GetParamMap().at("Icon"), "next");
    ASSERT_EQ(paged->GetGroupInfo()->GetWidgetList().size(), 1u);
    EXPECT_EQ(paged->GetGroupInfo()->GetWidgetList()[0]->GetParamMap().at("Icon"), "next");

    UTouchPadDataInfo pagedInfo;
    UTouchPadDataInfo bottomInfo;
    Describe(pagedInfo, "Functions", kPagedNames);
    Describe(bottomInfo, "Bottom", kBottomNames);
    ASSERT_TRUE(binder->BindToZone(pagedInfo));
    ASSERT_TRUE(binder->BindToZone(bottomInfo));
    binder->ShowZone("Functions");
    binder->ShowZone("Bottom");

    // Five functions and the next-page button per page, all twelve placed.
    UTouchPadPagesPanel* panel = paged->GetPagesPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetPageCount(), 3);
    const std::vector<std::vector<std::string>> pages = {
        {"Depth", "Focus", "Freeze", "Gain", "Next", "Zoom"},
        {"Angle", "Frequency", "Next", "Persist", "Power", "Steer"},
        {"Map", "Next", "Tint"},
    };
    for (int p = 0; p < 3; ++p)
    {
        SCOPED_TRACE("page " + std::to_string(p));
        UGraphObject* page = panel->GetIndexPage(p);
        EXPECT_EQ(CaptionsOf(page), pages[static_cast<size_t>(p)]);
        UTouchPadButtonNextPage* next = NextButtonOf(page);
        ASSERT_NE(next, nullptr);
        UPoint at;
        next->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), 132);
    }
    EXPECT_EQ(CaptionsOf(bottom->GetSinglePage()), Sorted(kBottomNames));
    EXPECT_EQ(binder->GetPageParam(), (3 << 16) | 1);

    // The next-page button on each page turns to the following page; on
    // the last it stays.
    TapNext(panel->GetIndexPage(0));
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_EQ(binder->GetPageParam(), (3 << 16) | 2);
    UObject asker(nullptr, 0);
    EXPECT_EQ(asker.PublishMessage(UTouchPadDataBinder::PUB_PAGE_COMMAND, UTouchPadDataBinder::PAGE_CMD_PROGRESS, 0),
              66);
    TapNext(panel->GetIndexPage(1));
    EXPECT_EQ(panel->GetCurrentPage(), 2);
    TapNext(panel->GetIndexPage(2));
    EXPECT_EQ(panel->GetCurrentPage(), 2);
    EXPECT_EQ(binder->GetPageParam(), (3 << 16) | 3);

    // The editor's blank page comes last, its placeholders in edit mode;
    // the function pages stay as they are.
    binder->CreateBlankEditPage(pagedInfo);
    EXPECT_EQ(modal->asked, 1);
    EXPECT_TRUE(modal->Blank().GetWidgetList().empty());
    ASSERT_EQ(panel->GetPageCount(), 4);
    EXPECT_EQ(paged->GetPageCount(), 4);
    const std::vector<UTouchPadButton*> blank = ButtonsOf(panel->GetIndexPage(3));
    ASSERT_EQ(blank.size(), 3u);
    // The next-page button is no control the editor moves: it stays out.
    int placeholders = 0;
    for (UTouchPadButton* button : blank)
    {
        const bool placeholder = std::string(button->GetCaption()) == kBlankTitle;
        placeholders += placeholder ? 1 : 0;
        EXPECT_EQ(button->IsEditing(), placeholder) << button->GetCaption();
    }
    EXPECT_EQ(placeholders, 2);
    for (UTouchPadButton* button : ButtonsOf(panel->GetIndexPage(0)))
        EXPECT_FALSE(button->IsEditing()) << button->GetCaption();
}

TEST_F(BinderPanelFlowTest, ABlankPageOfAnEmptyZoneFillsItsFirstPage)
{
    Register(BinderFixture("zones.xml"));
    MakeBinder("BinderZones");
    binder->ShowZone("Grid");
    UTouchPadPagesPanel* panel = Zone("Grid")->GetPagesPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetPageCount(), 1);
    EXPECT_TRUE(ButtonsOf(panel->GetIndexPage(0)).empty());

    UTouchPadDataInfo info;
    info.m_strZoneName = "Grid";
    binder->CreateBlankEditPage(info);
    EXPECT_EQ(panel->GetPageCount(), 1);
    EXPECT_EQ(Zone("Grid")->GetPageCount(), 1);
    const std::vector<UTouchPadButton*> placeholders = ButtonsOf(panel->GetIndexPage(0));
    ASSERT_EQ(placeholders.size(), 2u);
    for (UTouchPadButton* button : placeholders)
    {
        EXPECT_STREQ(button->GetCaption(), kBlankTitle);
        EXPECT_TRUE(button->IsEditing());
    }
}

TEST_F(BinderPanelFlowTest, AFullPagedZoneGetsNoBlankPage)
{
    Register(BinderFixture("zones.xml"));
    MakeBinder("BinderZones");
    UTouchPadDataInfo info;
    info.m_strAppName = "BinderZones";
    info.m_strZoneName = "Grid";
    AddDescriptions(info, UTouchPadZone::kMaxPages * 6);
    ASSERT_TRUE(binder->BindToZone(info));
    binder->ShowZone("Grid");
    binder->CreateBlankEditPage(info);
    EXPECT_EQ(modal->asked, 0);
    EXPECT_EQ(Zone("Grid")->GetPagesPanel()->GetPageCount(), UTouchPadZone::kMaxPages);

    // A zone that is not paged never asks either.
    info.m_strZoneName = "Single";
    binder->ShowZone("Single");
    Zone("Single")->CreateMoreBlankPage();
    EXPECT_EQ(modal->asked, 0);
}
