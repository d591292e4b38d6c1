#pragma once

#include "UTouchPadButton.h"
#include "ZufGuiExport.h"

// A small button that stands for a real control while a touch-panel page
// is edited; unless made undeletable it offers its deletion in edit mode.
class ZUF_GUI_EXPORT UTouchpadEditSubstituteButton : public UTouchPadButton
{
public:
    static constexpr int kType = 129;
    static constexpr short kTextVMargin = 15;

    UTouchpadEditSubstituteButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadEditSubstituteButton() override;
    UTouchpadEditSubstituteButton(const UTouchpadEditSubstituteButton&) = delete;
    UTouchpadEditSubstituteButton& operator=(const UTouchpadEditSubstituteButton&) = delete;

    int GetType() const override;
    bool CanBeEdit() const override;
    bool IsSubstituteButton() override;
    void EnterEditMode() override;
    void ExitEditMode() override;
    void ShowIco() override;

    virtual void SetCanBeDel(bool can);
    bool GetCanBeDel() const { return m_bCanBeDel; }

    // The icons by state of a substitute, from its icon file name.
    static void ShowSubstituteIcons(UTouchPadButton& button);

private:
    bool m_bCanBeDel = true;
};
