#pragma once

#include "UUiInfo.h"
#include "UWidgetState.h"
#include "ZufGuiExport.h"

#include <map>

// The skin entries of the widget kinds, by type code and widget state. A
// lookup of a pair never set inserts a default entry, so lookups never
// fail; entries are never removed, so a reference stays valid as long as
// the library. GUI thread only; only the making of the instance is
// guarded.
class ZUF_GUI_EXPORT UWidgetUIInfoLib
{
public:
    // Made on first use; destroyed at process exit.
    static UWidgetUIInfoLib* Instance();

    // The entry, inserted with defaults when missing.
    UUiInfo& GetUIInfo(int type, UWidgetState state);
    void SetUIInfo(int type, UWidgetState state, const UUiInfo& info);
    // The entry gets the image (a null name keeps its name), stretched,
    // with no margins.
    void SetImgInfo(int type, UWidgetState state, const char* name);
    // Every one of the 18 states of the type gets a copy of info.
    void InitAllStateForNormal(int type, const UUiInfo& info);

    // For test programs: forgets every entry, as at process start. Entries
    // handed out before are gone.
    void ResetForTesting();

    UWidgetUIInfoLib(const UWidgetUIInfoLib&) = delete;
    UWidgetUIInfoLib& operator=(const UWidgetUIInfoLib&) = delete;

private:
    UWidgetUIInfoLib();
    ~UWidgetUIInfoLib();

    std::map<int, std::map<UWidgetState, UUiInfo>> m_Infos;
};
