/*
 * Works out which parts of a page are taken and fills the free template seats with blank-area
 * widgets. The work rests on OccupiedRegion, which unites the rectangles of the editable children,
 * with a flag for whether blank areas count. Generating counts them, while clearing and
 * GetBlankAreaRegion leave them out.
 */
#include "UPageEditAssistantBase.h"

#include "UCoordinatePositionTemplate.h"
#include "UCoordinatePositionTemplateManager.h"
#include "UException.h"
#include "UID.h"
#include "URect.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetInfoTool.h"

UPageEditAssistantBase::~UPageEditAssistantBase() = default;

std::vector<UWidget*> UPageEditAssistantBase::EditableChildren(UGraphObject* page)
{
    std::vector<UWidget*> out;
    if (page == nullptr)
        return out;
    // The callback captures nothing, so the vector travels through the void pointer. Callers then
    // work on this list and not inside the page's own walk.
    page->ForEach(
        [](UObjectData* child, void* data) {
            auto* widget = dynamic_cast<UWidget*>(static_cast<UObject*>(child));
            if (widget != nullptr && widget->IsEditable())
                static_cast<std::vector<UWidget*>*>(data)->push_back(widget);
        },
        &out);
    return out;
}

URect UPageEditAssistantBase::ChildRect(UWidget* child)
{
    // URect takes edges, not sizes: a child at (10, 20) of 100 by 50 gives 10, 20, 110, 70.
    UPoint at;
    child->GetRelativePosi(at);
    return URect(at.GetX(), at.GetY(), at.GetX() + child->GetWidth(), at.GetY() + child->GetHeight());
}

bool UPageEditAssistantBase::IsBlankArea(UWidget* child)
{
    return child->GetWidgetType() == GetBlankAreaWidgetType();
}

URegion UPageEditAssistantBase::OccupiedRegion(UGraphObject* page, bool withBlank)
{
    URegion occupied;
    for (UWidget* child : EditableChildren(page))
        if (withBlank || !IsBlankArea(child))
            occupied |= ChildRect(child);
    return occupied;
}

void UPageEditAssistantBase::GenerateBlankAreaWidget(UGraphObject* page)
{
    if (page == nullptr)
        return;
    const char* name = nullptr;
    {
        // A child of the page asks, so that the page itself may answer.
        UObject probe(page, 0);
        // The numeric answer carries a pointer to the name. The block ends the probe's life before
        // the page's children are gathered.
        name = reinterpret_cast<const char*>(static_cast<intptr_t>(probe.RequestToParent(REQ_TEMPLATE_NAME, 0, 0)));
    }
    if (name == nullptr)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    // Taken once before the loop, so seats are tested against what the page held beforehand, not
    // against blanks added below.
    const URegion occupied = OccupiedRegion(page, true);
    UString templateName(name);
    UCoordinatePositionTemplate* seats = UCoordinatePositionTemplateManager::Instance()->GetTemplate(templateName);
    if (seats == nullptr)
        return;
    UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    const UStringArray positions = seats->GetStandardSeatPositionList();
    for (int i = 0; i < static_cast<int>(positions.size()); ++i)
    {
        URect seat;
        if (tool == nullptr || !tool->GetPositionRect(positions[i], seat) || occupied.RectInRegion(seat))
            continue;
        const int id = UID::GetInstance()->GetNewLocalID();
        UWidget* blank = CreatBlankAreaWidget(page, id, seat.Left(), seat.Top(), seat.Right() - seat.Left(),
                                              seat.Bottom() - seat.Top());
        if (blank == nullptr)
        {
            // The id is drawn before the widget exists, so a failed creation must give it back; it
            // is registered only once there is a widget.
            UID::GetInstance()->ReleaseID(id, nullptr);
            continue;
        }
        UID::GetInstance()->RegisterID(id, blank);
        blank->SetEditable(true);
        blank->EnterEditMode();
        blank->Show();
    }
}

void UPageEditAssistantBase::ClearNeedlessBlankWidget(UWidget* page)
{
    // Blank areas are left out here; otherwise each one would count as covered by itself and be
    // removed.
    const URegion covered = OccupiedRegion(page, false);
    for (UWidget* child : EditableChildren(page))
    {
        if (!IsBlankArea(child) || !covered.RectInRegion(ChildRect(child)))
            continue;
        // Deletion is deferred, so the widget is hidden at once and kept from showing in the
        // meantime.
        child->Hide();
        child->SetCanBeVisible(false);
        child->DeleteLater();
    }
}

URegion UPageEditAssistantBase::GetBlankAreaRegion(UWidget* page)
{
    if (page == nullptr)
        return URegion();
    // Starts at (0, 0) because ChildRect measures the children relative to the page.
    URegion free(URect(0, 0, page->GetWidth(), page->GetHeight()));
    free -= OccupiedRegion(page, false);
    return free;
}
