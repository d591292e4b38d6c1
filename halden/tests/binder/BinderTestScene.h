#pragma once

// The scene of the binding tests: the touch panel's screens on the stepped
// clock, a parent for the zones that lets controls enter edit mode, the
// pages panels' layout keys, the layout fixtures registered afresh (so the
// fixed-control marks of an earlier test are gone) and the test factories
// installed. Helpers read the zones' descriptions and the buttons built.

#include "BinderTestSupport.h"

#include "RecordingParentWidget.h"
#include "ScopedScreenSizes.h"
#include "TouchPadTestSupport.h"

#include "UTouchPadButton.h"
#include "UTouchPadDataBinder.h"
#include "UTouchPadLayoutPool.h"
#include "UTouchPadPresetGroupInfo.h"
#include "UTouchPadZone.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bindertest
{
constexpr int kReqCanEnterEdit = 0x10020B7;

inline std::string BinderFixture(const char* name)
{
    return std::string(TEST_DATA_DIR) + "/binder/" + name;
}

// Every touch-panel button below root, in no particular order.
inline void CollectButtons(UObjectData* root, std::vector<UTouchPadButton*>& out)
{
    root->ForEach(
        [](UObjectData* child, void* data) {
            auto* found = static_cast<std::vector<UTouchPadButton*>*>(data);
            if (child->IsFrameworkNode())
            {
                if (auto* button = dynamic_cast<UTouchPadButton*>(static_cast<UObject*>(child)))
                    found->push_back(button);
            }
            CollectButtons(child, *found);
        },
        &out);
}

inline std::vector<UTouchPadButton*> ButtonsOf(UObjectData* root)
{
    std::vector<UTouchPadButton*> out;
    if (root != nullptr)
        CollectButtons(root, out);
    return out;
}

// The captions of the buttons below root, sorted.
inline std::vector<std::string> CaptionsOf(UObjectData* root)
{
    std::vector<std::string> out;
    for (UTouchPadButton* button : ButtonsOf(root))
        out.emplace_back(button->GetCaption() != nullptr ? button->GetCaption() : "");
    std::sort(out.begin(), out.end());
    return out;
}

// The zone's bound descriptions (those with a page), per page index: the
// function ids in the order they were added.
inline std::vector<std::vector<int>> IdsByPage(const UTouchPadZone& zone)
{
    std::vector<std::vector<int>> pages;
    for (UTouchPadPresetWidgetInfo* info : zone.GetGroupInfo()->GetWidgetList())
    {
        const int page = info->GetPageIndex();
        if (page < 0)
            continue;
        if (pages.size() <= static_cast<size_t>(page))
            pages.resize(static_cast<size_t>(page) + 1);
        pages[static_cast<size_t>(page)].push_back(info->GetFuncid());
    }
    return pages;
}

class BinderScene : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        touchtest::TouchPadScene::SetUp();
        keys.Set("Clip_Widget_Interval_X", "0");
        keys.Set("Clip_Widget_Interval_Y", "0");
        keys.Set("Animation_Interval", "20000");
        keys.Set("Animation_Sweep_Threshold", "500");
        keys.Set("Animation_Acceleration", "10");
        keys.Set("TPPageMoveTriggeredMinOffset", "10");
        parent = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
        parent->m_Answers[kReqCanEnterEdit] = 1;
        parent->Show();
    }
    void TearDown() override
    {
        binder.reset();
        delete parent;
        parent = nullptr;
        touchtest::TouchPadScene::TearDown();
    }

    void Register(const std::string& path) { UTouchPadLayoutPool::GetInstance()->RegistLayoutFile(path.c_str()); }

    UTouchPadDataBinder& MakeBinder(const std::string& appName)
    {
        binder = std::make_unique<UTouchPadDataBinder>(parent, appName);
        return *binder;
    }

    UTouchPadZone* Zone(const std::string& name)
    {
        for (UTouchPadZone* zone : binder->getAllPadZone())
            if (zone->GetZoneName() == name)
                return zone;
        return nullptr;
    }

    ScopedScreenSizes sizes{1280, 1024, 1024, 768};
    BinderFactories factories;
    RecordingParentWidget* parent = nullptr;
    std::unique_ptr<UTouchPadDataBinder> binder;
};
} // namespace bindertest
