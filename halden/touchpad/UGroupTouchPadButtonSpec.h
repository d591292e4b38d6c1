#pragma once

#include "UTouchPadButtonSpec.h"

#include <string>
#include <vector>

// Describes a group button placed in a 5 by 5 grid by its x and y (column
// and row). It owns the specs of its members; a copy starts empty.
class HALDEN_EXPORT UGroupTouchPadButtonSpec : public UTouchPadButtonSpec
{
public:
    static constexpr int kGridColumns = 5;
    static constexpr int kGridRows = 5;

    UGroupTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height);
    // Position, page, type text and parameters; no members, no caption.
    UGroupTouchPadButtonSpec(const UGroupTouchPadButtonSpec& other);
    UGroupTouchPadButtonSpec& operator=(const UGroupTouchPadButtonSpec&) = delete;
    ~UGroupTouchPadButtonSpec() override;

    // The group button's caption and items come from a composite function
    // entry, which this spec does not hold: the button is made empty.
    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;
    // Reads nothing.
    void InitSpecByXmlNode(UXmlNode* node) override;
    // The spec takes the member over; null is ignored.
    virtual void AddCtrlSpec(UTouchPadCtrlSpec* spec);

    const std::vector<UTouchPadCtrlSpec*>& GetCtrlSpecs() const { return m_vecCtrlSpec; }
    const std::string& GetCaption() const { return m_strCaption; }

private:
    std::vector<UTouchPadCtrlSpec*> m_vecCtrlSpec;
    std::string m_strCaption;
};
