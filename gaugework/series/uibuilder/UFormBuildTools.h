#pragma once

#include "GaugeworkExport.h"

class UButton;
class UCheckBox;
class UGraphObject;
class UGroupBox;
class ULabel;
class UObject;
class UWidget;

// What the dialog form builders share: a widget named as on its form, with
// its caption translated.
class GAUGEWORK_EXPORT UFormBuildTools
{
public:
    // The translation of the key, never null.
    static const char* Tr(const char* sz_key);
    // Names the widget and, with a caption key, sets the translated caption.
    template <class W>
    static W* Named(W* p_widget, const char* sz_name, const char* sz_caption = nullptr)
    {
        Name(p_widget, sz_name, sz_caption);
        return p_widget;
    }
    static UButton* Button(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                           short n_y, short n_width, short n_height);
    static UCheckBox* CheckBox(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                               short n_y, short n_width, short n_height);
    static ULabel* Label(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                         short n_y, short n_width, short n_height);
    static UGroupBox* GroupBox(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                               short n_y, short n_width, short n_height);

private:
    static void Name(UWidget* p_widget, const char* sz_name, const char* sz_caption);
};
