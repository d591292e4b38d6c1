#pragma once

#include "UImeDbEnglishService.h"

// The Japanese user interface's service: the English one under its own
// class name.
class ZUF_GUI_EXPORT UImeDbJapaneseService : public UImeDbEnglishService
{
public:
    UImeDbJapaneseService();
    ~UImeDbJapaneseService() override;
};
