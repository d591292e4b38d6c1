/*
 * Destroying a batch deletes each description in its vector, so a pointer may stand there only
 * once.
 */
#include "UTouchPadDataInfo.h"

#include "UAppDataFuncDesc.h"

UTouchPadDataInfo::~UTouchPadDataInfo()
{
    for (UAppDataFuncDesc* desc : m_vecFuncDesc)
        delete desc;
}
