/*
 * Publishes the box's state as 1 or 0 with its window index on button release, read after the base
 * class has handled it.
 */
#include "UElasExportCheckBox.h"

UElasExportCheckBox::UElasExportCheckBox(UObject* p_parent, int n_window_index, short x, short y, short w, short h)
    : UCheckBox(p_parent, 0, x, y, w, h), m_nWindowIndex(n_window_index)
{
}

UElasExportCheckBox::~UElasExportCheckBox() = default;

void UElasExportCheckBox::MouseLBUp(UMessage* p_msg)
{
    UCheckBox::MouseLBUp(p_msg);
    PublishMessage(s_nMsgExportMark, static_cast<short>(GetChecked() ? 1 : 0), m_nWindowIndex);
}
