// Function descriptions by scene: what is stored where, what a missing
// title answers, the conflicting id that is logged, and the two families
// that do not see each other.

#include "UTouchPadFunctionAssistantManager.h"

#include "CaptureLogOutput.h"
#include "ScopedMenuFuncLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class TouchPadFunctionAssistantTest : public ::testing::Test
{
protected:
    void SetUp() override { UTouchPadFunctionAssistantManager::ResetForTesting(); }
    void TearDown() override { UTouchPadFunctionAssistantManager::ResetForTesting(); }

    UTouchPadFunctionAssistantManager& assistant = *UTouchPadFunctionAssistantManager::Instance();
};

void FaExpectNone(const UFuncDesc& desc)
{
    EXPECT_EQ(desc.m_nId, -10);
    EXPECT_EQ(desc.m_strFuncName, "");
    EXPECT_EQ(desc.m_pParamToStr, nullptr);
}

TEST_F(TouchPadFunctionAssistantTest, OneInstanceForTheProcess)
{
    EXPECT_EQ(UTouchPadFunctionAssistantManager::Instance(), &assistant);
    EXPECT_EQ(assistant.GetCurrentScene(), "");
}

// Without a scene, or without a name, nothing is stored anywhere.
TEST_F(TouchPadFunctionAssistantTest, NothingStoredWithoutSceneOrName)
{
    assistant.AddFunctionDesc(UFuncDesc(12, "Depth", nullptr));
    assistant.AddPossibleFunctionDesc(UFuncDesc(12, "Depth", nullptr));
    assistant.SetCurrentScene("Abdomen");
    assistant.AddFunctionDesc(UFuncDesc(13, "", nullptr));
    for (const char* scene : {"", "Abdomen"})
    {
        SCOPED_TRACE(scene);
        assistant.SetCurrentScene(scene);
        FaExpectNone(assistant.GetFunctionDesc("Depth"));
        FaExpectNone(assistant.GetPossibleFunctionDesc("Depth"));
        FaExpectNone(assistant.GetFunctionDesc(""));
    }
}

// Descriptions belong to their scene; switching scenes deletes nothing; a
// copy of a stored description keeps its formatter.
TEST_F(TouchPadFunctionAssistantTest, DescriptionsBelongToTheirScene)
{
    MenuTestParamToStr depthText("cm ");
    assistant.SetCurrentScene("Abdomen");
    assistant.AddFunctionDesc(UFuncDesc(12, "Depth", &depthText));
    assistant.SetCurrentScene("Cardiac");
    FaExpectNone(assistant.GetFunctionDesc("Depth"));
    assistant.AddFunctionDesc(UFuncDesc(40, "Depth", nullptr));
    EXPECT_EQ(assistant.GetFunctionDesc("Depth").m_nId, 40);
    assistant.SetCurrentScene("Abdomen");
    const UFuncDesc depth = assistant.GetFunctionDesc("Depth");
    EXPECT_EQ(depth.m_nId, 12);
    EXPECT_EQ(depth.m_strFuncName, "Depth");
    EXPECT_EQ(depth.m_pParamToStr, &depthText);
    // Names compare byte for byte.
    FaExpectNone(assistant.GetFunctionDesc("depth"));
}

// A name added again keeps its first description; another id for it is
// logged once, the same id not at all.
TEST_F(TouchPadFunctionAssistantTest, SecondDescriptionOfANameIsRefused)
{
    assistant.SetCurrentScene("Abdomen");
    ScopedCaptureLog log;
    assistant.AddFunctionDesc(UFuncDesc(12, "N", nullptr));
    assistant.AddFunctionDesc(UFuncDesc(12, "N", nullptr));
    EXPECT_TRUE(log.LinesOf("zuvavir.zuf.gui").empty());
    assistant.AddFunctionDesc(UFuncDesc(13, "N", nullptr));
    EXPECT_EQ(assistant.GetFunctionDesc("N").m_nId, 12);
    const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.zuf.gui");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_EQ(lines[0].text, "Exist FuncId: 13  FuncName: N");
}

// Clearing removes the scene with its descriptions; the next add makes it
// again. Other scenes stay.
TEST_F(TouchPadFunctionAssistantTest, ClearAllRemovesTheScene)
{
    assistant.SetCurrentScene("Cardiac");
    assistant.AddFunctionDesc(UFuncDesc(40, "Depth", nullptr));
    assistant.SetCurrentScene("Abdomen");
    assistant.AddFunctionDesc(UFuncDesc(12, "Depth", nullptr));
    assistant.AddFunctionDesc(UFuncDesc(14, "Gain", nullptr));
    assistant.ClearAllFunctionDesc();
    FaExpectNone(assistant.GetFunctionDesc("Depth"));
    FaExpectNone(assistant.GetFunctionDesc("Gain"));
    assistant.AddFunctionDesc(UFuncDesc(15, "Depth", nullptr));
    EXPECT_EQ(assistant.GetFunctionDesc("Depth").m_nId, 15);
    assistant.SetCurrentScene("Cardiac");
    EXPECT_EQ(assistant.GetFunctionDesc("Depth").m_nId, 40);
    // Clearing a scene that has none changes nothing.
    assistant.SetCurrentScene("Obstetric");
    assistant.ClearAllFunctionDesc();
    assistant.SetCurrentScene("Cardiac");
    EXPECT_EQ(assistant.GetFunctionDesc("Depth").m_nId, 40);
}

// The possible descriptions are a family of their own.
TEST_F(TouchPadFunctionAssistantTest, FamiliesAreIndependent)
{
    assistant.SetCurrentScene("Abdomen");
    assistant.AddPossibleFunctionDesc(UFuncDesc(21, "Freeze", nullptr));
    FaExpectNone(assistant.GetFunctionDesc("Freeze"));
    EXPECT_EQ(assistant.GetPossibleFunctionDesc("Freeze").m_nId, 21);
    assistant.AddFunctionDesc(UFuncDesc(22, "Freeze", nullptr));
    assistant.ClearAllPossibleFunctionDesc();
    FaExpectNone(assistant.GetPossibleFunctionDesc("Freeze"));
    EXPECT_EQ(assistant.GetFunctionDesc("Freeze").m_nId, 22);
}

// A copy carries both families and the scene, apart from the original.
TEST_F(TouchPadFunctionAssistantTest, CopiesCarryBothFamiliesAndTheScene)
{
    assistant.SetCurrentScene("Abdomen");
    assistant.AddFunctionDesc(UFuncDesc(12, "Depth", nullptr));
    assistant.AddPossibleFunctionDesc(UFuncDesc(21, "Freeze", nullptr));
    UTouchPadFunctionAssistantManager copy(assistant);
    assistant.ClearAllFunctionDesc();
    assistant.SetCurrentScene("Cardiac");
    EXPECT_EQ(copy.GetCurrentScene(), "Abdomen");
    EXPECT_EQ(copy.GetFunctionDesc("Depth").m_nId, 12);
    EXPECT_EQ(copy.GetPossibleFunctionDesc("Freeze").m_nId, 21);
    UTouchPadFunctionAssistantManager assigned = copy;
    assigned = assistant;
    EXPECT_EQ(assigned.GetCurrentScene(), "Cardiac");
    assigned.SetCurrentScene("Abdomen");
    FaExpectNone(assigned.GetFunctionDesc("Depth"));
    EXPECT_EQ(assigned.GetPossibleFunctionDesc("Freeze").m_nId, 21);
}
} // namespace
