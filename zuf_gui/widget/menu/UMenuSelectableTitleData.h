#pragma once

#include "UMenuPopupItemData.h"
#include "ZufGuiExport.h"

// A pop-up entry shown as a title whose value can be chosen.
class ZUF_GUI_EXPORT UMenuSelectableTitleData : public UMenuPopupItemData
{
public:
    explicit UMenuSelectableTitleData(const char* name = nullptr) : UMenuPopupItemData(name) {}
    UMenuSelectableTitleData(const UMenuSelectableTitleData& other) = default;
    UMenuSelectableTitleData& operator=(const UMenuSelectableTitleData& other) = default;
    ~UMenuSelectableTitleData() override;

    UMenuSelectableTitleData* Clone() const override;
    int GetType() const override;
};
