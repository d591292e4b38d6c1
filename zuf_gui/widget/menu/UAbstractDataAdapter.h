#pragma once

#include "ZufGuiExport.h"

class UCtrlData;

// An observer attached to a record; the record tells it when it changed.
// Records never own their adapters.
class ZUF_GUI_EXPORT UAbstractDataAdapter
{
public:
    virtual ~UAbstractDataAdapter();
    virtual void OnDataChanged(UCtrlData* data) = 0;
};
