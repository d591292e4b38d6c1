#pragma once

#include "UFuncItemData.h"
#include "ZufGuiExport.h"

// A function entry shown as plain text that cannot be chosen.
class ZUF_GUI_EXPORT UStaticItemData : public UFuncItemData
{
public:
    UStaticItemData() = default;
    UStaticItemData(int64_t id, UMenuItemFuncDel* funcDel) : UFuncItemData(id, funcDel) {}
    UStaticItemData(const UStaticItemData& other) = default;
    UStaticItemData& operator=(const UStaticItemData& other) = default;
    ~UStaticItemData() override;

    UStaticItemData* Clone() const override;
    int GetType() const override;
};
