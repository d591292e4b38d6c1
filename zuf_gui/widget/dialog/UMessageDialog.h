#pragma once

#include "UBaseDialog.h"
#include "UPoint.h"
#include "ZufGuiExport.h"

#include <atomic>
#include <cstdint>

class UImage;

// A dialog that shows a message with an icon. It counts, process-wide, the
// message dialogs running their own modal loop, so that others can tell
// whether one is open.
class ZUF_GUI_EXPORT UMessageDialog : public UBaseDialog
{
public:
    UMessageDialog(UObject* parent, int id, short x, short y, short width, short height);
    ~UMessageDialog() override;

    int GetType() const override { return 15; }
    void OnBeginInnerMsgLoop() override;
    void OnEndInnerMsgLoop() override;

    // True while at least one message dialog runs its modal loop.
    static bool HasModalMsgDlg();

    // The id of a box's close button.
    static constexpr int mCloseBtnId = 0x8000;

    // With an image: it becomes the icon with the colour as its transparent
    // colour. With null: no icon, and the system's icon mask colour.
    void AddImage(const UImage* image, unsigned maskColour);
    // Not owned; null when none.
    const UImage* GetImage() const { return m_pImage; }
    void SetImage(const UImage* image) { m_pImage = image; }
    UPoint GetIconPosi() const { return m_IconPosi; }
    void SetIconPosi(const UPoint& posi) { m_IconPosi = posi; }
    unsigned GetMaskColor() const { return m_nMaskColor; }
    void SetMaskColor(unsigned colour) { m_nMaskColor = colour; }
    void SetMaskcolor(unsigned colour) { m_nMaskColor = colour; }
    // A child's close request (0x1002088) cancels the box.
    void HandleChildRequest(UChildMessage* request) override;

private:
    static std::atomic<int32_t> s_nModalMsgDlgCount;

    const UImage* m_pImage;
    unsigned m_nMaskColor;
    UPoint m_IconPosi;
};
