#pragma once

// The tree tests of the preset pages: the preset service over a real
// SQLite preset file with the rows of tests/data/preset/preset.sql, the
// GUI's memory screen with the tree row height the trees read, a panel
// controller bound to the custom package 10000010 (study 10000020 for B,
// standing for the standard study 2001 of package 1001), and a selected
// and an available tree over it.

#include "MeasDefFixture.h"
#include "MeasPresetServiceHost.h"
#include "PresetTreeOracle.h"
#include "RecordingPrompts.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "UiCentreHostManager.h"
#include "UMeasPackageTreeView.h"
#include "UMeasPresetAppPanelController.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace preset_tree
{
constexpr int32_t kCustomPack = 10000010;
constexpr int32_t kCustomStudy = 10000020;
constexpr int32_t kStdPack = 1001;
constexpr int32_t kStdStudy = 2001;
constexpr int32_t kNestedStdStudy = 2101;
// The type filter rows of the available tree.
constexpr int32_t kTypeMeasurement = 0;
constexpr int32_t kTypeStudy = 2;
constexpr int32_t kTypeAll = 3;
constexpr int32_t kTypeUserDefined = 4;

class PresetTreeTest : public preset_test::MeasPresetServiceTest
{
protected:
    void SetUp() override
    {
        MeasPresetServiceTest::SetUp();
        m_Keys.Set("ZUF_TreeViewRowHeight", "20");
        m_pScreen = std::make_unique<TestMainScreen>(1920, 1080);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pSelected = new UTreeView(m_pScreen.get(), 0x7A01, 10, 10, 480, 490, nullptr);
        m_pTotal = new UTreeView(m_pScreen.get(), 0x7A02, 500, 10, 480, 490, nullptr);
        m_pSelected->Show();
        m_pTotal->Show();
        m_SelectedView = UMeasPackageTreeView(m_pSelected);
        m_TotalView = UMeasPackageTreeView(m_pTotal);
        m_pSavedController = UMeasPackageTreeView::s_pController;
    }
    void TearDown() override
    {
        UMeasPackageTreeView::s_pController = m_pSavedController;
        m_pScreen.reset();
        MeasPresetServiceTest::TearDown();
    }

    // Starts the service with the page rows and binds the controller and
    // both trees for view B, the available tree filtered by the row.
    void StartTrees(int32_t n_type_index = kTypeAll, const std::string& str_extra = "")
    {
        Start(meas_test::ReadTestScript("preset/preset.sql") + str_extra);
        m_Controller.SetViewType(MEAS_VIEW_B);
        m_Controller.InitialStudy(kCustomPack);
        m_Controller.InitialStdStudy(kStdPack);
        m_Controller.SetTypeIndex(n_type_index);
        UMeasPackageTreeView::s_pController = &m_Controller;
        m_SelectedView.Init(&m_Controller, false);
        m_TotalView.Init(&m_Controller, true);
    }

public:
    // The node of the tree with the id, or null.
    UTreeNode* FindNode(UTreeView* p_tree, int32_t n_id) { return FindBelow(p_tree->GetRoot(), n_id); }
    // Every node, collapsed or not.
    static UTreeNode* FindBelow(UTreeNode* p_node, int32_t n_id)
    {
        if (p_node == nullptr || NodeId(p_node) == n_id)
            return p_node;
        for (UTreeNode* p_child : p_node->ShownChildren())
            if (UTreeNode* p_found = FindBelow(p_child, n_id))
                return p_found;
        return nullptr;
    }

protected:
    std::vector<int32_t> ChildIds(UTreeNode* p_node)
    {
        std::vector<int32_t> ids;
        for (UTreeNode* p_child : p_node->ShownChildren())
            ids.push_back(NodeId(p_child));
        return ids;
    }
    std::vector<int32_t> StudyChildIds(int32_t n_study)
    {
        std::vector<int32_t> ids;
        UMeasStudyDefEx* p_study = UMeasDefManagerEx::GetInstance()->GetStudyDef(n_study);
        for (int32_t i = 0; p_study != nullptr && i < p_study->GetChildsNum(); ++i)
            ids.push_back(p_study->GetChildData(i)->GetNodeId());
        return ids;
    }
    // The broken preconditions the trees report (the toolkit's own reports
    // of a missing operation-log set-up are not theirs).
    std::vector<std::string> TreeAsserts() const
    {
        std::vector<std::string> out;
        for (const std::string& s : m_Asserts.Reported())
            if (s == "parent" || s == "parent_study" || s == "target!=NULL" || s == "false" || s == "root_node")
                out.push_back(s);
        return out;
    }
    void Select(UTreeView* p_tree, UTreeNode* p_node)
    {
        if (p_tree->GetCurSel() != nullptr)
            p_tree->SetNodeSelected(p_tree->GetCurSel(), false);
        if (p_node != nullptr)
            p_tree->SetNodeSelected(p_node, true);
    }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_ClipPool{8192};
    UiLoopScope m_Loop;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    meas_test::ScopedRecordingPrompts m_Prompts;
    std::unique_ptr<TestMainScreen> m_pScreen;
    UTreeView* m_pSelected = nullptr;
    UTreeView* m_pTotal = nullptr;
    UMeasPresetAppPanelController m_Controller;
    UMeasPackageTreeView m_SelectedView{nullptr};
    UMeasPackageTreeView m_TotalView{nullptr};
    UMeasPresetAppPanelController* m_pSavedController = nullptr;
};
} // namespace preset_tree
