#include "UZufBaseDataExchangeCenter.h"

#include "UEnvironmentConfigParser.h"
#include "ULayoutInfoFileParser.h"
#include "UZufBaseConfigManager.h"

namespace
{
const int kNotHandedOver = -1;

const char* NullWhenEmpty(const UString& text)
{
    return text.IsEmpty() ? nullptr : text.CStr();
}

int HandedOverOrLayout(int value, const char* layoutKey)
{
    if (value != kNotHandedOver)
        return value;
    return UZufBaseConfigManager::GetLayoutInfoFile()->GetKeyValue(layoutKey);
}
} // namespace

UZufBaseDataExchangeCenter* UZufBaseDataExchangeCenter::mInstance = nullptr;

UZufBaseDataExchangeCenter* UZufBaseDataExchangeCenter::Instance()
{
    // Never destroyed: the library may still ask for its folders while the
    // process's static objects are torn down.
    static UZufBaseDataExchangeCenter* const instance = mInstance = new UZufBaseDataExchangeCenter;
    return instance;
}

UZufBaseDataExchangeCenter::UZufBaseDataExchangeCenter()
    : m_nMachinePhysicDPI(kNotHandedOver), m_nAVIEncodeHighDefinitionBitRate(kNotHandedOver),
      m_nAVIEncodeStardardDefinitionBitRate(kNotHandedOver), m_nAVIEncodeLowDefinitionBitRate(kNotHandedOver)
{
}

UZufBaseDataExchangeCenter::~UZufBaseDataExchangeCenter() = default;

void UZufBaseDataExchangeCenter::SetFontDir(UString& dir)
{
    m_strFontDir = dir;
}

void UZufBaseDataExchangeCenter::SetSystemLogDir(UString& dir)
{
    m_strSystemLogDir = dir;
}

void UZufBaseDataExchangeCenter::SetModuleRootDir(UString& dir)
{
    m_strModuleRootDir = dir;
}

const char* UZufBaseDataExchangeCenter::GetFontDir()
{
    return NullWhenEmpty(m_strFontDir);
}

const char* UZufBaseDataExchangeCenter::GetSystemLogDir()
{
    if (!m_strSystemLogDir.IsEmpty())
        return m_strSystemLogDir.CStr();
    return UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation("SystemLogDir", true);
}

const char* UZufBaseDataExchangeCenter::GetModuleRootDir()
{
    return NullWhenEmpty(m_strModuleRootDir);
}

void UZufBaseDataExchangeCenter::SetMachinePhysicDPI(int dpi)
{
    m_nMachinePhysicDPI = dpi;
}

void UZufBaseDataExchangeCenter::SetAVIEncodeHighDefinitionBitRate(int rate)
{
    m_nAVIEncodeHighDefinitionBitRate = rate;
}

void UZufBaseDataExchangeCenter::SetAVIEncodeStardardDefinitionBitRate(int rate)
{
    m_nAVIEncodeStardardDefinitionBitRate = rate;
}

void UZufBaseDataExchangeCenter::SetAVIEncodeLowDefinitionBitRate(int rate)
{
    m_nAVIEncodeLowDefinitionBitRate = rate;
}

int UZufBaseDataExchangeCenter::GetMachinePhysicDPI()
{
    return HandedOverOrLayout(m_nMachinePhysicDPI, "Machine_Physic_DPI");
}

int UZufBaseDataExchangeCenter::GetAVIEncodeHighDefinitionBitRate()
{
    return HandedOverOrLayout(m_nAVIEncodeHighDefinitionBitRate, "AVIEncodeHighDefinitionBitRate");
}

int UZufBaseDataExchangeCenter::GetAVIEncodeStardardDefinitionBitRate()
{
    return HandedOverOrLayout(m_nAVIEncodeStardardDefinitionBitRate, "AVIEncodeStardardDefinitionBitRate");
}

int UZufBaseDataExchangeCenter::GetAVIEncodeLowDefinitionBitRate()
{
    return HandedOverOrLayout(m_nAVIEncodeLowDefinitionBitRate, "AVIEncodeLowDefinitionBitRate");
}

void UZufBaseDataExchangeCenter::SetEnvironmentMacrosConfig(UStringArray& names, UStringArray& values)
{
    m_MacroNames = names;
    m_MacroValues = values;
}

void UZufBaseDataExchangeCenter::GetEnvironmentMacrosConfig(UStringArray& names, UStringArray& values)
{
    names = m_MacroNames;
    values = m_MacroValues;
}
