#include "UPresetService.h"

#include "UDBSession.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetInterface.h"
#include "UPresetVersion.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTableDef.h"

#include <map>
#include "UPersistObject.h"
#include "UPresetConfig.h"
#include "UPresetDataReader.h"
#include "UPresetDataSaver.h"

UPresetService::UPresetService(UObject* p_parent, int n_id, const char* sz_title, int n_type)
    : UPresetServiceBase(p_parent, n_id), m_nType(n_type), m_strTitle(sz_title != nullptr ? sz_title : "")
{
}

UPresetService::~UPresetService()
{
    delete m_pSession;
    m_pSession = nullptr;
    for (UPresetTableDef* p_def : m_vecTables)
        delete p_def;
    m_vecTables.clear();
}

std::string UPresetService::GetSuffix() const
{
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    std::string str_suffix;
    if (p_interface != nullptr)
        p_interface->GetFileSuffix(str_suffix);
    return str_suffix;
}

void UPresetService::AddTableDef(const UTableDef* p_table)
{
    AddTableDef(p_table, UPresetTableDef::s_nDefaultVersion);
}

void UPresetService::AddTableDef(const UTableDef* p_table, int n_version)
{
    if (p_table == nullptr || p_table->szTableFullName == nullptr || GetTableDef(p_table->szTableFullName) != nullptr)
        return;
    m_vecTables.push_back(new UPresetTableDef(p_table, n_version));
}

UPresetTableDef* UPresetService::GetTableDef(const std::string& str_name)
{
    for (UPresetTableDef* p_def : m_vecTables)
        if (*p_def == str_name)
            return p_def;
    return nullptr;
}

void UPresetService::AddTableInstruct(const std::string& str_table, int n_type, const std::string& str_key_field)
{
    if (UPresetTableDef* p_def = GetTableDef(str_table))
        p_def->AddInstruct(UPresetTableInstruct(n_type, str_key_field));
}

void UPresetService::AddTableInstruct(const std::string& str_table, int n_type, const std::string& str_key_field,
                                      const std::vector<UPresetAssioTableInstruct>& vec_assio)
{
    if (UPresetTableDef* p_def = GetTableDef(str_table))
        p_def->AddInstruct(UPresetTableInstruct(n_type, str_key_field, vec_assio));
}

void UPresetService::AddTableInstruct(const std::string& str_table, int n_type,
                                      std::vector<std::string> vec_key_fields)
{
    if (UPresetTableDef* p_def = GetTableDef(str_table))
        p_def->AddInstruct(UPresetTableInstruct(n_type, std::move(vec_key_fields)));
}

void UPresetService::SetTableVersion(const std::string& str_name, int n_version)
{
    if (UPresetTableDef* p_def = GetTableDef(str_name))
        p_def->SetVersion(n_version);
}

bool UPresetService::IsRelatedInstruct(int n_type) const
{
    for (const UPresetTableDef* p_def : m_vecTables)
        if (p_def->GetInstruct(n_type) != nullptr)
            return true;
    return false;
}

bool UPresetService::CopyIP(UPresetIPTransferStruct&)
{
    return true;
}

bool UPresetService::NewIP(std::string&, const std::string&, int, UGUID)
{
    return true;
}

bool UPresetService::IsIgnored()
{
    return false;
}

bool UPresetService::LoadPresetData(UPresetDataReader* p_reader, UQueryExpression* p_condition)
{
    return m_pSession != nullptr && p_reader != nullptr && p_reader->Read(m_pSession, p_condition);
}

bool UPresetService::UpdatePresetData(UPresetDataSaver* p_saver)
{
    if (m_pSession == nullptr)
        return false;
    // Pending statements of earlier reads would keep the table busy for the
    // saver's deletes.
    if (p_saver != nullptr && m_pSession->Finalize() && m_pSession->StartTransaction())
    {
        if (p_saver->Save(m_pSession))
            return m_pSession->CommitTransaction();
    }
    m_pSession->RollBack();
    return false;
}

bool UPresetService::WriteRecord(UPersistObject* p_obj,
                                 bool (*p_write)(UDBSession*, UPersistObject*, UQueryExpression*),
                                 UQueryExpression* p_condition)
{
    if (m_pSession == nullptr || p_obj == nullptr)
        return false;
    if (m_pSession->StartTransaction() && p_write(m_pSession, p_obj, p_condition))
        return m_pSession->CommitTransaction();
    m_pSession->RollBack();
    return false;
}

bool UPresetService::UpdatePresetData(UPersistObject* p_obj, UQueryExpression* p_condition)
{
    return WriteRecord(
        p_obj,
        [](UDBSession* p_session, UPersistObject* p_record, UQueryExpression* p_exp) {
            return p_session->Update(p_record, p_exp);
        },
        p_condition);
}

bool UPresetService::SavePresetData(UPersistObject* p_obj)
{
    return WriteRecord(
        p_obj,
        [](UDBSession* p_session, UPersistObject* p_record, UQueryExpression*) {
            return p_session->Save(p_record, false);
        },
        nullptr);
}

bool UPresetService::InitVersion(const UPresetVersion& version)
{
    std::string str_name;
    std::int32_t n_version = 0;
    std::map<std::string, std::int32_t> map_tables;
    version.Get(str_name, n_version, map_tables);
    if (str_name != m_strTitle)
    {
        USysLog::Instance()->Error("zuvavir.preset",
                                   UStrLogItem("[%s] Preset Service InitVersion Failed!", m_strTitle.c_str()));
        return false;
    }
    for (const auto& [str_table, n_table_version] : map_tables)
        SetTableVersion(str_table, n_table_version);
    SetCurVersion(n_version);
    return true;
}
