/*
 * Tags the node as emergency-medicine data and deletes its children.
 */
#include "EMData.h"

EMData::EMData()
{
    m_eType = EM_DATA;
}

EMData::~EMData()
{
    for (URptPreviewBase* p_child : m_vecChild)
        delete p_child;
}
