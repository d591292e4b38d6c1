/*
 * Deletes the owned nodes, which needs the full node class included here.
 */
#include "UReportNodeList2.h"

#include "UReportNode2.h"

UReportNodeList2::~UReportNodeList2()
{
    for (UReportNode2*& p_node : m_vecNodes)
    {
        delete p_node;
        p_node = nullptr;
    }
}
