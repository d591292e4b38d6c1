/*
 * Builds a row of touch-pad segments and gives each its captions, state icons and skin images. The
 * base class lays out the segments and calls back for their making through NewSegment. The icon
 * overload adds icons after the base has set the captions, while SetButtonPtn names the skins from
 * where a segment stands among the visible ones.
 */
#include "UTouchPadSelectControlWidget.h"

#include "UTouchPadButton.h"

#include <string>

UTouchPadSelectControlWidget::UTouchPadSelectControlWidget(UObject* parent, int id, short x, short y, short width,
                                                           short height)
    : USelectControlWidget(parent, id, x, y, width, height)
{
    SetGap(2);
}

UButtonWithPtn* UTouchPadSelectControlWidget::NewSegment(int id, short x, short y, short width, short height)
{
    return new UTouchPadButton(this, id, x, y, width, height);
}

void UTouchPadSelectControlWidget::SetButtonNumber(int count, const UStringArray& captions,
                                                   const UStringArray& iconBaseNames)
{
    USelectControlWidget::SetButtonNumber(count, captions);
    // With a count of 1 or less the captions are still handed to the base, but no icons are added.
    if (!(count > 1))
        return;
    // Each pair ties a file name suffix to a button state; both sink states share the pressed
    // icon, and selected and active share the activated one.
    AddIconsByState(count, iconBaseNames,
                    {{"_Normal", STATE_MAX},
                     {"_Normal_Press", STATE_SINK_SELECTED},
                     {"_Normal_Press", STATE_SINK},
                     {"_Activated", STATE_SELECTED},
                     {"_Activated", STATE_ACTIVE},
                     {"_Invalid", STATE_DISABLE}});
}

void UTouchPadSelectControlWidget::SetButtonPtn()
{
    // Position is counted among visible segments, so hiding one can change the shape its
    // neighbours need; the skins have to be named again after such a change.
    const std::vector<UButtonWithPtn*> visible = VisibleButtons();
    if (!EnoughVisible(visible.size()))
        return;
    static const StateWord kStates[] = {{"Normal", STATE_MAX},         {"Sink", STATE_SINK_SELECTED},
                                        {"Sink", STATE_SINK},           {"Activated", STATE_SELECTED},
                                        {"Activated", STATE_ACTIVE},    {"Invalid", STATE_DISABLE}};
    for (size_t k = 0; k < visible.size(); ++k)
    {
        UButtonWithPtn* segment = visible[k];
        SetShapeColours(segment);
        const char* shape = ShapeName(k, visible.size());
        for (const auto& s : kStates)
        {
            // For a sunk segment whose shape is S the name becomes "Dialog_RepelButton_S_Sink".
            // Both setters get that name, but they take the state and the name in opposite order.
            const std::string name = std::string("Dialog_RepelButton_") + shape + "_" + s.word;
            segment->SetPtnName(s.state, name.c_str());
            segment->SetPasteImgName(name.c_str(), s.state);
        }
    }
}
