#pragma once

#include "UParamTouchPadButtonSpec.h"

#include <cstdint>
#include <vector>

class UCycleLightingTouchPadButton;

// Describes a cycle lighting button: its value and lighting lists (or the
// request it makes for them at run time) and its display flags, read from
// the layout element. Built by hand it paints neither caption nor value.
class HALDEN_EXPORT UCycleLightingTouchPadButtonSpec : public UParamTouchPadButtonSpec
{
public:
    UCycleLightingTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height);
    UCycleLightingTouchPadButtonSpec(const UCycleLightingTouchPadButtonSpec&) = default;
    UCycleLightingTouchPadButtonSpec& operator=(const UCycleLightingTouchPadButtonSpec&) = default;
    ~UCycleLightingTouchPadButtonSpec() override;

    // The button takes widget id 0: the spec's control id is not its id.
    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;
    // Position, parameters, then "DynamicParse", "index", "param",
    // "lighting", "IsCheckEnable", "TitleVisible" and "ParamVisible".
    void InitSpecByXmlNode(UXmlNode* node) override;

    bool IsDynamicParse() const { return m_bDynamicParse; }
    int GetRequestIndex() const { return m_nRequestIndex; }
    const std::vector<int64_t>& GetParamList() const { return m_ParamList; }
    const std::vector<int64_t>& GetLightingList() const { return m_LightingList; }
    bool IsTitleVisible() const { return m_bTitleVisible; }
    bool IsParamVisible() const { return m_bParamVisible; }
    bool IsCheckEnable() const { return m_bCheckEnable; }

private:
    // True when the attribute is not empty; every blank-separated piece
    // (an empty one too) is appended as a decimal integer.
    static bool GetParamList(UXmlNode* node, std::vector<int64_t>& list);
    static bool GetLightingList(UXmlNode* node, std::vector<int64_t>& list);
    // "index": 0 when missing, negatives raised to 0.
    static int GetRequestIndex(UXmlNode* node);
    void InitButton(UCycleLightingTouchPadButton* button);

    bool m_bDynamicParse = false;
    int m_nRequestIndex = -1;
    std::vector<int64_t> m_ParamList;
    std::vector<int64_t> m_LightingList;
    bool m_bTitleVisible = false;
    bool m_bParamVisible = false;
    bool m_bCheckEnable = false;
};
