#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

class UAbstractPage;
class UPageTab;

// One entry of a tab widget's list: a tab (possibly none), a page and a
// caption, by value. Neither pointer is owned.
class ZUF_GUI_EXPORT UPageAndTabItem
{
public:
    UPageAndTabItem();
    UPageAndTabItem(const UPageAndTabItem& other);
    UPageAndTabItem(UPageTab* tab, UAbstractPage* page);
    UPageAndTabItem(UPageTab* tab, UAbstractPage* page, const UString& caption);
    UPageAndTabItem(const UString& caption, UAbstractPage* page);
    virtual ~UPageAndTabItem();

    UPageAndTabItem& operator=(const UPageAndTabItem& other);
    // Tab, page and caption all equal.
    bool operator==(const UPageAndTabItem& other) const;

    UString GetCaption() const { return m_Caption; }
    UPageTab* GetTab() const { return m_pTab; }
    UAbstractPage* GetPage() const { return m_pPage; }

private:
    UPageTab* m_pTab;
    UAbstractPage* m_pPage;
    UString m_Caption;
};
