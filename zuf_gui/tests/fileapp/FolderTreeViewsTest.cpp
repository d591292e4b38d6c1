// The file dialogs' folder tree views over letters mapped to temporary
// folders: the root's text and icon, the header, whether the folder could
// be read, SetDir, OpenNode into the current node, the second form's
// rebuilding Update and moving nodes up.

#include "FileAppTestSupport.h"
#include "UFolderTreeNode.h"
#include "UFolderTreeView.h"
#include "UFolderTreeViewV2.h"
#include "UViewHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <strings.h>
#include <vector>

namespace
{
namespace fsyst = std::filesystem;
} // namespace

class FolderTreeViewsTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_Keys.Set("ZUF_TreeViewRowHeight", "20");
        m_Root = m_Drives.Map('C', MEDIUM_HARD_DISK);
        fsyst::create_directories(m_Root + "/data/Beta");
        fsyst::create_directories(m_Root + "/data/alpha");
        fsyst::create_directories(m_Root + "/dir.x");
        WriteWholeFile(m_Root + "/data/gamma.dcm", "x");
        WriteWholeFile(m_Root + "/top.txt", "x");
        m_pTree = new UTreeView(m_pParent, 0x7650, 10, 10, 300, 200, &m_Controls);
    }

    std::string m_Root;
    UTreeView* m_pTree = nullptr;
};

TEST_F(FolderTreeViewsTest, TheRootStandsForTheFolderWithItsEntriesBelow)
{
    const struct
    {
        const char* folder;
        const char* text;
        const char* icon;
        std::vector<std::string> children;
    } cases[] = {
        {"C:\\", "C:", "disk", {"data", "dir.x", "top.txt"}},
        {"C:\\data\\\\", "C:\\data", "folder", {"Beta", "alpha", "gamma.dcm"}},
        {"C:\\dir.x", "C:\\dir.x", "", {}},
    };
    for (const auto& c : cases)
    {
        UFolderTreeView view(UString(c.folder), m_pTree, true);
        UTreeNode* root = m_pTree->GetRoot();
        ASSERT_NE(root, nullptr) << c.folder;
        EXPECT_STREQ(root->GetText(), c.text) << c.folder;
        EXPECT_STREQ(root->GetIconName(), c.icon) << c.folder;
        EXPECT_TRUE(root->IsExpanded()) << c.folder;
        EXPECT_EQ(TreeChildTexts(root, true), c.children) << c.folder;
        EXPECT_TRUE(view.OpenDiskSuccessed()) << c.folder;
    }
    UFolderTreeView view(UString("C:\\"), m_pTree, true);
    EXPECT_TRUE(m_pTree->IsSelectable());
    ASSERT_NE(m_pTree->GetHeader(), nullptr);
    EXPECT_EQ(m_pTree->GetCellCount(), 1);
    EXPECT_EQ(m_pTree->GetCellWidth(0), 300 - 45);
    EXPECT_TRUE(TreeChildNamed(m_pTree->GetRoot(), "top.txt")->IsLeaf());
    EXPECT_STREQ(TreeChildNamed(m_pTree->GetRoot(), "data")->GetIconName(), "folder");
}

TEST_F(FolderTreeViewsTest, AnUnreadableOrDisabledFolderIsNotOpened)
{
    UFolderTreeView missing(UString("Q:\\"), m_pTree, true);
    EXPECT_FALSE(missing.OpenDiskSuccessed());
    UFolderTreeView disabled(UString("C:\\data"), m_pTree, false);
    EXPECT_FALSE(disabled.OpenDiskSuccessed());
    fsyst::create_directory(m_Root + "/empty");
    UFolderTreeView empty(UString("C:\\empty"), m_pTree, true);
    EXPECT_TRUE(empty.OpenDiskSuccessed());
    EXPECT_FALSE(empty.SetDir(UString("Q:\\x"), false));
    EXPECT_FALSE(empty.OpenDiskSuccessed());
    // OpenNode into a disabled view reads nothing.
    disabled.SetCurrentSelectTreeNode(static_cast<UFolderTreeNode*>(m_pTree->GetRoot()));
    disabled.OpenNode(UString());
    EXPECT_FALSE(disabled.OpenDiskSuccessed());
}

TEST_F(FolderTreeViewsTest, SetDirBuildsANewRootUnlessItIsTheSameFolder)
{
    UFolderTreeView view(UString("C:\\data"), m_pTree, true);
    EXPECT_STREQ(view.GetDir().CStr(), "C:\\data\\");
    UTreeNode* first = m_pTree->GetRoot();
    WriteWholeFile(m_Root + "/data/later.dcm", "x");
    EXPECT_FALSE(view.SetDir(UString("C:\\data\\"), false));
    EXPECT_EQ(m_pTree->GetRoot(), first);
    EXPECT_EQ(TreeChildTexts(first, true).size(), 3u);
    EXPECT_TRUE(view.SetDir(UString("C:\\data\\"), true));
    EXPECT_EQ(TreeChildTexts(m_pTree->GetRoot(), true), (std::vector<std::string>{"Beta", "alpha", "gamma.dcm", "later.dcm"}));
    EXPECT_EQ(view.GetCurrentSelectTreeNode(), m_pTree->GetRoot());
    EXPECT_TRUE(view.SetDir(UString("C:\\"), false));
    EXPECT_STREQ(m_pTree->GetRoot()->GetText(), "C:");
}

TEST_F(FolderTreeViewsTest, OpenNodeListsTheCurrentNodeOnceAndSortsIt)
{
    UFolderTreeView view(UString("C:\\"), m_pTree, true);
    auto* data = static_cast<UFolderTreeNode*>(TreeChildNamed(m_pTree->GetRoot(), "data"));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->IsNeedAddChildNode());
    view.SetCurrentSelectTreeNode(data);
    // The tree sorts once a header click has chosen an order.
    m_pTree->OnHeaderClicked(0, 0, 0);
    ASSERT_EQ(m_pTree->GetSortOrder(), 1);
    view.OpenNode(UString("C:\\data\\"));
    EXPECT_TRUE(view.OpenDiskSuccessed());
    EXPECT_FALSE(data->IsNeedAddChildNode());
    std::vector<std::string> texts = TreeChildTexts(data, false);
    ASSERT_EQ(texts.size(), 3u);
    // Sorted by the tree view, ignoring case (shown ascending or, when the
    // display runs the other way, descending).
    const auto caseless = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
    std::vector<std::string> up = texts;
    std::sort(up.begin(), up.end(), caseless);
    std::vector<std::string> down(up.rbegin(), up.rend());
    EXPECT_TRUE(texts == up || texts == down) << texts[0] << " " << texts[1] << " " << texts[2];
    // A second OpenNode adds no second copy (and expanding lists nothing).
    view.OpenNode(UString("C:\\data\\"));
    data->SetExpand(true);
    EXPECT_EQ(TreeChildTexts(data, false).size(), 3u);
    // UpdateList expands the root again.
    m_pTree->GetRoot()->SetExpand(false);
    view.UpdateList();
    EXPECT_TRUE(m_pTree->GetRoot()->IsExpanded());
}

TEST_F(FolderTreeViewsTest, TheSecondFormHasNoHeaderAndRebuildsOnUpdate)
{
    UFolderTreeViewV2 view(UString("C:\\data"), m_pTree, true);
    EXPECT_EQ(m_pTree->GetHeader(), nullptr);
    EXPECT_EQ(view.GetRoot(), m_pTree->GetRoot());
    WriteWholeFile(m_Root + "/data/later.dcm", "x");
    view.Update();
    EXPECT_EQ(view.GetRoot(), m_pTree->GetRoot());
    EXPECT_EQ(TreeChildTexts(view.GetRoot(), true), (std::vector<std::string>{"Beta", "alpha", "gamma.dcm", "later.dcm"}));
    view.Refresh();
    UTreeNode* beta = TreeChildNamed(view.GetRoot(), "Beta");
    view.SetCurHeightLightNode(beta);
    EXPECT_EQ(m_pTree->GetCurHeightLightNode(), beta);
}

TEST_F(FolderTreeViewsTest, MovingUpSwapsWithTheSiblingShownBefore)
{
    UFolderTreeViewV2 view(UString("C:\\data"), m_pTree, true);
    UTreeNode* root = view.GetRoot();
    const std::vector<UTreeNode*> before = root->ShownChildren();
    ASSERT_EQ(before.size(), 3u);
    // The root and the first shown child stay where they are.
    m_pTree->SetNodeSelected(root, true);
    view.OnBtnMoveUp();
    m_pTree->SetNodeSelected(before[0], true);
    view.OnBtnMoveUp();
    EXPECT_EQ(root->ShownChildren(), before);
    view.OnMoveUp(nullptr, m_pTree);
    m_pTree->SetNodeSelected(before[2], true);
    view.OnBtnMoveUp();
    EXPECT_EQ(root->ShownChildren(), (std::vector<UTreeNode*>{before[0], before[2], before[1]}));
    view.OnMoveUp(before[2], m_pTree);
    EXPECT_EQ(root->ShownChildren(), (std::vector<UTreeNode*>{before[2], before[0], before[1]}));
    EXPECT_EQ(before[0]->GetTreeView(), m_pTree);
}
