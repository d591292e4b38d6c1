/*
 * Makes, replaces and deletes the tool buttons of a pop panel, which mToolButtons holds as owned
 * pointers. InitToolButtons() sets the number of places; GetToolButton() and SetToolButton() reach
 * them through InList(), which reports a bad index, so both need it to have run first.
 */
#include "UNChoose1PopPanelWithTools.h"

#include "UException.h"
#include "UTouchPadButton.h"

namespace
{
constexpr short kToolsRight = 1000;
constexpr short kToolsStep = 170;
constexpr short kToolsTop = 10;
constexpr short kToolWidth = 160;
constexpr short kToolHeight = 70;
} // namespace

UNChoose1PopPanelWithTools::UNChoose1PopPanelWithTools(UObject* parent, int id, short x, short y, short width,
                                                       short height)
    : UNChoose1PopPanel(parent, id, x, y, width, height)
{
}

UNChoose1PopPanelWithTools::~UNChoose1PopPanelWithTools()
{
    ClearAllToolButtons();
}

void UNChoose1PopPanelWithTools::InitToolButtons(int count)
{
    mToolButtons.clear();
    for (int i = 0; i < count; ++i)
    {
        auto* button = new UTouchPadButton(this, kFirstToolId + i, 0, 0, 0, 0);
        // Three buttons land at x 1000, 830 and 660; at a width of 160 the step of 170 leaves gaps
        // of 10.
        button->SetPosi(static_cast<short>(kToolsRight - kToolsStep * i), kToolsTop);
        // If either side is 0, both are replaced by the default size.
        if (button->GetWidth() == 0 || button->GetHeight() == 0)
        {
            button->SetWidth(kToolWidth);
            button->SetHeight(kToolHeight);
        }
        button->SetCanBeVisible(true);
        button->Show();
        mToolButtons.push_back(button);
    }
}

bool UNChoose1PopPanelWithTools::InList(int index) const
{
    if (index >= 0 && index < static_cast<int>(mToolButtons.size()))
        return true;
    UException::Assert("index >= 0 && index < (int)mToolButtons.size()", "", __FILE__, __LINE__);
    return false;
}

UTouchPadButton* UNChoose1PopPanelWithTools::GetToolButton(int index) const
{
    return InList(index) ? mToolButtons[static_cast<size_t>(index)] : nullptr;
}

void UNChoose1PopPanelWithTools::SetToolButton(int index, UTouchPadButton* button)
{
    if (button == nullptr)
    {
        UException::Assert("btn", "", __FILE__, __LINE__);
        return;
    }
    if (!InList(index))
        return;
    UTouchPadButton*& slot = mToolButtons[static_cast<size_t>(index)];
    // Setting the same button again must stop here, or the delete below would leave the place
    // pointing at a destroyed button.
    if (slot == button)
        return;
    delete slot;
    slot = button;
}

void UNChoose1PopPanelWithTools::ClearAllToolButtons()
{
    std::vector<UTouchPadButton*> buttons;
    // The list is emptied before the deletes, so code that runs during them finds no button that
    // is already gone.
    buttons.swap(mToolButtons);
    for (UTouchPadButton* button : buttons)
        delete button;
}
