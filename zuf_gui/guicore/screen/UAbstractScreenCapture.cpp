// The screen's painting for screen captures.

#include "UAbstractScreen.h"

#include "UException.h"
#include "UObjectData.h"
#include "UOutputDevice.h"
#include "UPicture.h"

namespace
{
UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}
} // namespace

void UAbstractScreen::PaintAllWindowsInto(UOutputDevice* device)
{
    if (device == nullptr || !HasChildren())
        return;
    const int maskCount = static_cast<int>(m_UiMask.size());
    const int* mask = m_UiMask.empty() ? nullptr : m_UiMask.data();
    auto paint = [&](const ZOrder_Iterator& from, const ZOrder_Iterator& to) {
        UGraphObject::PaintCompletedWindows(device, device, from, to, true, false, maskCount, mask);
    };
    // While the screen captures, dialogs and what lies above them stay out.
    if (m_bCapture && m_pSysLayer != nullptr)
    {
        for (ZOrder_Iterator it(m_pSysLayer); it != End(); ++it)
        {
            UGraphObject* object = AsGraph(*it);
            if (object != nullptr && object->GetType() == TYPE_DIALOG)
            {
                paint(Begin(), it);
                CopyOutputToDisplay();
                return;
            }
        }
    }
    // A masked screen is captured as it was before the mask: up to the
    // frozen picture.
    if (m_pMaskPic != nullptr)
    {
        paint(Begin(), ZOrder_Iterator(m_pMaskPic));
        CopyOutputToDisplay();
        return;
    }
    // Up to the topmost object, then that object alone: past the topmost
    // object the walk of a screen without a parent comes back to the
    // screen itself, so the screen's End() cannot close the range.
    const ZOrder_Iterator topmost(TopmostChild());
    paint(Begin(), topmost);
    paint(topmost, End());
    CopyOutputToDisplay();
}

void UAbstractScreen::CopyOutputToDisplay()
{
    if (m_pOutputDevice != nullptr)
        m_pOutputDevice->CopyToDisplayBuff();
}

void UAbstractScreen::SetUiMaskList(int count, const int* types)
{
    if (count == 0)
    {
        m_UiMask.clear();
        return;
    }
    ZUF_ASSERT(count > 0);
    // A list that cannot be read leaves the one in use.
    ZUF_ASSERT(types != nullptr);
    if (count < 0 || types == nullptr)
        return;
    m_UiMask.assign(types, types + count);
}

void UAbstractScreen::CopyPictureInto(unsigned int* buffer)
{
    if (buffer == nullptr || m_pOutputDevice == nullptr || m_pScreenRect == nullptr)
        return;
    m_pOutputDevice->GetPicture(0, 0, m_pScreenRect->Width(), m_pScreenRect->Height(), buffer);
}
