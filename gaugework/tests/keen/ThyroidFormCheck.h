#pragma once

// What the thyroid form tests share: the real form creators on a control
// factory of plain widgets, the golden listing of a form, and a probe of the
// handlers a creator appended.

#include "FormDump.h"
#include "PlainFormFactory.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UFormBuildTools.h"
#include "UGraphObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keen_test
{
// The plain widgets' factory for as long as the scope lives; the group
// boxes it makes keep it, so the forms must go first.
class PlainFactoryScope
{
public:
    PlainFactoryScope() : m_pSaved(RudevUrudev::GetDlgCtrlFactory()) { RudevUrudev::SetDlgCtrlFactory(&m_Factory); }
    ~PlainFactoryScope() { RudevUrudev::SetDlgCtrlFactory(m_pSaved); }
    PlainFactoryScope(const PlainFactoryScope&) = delete;
    PlainFactoryScope& operator=(const PlainFactoryScope&) = delete;

private:
    PlainFormFactory m_Factory;
    UCtrlAbstractFactory* m_pSaved;
};

// The form's listing against its golden file in the keen test data.
inline void ExpectGolden(UGraphObject* p_form, const std::string& str_name)
{
    const std::string str_dump = form_dump::Dump(p_form);
    const std::string str_golden = std::string(TEST_DATA_DIR) + "/keen/" + str_name + ".dump";
    form_dump::WriteWhenAsked(str_golden, str_dump);
    EXPECT_EQ(str_dump, form_dump::ReadGolden(str_golden)) << str_name;
}

// The names of the form's widgets as the listing has them, first field of
// each line.
inline std::vector<std::string> ListedNames(UGraphObject* p_form)
{
    std::vector<std::string> vec;
    const std::string str_dump = form_dump::Dump(p_form);
    size_t n_at = 0;
    while (n_at < str_dump.size())
    {
        const size_t n_end = str_dump.find('\n', n_at);
        const std::string str_line = str_dump.substr(n_at, n_end - n_at);
        vec.push_back(str_line.substr(0, str_line.find(" | ")));
        n_at = n_end == std::string::npos ? str_dump.size() : n_end + 1;
    }
    return vec;
}

// Every message a form's widgets send, to no appended handler: the
// handler table of the form P (a subclass that reaches it) takes none of
// them from any named widget.
template <class P>
void ExpectNoAppendedHandler(P* p_form, const std::vector<std::string>& vec_names)
{
    for (const std::string& str_name : vec_names)
    {
        UGraphObject* p_widget = UFormBuildTools::FindNamed(p_form, str_name.c_str());
        ASSERT_NE(p_widget, nullptr) << str_name;
        for (int n_msg : {0x1002001, 0x1002002, 0x1002004, 0x100200C})
        {
            UChildMessage mail{p_widget->GetId(), n_msg, 0, 0, 0};
            EXPECT_FALSE(p_form->TakenByAppendedHandler(&mail)) << str_name << " " << std::hex << n_msg;
        }
    }
}
} // namespace keen_test
