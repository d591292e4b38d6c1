#include "UTaskConfirmExMsg.h"

#include "UZufBox.h"

UTaskConfirmExMsg::UTaskConfirmExMsg(const char* text, const char* title, const char* yesCaption,
                                     const char* noCaption, const char* cancelCaption)
    : m_pText(text), m_pTitle(title), m_pYesCaption(yesCaption), m_pNoCaption(noCaption),
      m_pCancelCaption(cancelCaption)
{
}

UTaskConfirmExMsg::~UTaskConfirmExMsg() = default;

void UTaskConfirmExMsg::operator()()
{
    m_nResult = UZufBox::ConfirmEx(m_pText, m_pTitle, m_pYesCaption, m_pNoCaption, m_pCancelCaption);
}
