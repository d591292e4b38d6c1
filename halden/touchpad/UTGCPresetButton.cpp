/*
 * Holds eight gains and a look, and turns them into two owned icon images plus a set of background
 * image names. A change of gains or look ends in UpdateIcons, which draws through the shared
 * generator, registers the results with the base button and then renews the backgrounds. Painting
 * is left to the delegate installed in Init.
 */
#include "UTGCPresetButton.h"

#include "UTGCPresetButtonUIDel.h"
#include "UTGCPresetIconGenerator.h"

#include "UException.h"
#include "UImage.h"

#include <algorithm>
#include <string>

UTGCPresetButton::UTGCPresetButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height), m_bLayout1(false)
{
    // The gains must be filled before Init, which already draws from them.
    m_Values.fill(kDefaultGain);
    Init();
}

UTGCPresetButton::UTGCPresetButton(UObject* parent, int id, int x, int y, const int* values, int count,
                                   bool layout1)
    : UTouchPadButton(parent, id, x, y, 10, 10), m_bLayout1(layout1)
{
    m_Values.fill(kDefaultGain);
    // Copying over the defaults is what leaves rows without a passed value at 50.
    CopyValues(values, count);
    Init();
}

UTGCPresetButton::~UTGCPresetButton()
{
    // The button's icon records point at the slots; clear them before the
    // images go.
    AddIconByPos(static_cast<const UImage*>(nullptr), 0, 0, 0, STATE_MAX);
    // Only slots 0 and 1 are ever filled; the others are null, and deleting null does nothing.
    for (int i = 0; i < kIconSlots; ++i)
        FreeSlot(i);
}

void UTGCPresetButton::Init()
{
    UpdateIcons();
    SetUserDefUIDelegate(new UTGCPresetButtonUIDel);
}

void UTGCPresetButton::CopyValues(const int* values, int count)
{
    if (count != TGC_ITEM_NUM_MAX)
        UException::Assert("TGC_ITEM_NUM_MAX == item_num", "", __FILE__, __LINE__);
    // With no values the current gains stay, and SetTGCPresetData still redraws them.
    if (values == nullptr)
        return;
    // Only what the caller passed is read.
    const int n = std::clamp(count, 0, TGC_ITEM_NUM_MAX);
    std::copy(values, values + n, m_Values.begin());
}

void UTGCPresetButton::SetTGCPresetData(const int* values, int count)
{
    CopyValues(values, count);
    UpdateIcons();
}

void UTGCPresetButton::SetLayout(bool layout1)
{
    m_bLayout1 = layout1;
    UpdateIcons();
}

const UImage* UTGCPresetButton::GetIconSlot(int slot) const
{
    // The range check comes first, so an index outside 0 to 17 gives null without touching the
    // array.
    return slot >= 0 && slot < kIconSlots ? m_Icons[slot] : nullptr;
}

void UTGCPresetButton::FreeSlot(int slot)
{
    delete m_Icons[slot];
    m_Icons[slot] = nullptr;
}

void UTGCPresetButton::UpdateIcons()
{
    UTGCPresetIconGenerator* generator = UTGCPresetIconGenerator::Instance();
    // The old icons stay in the records until the new ones replace them.
    UImage* oldNormal = m_Icons[0];
    UImage* oldDisabled = m_Icons[1];
    m_Icons[0] = generator->Draw(m_Values.data(), TGC_ITEM_NUM_MAX, m_bLayout1, 0);
    AddIconByPos(m_Icons[0], 0, 0, 0, STATE_MAX);
    m_Icons[1] = generator->Draw(m_Values.data(), TGC_ITEM_NUM_MAX, m_bLayout1, 1);
    AddIconByPos(m_Icons[1], 0, 0, 0, STATE_DISABLE);
    // Both disabled states point at the one image in slot 1, so it is freed through the slot and
    // not per state.
    AddIconByPos(m_Icons[1], 0, 0, 0, STATE_DISABLE_SELECTED);
    // On the first call from Init both old pointers are still null.
    delete oldNormal;
    delete oldDisabled;
    InitBackground();
}

void UTGCPresetButton::InitBackground()
{
    // The stem is joined with a state suffix: layout 1 when disabled gives
    // "TouchPanel_TGCButton1_Invalid".
    const std::string stem = m_bLayout1 ? "TouchPanel_TGCButton1_" : "TouchPanel_TGCButton2_";
    const std::string normal = stem + "Normal";
    SetPasteImgName(normal.c_str(), STATE_MAX);
    SetPasteImgName(normal.c_str(), STATE_NORMAL);
    SetPasteImgName((stem + "Invalid").c_str(), STATE_DISABLE);
    SetPasteImgName((stem + "Normal_Press").c_str(), STATE_SINK);
    SetPasteImgName((stem + "Activated").c_str(), STATE_SELECTED);
    SetPasteImgName((stem + "Activated_Press").c_str(), STATE_SINK_SELECTED);
    SetPasteImgName(normal.c_str(), STATE_FLOAT);
}
