#pragma once

#include "HaldenExport.h"
#include "UAbstractPanelEditAssistant.h"
#include "URegion.h"
#include "UString.h"

class UAbstractPageEditAssistant;
class UGraphObject;

// The edit assistant of a plain editable panel that is itself one page: its
// page work goes to its page edit assistant, which it owns.
class HALDEN_EXPORT UPanelCtrlEditAssistantBase : public UAbstractPanelEditAssistant
{
public:
    UPanelCtrlEditAssistantBase() = default;
    ~UPanelCtrlEditAssistantBase() override;

    // --- operations the kinds override, in this order ----------------------------
    // Each is the page edit assistant's; without one it is reported and
    // gives nothing.
    virtual void GenerateBlankAreaWidget(UGraphObject* page);
    virtual UWidget* CreatBlankAreaWidget(UGraphObject* parent, int id, int x, int y, int width, int height);
    virtual UString GetBlankAreaWidgetType();
    virtual void ClearNeedlessBlankWidget(UWidget* page);
    virtual URegion GetBlankAreaRegion(UWidget* page);
    virtual UWidget* CreatSubstituteWidget(UNewWidgetInfo& description, UGraphObject* parent);

    // Takes the assistant and deletes the previous one.
    void SetPageEditAssistant(UAbstractPageEditAssistant* assistant);
    UAbstractPageEditAssistant* GetPageEditAssistant() const { return m_pPageEditAssistant; }

private:
    bool HasPageAssistant() const;

    UAbstractPageEditAssistant* m_pPageEditAssistant = nullptr;
};
