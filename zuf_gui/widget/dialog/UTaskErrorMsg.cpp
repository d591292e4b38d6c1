#include "UTaskErrorMsg.h"

#include "UZufBox.h"

UTaskErrorMsg::UTaskErrorMsg(const char* text) : m_pText(text)
{
}

UTaskErrorMsg::~UTaskErrorMsg() = default;

void UTaskErrorMsg::operator()()
{
    UZufBox::Error(m_pText);
}
