/*
 * Builds three small widget trees by hand, one each for the thyroid radar window, the level panel
 * and the nodule panel. Each function takes only the owner, so a test can install it as a view
 * creator before the window or panel is made, and each widget gets its parent through its
 * constructor and its name through UFormBuildTools::Named. None of the functions keeps or deletes
 * a pointer to what it made. The id constants let tests send a button's message by number without
 * looking the widget up.
 */
#pragma once

// The forms of the thyroid panels as their builders lay them out, made the
// way the builders will (named widgets, each under its parent), for the
// panels' view creators in the tests.

#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UButton.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UKeenThyroidMassWindowViewPanel.h"
#include "ULabel.h"
#include "URadioButton.h"
#include "UColorChangableWidget.h"
#include "UTouchPadButton.h"

#include <vector>

namespace keen_test
{
// The level buttons take these ids, TR1 first.
constexpr int kFirstLevelButtonId = 0x7101;
constexpr int kConfirmButtonId = 0x7201;
constexpr int kCancelButtonId = 0x7202;
// The group boxes, in the order composition, shape, echogenicity, margin,
// foci.
constexpr int kFirstGroupId = 0x7301;
// The four foci check boxes count up from here, 0x7401 to 0x7404, in the order of the choices
// listed for that group.
constexpr int kFirstFociId = 0x7401;

inline void MakeRadarForm(UGraphObject* p_owner)
{
    using T = UFormBuildTools;
    // An owner of another type, or a null one, gets no widgets at all.
    auto* p_window = dynamic_cast<UKeenThyroidMassRadarWindow*>(p_owner);
    if (p_window == nullptr)
        return;
    UWidget* p_bg = T::Named(new UWidget(p_window, 0, 0, 0, 300, 350), "BgWidget");
    T::Named(new UButton(p_bg, 0, 12, 51, 228, 216), "radarshow");
    T::Named(new ULabel(p_bg, 0, 90, 300, 101, 31), "labelAss");
    T::Named(new ULabel(p_bg, 0, 10, 60, 80, 20), "labelshape");
    T::Named(new ULabel(p_bg, 0, 200, 60, 80, 20), "labelMargin");
    T::Named(new ULabel(p_bg, 0, 10, 260, 80, 20), "labelEchogenicity");
    T::Named(new ULabel(p_bg, 0, 200, 260, 80, 20), "labelComposition");
    T::Named(new ULabel(p_bg, 0, 100, 20, 100, 20), "labelEchogenicfoci");
}

inline void MakeLevelPanelForm(UGraphObject* p_owner)
{
    using T = UFormBuildTools;
    T::Named(new ULabel(p_owner, 0, 10, 5, 200, 30), "Level");
    const char* names[5] = {"TR1Btn", "TR2Btn", "TR3Btn", "TR4Btn", "TR5Btn"};
    // The index drives id, name and place together: i = 2 gives TR3Btn the id 0x7103 at x = 130.
    // Buttons are 55 wide on a 60 pixel step, so they do not overlap, and the last one ends at
    // 305, inside the 320 pixel panel the level tests make.
    for (int i = 0; i < 5; ++i)
        T::Named(new UTouchPadButton(p_owner, kFirstLevelButtonId + i, static_cast<short>(10 + 60 * i), 40, 55, 40),
                 names[i]);
    // These names keep the spelling of the real builder's members, such as m_pDiaganosisLevel, so
    // do not correct them here alone.
    T::Named(new UColorChangableWidget(p_owner, 0, 10, 90, 290, 24), "Suggest");
    T::Named(new UColorChangableWidget(p_owner, 0, 10, 120, 290, 24), "Diaganosis");
    T::Named(new UColorChangableWidget(p_owner, 0, 10, 150, 290, 24), "DiaganosisLevel");
    T::Named(new UColorChangableWidget(p_owner, 0, 10, 180, 290, 24), "DiaganosisFollow");
}

inline void MakeNodulePanelForm(UGraphObject* p_owner)
{
    using T = UFormBuildTools;
    struct GroupForm
    {
        const char* name;
        const char* title;
        std::vector<const char*> choices;
        short x, y;
    };
    // The order decides the ids: composition gets 0x7301 and foci 0x7305. The foci group must stay
    // last, because the loop below picks it out by index 4.
    const GroupForm groups[5] = {
        {"GroupBoxComposition", "Labelcomposition",
         {"CheckBoxspongiform", "CheckBoxmixed", "CheckBoxsolid", "CheckBoxcystic"}, 20, 80},
        {"GruopBoxShape", "Labelshape", {"CheckBoxtaller", "CheckBoxwider"}, 20, 420},
        {"GruopBoxEchogenicity", "Labelechogenicity",
         {"CheckBoxanechoic", "CheckBoxieoechoio", "CheckBoxhypoechoic", "CheckBoxvery"}, 400, 80},
        {"GruopBoxMargin", "Labelmargin",
         {"CheckBoxsmooth", "CheckBoxextrathyroidal", "CheckBoxdefined", "CheckBoxlobulated"}, 780, 80},
        {"GruopBoxEchogenicfoci", "Labelechogenic",
         {"CheckBoxnone", "CheckBoxmacrocalc", "CheckBoxperipheral", "CheckBoxpunctate"}, 1160, 80},
    };
    for (int g = 0; g < 5; ++g)
    {
        const GroupForm& form = groups[g];
        auto* p_group = T::Named(new UGroupBox(p_owner, kFirstGroupId + g, form.x, form.y, 360, 320), form.name);
        T::Named(new ULabel(p_group, 0, 10, 5, 300, 30), form.title);
        for (size_t i = 0; i < form.choices.size(); ++i)
        {
            // Rows are 60 pixels apart, at y = 40, 100, 160 and 220, so a fourth choice ends at
            // 270, inside the 320 pixel box.
            const short n_y = static_cast<short>(40 + 60 * i);
            // Only the foci group gets check boxes, each with an id of its own; the radio buttons
            // of the other groups all carry id 0 and can be told apart only by name.
            if (g == 4)
                T::Named(new UCheckBox(p_group, kFirstFociId + static_cast<int>(i), 10, n_y, 330, 50),
                         form.choices[i]);
            else
                T::Named(new URadioButton(p_group, 0, 10, n_y, 330, 50), form.choices[i]);
        }
    }
    T::Named(new ULabel(p_owner, 0, 20, 20, 500, 40), "Title");
    T::Named(new UTouchPadButton(p_owner, kConfirmButtonId, 1200, 10, 150, 50), "BtnConfirm");
    T::Named(new UTouchPadButton(p_owner, kCancelButtonId, 1370, 10, 150, 50), "BtnCancel");
}
} // namespace keen_test
