/*
 * Starts the tab without a function id and keeps the library index beside it. Once a function id
 * has been set, UpDate posts that index to the UI queue.
 */
#include "ULibIndexPageTab.h"

#include "UException.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

namespace
{
const char* Checked(const char* text)
{
    if (text == nullptr)
        UException::Assert("str", "", __FILE__, __LINE__);
    return text;
}
} // namespace

ULibIndexPageTab::ULibIndexPageTab(const char* text, int index)
    : UTouchPadPageTab(Checked(text), kNoFuncId), m_nIndex(index)
{
}

void ULibIndexPageTab::SetWidth(short width)
{
    UGraphObject::SetWidth(width);
}

void ULibIndexPageTab::UpDate()
{
    if (GetFuncId() != kNoFuncId)
        UUiQueue::PutUi1(GetFuncId(), UA_SET_VALUE, m_nIndex);
}
