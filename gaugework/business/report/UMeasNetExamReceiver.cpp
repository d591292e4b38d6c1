/*
 * Converts the store file by merely constructing a converter on it, if it exists.
 */
#include "UMeasNetExamReceiver.h"

#include "UFsObj.h"
#include "UMeasDBConvert.h"

bool UMeasNetExamReceiver::ConvertMeasFile(UMeasPatientInfoDataDef* /*p_info*/, std::string str_path)
{
    if (UFsObj().IsFileExist(str_path.c_str()))
        UMeasDBConvert convert(str_path.c_str());
    return true;
}
