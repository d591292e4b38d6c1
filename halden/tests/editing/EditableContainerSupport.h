#pragma once

// The scene of the editable containers' tests: the touch-panel test
// screens on the stepped clock, the widget kinds the descriptions name
// registered with the build factory, the seat template of the page edit
// tests, and descriptions of pages of 158 x 80 buttons named by caption.

#include "UEditableTouchPadPagesPanel.h"
#include "UEditableTouchPadPerPage.h"

#include "TouchPadTestSupport.h"

#include "RudevUrudev.h"
#include "UAppGuiAdditionalInfo.h"
#include "UCoordinatePositionTemplateManager.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"
#include "OSFunctions.h"
#include "UMail.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadButton.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"

#include <algorithm>
#include <string>
#include <vector>

namespace edittest
{
constexpr const char* kSeats = "EditSeats";
constexpr const char* kButtonType = "UTouchPadButton";

inline UNewWidgetInfo Described(const char* type, const char* position)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString(type);
    info.m_globalProperties[UString("position")] = UString(position);
    return info;
}

// A 158 x 80 button at (x, y) captioned caption.
inline UNewWidgetInfo ButtonAt(int x, int y, const char* caption)
{
    UNewWidgetInfo button = Described(kButtonType, (std::to_string(x) + " " + std::to_string(y) + " 158 80").c_str());
    button.m_specialProperties.emplace_back(UString("caption"), UString(caption));
    return button;
}

// An editable page numbered number (none when null) with its buttons.
inline UNewWidgetInfo PageDescription(const char* number, const std::vector<UNewWidgetInfo>& buttons)
{
    UNewWidgetInfo page = Described("UEditableTouchPadPerPage", "0 0 316 160");
    if (number != nullptr)
        page.m_specialProperties.emplace_back(UString("page_number"), UString(number));
    page.m_children = buttons;
    return page;
}

inline UNewWidgetInfo PanelDescription(const char* type, const std::vector<UNewWidgetInfo>& children)
{
    UNewWidgetInfo panel = Described(type, "0 0 316 160");
    panel.m_children = children;
    return panel;
}

// The captions of a page's visible buttons, "caption@x,y" in child order.
inline std::vector<std::string> Buttons(UGraphObject* page)
{
    std::vector<std::string> out;
    if (page == nullptr)
        return out;
    page->ForEach(
        [](UObjectData* child, void* data) {
            auto* button = dynamic_cast<UTouchPadButton*>(static_cast<UObject*>(child));
            if (button == nullptr || button->GetWidgetType() != UString(kButtonType) || !button->GetCanBeVisible())
                return;
            UPoint at;
            button->GetRelativePosi(at);
            static_cast<std::vector<std::string>*>(data)->push_back(std::string(button->GetCaption()) + "@" +
                                                                   std::to_string(at.GetX()) + "," +
                                                                   std::to_string(at.GetY()));
        },
        &out);
    std::sort(out.begin(), out.end());
    return out;
}

// The first button of the page captioned caption.
inline UTouchPadButton* ButtonNamed(UGraphObject* page, const std::string& caption)
{
    struct Search
    {
        const std::string* caption;
        UTouchPadButton* found;
    } search{&caption, nullptr};
    page->ForEach(
        [](UObjectData* child, void* data) {
            auto* s = static_cast<Search*>(data);
            auto* button = dynamic_cast<UTouchPadButton*>(static_cast<UObject*>(child));
            if (s->found == nullptr && button != nullptr && button->GetCaption() == *s->caption)
                s->found = button;
        },
        &search);
    return search.found;
}

// A description as one line, children in brackets, so that two trees
// compare as texts.
inline std::string Dump(const UNewWidgetInfo& info)
{
    std::string out = std::string(info.GetWidgetType().CStr()) + "(" + info.GetPosition().CStr() + ")";
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        out += " " + std::string(pair.first.CStr()) + "=" + pair.second.CStr();
    if (!info.m_children.empty())
    {
        out += " [";
        for (const UNewWidgetInfo& child : info.m_children)
            out += Dump(child) + ";";
        out += "]";
    }
    return out;
}

class EditableScene : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        m_bSavedCanEdit = RudevUrudev::b_CanbeSupportEdit;
        RudevUrudev::b_CanbeSupportEdit = true;
        UMail::TheMailBox.Clear();
        UWidgetBuildFactory* factory = UWidgetBuildFactory::Instance();
        factory->RegisterWidgetCreator(UString(kButtonType), new UWidgetCreatorT<UTouchPadButton>);
        factory->RegisterWidgetCreator(UString("UEditableTouchPadPerPage"),
                                       new UWidgetCreatorT<UEditableTouchPadPerPage>);
        factory->RegisterWidgetCreator(UString("EditTestLabel"), new UWidgetCreatorT<UWidget>);
        UCoordinatePositionTemplateManager::Instance()->ResetForTesting();
        UCoordinatePositionTemplateManager::Instance()->RegisterTemplate(
            (std::string(TEST_DATA_DIR) + "/editing/page_seats.xml").c_str());
    }
    void TearDown() override
    {
        RunDeleteLater();
        UCoordinatePositionTemplateManager::Instance()->ResetForTesting();
        UWidgetBuildFactory* factory = UWidgetBuildFactory::Instance();
        factory->UnRegisterWidgetCreator(UString(kButtonType));
        factory->UnRegisterWidgetCreator(UString("UEditableTouchPadPerPage"));
        factory->UnRegisterWidgetCreator(UString("EditTestLabel"));
        UMail::TheMailBox.Clear();
        RudevUrudev::b_CanbeSupportEdit = m_bSavedCanEdit;
        TouchPadScene::TearDown();
    }
    static void RunDeleteLater()
    {
        UDeleteLaterObjectListManager::Instance()->GetObjectList(OS_Current_Task_Id())->DeleteAtLoopLevel();
    }
    // Serves the child mail of the object and its descendants.
    static void ServeMail(UObject* object)
    {
        for (int round = 0; round < 3; ++round)
        {
            UMessage idle{};
            object->HandleMessage(&idle);
        }
    }
    // The facts that name the seat template, for the edit assistants.
    static UAppGuiAdditionalInfo SeatFacts()
    {
        UAppGuiAdditionalInfo facts;
        facts.m_InfoMap[UString("Template")] = UString(kSeats);
        return facts;
    }

private:
    bool m_bSavedCanEdit = true;
};
} // namespace edittest
