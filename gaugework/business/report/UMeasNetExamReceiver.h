#pragma once

#include "GaugeworkExport.h"

#include <string>

class UMeasPatientInfoDataDef;

// Brings the measurement store file of an exam that came over the network
// to the current format.
class GAUGEWORK_EXPORT UMeasNetExamReceiver
{
public:
    // Converts an older store file in place (a current one is rewritten);
    // nothing when there is no file at the path. The patient information is
    // not read. Always true: a file that cannot be converted stays as it
    // was.
    static bool ConvertMeasFile(UMeasPatientInfoDataDef* p_info, std::string str_path);
};
