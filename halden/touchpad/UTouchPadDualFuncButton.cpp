/*
 * A touch-panel button made of two command buttons side by side. Applying a widget info builds
 * both halves from its two child entries and gives them the size, font and text layout of the
 * whole. In edit mode the halves let the mouse through, so that the button is handled as one
 * piece. Requests from the halves come back to HandleChildRequest, which answers, forwards or
 * leaves them to the base.
 */
#include "UTouchPadDualFuncButton.h"

#include "UChildFuncTouchPadButtonUIDel.h"
#include "UTouchPadDualFuncButtonUIDel.h"

#include "UChildMessage.h"
#include "UException.h"
#include "UFontAttribute.h"
#include "UFontDescriptor.h"
#include "UNewWidgetInfo.h"
#include "UString.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

UTouchPadDualFuncButton::UTouchPadDualFuncButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    SetUserDefUIDelegate(new UTouchPadDualFuncButtonUIDel);
    SetTextAlign(Align_HCenter, Align_Bottom);
    SetTextVMargin(15);
}

UTouchPadDualFuncButton::~UTouchPadDualFuncButton() = default;

UString UTouchPadDualFuncButton::GetWidgetType()
{
    return UString("UTouchPadDualFuncButton");
}

void UTouchPadDualFuncButton::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    UTouchPadButton::GenerateWidgetInfo(info);
    // Adds the halves as child entries, the form in which ApplyWidgetInfo takes them back.
    UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GenerateChildListWidgetInfo(info, this);
}

// The base goes first, because InitChildParam reads size, font and text layout from this button.
// The children are copied since the info is const. The result is false whether or not the halves
// were built, so it tells the caller nothing about them.
bool UTouchPadDualFuncButton::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    UWidget::ApplyWidgetInfo(info, tool);
    std::vector<UNewWidgetInfo> children = info.m_children;
    InitChildParam(children, tool);
    return false;
}

UTouchPadButton* UTouchPadDualFuncButton::BuildHalf(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool,
                                                    int x, int width)
{
    UWidgetBuildTool builder;
    // Null if the info yields no touch-panel button; the edit mode methods therefore check each
    // half.
    auto* half = dynamic_cast<UTouchPadButton*>(builder.CreatWidget(info, this, tool));
    if (half == nullptr)
        return nullptr;
    // Set after the build, so these values replace the ones from the child's own info.
    half->SetWidth(static_cast<short>(width));
    half->SetHeight(GetHeight());
    half->SetPosi(static_cast<short>(x), 0);
    half->SetTransparent(true);
    half->SetCanBeEdit(false);
    half->SetAcceptDrops(false);
    half->SetTextAlign(GetTextHAlign(), GetTextVAlign());
    half->SetUserDefUIDelegate(new UChildFuncTouchPadButtonUIDel);
    // Without a font on the whole button, the half keeps its own.
    if (UFontDescriptor* font = GetTextFont())
    {
        UFontAttribute ascii;
        UFontAttribute ext;
        font->GetFontAttribute(ascii, ext);
        half->SetTextFont(ascii, ext);
    }
    half->SetTextVMargin(GetTextVMargin());
    return half;
}

void UTouchPadDualFuncButton::InitChildParam(std::vector<UNewWidgetInfo>& infos, UWidgetInfoPreprocessToolBase* tool)
{
    // All checks come before the first build, so a wrong list leaves no single half behind.
    if (infos.size() != 2)
    {
        UException::Assert("2 == infos.size()", "", __FILE__, __LINE__);
        return;
    }
    const UString cmdType(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON);
    if (!(cmdType == infos[0].GetWidgetType()))
    {
        UException::Assert("UString(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON) == infos[0].GetWidgetType()", "",
                           __FILE__, __LINE__);
        return;
    }
    if (!(cmdType == infos[1].GetWidgetType()))
    {
        UException::Assert("UString(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON) == infos[1].GetWidgetType()", "",
                           __FILE__, __LINE__);
        return;
    }
    // Rounded down so that both halves are equally wide: if 201 pixels remain beside the gap, each
    // half gets 100 and one pixel stays uncovered at the right edge.
    const int half = (GetWidth() - kGap) / 2;
    m_pLeft = BuildHalf(infos[0], tool, 0, half);
    m_pRight = BuildHalf(infos[1], tool, half + kGap, half);
    ShowIco();
}

void UTouchPadDualFuncButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UTouchPadButton::SetWidgetProperty(key, value);
    if (key == UWidgetInfoConstants::P_ICON_NAME)
        SetIcoFileName(value.CStr());
}

void UTouchPadDualFuncButton::ShowIco()
{
    const std::string name = GetIconFileName();
    // Without a file name the button simply gets no icon.
    if (!name.empty())
        AddIcon(name.c_str(), 0, 0, STATE_MAX);
}

void UTouchPadDualFuncButton::OnEnterEditMode()
{
    UTouchPadButton::OnEnterEditMode();
    for (UTouchPadButton* half : {m_pLeft, m_pRight})
        if (half != nullptr)
        {
            half->SetEditing(true);
            // Lets mouse input reach the whole button rather than a half while it is edited;
            // OnExitEditMode takes this back.
            half->SetMouseTransparent(true);
        }
}

void UTouchPadDualFuncButton::OnExitEditMode()
{
    UTouchPadButton::OnExitEditMode();
    for (UTouchPadButton* half : {m_pLeft, m_pRight})
        if (half != nullptr)
        {
            half->SetEditing(false);
            half->SetMouseTransparent(false);
        }
}

void UTouchPadDualFuncButton::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    // Answered with 0 and not passed on, so a half cannot start a gesture, edit or drop of its
    // own.
    case REQ_CHILD_GESTURE:
    case REQ_CHILD_ENTER_EDIT:
    case REQ_CHILD_DROP:
        request->Result = 0;
        return;
    case REQ_LB_LONG_PRESS:
        // A long press of a half is one of the whole button.
        request->Result = RequestToParent(REQ_LB_LONG_PRESS, reinterpret_cast<long long>(this));
        return;
    default:
        UTouchPadButton::HandleChildRequest(request);
    }
}
