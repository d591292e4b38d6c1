/*
 * Keeps the builders in a vector of entries and finds them by comparing types one after another.
 * Adding replaces the entry of the same type, which keeps types unique and lets the search stop at
 * its first match. Asking for a player passes the parent on to that builder, so a type's builder
 * must be added first. Nothing here locks.
 */
#include "UThumbListPlayerFactoryMng.h"

#include "UAbstractThumbListPlayerBuilder.h"
#include "UException.h"
#include "UThumbListPlayerBuilderMap.h"

UThumbListPlayerFactoryMng* UThumbListPlayerFactoryMng::GetInstance()
{
    // Never destroyed: players may be asked for while other statics go.
    static auto* const instance = new UThumbListPlayerFactoryMng();
    return instance;
}

UThumbListPlayerFactoryMng::~UThumbListPlayerFactoryMng()
{
    CleanMap();
}

void UThumbListPlayerFactoryMng::AddPlayerBuilderItem(ThumbListPlayerType type,
                                                      UAbstractThumbListPlayerBuilder* builder)
{
    if (builder == nullptr || type == ThumbListPlayerType_UNDEF)
    {
        UException::Assert("builder && type != ThumbListPlayerType_UNDEF", "", __FILE__, __LINE__);
        delete builder;
        return;
    }
    const int index = FindIndex(type);
    if (index != -1)
    {
        UThumbListPlayerBuilderMap* old = m_Builders[static_cast<size_t>(index)];
        // The entry leaves the vector before it is deleted, so the vector holds no dead pointer
        // meanwhile. The replacement goes to the end: replacing A in A, B gives B, A, so an index
        // from FindIndex is good only until the next change.
        m_Builders.erase(m_Builders.begin() + index);
        delete old;
    }
    m_Builders.push_back(new UThumbListPlayerBuilderMap(type, builder));
}

UAbstractThumbListPlayer* UThumbListPlayerFactoryMng::GetThumbListPlayer(ThumbListPlayerType type, UObject* parent)
{
    const int index = FindIndex(type);
    if (index == -1)
    {
        UException::Assert("-1 != index", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_Builders[static_cast<size_t>(index)]->GetBuilder()->CreatePlayer(parent);
}

int UThumbListPlayerFactoryMng::FindIndex(ThumbListPlayerType type) const
{
    for (size_t i = 0; i < m_Builders.size(); ++i)
        if (m_Builders[i]->GetType() == type)
            return static_cast<int>(i);
    return -1;
}

void UThumbListPlayerFactoryMng::CleanMap()
{
    for (UThumbListPlayerBuilderMap* entry : m_Builders)
        delete entry;
    m_Builders.clear();
}
