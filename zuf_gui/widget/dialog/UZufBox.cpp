#include "UZufBox.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UBaseDialog.h"
#include "UCommonDlgManager.h"
#include "UConfirmExDlg.h"
#include "UException.h"
#include "UObject.h"
#include "ZufBoxInfo.h"
#include "ZufBoxInfoEx.h"

#include <cstdint>

namespace
{
long long BoxRequest(int message, short wParam, const void* description)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(RudevUrudev::GetCommonDlgCreaterId(), message, wParam,
                                  static_cast<long long>(reinterpret_cast<intptr_t>(description)));
}

// Hands the description over to the creator; without one it is freed here
// (nobody else would).
void HandOverBox(int message, short wParam, ZufBoxInfo* info)
{
    if (UObject::GetDestObj(RudevUrudev::GetCommonDlgCreaterId()) == nullptr)
    {
        delete info;
        return;
    }
    BoxRequest(message, wParam, info);
}
} // namespace

bool UZufBox::Confirm(const char* text, const char* title, const char* okCaption, const char* cancelCaption)
{
    const ZufBoxInfo info(title, text, okCaption, cancelCaption);
    return BoxRequest(UCommonDlgManager::MSG_CONFIRM_BOX, 0, &info) ==
           static_cast<long long>(UBaseDialog::RTN_ID_OK);
}

int UZufBox::ConfirmEx(const char* text, const char* title, const char* yesCaption, const char* noCaption,
                       const char* cancelCaption)
{
    const ZufBoxInfoEx info(title, text, yesCaption, noCaption, cancelCaption);
    const long long answer = BoxRequest(UCommonDlgManager::MSG_CONFIRM_EX_BOX, 0, &info);
    if (answer == static_cast<long long>(UBaseDialog::RTN_ID_CANCEL))
        return 0;
    if (answer == static_cast<long long>(UConfirmExDlg::RTN_ID_YES))
        return 1;
    if (answer == static_cast<long long>(UConfirmExDlg::RTN_ID_NO))
        return -1;
    UException::Assert("false", "", __FILE__, __LINE__);
    return 0;
}

void UZufBox::Message(const char* text, const char* title)
{
    HandOverBox(UCommonDlgManager::MSG_MESSAGE_BOX, 1, new ZufBoxInfo(title, text, nullptr, nullptr));
}

void UZufBox::Warning(const char* text)
{
    HandOverBox(UCommonDlgManager::MSG_MESSAGE_BOX, 0,
                new ZufBoxInfo(NLSTranslate(const_cast<char*>("Warning")), text, nullptr, nullptr));
}

void UZufBox::Error(const char* text)
{
    HandOverBox(UCommonDlgManager::MSG_ERROR_BOX, 0, new ZufBoxInfo(nullptr, text, nullptr, nullptr));
}
