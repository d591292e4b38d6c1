#include "UMultiButtonPressInterrupt.h"

#include "UMultiButtonElem.h"

UMultiButtonPressInterrupt::UMultiButtonPressInterrupt(UMultiButtonElem* button)
    : UInterrupt("UMultiButtonPressInterrupt"), m_pButton(button)
{
}

UMultiButtonPressInterrupt::~UMultiButtonPressInterrupt() = default;

void UMultiButtonPressInterrupt::Response()
{
    if (m_pButton != nullptr)
        m_pButton->HandlePressed();
}
