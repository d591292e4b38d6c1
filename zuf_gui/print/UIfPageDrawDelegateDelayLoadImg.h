#pragma once

#include "UIfPageDrawDelegate.h"

// The walker of a print view page: pictures come from the loading threads'
// cache; one not loaded yet is asked for and shown as a frame meanwhile.
class ZUF_GUI_EXPORT UIfPageDrawDelegateDelayLoadImg : public UIfPageDrawDelegate
{
public:
    void OnImage(UXmlNode* node, Origin origin) override;
};
