#include "UWidgetPrivate.h"

#include "RudevUrudev.h"
#include "ULayoutInfoFileParser.h"
#include "UObject.h"
#include "UZufGuiConfigManager.h"

#include <cstring>

UWidgetPrivate::UWidgetPrivate(UWidget* owner)
    : m_pOwner(owner),
      m_nMaxTipWidth(static_cast<int16_t>(UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("MaxTipWidth", 0))),
      m_pTextFont(RudevUrudev::GetSystemFont()),
      m_CaptionDim(owner)
{
}

UWidgetPrivate::~UWidgetPrivate()
{
    delete m_pEditDelButton;
    delete[] m_pTipText;
    delete[] m_pClipImgName;
    for (char*& name : m_pPasteImgNames)
        delete[] name;
}

void UWidgetPrivate::ReplaceString(char*& slot, const char* text)
{
    char* copy = nullptr;
    if (text != nullptr)
    {
        const size_t n = std::strlen(text);
        copy = new char[n + 1];
        std::memcpy(copy, text, n + 1);
    }
    delete[] slot;
    slot = copy;
}
