#pragma once

#include "UTouchPadCtrlAbstractSpec.h"

// A control description with the control's widget id and its rectangle in
// the parent. A plain one makes no control.
class HALDEN_EXPORT UTouchPadCtrlSpec : public UTouchPadCtrlAbstractSpec
{
public:
    UTouchPadCtrlSpec(int ctrlId, int x, int y, int width, int height);
    UTouchPadCtrlSpec(const UTouchPadCtrlSpec&) = default;
    UTouchPadCtrlSpec& operator=(const UTouchPadCtrlSpec&) = default;
    ~UTouchPadCtrlSpec() override;

    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;
    virtual void SetPosition(int x, int y, int width, int height);
    // "x", "y", "width" and "height" within the touch panel's size; a
    // missing or out-of-range value leaves -1.
    virtual void InitPositionByXmlNode(UXmlNode* node);

    int GetCtrlId() const { return m_nCtrlId; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

protected:
    // -1 for an empty or out-of-range attribute.
    static int GetIntValue(UXmlNode* node, const char* name, int minimum, int maximum);
    // "yes" or "no" in any case; anything else gives the default.
    static bool GetBooleanValue(UXmlNode* node, const char* name, bool defaultValue);

private:
    int m_nCtrlId;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
};
