#include "UImageInfoFile.h"

#include "UImageInfoFileParser.h"

UImageInfoFile::UImageInfoFile() : m_pParser(new UImageInfoFileParser)
{
}

UImageInfoFile::~UImageInfoFile()
{
    delete m_pParser;
}

UImageInfoFile* UImageInfoFile::GetInstance()
{
    // Never destroyed: pictures may still be looked up while the process's
    // static objects are torn down.
    static UImageInfoFile* const instance = new UImageInfoFile;
    return instance;
}

UImageInfoFileParser* UImageInfoFile::GetImageInfoFile()
{
    return m_pParser;
}

bool UImageInfoFile::LoadIniFile(const char* path)
{
    return m_pParser->LoadIniFile(path);
}

UString UImageInfoFile::GetImageName(const char* key)
{
    return m_pParser->GetImageName(key);
}
