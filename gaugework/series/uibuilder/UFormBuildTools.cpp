#include "UFormBuildTools.h"

#include "NLSTranslate.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UException.h"
#include "UGroupBox.h"
#include "UID.h"
#include "ULabel.h"
#include "UString.h"

#include <cstring>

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

int UFormBuildTools::NewLocalId() { return UID::GetInstance()->GetNewLocalID(); }

bool UFormBuildTools::Place(UGraphObject* p_widget, int n_id, const char* sz_name)
{
    if (p_widget == nullptr)
    {
        UException::Assert("p_widget", sz_name, __FILE__, __LINE__);
        // Nothing carries the id: it goes back.
        UID::GetInstance()->RegisterID(n_id, nullptr);
        UID::GetInstance()->ReleaseID(n_id, nullptr);
        return false;
    }
    UID::GetInstance()->RegisterID(n_id, p_widget);
    p_widget->SetGraphObjectName(UString(sz_name));
    return true;
}

void UFormBuildTools::TakeFocusIndex(UGraphObject* p_widget, int n_focus)
{
    if (p_widget == nullptr || n_focus < 0)
        return;
    p_widget->InitFocus();
    p_widget->SetFocusIndex(n_focus);
}

void UFormBuildTools::Caption(UGraphObject* p_widget, const char* sz_key)
{
    if (auto* p_captioned = dynamic_cast<UWidget*>(p_widget))
        p_captioned->SetCaption(Tr(sz_key));
}

void UFormBuildTools::ReportWrongForm(const char* sz_builder)
{
    UException::Assert("p_dlg", sz_builder, __FILE__, __LINE__);
}

void UFormBuildTools::ReportWrongClass(const char* sz_name)
{
    UException::Assert("p_typed", sz_name, __FILE__, __LINE__);
}

namespace
{
UGraphObject* FindBelow(UObjectData* p_parent, const char* sz_name)
{
    if (!p_parent->HasChildren())
        return nullptr;
    UObjectData* p_first = p_parent->FirstChild();
    UObjectData* p_child = p_first;
    do
    {
        if (auto* p_graph = dynamic_cast<UGraphObject*>(p_child))
        {
            const char* sz_child = p_graph->GetGraphObjectName().CStr();
            if (sz_child != nullptr && std::strcmp(sz_child, sz_name) == 0)
                return p_graph;
        }
        if (UGraphObject* p_found = FindBelow(p_child, sz_name))
            return p_found;
        p_child = p_child->Next();
    } while (p_child != nullptr && p_child != p_first);
    return nullptr;
}
} // namespace

UGraphObject* UFormBuildTools::FindNamed(UObject* p_root, const char* sz_name)
{
    if (p_root == nullptr || sz_name == nullptr)
        return nullptr;
    return FindBelow(p_root, sz_name);
}

void UFormBuildTools::BindRole(UGraphObject* p_mine, UObject* p_other_form, const char* sz_role)
{
    auto* p_widget = dynamic_cast<UWidget*>(p_mine);
    auto* p_buddy = dynamic_cast<UWidget*>(FindNamed(p_other_form, sz_role));
    if (p_widget == nullptr || p_buddy == nullptr)
    {
        UException::Assert("p_buddy", sz_role, __FILE__, __LINE__);
        return;
    }
    p_widget->SetBuddyWidget(p_buddy);
}
