#include "UTaskConfirmMsg.h"

#include "UZufBox.h"

UTaskConfirmMsg::UTaskConfirmMsg(const char* text, const char* title, const char* okCaption,
                                 const char* cancelCaption)
    : m_pText(text), m_pTitle(title), m_pOKCaption(okCaption), m_pCancelCaption(cancelCaption)
{
}

UTaskConfirmMsg::~UTaskConfirmMsg() = default;

void UTaskConfirmMsg::operator()()
{
    m_bResult = UZufBox::Confirm(m_pText, m_pTitle, m_pOKCaption, m_pCancelCaption);
}
