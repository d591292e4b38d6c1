/*
 * Tags the node as a study and deletes its findings.
 */
#include "EMDataStudy.h"

#include "EMDataItem.h"

EMDataStudy::EMDataStudy()
{
    m_eType = EM_STUDY;
}

EMDataStudy::~EMDataStudy()
{
    for (EMDataItem* p_item : m_vecItem)
        delete p_item;
}
