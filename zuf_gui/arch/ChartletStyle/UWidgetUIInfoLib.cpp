#include "UWidgetUIInfoLib.h"

UWidgetUIInfoLib* UWidgetUIInfoLib::Instance()
{
    static UWidgetUIInfoLib instance;
    return &instance;
}

UWidgetUIInfoLib::UWidgetUIInfoLib() = default;

UWidgetUIInfoLib::~UWidgetUIInfoLib() = default;

UUiInfo& UWidgetUIInfoLib::GetUIInfo(int type, UWidgetState state)
{
    // operator[] inserts the default entry of a pair never asked for.
    return m_Infos[type][state];
}

void UWidgetUIInfoLib::SetUIInfo(int type, UWidgetState state, const UUiInfo& info)
{
    m_Infos[type][state] = info;
}

void UWidgetUIInfoLib::SetImgInfo(int type, UWidgetState state, const char* name)
{
    GetUIInfo(type, state).SetImgInfo(name, SizingMargin(0, 0, 0, 0), SIZING_TYPE_STRETCH);
}

void UWidgetUIInfoLib::InitAllStateForNormal(int type, const UUiInfo& info)
{
    // Named through the class: clang takes the bare name in a loop test
    // for a function.
    for (int state = UWidget::STATE_NORMAL; state < UWidget::STATE_MAX; ++state)
        SetUIInfo(type, static_cast<UWidgetState>(state), info);
}

void UWidgetUIInfoLib::ResetForTesting()
{
    m_Infos.clear();
}
