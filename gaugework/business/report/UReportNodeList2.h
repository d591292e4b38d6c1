#pragma once

#include "GaugeworkExport.h"

#include <vector>

class UReportNode2;

// The nodes of one level of a layout, in layout order. The list owns its
// nodes; its owner is the row or group whose children it holds (null for
// the top list of a layout).
class GAUGEWORK_EXPORT UReportNodeList2
{
public:
    explicit UReportNodeList2(UReportNode2* p_owner = nullptr) : m_pOwner(p_owner) {}
    UReportNodeList2(const UReportNodeList2&) = delete;
    UReportNodeList2& operator=(const UReportNodeList2&) = delete;
    // Destroys every node that is not null, in list order.
    virtual ~UReportNodeList2();

    std::vector<UReportNode2*>& GetNodes() { return m_vecNodes; }
    const std::vector<UReportNode2*>& GetNodes() const { return m_vecNodes; }
    UReportNode2* GetOwner() const { return m_pOwner; }

private:
    std::vector<UReportNode2*> m_vecNodes;
    UReportNode2* m_pOwner;
};
