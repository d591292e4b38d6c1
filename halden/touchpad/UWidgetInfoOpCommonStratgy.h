#pragma once

#include "UWidgetInfoOpStratgyBase.h"

// The plain queries: filter, subtract, and a depth-first search whose last
// match wins. The predicates see copies in the list queries.
class HALDEN_EXPORT UWidgetInfoOpCommonStratgy : public UWidgetInfoOpStratgyBase
{
public:
    ~UWidgetInfoOpCommonStratgy() override;

    void Execute(UWidgetInfoOpTreeData* data) override;
    std::vector<UNewWidgetInfo> Execute(UWidgetInfoOpSingleData* data) override;
    std::vector<UNewWidgetInfo> Execute(UWidgetInfoOpData* data) override;

private:
    static void Search(UNewWidgetInfo* node, UNewWidgetInfo* parent, UWidgetInfoOpTreeData* data);
};
