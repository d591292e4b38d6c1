#pragma once

// Holds the host program's UOutlinerInterface for the library. Empty until
// the host registers one; drawers that ask it about images then detect
// nothing. The interface stays the host's.

#include "OutlinerExport.h"

class UOutlinerInterface;

class OUTLINER_EXPORT UOutlinerInterfaceMng
{
public:
    static UOutlinerInterfaceMng* GetInstance();

    void RegisterInterface(UOutlinerInterface* p_interface) { m_pInterface = p_interface; }
    UOutlinerInterface* GetInterface() const { return m_pInterface; }

    UOutlinerInterfaceMng(const UOutlinerInterfaceMng&) = delete;
    UOutlinerInterfaceMng& operator=(const UOutlinerInterfaceMng&) = delete;

private:
    UOutlinerInterfaceMng() = default;

    UOutlinerInterface* m_pInterface = nullptr;
};
