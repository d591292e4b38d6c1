/*
 * Derives image GUIDs repeatably from indexes: index 0 ends in byte 1.
 */
#include "UBackEndImgParam.h"

UGUID UBackEndImgParam::GuidOfIndex(int index)
{
    unsigned char bytes[16] = {};
    bytes[15] = static_cast<unsigned char>(index + 1);
    return UGUID(bytes);
}
