#include "UPresetDataReader.h"

#include "UDBSession.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"

UPresetDataReader::UPresetDataReader(UPersistObject* p_prototype) : m_pPrototype(p_prototype) {}

UPresetDataReader::~UPresetDataReader()
{
    for (UPersistObject* p_row : m_Rows)
        delete p_row;
}

bool UPresetDataReader::Read(UDBSession* p_session, UQueryExpression* p_query)
{
    if (m_pPrototype == nullptr || p_session == nullptr)
    {
        Reset();
        return false;
    }
    UQueryExpression all(10);
    UQueryExpression* p_fetch = p_query != nullptr ? p_query : &all;
    bool b_read = false;
    // A null expression asks the session for the next row of the same
    // statement, so only the first fetch names the query.
    for (;;)
    {
        UPersistObject* p_row = m_pPrototype->Clone();
        if (p_row == nullptr)
            break;
        if (!p_session->Get(p_fetch, *p_row))
        {
            delete p_row;
            break;
        }
        m_Rows.push_back(p_row);
        b_read = true;
        p_fetch = nullptr;
    }
    Reset();
    return b_read;
}

void UPresetDataReader::Reset()
{
    m_nCursor = 0;
}

bool UPresetDataReader::HasData()
{
    return m_nCursor < m_Rows.size() && Size() > 0;
}

bool UPresetDataReader::Next()
{
    if (m_nCursor < m_Rows.size())
        ++m_nCursor;
    return HasData();
}

int UPresetDataReader::Size()
{
    return static_cast<int>(m_Rows.size());
}

UPersistObject* UPresetDataReader::operator*()
{
    return HasData() ? m_Rows[m_nCursor] : nullptr;
}
