#include "UPatientInfoConvert.h"

#include "NLSTranslate.h"

std::string UPatientInfoConvert::GetGAAndEDDItemStringFromType(OBEDDTYPE e_type)
{
    const char* sz_key = nullptr;
    switch (e_type)
    {
    case OBEDD_LMP:
        sz_key = "LMP";
        break;
    case OBEDD_IVF:
        sz_key = "IVF";
        break;
    case OBEDD_PRV:
        sz_key = "PRV";
        break;
    case OBEDD_BBT:
        sz_key = "BBT";
        break;
    case OBEDD_EDD:
        sz_key = "EDD";
        break;
    case OBEDD_DOC:
        sz_key = "DOC";
        break;
    default:
        return "UNDEFINED TYPE";
    }
    return NLSTranslate(const_cast<char*>(sz_key));
}
