#pragma once

// A text listing of a built form, one line per named widget: each widget
// after its parent, siblings in creation order. A line holds the graph
// object name, the widget's class, the name of its nearest named ancestor
// ("-" for the form itself), its caption (the key, as long as the
// national-language table has no entry for it), its focus index, and
// whether the id registry holds the widget's id. Widgets that a control
// makes for itself (scroll bars, title bars ...) carry no name and are not
// listed, though named widgets below them are.
//
// Form tests compare the listing of each form with a golden file that is
// reviewed by hand; ReadGolden and WriteWhenAsked serve them.

#include "UGraphObject.h"
#include "UID.h"
#include "UObjectData.h"
#include "UString.h"
#include "UWidget.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

namespace form_dump
{
inline std::string ClassName(const UObjectData* p_object)
{
    const char* sz_mangled = typeid(*p_object).name();
    int n_status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(sz_mangled, nullptr, nullptr, &n_status),
                                                     std::free);
    return n_status == 0 && demangled ? std::string(demangled.get()) : std::string(sz_mangled);
}

inline std::string NameOf(UGraphObject* p_object)
{
    const char* sz_name = p_object->GetGraphObjectName().CStr();
    return sz_name != nullptr ? std::string(sz_name) : std::string();
}

inline void DumpChildren(UObjectData* p_parent, const std::string& str_parent, std::ostringstream& out)
{
    if (!p_parent->HasChildren())
        return;
    // A new child goes in front: the last child is the oldest.
    UObjectData* p_first = p_parent->LastChild();
    UObjectData* p_child = p_first;
    do
    {
        std::string str_below = str_parent;
        if (auto* p_graph = dynamic_cast<UGraphObject*>(p_child))
        {
            const std::string str_name = NameOf(p_graph);
            if (!str_name.empty())
            {
                std::string str_caption = "-";
                if (auto* p_widget = dynamic_cast<UWidget*>(p_graph))
                {
                    const char* sz_caption = p_widget->GetCaption();
                    if (sz_caption != nullptr && *sz_caption != '\0')
                        str_caption = std::string("\"") + sz_caption + "\"";
                }
                const int n_id = p_graph->GetId();
                out << str_name << " | " << ClassName(p_graph) << " | parent " << str_parent << " | caption "
                    << str_caption << " | focus " << p_graph->GetFocusIndex() << " | "
                    << (UID::GetInstance()->Exist(n_id) ? "registered" : "unregistered") << "\n";
                str_below = str_name;
            }
        }
        DumpChildren(p_child, str_below, out);
        p_child = p_child->Previous();
    } while (p_child != nullptr && p_child != p_first);
}

// The listing of the form's widgets.
inline std::string Dump(UGraphObject* p_form)
{
    std::ostringstream out;
    DumpChildren(p_form, "-", out);
    return out.str();
}

// The golden file's text; empty when it cannot be read.
inline std::string ReadGolden(const std::string& str_path)
{
    std::ifstream in(str_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With FORM_DUMP_WRITE set in the environment, (re)writes the golden file
// from the listing, for a reviewer to look at the change before it is
// committed.
inline void WriteWhenAsked(const std::string& str_path, const std::string& str_dump)
{
    if (std::getenv("FORM_DUMP_WRITE") == nullptr)
        return;
    std::ofstream out(str_path, std::ios::binary | std::ios::trunc);
    out << str_dump;
}
} // namespace form_dump
