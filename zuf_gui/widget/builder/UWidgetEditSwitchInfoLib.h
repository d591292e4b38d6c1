#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <map>
#include <memory>

class UWidgetEditSwitchInfo;

// The process-wide registry of layout-edit rules by widget type name. It
// starts empty: the application registers the types its layout editor
// offers. The registry owns the records. Main task only.
class ZUF_GUI_EXPORT UWidgetEditSwitchInfoLib
{
public:
    static UWidgetEditSwitchInfoLib* Instance();

    // Takes the record; one registered before under the name is deleted.
    void RegisterWidgetEditSwitchInfo(const UString& name, UWidgetEditSwitchInfo* info);
    // Deletes the name's record.
    void UnRegisterWidgetEditSwitchInfo(const UString& name);
    // The record, or null.
    UWidgetEditSwitchInfo* GetWidgetEditSwitchInfo(const UString& name) const;

    UWidgetEditSwitchInfoLib(const UWidgetEditSwitchInfoLib&) = delete;
    UWidgetEditSwitchInfoLib& operator=(const UWidgetEditSwitchInfoLib&) = delete;

private:
    UWidgetEditSwitchInfoLib();
    ~UWidgetEditSwitchInfoLib();

    static UWidgetEditSwitchInfoLib* mInstance;
    std::map<UString, std::unique_ptr<UWidgetEditSwitchInfo>> m_Infos;
};
