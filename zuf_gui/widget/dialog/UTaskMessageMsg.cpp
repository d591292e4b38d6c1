#include "UTaskMessageMsg.h"

#include "UZufBox.h"

UTaskMessageMsg::UTaskMessageMsg(const char* text, const char* title) : m_pText(text), m_pTitle(title)
{
}

UTaskMessageMsg::~UTaskMessageMsg() = default;

void UTaskMessageMsg::operator()()
{
    UZufBox::Message(m_pText, m_pTitle);
}
