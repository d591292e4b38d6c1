/*
 * Adds a single on/off flag to the data of a parameter entry.
 */
#pragma once

#include "UParamItemData.h"
#include "ZufGuiExport.h"

// A parameter entry that is switched on or off.
class ZUF_GUI_EXPORT UOnOffItemData : public UParamItemData
{
public:
    UOnOffItemData() = default;
    UOnOffItemData(int64_t id, const UParamToStr* paramToStr, UMenuItemFuncDel* funcDel)
        : UParamItemData(id, paramToStr, funcDel)
    {
    }
    UOnOffItemData(const UOnOffItemData& other) = default;
    UOnOffItemData& operator=(const UOnOffItemData& other) = default;
    ~UOnOffItemData() override;

    // The narrower return type still overrides the base, so a copy made through a base pointer
    // keeps the flag.
    UOnOffItemData* Clone() const override;
    int GetType() const override;

    bool GetOnOffState() const { return mOnOffState; }
    void SetOnOffState(bool on) { mOnOffState = on; }

private:
    // Stays off until SetOnOffState is called.
    bool mOnOffState = false;
};
