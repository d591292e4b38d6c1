/*
 * Takes its level from the caller and deletes its children.
 */
#include "FindDataStudy.h"

FindDataStudy::FindDataStudy(URptPreviewItemType e_type)
{
    m_eType = e_type;
}

FindDataStudy::~FindDataStudy()
{
    for (URptPreviewBase* p_child : m_vecChild)
        delete p_child;
}
