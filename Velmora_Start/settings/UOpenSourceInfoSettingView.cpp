/*
 * Runs the base class's Build with its own location key during construction.
 */
#include "UOpenSourceInfoSettingView.h"

UOpenSourceInfoSettingView::UOpenSourceInfoSettingView(QWidget* parent) : UOpenSourceSettingView(parent)
{
    Build("OpenSourceInformation");
}
