#pragma once

#include "UString.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <memory>

class UWidgetInfoSwitcherBase;

// The layout-edit rules of one widget type: a fixed size, whether free
// space beside it may be taken, whether it is a substitute or placeholder,
// and the types it may be turned into, in order of preference.
//
// Copies share the switcher: it lives until the last record holding it is
// destroyed or given another one.
class ZUF_GUI_EXPORT UWidgetEditSwitchInfo
{
public:
    explicit UWidgetEditSwitchInfo(const UString& typeName);
    UWidgetEditSwitchInfo(const UWidgetEditSwitchInfo& other);
    UWidgetEditSwitchInfo& operator=(const UWidgetEditSwitchInfo& other);
    virtual ~UWidgetEditSwitchInfo();

    // Both must be positive ("w >0 && h > 0"); a refused size changes
    // nothing.
    void SetSize(int w, int h);
    void SetEnableMergeSpace(bool enable);
    void SetIsSubstitute(bool is);
    void SetIsPlaceholder(bool is);
    void SetCanSwitchWidgetTypeArray(const UStringArray& types);
    // Holds the switcher from now on; the one held before is freed when no
    // other record holds it.
    void SetWidgetInfoSwitcher(UWidgetInfoSwitcherBase* switcher);
    // The switcher; a plain one is made on first use.
    UWidgetInfoSwitcherBase* GetWidgetInfoSwitcher();

    UString m_strTypeName;
    bool m_bFixSize = false;
    int m_nFixWidth = 0;
    int m_nFixHeight = 0;
    bool m_bEnableMergeSpace = false;
    bool m_bIsSubstitute = false;
    bool m_bIsPlaceholder = false;
    UStringArray m_CanSwitchWidgetTypeArray;

private:
    std::shared_ptr<UWidgetInfoSwitcherBase> m_pSwitcher;
};
