#pragma once

#include <map>
#include <string>

// One fixed control of a zone: the slot it occupies, its kind, the text its
// function description is made from and its parameters.
struct ReservationNode
{
    int Position = -1;
    std::string WidgetType;
    std::string Title;
    std::map<std::string, std::string> ParamMap;
};
