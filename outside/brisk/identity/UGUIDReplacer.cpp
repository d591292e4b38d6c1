/*
 * Hands out one shared replacer whose ReplaceID leaves the identifier unchanged.
 */
#include "UGUIDReplacer.h"

UGUIDReplacer* UGUIDReplacer::Instance()
{
    static UGUIDReplacer s_replacer;
    return &s_replacer;
}

void UGUIDReplacer::ReplaceID(UGUID&, const std::string&) {}
