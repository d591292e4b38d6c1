#pragma once

// Reaches the print roads of UFoReportParse that Print does not take: by
// page pictures and by the conversion server itself.

#include "UFoReportParse.h"

class UFoReportParseTestAccess
{
public:
    static bool PrintByFop(UFoReportParse& p, const std::string& file, const std::string& tpt,
                           const PrnSrvDataType& printer)
    {
        return p.PrintByFop(file, tpt, printer);
    }
    static bool PrintByDrawImage(UFoReportParse& p, const std::string& file, const std::string& tpt,
                                 const PrnSrvDataType& printer)
    {
        return p.PrintByDrawImage(file, tpt, printer);
    }
};
