#include "UDialogTitle.h"

UDialogTitle::UDialogTitle(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height), m_bFullScr(false), m_LogoPosi(-1, -1)
{
    SetCornerSpec(height, height / 2);
    SetTextFont("DialogTitle");
}

UDialogTitle::~UDialogTitle() = default;

UWidget::UWidgetState UDialogTitle::GetWidgetState()
{
    // The title's state 1 marks the dialog as the focus object whose own
    // focus state is 0; the title's delegate reads focus, not this state.
    if (auto* dialog = dynamic_cast<UGraphObject*>(Parent()))
    {
        if (dialog->IsFocusObj() && dialog->GetFocusState() == 0)
            return static_cast<UWidgetState>(1);
    }
    return STATE_NORMAL;
}

void UDialogTitle::SetBeFullScr(bool fullScreen)
{
    if (m_bFullScr == fullScreen)
        return;
    m_bFullScr = fullScreen;
    SetCursorType(fullScreen ? static_cast<CursorList>(0) : static_cast<CursorList>(3));
    Repaint();
}

void UDialogTitle::SetSecondTitle(const char* text)
{
    if (text == nullptr)
        return;
    m_SecondTitle = UString(text);
    Repaint();
}
