/*
 * Drives a UBackEndGraphLayer with change sets and back end commands and checks which image views
 * it holds afterwards. The fixture attaches the layer to chief as a graph observer; a test then
 * calls OnChange itself or sends a command, and reads the result from GetViews, which is keyed by
 * image. Views are also counted indirectly: making one hands on a depth mark list and an outline,
 * so the growth of those two counts tells a view that was rebuilt from one that was kept.
 */
#include "GraphLayerFixture.h"
#include "U2DImageArea.h"
#include "U2DImageView.h"
#include "UBackEndGraphLayer.h"
#include "UDepthScale2DCommon_Vertical.h"
#include "UScanViewFinderBase.h"
#include "UScanViewFinderManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using R = UChangeRecord;

// The layer is built on the base fixture's screen and chief, so it comes after the base SetUp and
// goes before the base TearDown.
struct BackEndGraphLayerTest : GraphLayerTest {
    void SetUp() override
    {
        GraphLayerTest::SetUp();
        layer = std::make_unique<UBackEndGraphLayer>(screen.get());
        chief->AddGraphObserver(layer.get());
    }
    void TearDown() override
    {
        // Chief was given a raw pointer, so the layer is taken off its observers before it is
        // destroyed.
        chief->RemoveObserver(layer.get());
        layer.reset();
        GraphLayerTest::TearDown();
    }
    UBEImageView* ViewOf(const UGUID& image) const
    {
        // Looked up with find, so that asking for an image without a view gives null.
        auto it = layer->GetViews().find(image);
        return it != layer->GetViews().end() ? it->second : nullptr;
    }
    std::unique_ptr<UBackEndGraphLayer> layer;
};

} // namespace

TEST_F(BackEndGraphLayerTest, LayerIsTheFrameworkObjectOfTheBackEndsGraphics)
{
    EXPECT_EQ(layer->GetId(), UBackEndGraphLayer::kObjectId);
    EXPECT_TRUE(layer->GetViews().empty());
}

TEST_F(BackEndGraphLayerTest, ShowHideAndRebuildMakeAndDropViewsOnce)
{
    // label, changes of the first image, views of the first image after,
    // views made (each makes one depth mark list and one outline)
    const struct {
        // The rows run in order on one layer, each starting from the state the row before left.
        // "shown and rebuilt at once" makes nothing because the view already exists, while "hidden
        // and rebuilt" drops the view of the previous row and makes one anew.
        const char* label;
        std::vector<UChangeRecord> changes;
        bool viewAfter;
        int made;
    } rows[] = {
        {"shown", {R{4693, 1}}, true, 1},
        {"shown again", {R{4693, 1}}, true, 0},
        {"rebuilt", {R{4692, 0}}, true, 1},
        {"shown and rebuilt at once", {R{4693, 1}, R{4692, 0}}, true, 0},
        {"an image change", {R{4694, 0}}, true, 0},
        {"hidden", {R{4693, 0}}, false, 0},
        {"hidden again", {R{4693, 0}}, false, 0},
        {"rebuilt while hidden", {R{4692, 0}}, true, 1},
        {"hidden and rebuilt", {R{4693, 0}, R{4692, 0}}, true, 1},
    };
    for (const auto& row : rows) {
        const UBEImageView* before = ViewOf(first);
        const std::size_t marks = DepthMarkListCount(), outlines = RegionListCount();
        layer->OnChange(UChangeSet{{first, row.changes}});
        const UBEImageView* after = ViewOf(first);
        EXPECT_EQ(after != nullptr, row.viewAfter) << row.label;
        EXPECT_EQ(DepthMarkListCount() - marks, std::size_t(row.made)) << row.label;
        EXPECT_EQ(RegionListCount() - outlines, std::size_t(row.made)) << row.label;
        // Where nothing was made, the view must be the same object. For a rebuilt view only the
        // counts are checked, since a new object may get the old one's address.
        if (row.made == 0 && row.viewAfter) {
            EXPECT_EQ(after, before) << row.label;
        }
        EXPECT_EQ(ViewOf(second), nullptr) << row.label;
    }
}

TEST_F(BackEndGraphLayerTest, ViewsCarryADepthScaleAndAnAreaWithItsFinder)
{
    layer->OnChange(UChangeSet{{first, {R{4693, 1}}}, {second, {R{4693, 1}}}});
    ASSERT_EQ(layer->GetViews().size(), 2u);
    for (const UGUID& image : {first, second}) {
        auto* view = dynamic_cast<U2DImageView*>(ViewOf(image));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetDepthScale(), nullptr);
        U2DImageArea* area = view->GetImageArea();
        ASSERT_NE(area, nullptr);
        EXPECT_STREQ(area->GetClassName(), "U2DImageArea");
        EXPECT_EQ(area->GetWidth(), 400);
        EXPECT_EQ(area->GetHeight(), 400);
        ASSERT_EQ(area->GetManagers().size(), 1u);
        UScanViewFinderBase* finder = area->GetManagers()[0]->GetFinder();
        ASSERT_NE(finder, nullptr);
        EXPECT_EQ(finder->GetName(), "SampleFramePosi");
        EXPECT_EQ(finder->GetActive(), 0);
        ASSERT_NE(finder->GetGraphic(), nullptr);
        EXPECT_GT(finder->GetGraphic()->Length(), 0);
    }
    // A geometry change of one image rebuilds that image's finder only.
    const std::size_t outlines = RegionListCount();
    // Had the first image's finder been rebuilt as well, two outlines would have been added.
    layer->OnChange(UChangeSet{{second, {R{4737, 0}}}});
    EXPECT_EQ(RegionListCount() - outlines, 1u);
}

TEST_F(BackEndGraphLayerTest, ImagesThatAreNotTwoDimensionalGetNoView)
{
    // Changed in place in the back end's own parameters, before the layer is asked for a view of
    // this image.
    const_cast<UBackEndImgParam*>(backEnd->FindImageParam(second))->kind = 2;
    const UGUID unknown = UBackEndImgParam::GuidOfIndex(9);
    ScopedCaptureLog log;
    layer->OnChange(UChangeSet{{second, {R{4693, 1}}}, {unknown, {R{4693, 1}}}, {first, {R{4693, 1}}}});
    EXPECT_EQ(layer->GetViews().size(), 1u);
    EXPECT_NE(ViewOf(first), nullptr);
    int leaks = 0;
    for (const auto& line : log.LinesOf("zuvavir.exception"))
        if (line.text.find("case leakage!") != std::string::npos)
            ++leaks;
    // One line for each refused image, the one of kind 2 and the unknown one; the valid image in
    // the same change set still gets its view.
    EXPECT_EQ(leaks, 2);
}

TEST_F(BackEndGraphLayerTest, BackEndCommandsShowAndReleaseEveryImage)
{
    Send(UBackEndSystem::kCmdImageDataLoaded, 0, 0);
    ASSERT_EQ(layer->GetViews().size(), 2u);
    EXPECT_NE(ViewOf(first), nullptr);
    EXPECT_NE(ViewOf(second), nullptr);
    EXPECT_TRUE(layer->HasChildren());
    Send(UBackEndSystem::kCmdImageDataReleased, 0, 0);
    EXPECT_TRUE(layer->GetViews().empty());
    // The views, their areas and the finders' patterns are gone with them.
    EXPECT_FALSE(layer->HasChildren());
}

TEST_F(BackEndGraphLayerTest, ADepthScaleOfAnUnknownImageHandsOnAnEmptyList)
{
    const UGUID unknown = UBackEndImgParam::GuidOfIndex(9);
    const std::size_t lists = DepthMarkListCount();
    // The capture starts before the scale is made, because the constructor already calculates and
    // logs.
    ScopedCaptureLog log;
    UDepthScale2DCommon_Vertical scale(nullptr, layer.get(), &unknown);
    EXPECT_TRUE(scale.GetTicks().empty());
    EXPECT_EQ(scale.GetScalesParam().PhyLengthInView, -1.0);
    ASSERT_EQ(DepthMarkListCount(), lists + 1);
    EXPECT_TRUE(USRCAnalysisManager::GetInstance()->GetDepthMarks().back().empty());
    // The length stays at its unset value of -1, which fails the check for at least 0 once.
    EXPECT_EQ(log.AssertCount("FLOAT_GREATER_EQUAL(mCalcScalesParam.PhyLengthInView, 0.0f)"), 1);
}
