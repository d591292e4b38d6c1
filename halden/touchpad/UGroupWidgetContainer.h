#pragma once

#include "HaldenExport.h"
#include "UColorChangableWidget.h"

#include <cstdint>

// The background panel of a group widget, standing on the group's parent
// under the group.
class HALDEN_EXPORT UGroupWidgetContainer : public UColorChangableWidget
{
public:
    static constexpr int kType = 165;

    UGroupWidgetContainer(UObject* parent, int id, short x, short y, short width, short height);
    ~UGroupWidgetContainer() override;
    int GetType() const override { return kType; }

private:
    int32_t m_nReserved = 0;
};
