#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;
class UUIBuilder;

// One page of a page control: the base of the program's pages. A form
// builder may be attached to build its controls by name.
class ZUF_GUI_EXPORT UAbstractPage : public UWidget
{
public:
    UAbstractPage(UObject* parent, int id, short x, short y, short width, short height);
    ~UAbstractPage() override;

    int GetType() const override { return 49; }
    using UWidget::GetWidgetState;
    // Disabled (1) or normal (0).
    UWidgetState GetWidgetState() override;

    virtual void SetActive(bool active) { m_bActive = active; }
    virtual bool GetPageHide() const { return m_bPageHide; }
    virtual void SetPageHide(bool hide) { m_bPageHide = hide; }
    // Keeps a copy; null clears.
    virtual void SetPageName(const char* name);
    virtual const char* GetPageName() const { return m_pPageName; }
    // Not owned: the builder belongs to whoever made it.
    virtual void SetPageUIBuilder(UUIBuilder* builder) { m_pPageUIBuilder = builder; }

    bool IsActive() const { return m_bActive; }
    UUIBuilder* GetPageUIBuilder() const { return m_pPageUIBuilder; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pCtrlFactory; }
    void SetCtrlFactory(UCtrlAbstractFactory* factory) { m_pCtrlFactory = factory; }

private:
    UCtrlAbstractFactory* m_pCtrlFactory;
    bool m_bActive;
    bool m_bPageHide;
    char* m_pPageName;
    UUIBuilder* m_pPageUIBuilder;
};
