#pragma once

#include "UOpenSourceSettingView.h"

// The about page of the open source information: the file of the location "OpenSourceInformation".
class UOpenSourceInfoSettingView : public UOpenSourceSettingView
{
    Q_OBJECT
public:
    explicit UOpenSourceInfoSettingView(QWidget* parent);
};
