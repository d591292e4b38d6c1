#include "UTouchpadEditNullButtonForInsert.h"

#include "UChildMessage.h"
#include "UException.h"
#include "UWidget.h"
#include "UWidgetInfo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr long long kNoChoice = -1;
} // namespace

UTouchpadEditNullButtonForInsert::~UTouchpadEditNullButtonForInsert() = default;

void UTouchpadEditNullButtonForInsert::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message != MAIL_PANEL_CHOICE && mail->Message != MAIL_PANEL_CHOICE_2)
    {
        UTouchpadEditNullButton::HandleChildMessage(mail);
        return;
    }
    if (GetAddPanel() == nullptr || mail->WParam != 0)
        return;
    if (mail->LParam != kNoChoice)
        InsertChoice(mail->LParam);
    RemoveAddPanel();
}

void UTouchpadEditNullButtonForInsert::InsertChoice(long long choice)
{
    const std::vector<UWidgetInfo*>& infos = PanelInfos();
    // A choice the panel did not offer builds nothing.
    const bool offered = choice >= 0 && choice < static_cast<long long>(infos.size()) &&
                         infos[static_cast<size_t>(choice)] != nullptr;
    ZUF_ASSERT_MSG(offered, "choice");
    if (!offered)
        return;
    UWidget* widget = infos[static_cast<size_t>(choice)]->Create(nullptr);
    if (widget == nullptr)
        return;
    widget->SetWidth(GetWidth());
    widget->SetHeight(GetHeight());
    MailToParent(MAIL_INSERT_WIDGET, GetIndex(), static_cast<long long>(reinterpret_cast<intptr_t>(widget)));
    Hide();
    RequestToParent(REQ_PLACE_LEAVES, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    ResetParent(nullptr);
    SendSyncMessage(ID_TOUCHPAD_RES_MANAGER, MSG_DELETE_LATER, 0,
                    static_cast<long long>(reinterpret_cast<intptr_t>(this)));
}

int16_t UTouchpadEditNullButtonForInsert::GetIndex() const
{
    const char* id = GetButtonId();
    const char* dash = id != nullptr ? std::strchr(id, '-') : nullptr;
    if (dash == nullptr)
        return 0;
    return static_cast<int16_t>(std::strtol(dash + 1, nullptr, 10));
}
