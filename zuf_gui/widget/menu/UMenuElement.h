#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The base of every cell of a soft menu: the menu level it sits on, its
// element id, whether it engrosses the menu's input and whether it keeps
// its room when hidden.
class ZUF_GUI_EXPORT UMenuElement : public UWidget
{
public:
    UMenuElement(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuElement() override;

    const char* GetClassName() const override { return "UMenuElement"; }

    bool GetEngross() const { return mEngross; }
    void SetEnGross(bool engross) { mEngross = engross; }
    bool GetNeedtoRemainSpace() const { return mNeedtoRemainSpace; }
    void SetNeedtoRemainSpace(bool remain) { mNeedtoRemainSpace = remain; }
    int GetMenuElemId() const { return mMenuElemId; }
    // Stores the id only when it differs from the current one.
    void SetMenuElemId(int id);
    // The item id of the function behind the element; -1 for a plain one.
    virtual int64_t GetItemId() const { return -1; }
    // The element's height, whatever the key.
    virtual short GetHeightByKey(const char* key);
    int GetLevel() const { return mLevel; }
    void SetLevel(int level) { mLevel = level; }

private:
    bool mEngross = false;
    bool mNeedtoRemainSpace = false;
    int mMenuElemId = -1;
    int mLevel = 0;
};
