#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UElemPackagetData;
class UMenuItemFuncDel;

// The header of a menu: a caption, the entries that belong to the title and
// the navigation entries, both packages owned, and the index of the current
// mode among the navigation entries. Copies are deep.
class ZUF_GUI_EXPORT UTitleData
{
public:
    explicit UTitleData(const char* caption);
    UTitleData(const UTitleData& other);
    UTitleData& operator=(const UTitleData& other);
    virtual ~UTitleData();

    virtual UTitleData* Clone() const;
    virtual int GetType() const;

    UElemPackagetData* GetChildPks() const { return m_pChildPks; }
    UElemPackagetData* GetNaviPks() const { return mNavigationPks; }
    // Destroy the package held before and take the new one over.
    void ResetChild(UElemPackagetData* package);
    void ResetNaviItems(UElemPackagetData* package);
    UString GetCaption() const { return mCaption; }
    void SetCaption(const UString& caption) { mCaption = caption; }
    void SetCaption(const char* caption) { mCaption = caption != nullptr ? caption : ""; }
    int32_t GetCurModeIndex() const { return mCurIndex; }
    void SetFuncDel(UMenuItemFuncDel* funcDel);

private:
    UElemPackagetData* m_pChildPks;
    UString mCaption;
    UElemPackagetData* mNavigationPks;
    int32_t mCurIndex;
};
