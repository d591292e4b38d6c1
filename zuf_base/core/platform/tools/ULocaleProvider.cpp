#include "ULocaleProvider.h"

#include "ULocaleProviderImp.h"

ULocaleProvider* ULocaleProvider::m_pInstance = nullptr;

ULocaleProvider::ULocaleProvider() : m_pImp(nullptr) {}

ULocaleProvider::~ULocaleProvider()
{
    delete m_pImp;
    m_pImp = nullptr;
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

ULocaleProvider* ULocaleProvider::Instance()
{
    // The pointer is set inside the one guarded initialisation, so threads
    // that ask at once neither make two providers nor race on the pointer.
    static ULocaleProvider* const instance = []
    {
        static ULocaleProvider provider;
        m_pInstance = &provider;
        return &provider;
    }();
    return instance;
}

void ULocaleProvider::SetDateTimeProviderImp(ULocaleProviderImp* implementation)
{
    // Deleting first would leave the provider holding a deleted source.
    if (implementation == m_pImp)
        return;
    delete m_pImp;
    m_pImp = implementation;
}

void ULocaleProvider::GetShortDateFormat(ULocale::SHORT_DATE_FORMAT& format)
{
    if (m_pImp != nullptr)
        m_pImp->GetShortDateFormat(format);
}

void ULocaleProvider::GetTimeFormat(ULocale::TIME_FORMAT& format)
{
    if (m_pImp != nullptr)
        m_pImp->GetTimeFormat(format);
}

void ULocaleProvider::GetCurrentLocale(ULocale& locale)
{
    if (m_pImp != nullptr)
        m_pImp->GetCurrentLocale(locale);
}

void ULocaleProvider::GetTimeZone(int& time_zone)
{
    if (m_pImp != nullptr)
        m_pImp->GetTimeZone(time_zone);
}
