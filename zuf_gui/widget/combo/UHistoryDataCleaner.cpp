/*
 * Keeps a flag beside the prefix text, so that an empty prefix stays distinct from none.
 */
#include "UHistoryDataCleaner.h"

UHistoryDataCleaner::UHistoryDataCleaner() : UInterrupt("UHistoryDataCleaner") {}

UHistoryDataCleaner::~UHistoryDataCleaner() = default;

void UHistoryDataCleaner::Response()
{
    SetPrefix(nullptr);
}

void UHistoryDataCleaner::SetPrefix(const char* prefix)
{
    m_bHasPrefix = prefix != nullptr;
    m_Prefix = prefix != nullptr ? prefix : "";
}
