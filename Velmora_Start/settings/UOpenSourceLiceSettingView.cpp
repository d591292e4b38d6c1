/*
 * Hands its location key to the base class, which builds the page.
 */
#include "UOpenSourceLiceSettingView.h"

UOpenSourceLiceSettingView::UOpenSourceLiceSettingView(QWidget* parent) : UOpenSourceSettingView(parent)
{
    Build("OpenSourceLicense");
}
