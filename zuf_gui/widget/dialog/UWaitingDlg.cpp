#include "UWaitingDlg.h"

#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UMessageBoxLayout.h"
#include "UMultiText.h"

UWaitingDlg::UWaitingDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight)
    : UBaseDialog(parent, id, x, y, static_cast<short>(textWidth + 20),
                  static_cast<short>(UMessageBoxLayout::Key("ZUF_DIALOG_TITLE_HEIGHT") + textHeight + 20), nullptr,
                  true)
{
    const int t = UMessageBoxLayout::Key("ZUF_DIALOG_TITLE_HEIGHT");
    UCtrlAbstractFactory* factory = RudevUrudev::GetDlgCtrlFactory();
    m_pText = factory != nullptr
                  ? factory->CreateMultiText(this, -2, 15, static_cast<short>(t + 15), textWidth, textHeight)
                  : nullptr;
    if (m_pText != nullptr)
    {
        m_pText->SetCaption(UMessageBoxLayout::Text("Please wait..."));
    }
    MarkLoopRunning();
}

UWaitingDlg::~UWaitingDlg() = default;

void UWaitingDlg::SetLabel(const char* text)
{
    if (m_pText != nullptr && text != nullptr)
    {
        m_pText->SetCaption(UMessageBoxLayout::Text(text));
    }
}
