#pragma once

#include "HaldenExport.h"
#include "UNewWidgetInfo.h"
#include "UPanelCtrl.h"

#include <cstdint>
#include <vector>

class UAbstractAddPanelGeneralWidgetAssistant;
class UGraphObject;
class UTouchPadButton;
class UTouchPadPagesPanel;

// The add panel of the layout editor: a "Cancel" strip and pages of one
// button per addable function, in a grid from the layout keys. A chosen
// item's description is kept and 0x10020CA mailed to the logical parent;
// "Cancel" mails 0x10020B2.
class HALDEN_EXPORT UCommonAddPanel : public UPanelCtrl
{
public:
    enum : int
    {
        MAIL_CANCEL = 0x10020B2,
        MAIL_ITEM_CHOSEN = 0x10020CA,
    };
    static constexpr int kToolBarHeight = 100;

    struct UCommonLayoutInfo
    {
        int32_t rows = 0;
        int32_t columns = 0;
        int32_t buttonWidth = 0;
        int32_t buttonHeight = 0;
        int32_t hInterval = 0;
        int32_t vInterval = 0;
    };

    UCommonAddPanel(UObject* parent, int id, int x, int y, int width, int height);
    ~UCommonAddPanel() override;
    UCommonAddPanel(const UCommonAddPanel&) = delete;
    UCommonAddPanel& operator=(const UCommonAddPanel&) = delete;

    void HandleChildMessage(UChildMessage* mail) override;
    UObject* GetLogicalparent() override { return m_pLogicalParent; }

protected:
    // --- operations the kinds override, in this order ----------------------------
    virtual void CreateToolBar();
    virtual UTouchPadPagesPanel* CreateContainer(UGraphObject* parent);
    virtual void LayoutPanelWidgets(UTouchPadPagesPanel* container);
    virtual UGraphObject* CreatePanelWidget(UGraphObject* parent, UNewWidgetInfo& description);

public:
    void SetWidgetInfoList(const std::vector<UNewWidgetInfo>& list) { m_vWidgetInfoList = list; }
    // Not owned.
    void SetGeneralWidgetAssistant(UAbstractAddPanelGeneralWidgetAssistant* assistant)
    {
        m_pAddPanelGeneralWidgetAssistant = assistant;
    }
    void SetLayoutInfo(const UCommonLayoutInfo& layout) { m_Layout = layout; }
    const UCommonLayoutInfo& GetLayoutInfo() const { return m_Layout; }
    void SetLogicalParent(UObject* parent) { m_pLogicalParent = parent; }
    // Builds the strip and the pages and shows the panel.
    void OpenPanel();
    UNewWidgetInfo GetCurrentWidgetInfo() const { return m_CurrentWidgetInfo; }
    UWidget* GetToolBar() const { return m_pToolBar; }
    UTouchPadPagesPanel* GetPagesPanel() const { return m_pContainer; }
    UTouchPadButton* GetCancelButton() const { return m_pCancelButton; }
    const std::vector<UGraphObject*>& GetPanelWidgets() const { return m_vPanelWidgets; }

protected:
    UWidget* m_pToolBar = nullptr;
    UTouchPadPagesPanel* m_pContainer = nullptr;
    UNewWidgetInfo m_CurrentWidgetInfo;
    UObject* m_pLogicalParent = nullptr;
    std::vector<UNewWidgetInfo> m_vWidgetInfoList;
    UTouchPadButton* m_pCancelButton = nullptr;
    std::vector<UGraphObject*> m_vPanelWidgets;
    UAbstractAddPanelGeneralWidgetAssistant* m_pAddPanelGeneralWidgetAssistant = nullptr;
    UCommonLayoutInfo m_Layout;
};
