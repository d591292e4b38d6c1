// Database set-up of a preset service: bringing the current database into
// use, and the by-key merge of new factory rows.

#include "UPresetService.h"

#include "DBSqlText.h"
#include "UDBSession.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UPresetConfig.h"
#include "UPresetFileTransferTool.h"
#include "UPresetInit.h"
#include "UPresetInitFactory.h"
#include "UPresetNotifier.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTableDef.h"

#include <memory>

namespace
{
constexpr const char* kLogger = "zuvavir.preset";
constexpr const char* kFactoryAlias = "FactoryPda";

bool IsExistingFile(const std::string& str_path)
{
    return UFsObj().IsFileExist(str_path.c_str());
}

// "a, b, c" with each name behind the prefix.
std::string NameList(const std::vector<std::string>& vec_names, const std::string& str_prefix)
{
    std::string str_list;
    for (const std::string& str_name : vec_names)
    {
        if (!str_list.empty())
            str_list += ", ";
        str_list += str_prefix + str_name;
    }
    return str_list;
}
} // namespace

bool UPresetService::HasCurrent()
{
    return IsExistingFile(GetCurrentFile());
}

bool UPresetService::HasFactory()
{
    return IsExistingFile(GetFactoryFile());
}

bool UPresetService::Initialize()
{
    // Asked under the flag's previous value: for per-scene databases, a
    // scene whose database is missing makes later look-ups use the default
    // scene's.
    m_bCurFileFallback = !HasCurrent();
    bool b_replaced = false;
    if (!HasCurrent() && HasFactory())
    {
        UPresetFileTransferTool(GetFactoryFile(), GetCurrentFile()).CopyFile();
        b_replaced = true;
    }
    bool b_ok = InitDB();
    if (!b_ok)
    {
        delete m_pSession;
        m_pSession = nullptr;
        // A database this version cannot use (newer, read-only, damaged)
        // may still hold what the user set: it is kept beside the new one.
        if (MoveCurrentAside(GetCurrentFile()))
        {
            b_ok = InitDB();
            b_replaced = true;
        }
    }
    if (b_replaced)
    {
        UPresetNotifier notifier(nullptr, 1);
        b_ok = b_ok && LoadFactory(notifier);
    }
    if (!b_ok)
        USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset Service Initialize Failed!", GetTitle().c_str()));
    if (IsSupportRegionPreset())
    {
        // The regions in use start as the factory's; their list never
        // decides the outcome.
        const std::string str_using = GetUsingRegionConfigFile();
        const std::string str_factory = GetFactoryRegionConfigFile();
        if (!str_using.empty() && !str_factory.empty() && !IsExistingFile(str_using))
            UFileUtil().CopyOneFile(str_using.c_str(), str_factory.c_str(), nullptr, nullptr);
        InitRegionList();
    }
    return b_ok;
}

bool UPresetService::MoveCurrentAside(const std::string& str_file)
{
    if (!IsExistingFile(str_file))
        return false;
    // A file whose version cannot be read is not a database of any version.
    const std::string str_base =
        str_file + (m_nPreVersion >= 0 ? ".v" + std::to_string(m_nPreVersion) : std::string(".unreadable"));
    // An earlier backup of the same version is never replaced.
    UFsObj fs;
    for (int n_try = 0; n_try < 100; ++n_try)
    {
        const std::string str_backup = str_base + (n_try == 0 ? "" : "." + std::to_string(n_try)) + ".bak";
        if (fs.IsFileExist(str_backup.c_str()))
            continue;
        if (!fs.Rename(str_file.c_str(), str_backup.c_str()))
            break;
        USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset database %s cannot be used, kept as %s",
                                                        GetTitle().c_str(), str_file.c_str(), str_backup.c_str()));
        return true;
    }
    USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset database %s cannot be moved aside",
                                                    GetTitle().c_str(), str_file.c_str()));
    return false;
}

bool UPresetService::InitDB()
{
    delete m_pSession;
    m_pSession = new UDBSession(GetCurrentFile().c_str());
    m_nPreVersion = m_pSession->GetDBCustomVersion("main");
    return InitDB(m_pSession);
}

bool UPresetService::InitDB(UDBSession* p_session)
{
    UPresetInitFactory* p_factory = UPresetConfig::Instance()->GetInitFactory();
    std::unique_ptr<UPresetInit> p_init(p_factory != nullptr ? p_factory->CreateInit(GetId(), p_session) : nullptr);
    if (p_init != nullptr)
    {
        for (const UPresetTableDef* p_def : GetTableDefs())
            p_init->AddTableDef(p_def->GetTable(), p_def->GetVersion());
        p_init->SetCurDBVersion(GetCurVersion());
        if (p_init->InitDB(true))
            return true;
    }
    USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset Service InitDB Failed!", GetTitle().c_str()));
    return false;
}

bool UPresetService::PDAUpGradeByFiledsKey()
{
    bool b_result = true;
    for (const UPresetTableDef* p_def : GetTableDefs())
    {
        const UPresetTableInstruct* p_keys = p_def->GetInstruct(PRESET_INSTRUCT_KEY_LIST);
        if (p_keys == nullptr || p_def->GetTable() == nullptr)
            continue;
        const std::string str_table = p_def->GetTable()->szTableFullName;
        const bool b_ret = b_result && TableUpGradeByFiledsKey(str_table, p_keys->GetKeyFieldList());
        ZUF_ASSERT_MSG(b_ret, str_table.c_str());
        b_result = b_ret;
    }
    return b_result;
}

bool UPresetService::TableUpGradeByFiledsKey(std::string str_table, std::vector<std::string> vec_keys)
{
    if (vec_keys.empty())
        return false;
    // A second connection writes the current file: statements the
    // service's own session still holds would keep it from committing.
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    UDBSession session(GetCurrentFile().c_str());
    if (!session.AttachDatabase(GetFactoryFile().c_str(), kFactoryAlias))
        return false;
    const std::vector<std::string> vec_columns = session.GetFieldNameList(str_table);
    // The names come from the databases: only plain identifiers may stand
    // in the statement.
    std::vector<std::string> vec_names = vec_columns;
    vec_names.push_back(str_table);
    vec_names.insert(vec_names.end(), vec_keys.begin(), vec_keys.end());
    for (const std::string& str_name : vec_names)
    {
        if (!IsPlainSQLName(str_name.c_str()))
        {
            USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset table upgrade refused the name %s",
                                                            GetTitle().c_str(), str_name.c_str()));
            return false;
        }
    }
    if (vec_columns.empty())
        return false;
    // The factory rows whose key tuple the current table lacks, duplicates
    // of a tuple included.
    std::string str_join;
    for (const std::string& str_key : vec_keys)
        str_join += (str_join.empty() ? "" : " AND ") + ("f." + str_key + " = d." + str_key);
    const std::string str_factory = std::string(kFactoryAlias) + "." + str_table;
    const std::string str_sql = "INSERT INTO main." + str_table + " (" + NameList(vec_columns, "") + ") SELECT " +
                                NameList(vec_columns, "f.") + " FROM " + str_factory + " AS f JOIN (SELECT " +
                                NameList(vec_keys, "") + " FROM " + str_factory + " EXCEPT SELECT " +
                                NameList(vec_keys, "") + " FROM main." + str_table + ") AS d ON " + str_join + ";";
    if (!session.ExecDML(str_sql.c_str()))
        return false;
    return session.DetachDatabase(kFactoryAlias);
}
