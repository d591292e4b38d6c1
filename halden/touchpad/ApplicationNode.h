#pragma once

#include "ZoneNode.h"

#include <string>
#include <vector>

// One application's touch-panel layout.
struct ApplicationNode
{
    std::string AppName;
    std::vector<ZoneNode> Zones;
};
