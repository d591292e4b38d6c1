#pragma once

#include "UPresetMsg.h"

class UPresetDataReader;
class UQueryExpression;

// 23326 to a preset service: read the rows the condition selects (all rows
// for a null condition) into the reader.
class BRISK_BASE_EXPORT UPresetLoadDataMsg : public UPresetMsg
{
public:
    UPresetDataReader* m_pReader = nullptr;    // the sender's
    UQueryExpression* m_pCondition = nullptr; // the sender's, may be null
};
