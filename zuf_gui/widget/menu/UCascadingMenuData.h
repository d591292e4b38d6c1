#pragma once

#include "UCtrlData.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UElemPackagetData;
class UMenuItemFuncDel;
class UTitleData;

// A whole menu: an optional header, a body and an optional footer, all
// owned, with a key, the number of entries shown per page, a column count
// and the menu area width. Copies are deep; a copy assigned over another
// owns its own header, body and footer. It is a record of a kind like the
// entries, so that the creators of the menu elements can be handed it.
class ZUF_GUI_EXPORT UCascadingMenuData : public UCtrlData
{
public:
    // The layout key that limits the entries shown per page.
    static constexpr const char* VisibleMaxNumKey = "ZUF_VisibleMenu_MaxNum";

    // The name is accepted and not kept. Items -1, or above the layout
    // limit, give the layout limit; the default form reads it each time.
    explicit UCascadingMenuData(const char* name = nullptr, short items = -1);
    UCascadingMenuData(const UCascadingMenuData& other);
    UCascadingMenuData& operator=(const UCascadingMenuData& other);
    ~UCascadingMenuData() override;

    UCascadingMenuData* Clone() const override;
    int GetType() const override;

    // A new menu without a name whose body is the package (taken over) and
    // whose column count is the package's; a null package leaves it without
    // a body and with one column.
    static UCascadingMenuData* HoldingPackage(UElemPackagetData* package);
    // The layout limit of the entries shown per page.
    static short VisibleMaxNum();

    int32_t GetKey() const { return mKey; }
    void SetKey(int32_t key) { mKey = key; }
    int32_t ItemsNumPerPage() const { return mItemsNumPerPage; }
    void SetVisibleItemNumPerPage(int count);
    short GetColumnNum() const { return static_cast<short>(mColumnNum); }
    void SetColumnNum(short columns) { mColumnNum = columns; }
    UTitleData* GetHeaderSpec() const { return m_pHeaderSpec; }
    UElemPackagetData* GetBodySpec() const { return m_pBodySpec; }
    UElemPackagetData* GetFooterSpec() const { return m_pFooterSpec; }
    // Each setter destroys what was held and takes the new one over; a new
    // body also sets the column count to its own.
    void SetHeaderSpec(UTitleData* header);
    void SetBodySpec(UElemPackagetData* body);
    void SetFooterSpec(UElemPackagetData* footer);
    int32_t GetMenuAreaWidth() const { return mMenuAreaWidth; }
    void SetMenuAreaWidth(int width) { mMenuAreaWidth = width; }
    // A null delegate is reported; every present package gets it.
    void SetFuncDel(UMenuItemFuncDel* funcDel);
    // A title, or a body package with a name.
    bool HasHeader() const;
    // The rows of the menu: the header's (1 for a named body without
    // title), the body's entries when the menu has one column, and 1 for a
    // footer.
    int ItemSpan() const;

private:
    int32_t mKey;
    int32_t mItemsNumPerPage;
    int32_t mColumnNum;
    UTitleData* m_pHeaderSpec;
    UElemPackagetData* m_pBodySpec;
    UElemPackagetData* m_pFooterSpec;
    int32_t mMenuAreaWidth;
};
