#pragma once

#include "UAbstactItemCreator.h"
#include "ZufGuiExport.h"

class UMenuCreator;

// The creator of plain menu elements and the base of the creators of each
// kind: an element is made by CreateDefaultMenuElem and then put under the
// given parent. The base makes none.
class ZUF_GUI_EXPORT UMenuElemCreator : public UAbstactItemCreator
{
public:
    UMenuElemCreator() = default;
    UMenuElemCreator(const UMenuElemCreator&) = default;
    UMenuElemCreator& operator=(const UMenuElemCreator&) = default;
    ~UMenuElemCreator() override;

    UMenuElement* CreateElem(UObject* parent, UCtrlData* data) override;
    virtual void InitSpec() {}

    UMenuCreator* GetCreator() const { return m_pCreator; }
    // Not owned.
    void SetCreator(UMenuCreator* creator) { m_pCreator = creator; }

protected:
    virtual UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data);

private:
    UMenuCreator* m_pCreator = nullptr;
};
