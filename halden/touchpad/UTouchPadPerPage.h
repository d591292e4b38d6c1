#pragma once

#include "HaldenExport.h"
#include "UMultiButtonSpecWithIndex.h"
#include "UWidget.h"

#include <string>
#include <vector>

class UMultiButtonSpec;

// One page of a pages panel: a transparent widget that holds the page's
// controls, binds the multi-function buttons to the page's own functions
// whenever it is shown, hands touch gestures on to its panel (so that a
// swipe starting on a control still turns the page), and names itself in
// a chain of container tags.
class HALDEN_EXPORT UTouchPadPerPage : public UWidget
{
public:
    static constexpr int kType = 262;
    static constexpr int ID_MULTI_BUTTON_MANAGER = 0x100103B;
    static constexpr int MSG_CLEAR_MULTI_BUTTONS = 0x1001125;
    // wParam: the button index; lParam: the spec.
    static constexpr int MSG_ADD_MULTI_BUTTON = 0x1001124;
    // lParam: the gesture record.
    static constexpr int REQ_GESTURE = 0x100103D;
    // lParam: the asker's collector of container tags, a vector of texts
    // to which each container on the way up adds its tag.
    static constexpr int REQ_CONTAINER_TAGS = 0x10020AC;

    UTouchPadPerPage(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadPerPage() override;

    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return kType; }
    void Show() override;
    UString GetWidgetType() override;
    void TPGesture(UMessage* msg) override;

    // Keeps a clone of the spec; the caller keeps its own.
    void SetMultiButton(const UMultiButtonSpec* spec, int index);
    void SetTagName(const std::string& tag);
    const std::string& GetTagName() const { return m_strTagName; }

private:
    void UpdateMultiBtns();

    std::vector<UMultiButtonSpecWithIndex> m_MultiButtons;
    std::string m_strTagName;
};
