#pragma once

#include "UPresetMsg.h"

class UPresetDataSaver;

// 23325 to a preset service: replace its tables by the saver's rows.
class BRISK_BASE_EXPORT UPresetUpdateDataMsg : public UPresetMsg
{
public:
    UPresetDataSaver* m_pSaver = nullptr; // the sender's
};
