#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstddef>

// The image of each paint state of a two-state choice widget (check box,
// radio button): the names come from the image information under the
// widget's own keys, and the widget's on/off state with its disabled, focus
// and hover states picks one of them.
class ZUF_GUI_EXPORT UChoiceStateImages
{
public:
    // The image-information key of one state's image.
    struct Key
    {
        UWidget::UWidgetState state;
        const char* key;
    };

    UChoiceStateImages() = default;
    ~UChoiceStateImages();
    UChoiceStateImages(const UChoiceStateImages&) = delete;
    UChoiceStateImages& operator=(const UChoiceStateImages&) = delete;

    // Reads the names of the keys that have one; a key without a name
    // leaves its state without an image.
    void Load(const Key* keys, std::size_t count);
    // The image name of a state; null for a state without one or out of
    // range.
    const char* NameOf(int state) const;

    // The paint state of a choice that is on or off: disabled before
    // focused before hovered.
    static UWidget::UWidgetState StateOf(bool on, bool disabled, bool focused, bool hovered);

private:
    char* m_pNames[UWidget::STATE_MAX] = {};
};
