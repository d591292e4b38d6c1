/*
 * Returns from every prompt at once with a fixed answer and reads none of the arguments, so null
 * texts make no difference and the calling code never waits.
 */
#include "UDefaultSelectionPromptStrategy.h"

void UDefaultSelectionPromptStrategy::RunMessagePrompt(const char*, const char*)
{
}

bool UDefaultSelectionPromptStrategy::RunConfirm(const char*, const char*, const char*, const char*)
{
    return true;
}

int UDefaultSelectionPromptStrategy::RunConfirmEx(const char*, const char*, const char*, const char*, const char*)
{
    return 0;
}

void UDefaultSelectionPromptStrategy::RunWarningPrompt(const char*)
{
}

void UDefaultSelectionPromptStrategy::RunErrorPrompt(const char*)
{
}
