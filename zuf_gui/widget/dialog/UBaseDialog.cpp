#include "UBaseDialog.h"

#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

UBaseDialog::UBaseDialog(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, bool hasTitle)
    : UWidget(parent, id, x, y, width, height), m_pFactory(factory),
      m_bActivateVoiceControl(
          UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("SR_ActivateVoiceControlFunction", 0) != 0),
      m_bHasTitle(hasTitle)
{
    SetBorderStyle(3, 1);
    InitFocus();
    SetNeedReverseColorStorage(false);
}

UBaseDialog::~UBaseDialog() = default;

bool UBaseDialog::NeedReverseColorStoreage()
{
    return GetNeedReverseStorage();
}

bool UBaseDialog::IsFullScreenDialog()
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int footer = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("Footer_Height", 0);
    return GetWidth() >= layout->GetScreenWidth() && GetHeight() >= layout->GetScreenHeight() - footer;
}
