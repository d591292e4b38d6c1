#pragma once

#include "UCtrlData.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UMenuItemFuncDel;
struct UMessage;

// One entry of a menu description: its item id, its option ids (owned), its
// name and whether it keeps room when hidden. Copies are deep; a copy
// assigned over another owns its own option array.
class ZUF_GUI_EXPORT UElemData : public UCtrlData
{
public:
    // The kind codes answered by GetType of the menu description records.
    enum ElemType : int
    {
        Type_Elem = 1,
        Type_FuncItem = 2,
        Type_Package = 3,
        Type_ExpandItem = 4,
        Type_StaticItem = 5,
        Type_CmdItem = 6,
        Type_ParamItem = 7,
        Type_OnOffItem = 8,
        Type_SelectableParamItem = 9,
        Type_SingleSelected = 10,
        Type_CmdSelectableItem = 11,
        Type_ExpandCmdSelectableItem = 12,
        Type_Title = 13,
        Type_Separator = 14,
        Type_ShareFuncItem = 15,
        Type_CascadingMenu = 16,
        Type_PopupItem = 17,
        Type_SelectableTitle = 18,
    };

    UElemData();
    UElemData(const UElemData& other);
    UElemData& operator=(const UElemData& other);
    ~UElemData() override;

    UElemData* Clone() const override;
    int GetType() const override;
    virtual int64_t GetItemId() const;
    virtual void SetItemId(int64_t id);
    virtual UMenuItemFuncDel* GetFuncDel() const;
    // Ignored here; the function entries keep theirs.
    virtual void SetFuncDel(UMenuItemFuncDel* funcDel);
    virtual int ItemSpan() const;
    virtual bool IsMe(int64_t id);
    virtual bool FindAppointedMenuItem(int64_t id);
    virtual void UpdateMenuData(UMessage* message);
    // Keeps its own copy; null ids or a count of 0 are ignored.
    virtual void InitOptions(const int32_t* ids, int count);

    bool NeedtoRemainSpace() const { return mNeedtoRemainSpace; }
    void SetNeedtoRemainSpace(bool remain) { mNeedtoRemainSpace = remain; }
    const int32_t* GetOptionIds() const { return mOptionIds; }
    int32_t GetOptionNum() const { return mOptionNum; }
    UString GetName() const { return mName; }
    // Null gives the empty name.
    void SetName(const char* name);
    // The entry itself when its item id equals the id, else null.
    UElemData* FindElemSpec(int64_t id);

private:
    bool mNeedtoRemainSpace;
    int64_t mItemId;
    int32_t* mOptionIds;
    int32_t mOptionNum;
    UString mName;
};
