#pragma once

#include "UAbstractMenuElemSpec.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UMenuCreator;
class UMenuElement;
class UObject;

// Describes one menu element by name, item id and type name, and builds
// the element: through its own creator first, the type-name registry next,
// and its own default last. Concrete specs supply Clone and the default
// element.
class ZUF_GUI_EXPORT UMenuElemSpec : public UAbstractMenuElemSpec
{
public:
    explicit UMenuElemSpec(const char* name = nullptr);
    // Flag, item id and creator copied; name and type duplicated.
    UMenuElemSpec(const UMenuElemSpec& other);
    UMenuElemSpec& operator=(const UMenuElemSpec&) = delete;
    ~UMenuElemSpec() override;

    UMenuElemSpec* Clone() const override = 0;
    // How many rows the element takes.
    virtual int ItemSpan() { return 1; }
    // This spec when the id is its item id, else null.
    virtual UMenuElemSpec* FindElemSpec(int id);
    virtual bool IsSpecPackage() { return false; }
    virtual bool IsMe(int) { return false; }
    virtual void OnItemsNumPerPageChanged(int) {}
    // The base body asks the type-name registry; concrete specs decide.
    virtual UMenuElement* CreateDefaultMenuElem(UObject* parent) = 0;
    virtual int GetItemId() const { return mItemId; }

    // The creator's element, else the registry's, else the default (the
    // only step that gets the parent).
    UMenuElement* CreateMenuElem(UObject* parent);

    bool NeedtoRemainSpace() const { return mNeedtoRemainSpace; }
    void SetNeedtoRemainSpace(bool remain) { mNeedtoRemainSpace = remain; }
    const char* GetName() const { return mName; }
    // Keeps a copy; null gives none.
    void SetName(const char* name);
    const char* GetSpecType() const { return mSpecType; }
    // Shared, not owned.
    void SetCreator(UMenuCreator* creator) { m_pCreator = creator; }
    UMenuCreator* GetCreator() const { return m_pCreator; }

protected:
    // Replaces the type name with a copy.
    void InitType(const char* type);

    bool mNeedtoRemainSpace = false;
    char* mName = nullptr;
    int32_t mItemId = 0;
    char* mSpecType = nullptr;
    UMenuCreator* m_pCreator = nullptr;
};
