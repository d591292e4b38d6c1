// The file dialogs' folder trees read on demand, over letters mapped to
// temporary folders: roots and full paths, opening down to a folder,
// scrolling to a listed one, empty folders, Refresh after a change on the
// disk, the selected node's name within its buffer, and the selection and
// expansion notices.

#include "FileAppTestSupport.h"
#include "UFileTreeNode.h"
#include "UFileTreeView.h"
#include "UFolderTreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fsys = std::filesystem;

// Whether a node of that text is among the rows in the viewport.
bool ShownRows(UTreeView* tree, const char* text)
{
    std::vector<std::string> rows;
    tree->TravelVisible([](UTreeNode* node, void* data) { static_cast<std::vector<std::string>*>(data)->emplace_back(node->GetText()); }, &rows);
    return std::find(rows.begin(), rows.end(), text) != rows.end();
}

std::string FullPath(UTreeNode* node)
{
    char buffer[UFolderTreeNode::kPathBufferSize];
    static_cast<UFolderTreeNode*>(node)->GetFullPath(buffer);
    return buffer;
}
} // namespace

class FileTreeTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_Keys.Set("ZUF_TreeViewRowHeight", "20");
        m_Root = m_Drives.Map('D', MEDIUM_HARD_DISK);
        fsys::create_directories(m_Root + "/data/exam/deep");
        fsys::create_directories(m_Root + "/data/Other");
        fsys::create_directories(m_Root + "/empty");
        WriteWholeFile(m_Root + "/data/scan.dcm", "x");
        WriteWholeFile(m_Root + "/top.txt", "x");
        m_pView = new UFileTreeView(m_pParent, 0x7600, 10, 10, 300, 100);
    }

    std::string m_Root;
    UFileTreeView* m_pView = nullptr;
};

TEST_F(FileTreeTest, TheRootOfADriveListsItsFoldersAndBuildsFullPaths)
{
    ASSERT_NE(m_pView->GetTree(), nullptr);
    EXPECT_EQ(m_pView->SetAndExposeRootDir(nullptr), -1);
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\"), 0);
    UTreeNode* root = m_pView->GetTree()->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetText(), "D:");
    EXPECT_STREQ(root->GetIconName(), "folder");
    EXPECT_TRUE(root->IsExpanded());
    // Folders only: the file top.txt is not a node.
    EXPECT_EQ(TreeChildTexts(root, true), (std::vector<std::string>{"data", "empty"}));
    UTreeNode* data = TreeChildNamed(root, "data");
    ASSERT_NE(dynamic_cast<UFileTreeNode*>(data), nullptr);
    EXPECT_FALSE(data->IsLeaf());
    EXPECT_TRUE(data->ShownChildren().empty());
    data->SetExpand(true);
    EXPECT_EQ(TreeChildTexts(data, true), (std::vector<std::string>{"Other", "exam"}));
    EXPECT_EQ(FullPath(TreeChildNamed(data, "exam")), "D:\\data\\exam");
    EXPECT_EQ(FullPath(root), "D:");
    // A second root replaces the first (which goes with its tree).
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\data"), 0);
    EXPECT_STREQ(m_pView->GetTree()->GetRoot()->GetText(), "D:\\data");
    EXPECT_EQ(TreeChildTexts(m_pView->GetTree()->GetRoot(), true), (std::vector<std::string>{"Other", "exam"}));
}

TEST_F(FileTreeTest, ExposeDirOpensTheLevelsAndSelectsTheFolder)
{
    EXPECT_EQ(m_pView->ExposeDir("D:\\data"), -1); // no root yet
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\"), 0);
    const struct
    {
        const char* path;
        int result;
    } cases[] = {
        {"D:\\data\\exam", 0}, {"d:\\DATA\\EXAM\\", 0}, {"D:\\data\\exam\\deep", 0},
        {"D:\\none", -1},      {"D:\\data\\none", -1},  {"D:\\empty\\x", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_pView->ExposeDir(c.path), c.result) << c.path;
    ASSERT_EQ(m_pView->ExposeDir("D:\\data\\exam"), 0);
    UFileTreeNode* selected = m_pView->GetSelectedNode();
    ASSERT_NE(selected, nullptr);
    EXPECT_STREQ(selected->GetText(), "exam");
    EXPECT_TRUE(selected->ParentNode()->IsExpanded());
    char name[UFolderTreeNode::kPathBufferSize];
    EXPECT_EQ(m_pView->GetSelectedNodeName(name, sizeof(name)), 0);
    EXPECT_STREQ(name, "D:\\data\\exam");
    // A level that fails leaves the levels opened before it listed.
    EXPECT_EQ(m_pView->ExposeDir("D:\\data\\Other\\none"), -1);
    UTreeNode* data = TreeChildNamed(m_pView->GetTree()->GetRoot(), "data");
    EXPECT_FALSE(static_cast<UFileTreeNode*>(TreeChildNamed(data, "Other"))->IsNeedAddChildNode());
}

TEST_F(FileTreeTest, SetDirNodeVisibleMatchesFromTheRootsChildren)
{
    EXPECT_FALSE(m_pView->SetDirNodeVisible("data"));
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\"), 0);
    // Five rows fit: a long list of folders puts exam out of sight.
    for (int i = 0; i < 8; ++i)
        fsys::create_directory(m_Root + "/data/f" + std::to_string(i));
    ASSERT_EQ(m_pView->ExposeDir("D:\\data\\exam\\deep"), 0);
    UTreeView* tree = m_pView->GetTree();
    // Scroll deep out of the five rows, from whichever end it is far from.
    std::vector<UTreeNode*> order;
    tree->TravelAll([](UTreeNode* node, void* data) { static_cast<std::vector<UTreeNode*>*>(data)->push_back(node); }, &order);
    ASSERT_EQ(order.size(), 14u);
    const auto at = std::find_if(order.begin(), order.end(), [](UTreeNode* n) { return std::string(n->GetText()) == "deep"; });
    tree->UpdateList(at - order.begin() < 5 ? order.back() : tree->GetRoot());
    EXPECT_FALSE(m_pView->SetDirNodeVisible("D:\\data\\exam")); // D: is no child of the root
    EXPECT_FALSE(m_pView->SetDirNodeVisible("data\\none"));
    EXPECT_FALSE(m_pView->SetDirNodeVisible("empty\\x"));
    EXPECT_FALSE(m_pView->SetDirNodeVisible(nullptr));
    EXPECT_FALSE(ShownRows(tree, "deep"));
    EXPECT_TRUE(m_pView->SetDirNodeVisible("DATA\\exam\\deep"));
    EXPECT_TRUE(ShownRows(tree, "deep"));
}

TEST_F(FileTreeTest, AFolderOfOnlyDotEntriesStaysExpandableWithoutChildren)
{
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\empty\\"), 0);
    UTreeNode* root = m_pView->GetTree()->GetRoot();
    EXPECT_STREQ(root->GetText(), "D:\\empty");
    EXPECT_FALSE(root->IsLeaf());
    EXPECT_TRUE(root->ShownChildren().empty());
    EXPECT_FALSE(static_cast<UFileTreeNode*>(root)->IsNeedAddChildNode());
    // A folder that cannot be searched (an unmapped letter) the same.
    ASSERT_EQ(m_pView->SetAndExposeRootDir("Q:\\"), 0);
    EXPECT_TRUE(m_pView->GetTree()->GetRoot()->ShownChildren().empty());
    // Only "\" gives an empty root text.
    ASSERT_EQ(m_pView->SetAndExposeRootDir("\\"), 0);
    EXPECT_STREQ(m_pView->GetTree()->GetRoot()->GetText(), "");
}

TEST_F(FileTreeTest, FolderNodesListFilesAsLeavesAndRefreshReadsTheDiskAgain)
{
    UTreeView* tree = m_pView->GetTree();
    auto* root = new UFolderTreeNode(nullptr, "D:", "disk", false, true);
    tree->SetRoot(root);
    root->SetExpand(true);
    EXPECT_EQ(TreeChildTexts(root, true), (std::vector<std::string>{"data", "empty", "top.txt"}));
    UTreeNode* top = TreeChildNamed(root, "top.txt");
    EXPECT_TRUE(top->IsLeaf());
    EXPECT_STREQ(top->GetIconName(), "");
    top->SetExpand(true);
    EXPECT_FALSE(top->IsExpanded());
    auto* data = static_cast<UFolderTreeNode*>(TreeChildNamed(root, "data"));
    EXPECT_STREQ(data->GetIconName(), "folder");
    data->SetExpand(true);
    EXPECT_EQ(TreeChildTexts(data, true), (std::vector<std::string>{"Other", "exam", "scan.dcm"}));
    // Read once: a change on the disk shows after Refresh only, which keeps
    // the expanded and the collapsed state.
    WriteWholeFile(m_Root + "/data/new.dcm", "x");
    fsys::remove(m_Root + "/data/scan.dcm");
    data->SetExpand(false);
    data->SetExpand(true);
    EXPECT_EQ(TreeChildTexts(data, true).size(), 3u);
    root->Refresh("d:\\DATA");
    EXPECT_EQ(TreeChildTexts(data, true), (std::vector<std::string>{"Other", "exam", "new.dcm"}));
    EXPECT_TRUE(data->IsExpanded());
    fsys::create_directory(m_Root + "/data/later");
    data->SetExpand(false);
    // A collapsed node is not walked into: only its own path is found.
    root->Refresh("D:\\data\\exam");
    root->Refresh("D:\\data");
    EXPECT_FALSE(data->IsExpanded());
    EXPECT_EQ(TreeChildTexts(data, true), (std::vector<std::string>{"Other", "exam", "later", "new.dcm"}));
    EXPECT_EQ(UFolderTreeNode::FindTreeNode(root, "D:\\data\\exam"), nullptr);
    EXPECT_EQ(UFolderTreeNode::FindTreeNode(root, "D:\\DATA"), data);
    EXPECT_EQ(UFolderTreeNode::FindTreeNode(root, "D:\\nowhere"), nullptr);
    // Below a start node inside the tree only its own subtree is searched.
    EXPECT_EQ(UFolderTreeNode::FindTreeNode(data, "D:\\top.txt"), nullptr);
    EXPECT_EQ(UFolderTreeNode::FindTreeNode(data, "D:\\data"), data);
}

TEST_F(FileTreeTest, FullPathsAreCutTo255Characters)
{
    UTreeView* tree = m_pView->GetTree();
    auto* root = new UFolderTreeNode(nullptr, "D:", "disk", true, true);
    tree->SetRoot(root);
    UTreeNode* parent = root;
    for (int i = 0; i < 3; ++i)
    {
        auto* child = new UFolderTreeNode(nullptr, std::string(100, static_cast<char>('a' + i)).c_str(), "folder", true, true);
        tree->InsertNode(parent, child);
        parent = child;
    }
    const std::string expected = ("D:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b') + "\\" +
                                  std::string(100, 'c')).substr(0, 255);
    EXPECT_EQ(FullPath(parent), expected);
}

TEST_F(FileTreeTest, SelectedNodeNameKeepsWithinTheGivenSize)
{
    char name[UFolderTreeNode::kPathBufferSize];
    std::memset(name, '#', sizeof(name));
    EXPECT_EQ(m_pView->GetSelectedNodeName(name, sizeof(name)), -1);
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\"), 0);
    EXPECT_EQ(m_pView->GetSelectedNodeName(name, sizeof(name)), -1);
    EXPECT_EQ(name[0], '#'); // untouched without a selected node
    ASSERT_EQ(m_pView->ExposeDir("D:\\data\\exam"), 0);
    const struct
    {
        int size;
        const char* text;
        int result;
    } cases[] = {{255, "D:\\data\\exam", 0}, {13, "D:\\data\\exam", 0}, {8, "D:\\data", 0}, {1, "", 0}, {0, "", -1}};
    for (const auto& c : cases)
    {
        std::memset(name, '#', sizeof(name));
        EXPECT_EQ(m_pView->GetSelectedNodeName(name, c.size), c.result) << c.size;
        if (c.result == 0)
        {
            EXPECT_STREQ(name, c.text) << c.size;
        }
        // Nothing is written past the given size.
        EXPECT_EQ(name[std::max(c.size, 0)], '#') << c.size;
    }
}

TEST_F(FileTreeTest, NoticesOfTheTreeGoToTheParentAndAnExpansionListsTheNode)
{
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\"), 0);
    UTreeView* tree = m_pView->GetTree();
    UTreeNode* data = TreeChildNamed(tree->GetRoot(), "data");
    // The expansion notice alone lists a node's sub-folders.
    UChildMessage expanded{tree->GetId(), UTreeView::MSG_NODE_EXPANDED, 1, reinterpret_cast<long long>(data), 0};
    m_pView->HandleChildMessage(&expanded);
    EXPECT_EQ(TreeChildTexts(data, true), (std::vector<std::string>{"Other", "exam"}));
    UTreeNode* exam = TreeChildNamed(data, "exam");
    UChildMessage collapsed{tree->GetId(), UTreeView::MSG_NODE_EXPANDED, 0, reinterpret_cast<long long>(exam), 0};
    m_pView->HandleChildMessage(&collapsed);
    EXPECT_TRUE(static_cast<UFileTreeNode*>(exam)->IsNeedAddChildNode());
    // A notice about a node of a root replaced meanwhile reads nothing.
    UChildMessage stale{tree->GetId(), UTreeView::MSG_NODE_EXPANDED, 1, reinterpret_cast<long long>(exam), 0};
    ASSERT_EQ(m_pView->SetAndExposeRootDir("D:\\data"), 0);
    m_pView->HandleChildMessage(&stale);
    // Selection notices are mailed on once, as the view's own.
    UChildMessage selected{tree->GetId(), UTreeView::MSG_NODE_SELECTED, 0, 1234, 0};
    UChildMessage nothing{tree->GetId(), UTreeView::MSG_NOTHING_SELECTED, 0, 0, 0};
    m_pView->HandleChildMessage(&selected);
    m_pView->HandleChildMessage(&nothing);
    m_pParent->DeliverMail();
    std::vector<int> mails;
    for (int id : m_pParent->Ids(RecordingParentWidget::Mail))
        if (id == UTreeView::MSG_NODE_SELECTED || id == UTreeView::MSG_NOTHING_SELECTED)
            mails.push_back(id);
    EXPECT_EQ(mails, (std::vector<int>{UTreeView::MSG_NODE_SELECTED, UTreeView::MSG_NOTHING_SELECTED}));
    const auto events = m_pParent->EventsOf(UTreeView::MSG_NODE_SELECTED);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().lParam, 0);
    EXPECT_EQ(events.back().childId, m_pView->GetId());
}
