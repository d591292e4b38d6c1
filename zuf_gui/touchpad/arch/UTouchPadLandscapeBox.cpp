/*
 * Fills a scrollable box with widgets built from layout records, sizes the box to them and stands
 * it in a bubble frame. Init removes the old frame, builds the widgets and then makes a new frame
 * to the finished size. Box and frame point at each other, so both links are cut whenever one of
 * them goes. The arrow offset lives in the box, set by AdjustCalloutOffset, and so carries over to
 * the frame that the next Init makes.
 */
#include "UTouchPadLandscapeBox.h"

#include "UChildMessage.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadLandscapeBoxCalloutBox.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"

#include <algorithm>

UTouchPadLandscapeBox::UTouchPadLandscapeBox(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchpadScrollableCtrlBox(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    CreateChildMailQueue(32);
}

UTouchPadLandscapeBox::~UTouchPadLandscapeBox()
{
    std::vector<UGraphObject*> widgets;
    // The list is emptied before the deletes, so code that runs during them and asks the box for
    // its widgets finds none that are half gone.
    widgets.swap(m_CreatedWidgets);
    for (UGraphObject* widget : widgets)
        delete widget;
    if (UTouchPadLandscapeBoxCalloutBox* frame = m_pCalloutWidget)
    {
        // The frame stays with the object tree; it forgets the box.
        m_pCalloutWidget = nullptr;
        frame->SetBox(nullptr);
        frame->SetInsideWidget(nullptr);
    }
}

void UTouchPadLandscapeBox::ForgetCalloutWidget(const UTouchPadLandscapeBoxCalloutBox* frame)
{
    if (frame == m_pCalloutWidget)
        m_pCalloutWidget = nullptr;
}

// Cuts the link in both directions, moves the box out to the frame's own parent and then deletes
// the frame. Without a frame it does nothing.
void UTouchPadLandscapeBox::DropCalloutWidget()
{
    UTouchPadLandscapeBoxCalloutBox* frame = m_pCalloutWidget;
    if (frame == nullptr)
        return;
    m_pCalloutWidget = nullptr;
    frame->SetBox(nullptr);
    // The box stands in its frame: it is taken out before the frame goes
    // (deleting the frame would delete the box with it).
    if (Parent() == static_cast<UObjectData*>(frame))
    {
        // The position is saved before the parent changes and set again afterwards, so the box
        // stays where it was.
        const UPoint at = *GetPosi();
        if (UObjectData* outer = frame->Parent())
            ResetParent(outer);
        else
            RemoveFromParent();
        frame->SetInsideWidget(nullptr);
        SetPosi(static_cast<short>(at.GetX()), static_cast<short>(at.GetY()));
    }
    delete frame;
}

void UTouchPadLandscapeBox::Init(std::vector<UNewWidgetInfo>& infos, UWidgetInfoPreprocessToolBase* tool)
{
    DropCalloutWidget();
    int right = 0;
    int bottom = 0;
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    for (const UNewWidgetInfo& info : infos)
    {
        const UNewWidgetInfo copy = info;
        // Without a builder, or when a widget cannot be made, the record is skipped and the rest
        // are still built.
        UGraphObject* widget = builder != nullptr ? builder->CreatWidget(copy, this, tool) : nullptr;
        if (widget == nullptr)
            continue;
        m_CreatedWidgets.push_back(widget);
        UPoint at;
        widget->GetRelativePosi(at);
        // The box grows to the farthest right and bottom edges: widgets at x 10 with width 100 and
        // at x 120 with width 80 give a width of 200. With no widgets both sizes are 0.
        right = std::max(right, at.GetX() + widget->GetWidth());
        bottom = std::max(bottom, at.GetY() + widget->GetHeight());
    }
    SetHeight(static_cast<short>(bottom));
    SetWidth(static_cast<short>(right));

    auto* frame = new UTouchPadLandscapeBoxCalloutBox(nullptr, -1, 0, 0, GetWidth(), GetHeight());
    m_pCalloutWidget = frame;
    frame->SetBox(this);
    // The frame is inserted while the box still has its old place in the tree, before the box is
    // made its inside widget.
    if (Parent() != nullptr)
        InsertBeyond(frame);
    frame->SetInsideWidget(this);
    frame->StartAutoLayout();
    frame->SetOffset(m_nCalloutOffset);
}

void UTouchPadLandscapeBox::AdjustCalloutOffset(UGraphObject* target)
{
    if (target == nullptr || m_pCalloutWidget == nullptr)
        return;
    const int arrow = m_pCalloutWidget->GetArrowAddWidth();
    // Distance from the frame's left edge to the target's centre, less half the arrow. A target at
    // x 400 with width 100, a frame at 300 and an arrow of 20 give 400 + 50 - 300 - 10 = 140,
    // stored as 160. A target left of the frame is held at 0 and stored as 20.
    const int offset = target->GetPosi()->GetX() + target->GetWidth() / 2 - m_pCalloutWidget->GetPosi()->GetX() -
                       arrow / 2;
    m_nCalloutOffset = std::max(offset, 0) + arrow;
    m_pCalloutWidget->SetOffset(m_nCalloutOffset);
}

void UTouchPadLandscapeBox::AddHandleObject(std::vector<UObject*>& objects)
{
    objects.push_back(this);
    if (m_pCalloutWidget != nullptr)
        objects.push_back(m_pCalloutWidget);
    for (UGraphObject* widget : m_CreatedWidgets)
        objects.push_back(widget);
}

void UTouchPadLandscapeBox::Show()
{
    if (m_pCalloutWidget != nullptr)
        m_pCalloutWidget->Show();
    UTouchpadScrollableCtrlBox::Show();
}

void UTouchPadLandscapeBox::Hide()
{
    if (m_pCalloutWidget != nullptr)
        m_pCalloutWidget->Hide();
    UTouchpadScrollableCtrlBox::Hide();
}

// A click from a child control becomes a request to the logical parent that does not say which
// control it was, and it stops here. Other mail goes to the base class.
void UTouchPadLandscapeBox::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED)
    {
        RequestToLogicalPrent(REQ_CONTROL_TAPPED, 0, 0);
        return;
    }
    UTouchpadScrollableCtrlBox::HandleChildMessage(mail);
}
