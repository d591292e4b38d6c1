#pragma once

#include "UOpenSourceSettingView.h"

// The about page of the licence texts: the file of the location "OpenSourceLicense".
class UOpenSourceLiceSettingView : public UOpenSourceSettingView
{
    Q_OBJECT
public:
    explicit UOpenSourceLiceSettingView(QWidget* parent);
};
