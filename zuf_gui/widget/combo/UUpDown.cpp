#include "UUpDown.h"

#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <string>

namespace
{
constexpr int kUpDownMailQueue = 4;

// The image of an image-information key; null when the key names none.
UString UpDownImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}
} // namespace

UUpDown::UUpDown(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height), mFactory(factory)
{
    CreateChildMailQueue(kUpDownMailQueue);
    const short b = GetBorderThickness();
    const short w = static_cast<short>(width - 2 * b);
    const short h = static_cast<short>(height / 2 - b);
    CreateNode(ID_PREVIOUS, b, b, w, h, "Previous");
    CreateNode(ID_NEXT, b, static_cast<short>(height / 2), w, h, "Next");
}

UUpDown::~UUpDown() = default;

void UUpDown::CreateNode(int id, short x, short y, short width, short height, const char* direction)
{
    if (mFactory == nullptr)
        return;
    UClickNodeT* node = mFactory->CreateClickNodeT(this, id, x, y, width, height);
    if (node == nullptr)
        return;
    struct StateKey
    {
        const char* suffix;
        UWidgetState state;
    };
    const UString normal = UpDownImageName("Dialog_Button_Normal_Key");
    node->SetPasteImgName(normal.IsEmpty() ? nullptr : normal.CStr(), STATE_MAX);
    static const StateKey kPaste[] = {
        {"Dialog_Button_Normal_Press_Key", STATE_SINK},
        {"Dialog_Button_Float_Key", STATE_FLOAT},
        {"Dialog_Button_Invalid_Key", STATE_DISABLE},
    };
    for (const StateKey& k : kPaste)
    {
        const UString name = UpDownImageName(k.suffix);
        node->SetPasteImgName(name.IsEmpty() ? nullptr : name.CStr(), k.state);
    }

    // The icon size keys are read as the skin lists them; the icon itself
    // is centred in the node.
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    const std::string prefix = std::string("Dialog_Icon_") + direction;
    if (layout != nullptr)
    {
        layout->GetKeyValue((prefix + "_Width").c_str(), 0);
        layout->GetKeyValue((prefix + "_Height").c_str(), 0);
    }
    static const StateKey kIcons[] = {
        {"_Normal_Key", STATE_MAX},
        {"_Normal_Press_Key", STATE_SINK},
        {"_Invalid_Key", STATE_DISABLE},
        {"_Float_Key", STATE_FLOAT},
    };
    for (const StateKey& k : kIcons)
    {
        const UString name = UpDownImageName((prefix + k.suffix).c_str());
        node->AddIconImp(name.CStr(), k.state);
    }
}

void UUpDown::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED)
    {
        if (mail->ChildId == ID_PREVIOUS)
            MailToParent(MAIL_STEP, 0, 1);
        else if (mail->ChildId == ID_NEXT)
            MailToParent(MAIL_STEP, 0, 0);
        else
            ZUF_ASSERT(false);
        return;
    }
    UWidget::HandleChildMessage(mail);
}
