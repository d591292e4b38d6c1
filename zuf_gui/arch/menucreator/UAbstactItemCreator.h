#pragma once

#include "ZufGuiExport.h"

class UAbstractDataAdapter;
class UCtrlData;
class UMenuElement;
class UObject;

// Turns one menu description record of its kind into a menu element. A
// creator may carry a default adapter (not owned) that it attaches to the
// records it is given.
class ZUF_GUI_EXPORT UAbstactItemCreator
{
public:
    UAbstactItemCreator() = default;
    UAbstactItemCreator(const UAbstactItemCreator&) = default;
    UAbstactItemCreator& operator=(const UAbstactItemCreator&) = default;
    virtual ~UAbstactItemCreator();

    virtual UMenuElement* CreateElem(UObject* parent, UCtrlData* data) = 0;
    virtual void SetDefaultAdapter(UAbstractDataAdapter* adapter) { m_pDefaultAdapter = adapter; }
    UAbstractDataAdapter* GetDefaultAdapter() const { return m_pDefaultAdapter; }

protected:
    // Attaches the default adapter to the record when one is set.
    void RegisterDefalutAdapter(UCtrlData* data);

private:
    UAbstractDataAdapter* m_pDefaultAdapter = nullptr;
};
