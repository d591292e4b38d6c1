#pragma once

#include "UCtrlData.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UElemData;
class UElemPackagetData;
class UMenuItemFuncDel;

// The header of a menu: a caption, the entries that belong to the title and
// the navigation entries, both packages owned, and the index of the current
// mode among the navigation entries. Copies are deep. It is a record of a
// kind like the entries, so that the creators of the menu elements can be
// handed it.
class ZUF_GUI_EXPORT UTitleData : public UCtrlData
{
public:
    explicit UTitleData(const char* caption);
    UTitleData(const UTitleData& other);
    UTitleData& operator=(const UTitleData& other);
    ~UTitleData() override;

    UTitleData* Clone() const override;
    int GetType() const override;
    // 2, plus one per navigation entry whose delegate says it is not
    // disabled; an empty caption is reported.
    virtual int ItemSpan();

    UElemPackagetData* GetChildPks() const { return m_pChildPks; }
    UElemPackagetData* GetNaviPks() const { return mNavigationPks; }
    // Destroy the package held before and take the new one over.
    void ResetChild(UElemPackagetData* package);
    void ResetNaviItems(UElemPackagetData* package);
    UString GetCaption() const { return mCaption; }
    void SetCaption(const UString& caption) { mCaption = caption; }
    void SetCaption(const char* caption) { mCaption = caption != nullptr ? caption : ""; }
    int32_t GetCurModeIndex() const { return mCurIndex; }
    // The entry of the title's own package; null without one.
    UElemData* GetChildAt(int index) const;
    // The number of navigation entries; 0 without a navigation package.
    int GetNavigationCount() const;
    // Makes the navigation entry at the index the current mode and the
    // caption that entry's function name; a negative index only stores it.
    // A missing package, entry or valid delegate is reported and leaves the
    // caption.
    void InitCurModeToPointNavigationItems(int index);
    void SetFuncDel(UMenuItemFuncDel* funcDel);

private:
    UElemPackagetData* m_pChildPks;
    UString mCaption;
    UElemPackagetData* mNavigationPks;
    int32_t mCurIndex;
};
