#pragma once

#include "UFuncItemData.h"
#include "ZufGuiExport.h"

class UCascadingMenuData;
class UElemPackagetData;

// A function entry that opens a child menu, which it owns, and remembers
// whether it is expanded.
class ZUF_GUI_EXPORT UExpandItemData : public UFuncItemData
{
public:
    UExpandItemData();
    // Takes the child menu over; a null child is reported.
    UExpandItemData(int64_t id, UCascadingMenuData* child, UMenuItemFuncDel* funcDel);
    // Builds a child menu holding the package (taken over); a null package
    // is reported.
    UExpandItemData(int64_t id, UElemPackagetData* child, UMenuItemFuncDel* funcDel);
    UExpandItemData(const UExpandItemData& other);
    UExpandItemData& operator=(const UExpandItemData& other);
    ~UExpandItemData() override;

    UExpandItemData* Clone() const override;
    int GetType() const override;
    // Stores the delegate and hands it to the child menu.
    void SetFuncDel(UMenuItemFuncDel* funcDel) override;
    // This entry, else an entry of the child menu's body.
    bool FindAppointedMenuItem(int64_t id) override;
    // Hands the message to the child menu's body.
    void UpdateMenuData(UMessage* message) override;

    UCascadingMenuData* GetChildPackage() const { return m_pChildPackage; }
    bool GetExpandStatus() const { return mExpandStatus; }
    void SetExpand(bool expand) { mExpandStatus = expand; }

private:
    UCascadingMenuData* m_pChildPackage;
    bool mExpandStatus;
};
