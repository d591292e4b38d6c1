// The touch panel's thumbnail control and image review panel.

#include "AnimationTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ThumbListRecorders.h"
#include "UAbstractThumbFileTypeSignNameGenrator.h"
#include "UNewListView.h"
#include "UThumbCtrl.h"
#include "UThumbFileTypeSignNameGenratorManager.h"
#include "UThumbListModel.h"
#include "UTouchPadImageReviewWidget.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the thumbnail control over a real list view on a test screen, and the review widget that
// builds its own list. Files enter through AddItem or DisplayThumbnails and are read back as item
// roles from the control's model. The sign role of a folder list comes from the generator
// registry, which outlives a single test and is therefore reset on both sides. JpgSign is the one
// generator registered here.
class JpgSign : public UAbstractThumbFileTypeSignNameGenrator
{
public:
    bool IsMatchedFile(const char*, const char* fileName) override
    {
        const std::string name = fileName != nullptr ? fileName : "";
        return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    }
    const char* GenrateSignName(const char*, const char*) override { return "photo_sign"; }
};

class TouchThumbCtrlTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        AnimationClockTest::SetUp();
        m_Keys.Set("ZUF_DefaultListItemHeight", "100");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "20");
        m_pScreen = std::make_unique<TestMainScreen>(1024, 768);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = RecordingParentWidget::MakeFocusable(m_pScreen.get());
        m_pView = new UNewListView(m_pParent, 5, 0, 0, 800, 600, nullptr);
        m_pView->Show();
        m_pCtrl = std::make_unique<UThumbCtrl>(m_pView);
        UThumbFileTypeSignNameGenratorManager::Instance()->ResetForTesting();
    }
    void TearDown() override
    {
        UThumbFileTypeSignNameGenratorManager::Instance()->ResetForTesting();
        // The control was built on a view that hangs under the screen, so it goes before the
        // screen does.
        m_pCtrl.reset();
        m_pScreen.reset();
        AnimationClockTest::TearDown();
    }
    // Gives a role as text, with a different marker for each way of having none: no such row, no
    // valid value, or a value without a string. The thumbnail role is read through the control's
    // GetFileName instead of the variant.
    std::string Role(int row, int role)
    {
        UTreeWidgetItem* item = m_pCtrl->GetModel()->GetRootItem()->GetChild(row);
        if (item == nullptr)
            return "<no row>";
        UVariant value;
        item->Data(0, value, role);
        if (!value.IsValid())
            return "<none>";
        if (role == ThumbRole)
        {
            // The preset text remains if GetFileName writes nothing.
            char name[256] = "<none>";
            m_pCtrl->GetFileName(row, name);
            return name;
        }
        return value.AsString() != nullptr ? value.AsString() : "<null>";
    }
    static UStringArray Files(const std::vector<const char*>& names)
    {
        UStringArray list;
        for (const char* n : names)
            list.insert(UString(n));
        return list;
    }

    // Members are destroyed in reverse order, so the pool, the players and the keys, declared
    // first, outlive the screen and the control.
    ScopedClipRectPool m_Pools{16384};
    ScopedThumbListPlayers m_Players;
    ScopedLayoutKeys m_Keys;
    std::unique_ptr<TestMainScreen> m_pScreen;
    UWidget* m_pParent = nullptr;
    UNewListView* m_pView = nullptr;
    std::unique_ptr<UThumbCtrl> m_pCtrl;
};

TEST_F(TouchThumbCtrlTest, AddItemAppendsOrInsertsWithItsRoles)
{
    // The cast gives the null argument a type, which selects the overload for a list of full
    // paths.
    m_pCtrl->DisplayThumbnails(Files({"/a/1.bmp", "/a/2.bmp", "/a/3.bmp", "/a/4.bmp", "/a/5.bmp"}),
                               static_cast<const UThumbListFilePatientInfo*>(nullptr));
    ASSERT_EQ(m_pCtrl->GetCount(), 5);
    // An index of -1 appends: after rows 0 to 4 the clip becomes row 5. Its tip is the part behind
    // the last backslash.
    m_pCtrl->AddItem("D:\\exam\\clip.avi", FILE_TYPE_CIN, -1);
    ASSERT_EQ(m_pCtrl->GetCount(), 6);
    EXPECT_EQ(Role(5, ThumbRole), "D:\\exam\\clip.avi");
    EXPECT_EQ(Role(5, IconFileRole), "cin");
    EXPECT_EQ(Role(5, TipRole), "clip.avi");

    // Inserting at 2 moves the old row 2, "/a/3.bmp", down to row 3.
    m_pCtrl->AddItem("/b/frame.bmp", FILE_TYPE_FRM, 2);
    ASSERT_EQ(m_pCtrl->GetCount(), 7);
    EXPECT_EQ(Role(2, ThumbRole), "/b/frame.bmp");
    EXPECT_EQ(Role(2, IconFileRole), "<none>");
    // Without a backslash the tip is the path itself.
    EXPECT_EQ(Role(2, TipRole), "/b/frame.bmp");
    EXPECT_EQ(Role(3, ThumbRole), "/a/3.bmp");

    ScopedAssertRecorder asserts;
    m_pCtrl->AddItem(nullptr, FILE_TYPE_FRM, -1);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"file_name"});
    EXPECT_EQ(m_pCtrl->GetCount(), 7);
}

TEST_F(TouchThumbCtrlTest, FolderListsAreJoinedAndSignedByTheRegisteredGenerators)
{
    // The registry takes the generator over and deletes it at the reset in TearDown.
    UThumbFileTypeSignNameGenratorManager::Instance()->RegistGenrator(new JpgSign);
    m_pCtrl->GetModel()->AddAppropriateFileType("jpg");
    m_pCtrl->GetModel()->AddAppropriateFileType("bmp");
    m_pCtrl->DisplayThumbnails("/exam", Files({"a.jpg", "b.bmp"}), nullptr);
    ASSERT_EQ(m_pCtrl->GetCount(), 2);
    EXPECT_EQ(Role(0, ThumbRole), "/exam/a.jpg");
    EXPECT_EQ(Role(0, IconFileRole), "photo_sign");
    // This row has an empty sign, which is still a valid value. The frame added by AddItem in the
    // test above has no sign value at all.
    EXPECT_EQ(Role(1, ThumbRole), "/exam/b.bmp");
    // No generator matches: no sign.
    EXPECT_EQ(Role(1, IconFileRole), "");
    EXPECT_STREQ(UThumbCtrl::GetFileTypeSignName("/exam", "c.jpg"), "photo_sign");

    ScopedAssertRecorder asserts;
    // An empty folder is refused before the list is touched, so the two earlier rows stay.
    m_pCtrl->DisplayThumbnails("", Files({"c.jpg"}), nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_path&&'\\0'!=*p_path"});
    EXPECT_EQ(m_pCtrl->GetCount(), 2);
}

TEST_F(TouchThumbCtrlTest, ReviewWidgetMakesItsTouchListAndOwnsItsControl)
{
    auto* widget = new UTouchPadImageReviewWidget(m_pParent, 9, 0, 0, 600, 200);
    widget->CreateNewListView(10, 20, 500, 150);
    UNewListView* view = widget->GetNewListView();
    ASSERT_NE(view, nullptr);
    // The cast brings both sides to the same pointer type for the comparison.
    EXPECT_EQ(view->Parent(), static_cast<UObjectData*>(widget));
    EXPECT_EQ(view->GetLayoutType(), UNewListView::HorizontalLayout);
    EXPECT_TRUE(view->GetPageAttribute());
    EXPECT_TRUE(view->GetDifferentMouseLbDown());
    EXPECT_TRUE(view->IsClickedDelayed());
    EXPECT_GE(view->GetId(), 0xC000);
    // The control is handed over here and not deleted by the test, so its release is left to the
    // widget.
    widget->SetThumbCtrl(new UThumbCtrl(view));
    ASSERT_NE(widget->GetThumbCtrl(), nullptr);
    widget->ShowImageReviewWidget();
    widget->HideImageReviewWidget();
    // Deleted by hand while the parent is still alive, so the destructor runs with both a list and
    // a control attached.
    delete widget;
}
} // namespace
