#include "UFormBuildTools.h"

#include "NLSTranslate.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UString.h"

const char* UFormBuildTools::Tr(const char* sz_key)
{
    const char* sz_text = NLSTranslate(const_cast<char*>(sz_key));
    return sz_text != nullptr ? sz_text : "";
}

void UFormBuildTools::Name(UWidget* p_widget, const char* sz_name, const char* sz_caption)
{
    if (p_widget == nullptr)
        return;
    p_widget->SetGraphObjectName(UString(sz_name));
    if (sz_caption != nullptr)
        p_widget->SetCaption(Tr(sz_caption));
}

UButton* UFormBuildTools::Button(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                                 short n_y, short n_width, short n_height)
{
    return Named(new UButton(p_parent, n_id, n_x, n_y, n_width, n_height), sz_name, sz_caption);
}

UCheckBox* UFormBuildTools::CheckBox(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption,
                                     short n_x, short n_y, short n_width, short n_height)
{
    return Named(new UCheckBox(p_parent, n_id, n_x, n_y, n_width, n_height), sz_name, sz_caption);
}

ULabel* UFormBuildTools::Label(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                               short n_y, short n_width, short n_height)
{
    return Named(new ULabel(p_parent, n_id, n_x, n_y, n_width, n_height), sz_name, sz_caption);
}

UGroupBox* UFormBuildTools::GroupBox(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption,
                                     short n_x, short n_y, short n_width, short n_height)
{
    return Named(new UGroupBox(p_parent, n_id, n_x, n_y, n_width, n_height), sz_name, sz_caption);
}
