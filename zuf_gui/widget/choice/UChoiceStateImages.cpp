/*
 * Turns the flags of a two-state widget into a paint state, and a paint state into an image name
 * from a table indexed by state. Load fills the table, and until then NameOf returns null for
 * every state.
 */
#include "UChoiceStateImages.h"

#include "UImageInfoFileParser.h"
#include "UWidgetPrivate.h"
#include "UZufGuiConfigManager.h"

UChoiceStateImages::~UChoiceStateImages()
{
    // Entries that were never loaded are null, and delete[] on null does nothing.
    for (char*& name : m_pNames)
        delete[] name;
}

void UChoiceStateImages::Load(const Key* keys, std::size_t count)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    for (std::size_t i = 0; i < count; ++i)
    {
        const UString name = images->GetImageName(keys[i].key);
        // An empty name leaves the entry as it was, so a repeated Load keeps the earlier name.
        if (!name.IsEmpty())
            UWidgetPrivate::ReplaceString(m_pNames[keys[i].state], name.CStr());
    }
}

const char* UChoiceStateImages::NameOf(int state) const
{
    return state >= 0 && state < UWidget::STATE_MAX ? m_pNames[state] : nullptr;
}

UWidget::UWidgetState UChoiceStateImages::StateOf(bool on, bool disabled, bool focused, bool hovered)
{
    if (disabled)
        return on ? UWidget::STATE_DISABLE_SELECTED : UWidget::STATE_DISABLE;
    if (focused)
        return on ? UWidget::STATE_FOCUS_SELECTED : UWidget::STATE_FOCUS_UNSELECTED;
    if (hovered)
        return on ? UWidget::STATE_FLOAT_SELECTED : UWidget::STATE_FLOAT;
    return on ? UWidget::STATE_NORMAL_SELECTED : UWidget::STATE_NORMAL;
}
