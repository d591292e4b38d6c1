#include "UTaskWarningMsg.h"

#include "UZufBox.h"

UTaskWarningMsg::UTaskWarningMsg(const char* text) : m_pText(text)
{
}

UTaskWarningMsg::~UTaskWarningMsg() = default;

void UTaskWarningMsg::operator()()
{
    UZufBox::Warning(m_pText);
}
