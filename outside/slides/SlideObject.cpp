/*
 * Implements dispatch over a table of members filled by AddMember. GetIDsOfNames turns a name into
 * its position in the table plus one, and Invoke uses that id to find the handler, so members must
 * not be reordered once ids have been given out.
 */
#include "SlideObject.h"

namespace
{
char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameName(const std::u16string& a, const char16_t* b)
{
    size_t i = 0;
    // The check for b's end comes first, so a shorter b is never read past its zero.
    for (; i < a.size(); ++i)
        if (b[i] == 0 || Lower(a[i]) != Lower(b[i]))
            return false;
    return b[i] == 0;
}
} // namespace

void SlideObject::AddMember(const std::u16string& name, uint16_t flags, size_t argumentCount, Handler handler)
{
    m_Members.push_back({name, flags, argumentCount, std::move(handler)});
}

slides::ULONG SlideObject::AddRef()
{
    return ++m_nRefs;
}

slides::ULONG SlideObject::Release()
{
    // The count is kept in a local because the object no longer exists after the delete.
    const slides::ULONG left = --m_nRefs;
    if (left == 0)
        delete this;
    return left;
}

slides::HRESULT SlideObject::GetIDsOfNames(const char16_t* const* names, uint32_t count, slides::LCID,
                                           slides::DISPID* ids)
{
    if (names == nullptr || ids == nullptr || names[0] == nullptr)
        return slides::E_POINTER;
    if (count != 1)
        return slides::E_INVALIDARG;
    for (size_t i = 0; i < m_Members.size(); ++i)
        if (SameName(m_Members[i].name, names[0]))
        {
            ids[0] = static_cast<slides::DISPID>(i + 1);
            return slides::S_OK;
        }
    ids[0] = -1;
    return slides::DISP_E_UNKNOWNNAME;
}

slides::HRESULT SlideObject::Invoke(slides::DISPID id, slides::LCID, uint16_t flags, slides::DISPPARAMS* params,
                                    slides::VARIANT* result)
{
    if (id < 1 || static_cast<size_t>(id) > m_Members.size())
        return slides::DISP_E_MEMBERNOTFOUND;
    const Member& member = m_Members[static_cast<size_t>(id - 1)];
    if ((flags & member.flags) == 0)
        return slides::DISP_E_MEMBERNOTFOUND;
    const uint32_t count = params != nullptr ? params->cArgs : 0;
    if (count != member.argumentCount)
        return slides::DISP_E_BADPARAMCOUNT;
    if (count > 0 && params->rgvarg == nullptr)
        return slides::E_POINTER;
    // The caller's order is last first.
    std::vector<slides::VARIANT> args;
    // These are shallow copies: texts and objects still belong to the caller, and a handler that
    // keeps an object must add its own reference.
    for (uint32_t i = count; i > 0; --i)
        args.push_back(params->rgvarg[i - 1]);
    slides::VARIANT out;
    slides::VariantInit(&out);
    const slides::HRESULT hr = member.handler(args, &out);
    // A result nobody takes is cleared here, or its text or reference would leak.
    if (result != nullptr)
        *result = out;
    else
        slides::VariantClear(&out);
    return hr;
}
