#include "UZiXingInput.h"

UZiXingInput::UZiXingInput() = default;

UZiXingInput::~UZiXingInput() = default;

void UZiXingInput::CutInputCode()
{
    m_vecCodeUnits.clear();
    if (GetCodeLength() > 0)
        m_vecCodeUnits.emplace_back(GetInputCode());
}

bool UZiXingInput::SearchVocables()
{
    if (GetCodeLength() == 0)
        return false;
    SearchVocablesByCode(GetInputCode());
    return true;
}

void UZiXingInput::SearchRemainderVocables() {}
