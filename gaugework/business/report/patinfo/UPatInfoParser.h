#pragma once

#include "GaugeworkExport.h"

#include <string>

class UReportNodeList2;
class UXmlNode;

// A patient-information layout file read into a tree of report nodes: the
// "table", "tr" and "td" elements below every "body" become groups, rows
// and text cells with their layout attributes, in document order. Any
// other element is skipped with everything below it. A missing, unreadable
// or malformed file, or one without a body, gives an empty list; no
// external entity or DTD is read. The tree never changes after
// construction and is deleted with the parser.
class GAUGEWORK_EXPORT UPatInfoParser
{
public:
    // Deeper nesting than this is not walked (a hostile file could
    // otherwise exhaust the stack).
    static constexpr int s_nMaxDepth = 256;

    explicit UPatInfoParser(const std::string& str_path);
    virtual ~UPatInfoParser();
    UPatInfoParser(const UPatInfoParser&) = delete;
    UPatInfoParser& operator=(const UPatInfoParser&) = delete;

    // The top list; the parser owns it.
    UReportNodeList2* GetNodeList() const { return m_pRootList; }

private:
    // Appends the parent's table, tr and td children to the list.
    void Walk(UXmlNode* p_parent, UReportNodeList2* p_list, int n_depth);

    UReportNodeList2* m_pRootList = nullptr;
};
