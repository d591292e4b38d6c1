#include "UCmdSelectableItemData.h"

#include "MenuDataCopy.h"
#include "UException.h"
#include "UMenuItemFuncDel.h"
#include "UMessage.h"

UCmdSelectableItemData::UCmdSelectableItemData(const int32_t* funcIds, int count, const char* caption, int itemId,
                                               const char* const* iconFiles, LayoutHAlign align)
    : UCmdItemData(itemId, false, nullptr, nullptr),
      mFuncIds(nullptr),
      mNum(count),
      mCaption(MenuDataCopy::Text(caption)),
      mCurSel(0),
      mIconFiles(nullptr),
      mListTextHAlign(align)
{
    InitFuncIdsAndIcons(funcIds, iconFiles);
}

UCmdSelectableItemData::UCmdSelectableItemData(const UCmdSelectableItemData& other)
    : UCmdItemData(other),
      mFuncIds(MenuDataCopy::Ints(other.mFuncIds, other.mNum)),
      mNum(other.mNum),
      mCaption(MenuDataCopy::Text(other.mCaption)),
      mCurSel(other.mCurSel),
      mIconFiles(MenuDataCopy::Texts(other.mIconFiles, other.mNum)),
      mListTextHAlign(other.mListTextHAlign)
{
}

UCmdSelectableItemData& UCmdSelectableItemData::operator=(const UCmdSelectableItemData& other)
{
    if (this == &other)
        return *this;
    UCmdItemData::operator=(other);
    int32_t* ids = MenuDataCopy::Ints(other.mFuncIds, other.mNum);
    char* caption = MenuDataCopy::Text(other.mCaption);
    char** icons = MenuDataCopy::Texts(other.mIconFiles, other.mNum);
    FreeArrays();
    mFuncIds = ids;
    mNum = other.mNum;
    mCaption = caption;
    mCurSel = other.mCurSel;
    mIconFiles = icons;
    mListTextHAlign = other.mListTextHAlign;
    return *this;
}

UCmdSelectableItemData::~UCmdSelectableItemData()
{
    FreeArrays();
}

void UCmdSelectableItemData::FreeArrays()
{
    MenuDataCopy::FreeInts(mFuncIds);
    MenuDataCopy::FreeText(mCaption);
    MenuDataCopy::FreeTexts(mIconFiles, mNum);
}

void UCmdSelectableItemData::InitFuncIdsAndIcons(const int32_t* ids, const char* const* iconFiles)
{
    if (mNum <= 0)
        return;
    mFuncIds = MenuDataCopy::Ints(ids, mNum);
    if (iconFiles != nullptr)
        mIconFiles = MenuDataCopy::Texts(iconFiles, mNum);
}

UCmdSelectableItemData* UCmdSelectableItemData::Clone() const
{
    return new UCmdSelectableItemData(*this);
}

int UCmdSelectableItemData::GetType() const
{
    return Type_CmdSelectableItem;
}

bool UCmdSelectableItemData::IsMe(int64_t id)
{
    if (mNum < 1 || mFuncIds == nullptr)
        return false;
    for (int i = 0; i < mNum; ++i)
    {
        if (mFuncIds[i] == id)
        {
            mCurSel = i;
            return true;
        }
    }
    return false;
}

bool UCmdSelectableItemData::FindAppointedMenuItem(int64_t id)
{
    return id == GetItemId();
}

void UCmdSelectableItemData::SetCurSel(int index)
{
    ZUF_ASSERT(index < mNum);
    ZUF_ASSERT(index >= 0);
    if (index < 0 || index >= mNum)
        return;
    mCurSel = index;
}

void UCmdSelectableItemData::SetFuncIdAt(int index, int32_t funcId)
{
    ZUF_ASSERT(index >= 0 && index < mNum && mFuncIds != nullptr);
    if (index < 0 || index >= mNum || mFuncIds == nullptr)
        return;
    mFuncIds[index] = funcId;
}

void UCmdSelectableItemData::UpdateMenuData(UMessage* message)
{
    UMenuItemFuncDel* m_pFuncDel = GetFuncDel();
    ZUF_ASSERT(m_pFuncDel);
    if (m_pFuncDel == nullptr || message == nullptr)
        return;
    if (m_pFuncDel->NeedUpdate(GetItemId(), message->LParam))
        SetCurSel(message->WParam);
}
