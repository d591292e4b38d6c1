// Rebuilding a pages panel from a widget description: pages come in the
// order of their numbers, unnumbered children are built where the walk
// meets them, the function scene is set first; and the description a panel
// gives of itself lists the pages.

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"

#include "KernelTestSupport.h"
#include "UAbstractWidgetCreator.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchPadPagesPanel.h"
#include "UWidget.h"
#include "UWidgetBuildFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kInfoPageType = "PagesPanelInfoTestPage";

// A page that names its type and the page number it was built from.
class InfoTestPage : public UWidget
{
public:
    using UWidget::UWidget;
    UString GetWidgetType() override { return UString(kInfoPageType); }
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override
    {
        m_Label = info.GetPropertyValue(UString("label")).CStr();
        UWidget::ApplyWidgetInfo(info, tool);
        return true;
    }
    std::string m_Label;
};

class InfoTestPageCreator : public UAbstractWidgetCreator
{
public:
    UGraphObject* Create(UObject* parent, int id, short x, short y, short w, short h, UCtrlAbstractFactory*) override
    {
        return new InfoTestPage(parent, id, x, y, w, h);
    }
};

UNewWidgetInfo InfoDesc(const char* type, const char* label, const char* pageNumber)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString(type);
    info.m_globalProperties[UString("position")] = UString("0 0 100 80");
    info.m_specialProperties.emplace_back(UString("label"), UString(label));
    if (pageNumber != nullptr)
        info.m_specialProperties.emplace_back(UString("page_number"), UString(pageNumber));
    return info;
}

class PagesPanelInfoTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString(kInfoPageType), new InfoTestPageCreator);
        m_SavedScene = UTouchPadFunctionAssistantManager::Instance()->GetCurrentScene();
    }
    void TearDown() override
    {
        UTouchPadFunctionAssistantManager::Instance()->SetCurrentScene(m_SavedScene);
        UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString(kInfoPageType));
        MainTaskTest::TearDown();
    }
    static std::string Label(UGraphObject* object)
    {
        auto* page = dynamic_cast<InfoTestPage*>(object);
        return page != nullptr ? page->m_Label : "?";
    }

    ScopedClipRectPool pools{16384};
    ScopedLayoutKeys keys;
    std::string m_SavedScene;
};
} // namespace

TEST_F(PagesPanelInfoTest, PagesComeInTheOrderOfTheirNumbers)
{
    UTouchPadPagesPanel panel(nullptr, 0, 0, 0, 100, 90);
    panel.SetFunctionScene("MeasScene");
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString("UTouchPadPagesPanel");
    info.m_globalProperties[UString("position")] = UString("0 0 100 90");
    info.m_children = {InfoDesc(kInfoPageType, "one", "1"), InfoDesc(kInfoPageType, "zero", "0"),
                       InfoDesc(kInfoPageType, "loose", nullptr), InfoDesc(kInfoPageType, "second one", "1")};
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(panel.ApplyWidgetInfo(info, nullptr)) << "the panel builds its children itself";
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(UTouchPadFunctionAssistantManager::Instance()->GetCurrentScene(), "MeasScene");
    // Walk: "1" builds page 0, "0" builds page 1, the loose one is built on
    // the panel, the second "1" builds the page numbered 2, which none has.
    ASSERT_EQ(panel.GetPageCount(), 2);
    EXPECT_EQ(Label(panel.GetIndexPage(0)), "zero");
    EXPECT_EQ(Label(panel.GetIndexPage(1)), "one");
    int loose = 0;
    // The siblings form a ring: the walk stops after the last child.
    for (UObjectData* child = panel.FirstChild(); child != nullptr; child = child->Next())
    {
        loose += Label(dynamic_cast<UGraphObject*>(child)) == "loose" ? 1 : 0;
        if (child->IsLastSibling())
            break;
    }
    EXPECT_EQ(loose, 1) << "built once, with the panel as parent";

    // The panel describes itself with its pages as children.
    UNewWidgetInfo described;
    panel.GenerateWidgetInfo(described);
    EXPECT_EQ(described.GetWidgetType(), UString("UTouchPadPagesPanel"));
    ASSERT_EQ(described.m_children.size(), 2u);
    EXPECT_EQ(described.m_children[0].GetWidgetType(), UString(kInfoPageType));

    // A description of another type is reported and applied all the same.
    UTouchPadPagesPanel other(nullptr, 0, 0, 0, 100, 90);
    UNewWidgetInfo wrong = info;
    wrong.m_globalProperties[UString("type")] = UString("UWidget");
    other.ApplyWidgetInfo(wrong, nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"IsValidWidgetType(widget_info.GetWidgetType())"});
    EXPECT_EQ(other.GetPageCount(), 2);
}
