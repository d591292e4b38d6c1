#pragma once

#include "UCmdSelectableItemData.h"
#include "ZufGuiExport.h"

class UCascadingMenuData;
class UElemPackagetData;

// A selectable command entry that opens a child menu, which it owns.
class ZUF_GUI_EXPORT UExpandCmdSelectableItemData : public UCmdSelectableItemData
{
public:
    // Takes the child menu over; a null child is reported.
    UExpandCmdSelectableItemData(const int32_t* funcIds, int count, UCascadingMenuData* child, const char* caption,
                                 int itemId, const char* const* iconFiles, LayoutHAlign align);
    // Builds a child menu holding the package (taken over); a null package
    // is reported.
    UExpandCmdSelectableItemData(const int32_t* funcIds, int count, UElemPackagetData* child, const char* caption,
                                 int itemId, const char* const* iconFiles, LayoutHAlign align);
    UExpandCmdSelectableItemData(const UExpandCmdSelectableItemData& other);
    UExpandCmdSelectableItemData& operator=(const UExpandCmdSelectableItemData& other);
    ~UExpandCmdSelectableItemData() override;

    UExpandCmdSelectableItemData* Clone() const override;
    int GetType() const override;
    // One of its functions, else an entry of the child menu's body.
    bool FindAppointedMenuItem(int64_t id) override;

    UCascadingMenuData* GetChildPackage() const { return m_pChildPackage; }

private:
    UCascadingMenuData* m_pChildPackage;
};
