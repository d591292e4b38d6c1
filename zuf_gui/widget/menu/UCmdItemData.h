#pragma once

#include "UFuncItemData.h"
#include "ZufGuiExport.h"

// An entry that runs a command, with an optional icon (an owned copy of its
// name, shown only when the added-icon flag is set).
class ZUF_GUI_EXPORT UCmdItemData : public UFuncItemData
{
public:
    UCmdItemData();
    UCmdItemData(int64_t id, bool addedIcon, const char* iconName, UMenuItemFuncDel* funcDel);
    UCmdItemData(const UCmdItemData& other);
    UCmdItemData& operator=(const UCmdItemData& other);
    ~UCmdItemData() override;

    UCmdItemData* Clone() const override;
    int GetType() const override;

    bool IsAddedIcon() const { return mAddedIcon; }
    // The icon name when the icon is added, else null.
    const char* GetIconName() const { return mAddedIcon ? mIconName : nullptr; }

private:
    bool mAddedIcon;
    char* mIconName;
};
