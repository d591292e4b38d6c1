#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

// An item of the add panel: it stands for one function, shows that
// function's name, reports the function's widget type and description, and
// mails its clicks to the add panel (its logical parent).
class HALDEN_EXPORT UCommonAddPanelEditButton : public UTouchPadButton
{
public:
    UCommonAddPanelEditButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UCommonAddPanelEditButton() override;

    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    UString GetWidgetType() override;
    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    void NotifyParetnOnMouseLBUp(UMessage* msg) override;

protected:
    // "func_serialize_title" names the function whose caption it shows.
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    void SetLogicalParent(UObject* parent) { m_pLogicalParent = parent; }

private:
    UObject* m_pLogicalParent = nullptr;
    UString m_strWidgetType;
};
