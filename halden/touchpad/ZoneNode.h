#pragma once

#include "DataNode.h"
#include "ReservationNode.h"
#include "URect.h"

#include <string>
#include <vector>

// One zone of the touch screen with its slots and fixed controls, in file
// order.
struct ZoneNode
{
    std::string ZoneName;
    std::string Type;
    std::string UiStyle;
    URect Rect;
    std::vector<DataNode> DataNodes;
    std::vector<ReservationNode> ReservationNodes;
};
