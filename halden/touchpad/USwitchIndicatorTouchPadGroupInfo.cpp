/*
 * Narrows a preset group's child list to the functions that exist and builds an id string from
 * what is left. Both filters run through KeepChildren, one matching plain ids and the other
 * descriptor ids. The id string is a snapshot, so CreateButtonInfoId has to run after the last
 * filter or position change to reflect it.
 */
#include "USwitchIndicatorTouchPadGroupInfo.h"

#include "UImgFuncDesc.h"

#include <algorithm>
#include <cstdint>

USwitchIndicatorTouchPadGroupInfo::~USwitchIndicatorTouchPadGroupInfo() = default;

UWidgetInfo* USwitchIndicatorTouchPadGroupInfo::Clone() const
{
    return new USwitchIndicatorTouchPadGroupInfo(*this);
}

UWidget* USwitchIndicatorTouchPadGroupInfo::Create(UGraphObject*)
{
    return nullptr;
}

template <typename Keep>
void USwitchIndicatorTouchPadGroupInfo::KeepChildren(Keep keep)
{
    // Children taken out stay alive: whoever listed them still holds them.
    std::vector<UTouchPadPresetWidgetInfo*> kept;
    for (UTouchPadPresetWidgetInfo* child : m_Children)
    {
        if (keep(child->GetFuncid()))
            kept.push_back(child);
    }
    // Survivors keep their relative order, which the id string depends on.
    m_Children.swap(kept);
}

void USwitchIndicatorTouchPadGroupInfo::HandleBefore(void* data)
{
    // A null pointer keeps all children, whereas an empty vector removes them all.
    if (data == nullptr)
        return;
    const auto& ids = *static_cast<const std::vector<int32_t>*>(data);
    KeepChildren([&ids](int funcId) { return std::find(ids.begin(), ids.end(), funcId) != ids.end(); });
}

void USwitchIndicatorTouchPadGroupInfo::UpdateSubWidgetList(const std::vector<UImgFuncDesc>& list)
{
    KeepChildren([&list](int funcId) {
        return std::any_of(list.begin(), list.end(), [funcId](const UImgFuncDesc& d) { return d.m_nId == funcId; });
    });
}

void USwitchIndicatorTouchPadGroupInfo::CreateButtonInfoId(const char* first, const char* second, int number)
{
    std::string id = first != nullptr ? first : "";
    id += second != nullptr ? second : "";
    // With "A", "B", number 3, children 12 and 15 and position (40, 8) the id becomes
    // "AB-3-12-15-40-8".
    id += "-" + std::to_string(number) + "-";
    for (const UTouchPadPresetWidgetInfo* child : m_Children)
        id += std::to_string(child->GetFuncid()) + "-";
    id += std::to_string(GetX()) + "-" + std::to_string(GetY());
    SetParam("SwButtonInfoId", id);
}

std::string USwitchIndicatorTouchPadGroupInfo::GetButtonInfoId() const
{
    return GetParam("SwButtonInfoId");
}
