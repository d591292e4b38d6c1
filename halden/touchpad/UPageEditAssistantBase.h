#pragma once

#include "HaldenExport.h"
#include "UAbstractPageEditAssistant.h"

#include <vector>

class URect;

// The blank areas of a page over the seats of its coordinate template: the
// template's name is asked of the page's ancestors (request 0x10020D5).
// Blank-area buttons count as occupied when new ones are placed (so a
// second generation adds none) and as free space otherwise.
class HALDEN_EXPORT UPageEditAssistantBase : public UAbstractPageEditAssistant
{
public:
    static constexpr int REQ_TEMPLATE_NAME = 0x10020D5;

    ~UPageEditAssistantBase() override;

    void GenerateBlankAreaWidget(UGraphObject* page) override;
    // Hides and deletes later the blank-area buttons that a control covers.
    void ClearNeedlessBlankWidget(UWidget* page) override;
    // The page's rectangle less what its controls cover.
    URegion GetBlankAreaRegion(UWidget* page) override;

    // --- operations the kinds override, in this order ----------------------------
    virtual UPageEditAssistantBase* Clone() = 0;

protected:
    // The editable widget children of the page.
    static std::vector<UWidget*> EditableChildren(UGraphObject* page);
    // A child's rectangle relative to the page.
    static URect ChildRect(UWidget* child);
    // The union of the children's rectangles; blank-area buttons only when
    // withBlank is set.
    URegion OccupiedRegion(UGraphObject* page, bool withBlank);
    bool IsBlankArea(UWidget* child);
};
