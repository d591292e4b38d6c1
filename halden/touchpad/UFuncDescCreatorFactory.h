#pragma once

#include "HaldenExport.h"

#include <cstdint>
#include <map>
#include <string>

class UAbstractFuncDescCreator;
class UFuncDesc;

// The process-wide registry of function-description creators by key (one
// per application kind); it owns the creators.
class HALDEN_EXPORT UFuncDescCreatorFactory
{
public:
    // Keys of the application kinds.
    enum : int32_t
    {
        KEY_MEAS = 0,
        KEY_COMMENT = 1,
        KEY_BODYMARK = 2,
        KEY_OTHER = 5,
    };

    // Created on first use; lives until the process ends.
    static UFuncDescCreatorFactory* Instance();

    virtual ~UFuncDescCreatorFactory();
    // Replaces (and deletes) a creator registered under the key; null may
    // be stored, and lookups then find null.
    virtual void RegisterFuncDescCreator(int key, UAbstractFuncDescCreator* creator);
    virtual UAbstractFuncDescCreator* GetFuncDescCreator(int key);

    // A new description the caller owns, or null without a creator.
    UFuncDesc* CreateFuncDesc(const char* name, int key);
    // The same with the key of an application name ("Meas", "Comment",
    // "BodyMark"; any other, compared exactly, is 5).
    UFuncDesc* CreateFuncDesc(const char* name, std::string appName);

    UFuncDescCreatorFactory(const UFuncDescCreatorFactory&) = delete;
    UFuncDescCreatorFactory& operator=(const UFuncDescCreatorFactory&) = delete;

private:
    UFuncDescCreatorFactory();

    void Init();
    void DeInit();
    void InsertElement(int key, UAbstractFuncDescCreator* creator);
    void DeleteElement(int key);
    UAbstractFuncDescCreator* FindElement(int key);

    static UFuncDescCreatorFactory* mInstance;
    std::map<int32_t, UAbstractFuncDescCreator*> m_CreatorMap;
};
