#include "UFuncDescCreatorFactory.h"

#include "UAbstractFuncDescCreator.h"

UFuncDescCreatorFactory* UFuncDescCreatorFactory::mInstance = nullptr;

UFuncDescCreatorFactory* UFuncDescCreatorFactory::Instance()
{
    if (mInstance == nullptr)
        mInstance = new UFuncDescCreatorFactory;
    return mInstance;
}

UFuncDescCreatorFactory::UFuncDescCreatorFactory()
{
    Init();
}

UFuncDescCreatorFactory::~UFuncDescCreatorFactory()
{
    DeInit();
}

void UFuncDescCreatorFactory::RegisterFuncDescCreator(int key, UAbstractFuncDescCreator* creator)
{
    InsertElement(key, creator);
}

UAbstractFuncDescCreator* UFuncDescCreatorFactory::GetFuncDescCreator(int key)
{
    return FindElement(key);
}

UFuncDesc* UFuncDescCreatorFactory::CreateFuncDesc(const char* name, int key)
{
    UAbstractFuncDescCreator* creator = GetFuncDescCreator(key);
    return creator != nullptr ? creator->CreateDesc(name) : nullptr;
}

UFuncDesc* UFuncDescCreatorFactory::CreateFuncDesc(const char* name, std::string appName)
{
    int key = KEY_OTHER;
    if (appName == "Meas")
        key = KEY_MEAS;
    else if (appName == "Comment")
        key = KEY_COMMENT;
    else if (appName == "BodyMark")
        key = KEY_BODYMARK;
    return CreateFuncDesc(name, key);
}

void UFuncDescCreatorFactory::Init()
{
    m_CreatorMap.clear();
}

void UFuncDescCreatorFactory::DeInit()
{
    for (auto& entry : m_CreatorMap)
        delete entry.second;
    m_CreatorMap.clear();
}

void UFuncDescCreatorFactory::InsertElement(int key, UAbstractFuncDescCreator* creator)
{
    DeleteElement(key);
    m_CreatorMap[key] = creator;
}

void UFuncDescCreatorFactory::DeleteElement(int key)
{
    auto it = m_CreatorMap.find(key);
    if (it == m_CreatorMap.end())
        return;
    delete it->second;
    m_CreatorMap.erase(it);
}

UAbstractFuncDescCreator* UFuncDescCreatorFactory::FindElement(int key)
{
    auto it = m_CreatorMap.find(key);
    return it != m_CreatorMap.end() ? it->second : nullptr;
}
