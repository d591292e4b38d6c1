/*
 * Keeps one parser for the whole process and passes loads and lookups straight to it. The parser
 * is created with the instance and holds no keys until a load runs, so start-up has to load before
 * values are asked for. LoadIniFile adds to the keys already there, while ReLoadLayoutInfoFile
 * drops them first.
 */
#include "ULayoutInfoFile.h"

#include "ULayoutInfoFileParser.h"

#include <utility>

ULayoutInfoFile::ULayoutInfoFile() : m_pParser(new ULayoutInfoFileParser)
{
}

ULayoutInfoFile::~ULayoutInfoFile()
{
    delete m_pParser;
}

ULayoutInfoFile* ULayoutInfoFile::GetInstance()
{
    // Never destroyed: libraries may still read layout values while the
    // process's static objects are torn down.
    static ULayoutInfoFile* const instance = new ULayoutInfoFile;
    return instance;
}

// Gives out the owned parser itself: a caller must not delete it, and a load through it changes
// the answers given here.
ULayoutInfoFileParser* ULayoutInfoFile::GetLayoutInfoFile()
{
    return m_pParser;
}

bool ULayoutInfoFile::LoadIniFile(const char* path)
{
    return m_pParser->LoadIniFile(path);
}

void ULayoutInfoFile::ReLoadLayoutInfoFile(const UStringArray& files)
{
    m_pParser->ReLoadLayoutInfoFile(files);
}

UString ULayoutInfoFile::GetKeyValueStr(const char* key)
{
    return m_pParser->GetKeyValueStr(key);
}

int ULayoutInfoFile::GetKeyValue(const char* key)
{
    return m_pParser->GetKeyValue(key);
}

int ULayoutInfoFile::GetKeyValue(const char* key, int defaultValue)
{
    return m_pParser->GetKeyValue(key, defaultValue);
}

std::string ULayoutInfoFile::GetKeyValue(std::string key, std::string defaultValue)
{
    return m_pParser->GetKeyValue(std::move(key), std::move(defaultValue));
}

float ULayoutInfoFile::GetFloatKeyValue(const char* key)
{
    return m_pParser->GetFloatKeyValue(key);
}

bool ULayoutInfoFile::InquiryKeyValueIsExist(const char* key, int& value)
{
    return m_pParser->InquiryKeyValueIsExist(key, value);
}
