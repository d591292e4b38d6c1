/*
 * Builds the drop-down list of a fraction button on top of the general drop-down box, adding an
 * arrow under the rows. The owner constructs it with the number of rows and then calls Init for
 * each row to give it a caption and usability.
 */
#include "UTouchPadShadowFractionBtnPanel.h"

#include "UTouchPadShadowCustomButton.h"

#include "UButton.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UPanelCtrl.h"
#include "ULayoutInfoFile.h"
#include "UTouchPadButton.h"
#include "UTouchPadShadowSpec.h"

UTouchPadShadowFractionBtnPanel::UTouchPadShadowFractionBtnPanel(UGraphObject* owner, int rows)
    : UTouchPadDropDownBox(owner, rows, LayoutDirection_TopToBottom)
{
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    const int w = layout->GetKeyValue("DROP_DOWN_BOX_BUTTON_WIDTH", 166);
    const int h = layout->GetKeyValue("DROP_DOWN_BOX_BUTTON_HEIGHT", 90);
    // The arrow starts 3 above the end of the rows and is 22 high, so it reaches 19 below them;
    // the content panel grows by that amount.
    if (UPanelCtrl* content = GetContentPanel())
        content->SetHeight(static_cast<short>(content->GetHeight() + 19));
    // Centres the 40-wide arrow: with w = 166 it starts at x 63, and three rows of 90 put it at y
    // 267.
    m_pArrow = new UButton(this, 0, static_cast<short>((w - 40) / 2), static_cast<short>(rows * h - 3), 40, 22);
    m_pArrow->SetPasteImgName("TouchPanel_DropDownBox_Arrow_Down", STATE_MAX);
    Update(owner);
}

UTouchPadShadowFractionBtnPanel::~UTouchPadShadowFractionBtnPanel()
{
    delete m_pArrow;
    m_pArrow = nullptr;
}

void UTouchPadShadowFractionBtnPanel::Init(UTouchPadShadowSpec* spec, int index)
{
    const char* file = UTouchPadShadowCustomButton::kGuardFile;
    // A bad index, a missing row or a null spec is reported, and the row keeps its caption and
    // state.
    if (!(index >= 0 && index < GetButtonCount()))
    {
        UException::Assert("index >=0 && index <size", "", file, __LINE__);
        return;
    }
    UTouchPadButton* button = GetButton(index);
    if (button == nullptr || spec == nullptr)
    {
        UException::Assert("button", "", file, __LINE__);
        return;
    }
    button->SetEnable(!UFuncLibrary::GetInstance()->IsDisabled(spec->GetFuncId()));
    button->SetCaption(spec->GetCaption().c_str());
}
