#include "UFunCtrlSaveSpec.h"

UFunCtrlSaveSpec::UFunCtrlSaveSpec(int x, int y, int width, int height, int funcId)
    : UCtrlSaveSpec(x, y, width, height), m_nFuncId(funcId)
{
}

UFunCtrlSaveSpec::UFunCtrlSaveSpec(const UFunCtrlSaveSpec& other) = default;

UFunCtrlSaveSpec& UFunCtrlSaveSpec::operator=(const UFunCtrlSaveSpec& other) = default;

UFunCtrlSaveSpec::~UFunCtrlSaveSpec() = default;

UCtrlSaveSpec* UFunCtrlSaveSpec::Clone() const
{
    return new UFunCtrlSaveSpec(*this);
}

std::string UFunCtrlSaveSpec::GetId() const
{
    return m_StrId.empty() ? std::to_string(m_nFuncId) : m_StrId;
}

void UFunCtrlSaveSpec::SetId(const char* id)
{
    m_StrId = id != nullptr ? id : "";
}

std::string UFunCtrlSaveSpec::CreateDefaultStrId() const
{
    std::string id;
    for (const std::string& element : GetSearchPath())
        id += element;
    return id + std::to_string(m_nFuncId);
}
