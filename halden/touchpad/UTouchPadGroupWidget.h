#pragma once

#include "HaldenExport.h"
#include "UColorChangableWidget.h"

#include <string>
#include <vector>

class UGroupWidgetContainer;

// Gathers controls of a page under one caption with a title icon. It
// answers for them as one (disabled when all of them are) and tells them
// its tag name. The items are children of the page; the list does not own
// them. The container is built hidden on the group's parent.
class HALDEN_EXPORT UTouchPadGroupWidget : public UColorChangableWidget
{
public:
    static constexpr int kType = 213;
    static constexpr int REQ_TAG_NAME = 0x10020AE;
    static constexpr unsigned kCaptionColour = 0xFF787878u;
    static constexpr unsigned kContainerColour = 0x010101u;
    static constexpr const char* kTitleIcon = "TouchPanel_Title";
    static constexpr const char* kFontGroup = "TouchPadPageTab_Volume_Group";

    UTouchPadGroupWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadGroupWidget() override;

    int GetType() const override { return kType; }
    void AddItem(UWidget* widget);
    const std::vector<UWidget*>& GetItems() const { return m_vItems; }
    bool HasItems() const { return m_bHasItems; }
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    // Builds each description under the group and takes it as an item.
    void InitParam(const std::vector<UNewWidgetInfo>& children, UWidgetInfoPreprocessToolBase* tool);
    void SetTagName(const std::string& tag) { m_strTagName = tag; }
    std::string GetTagName() const { return m_strTagName; }
    void HandleChildRequest(UChildMessage* request) override;
    using UColorChangableWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void SetCaption(const UString& caption) override;
    void SetCaption(const char* caption) override;
    void MouseLBLongPress(UMessage* msg) override;

    UGroupWidgetContainer* GetGroupContainer() const { return m_pContainer; }
    UColorChangableWidget* GetCaptionLabel() const { return m_pCaptionLabel; }
    UWidget* GetTitleWidget() const { return m_pTitleWidget; }

protected:
    void SetWidgetProperty(const UString& key, const UString& value) override;

private:
    std::vector<UWidget*> m_vItems;
    std::string m_strTagName;
    UGroupWidgetContainer* m_pContainer = nullptr;
    bool m_bHasItems = false;
    UColorChangableWidget* m_pCaptionLabel = nullptr;
    UWidget* m_pTitleWidget = nullptr;
};
