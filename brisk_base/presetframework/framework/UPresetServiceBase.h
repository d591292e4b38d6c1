#pragma once

#include "BriskBaseExport.h"
#include "UObject.h"
#include "UPresetMsgHandler.h"

#include <map>
#include <string>
#include <vector>

class UGUID;
class UPresetDataReader;
class UPresetDataSaver;
class UPresetNotifier;
class UQueryExpression;
struct UPresetIPTransferStruct;

// The message-driven part of every preset service and of the service
// manager: a map from message id to member operation, through which a
// synchronous message becomes one call, and the preset operations each of
// them carries out in its own way. Main task thread only; nothing is locked.
class BRISK_BASE_EXPORT UPresetServiceBase : public UObject
{
public:
    UPresetServiceBase(UObject* p_parent, int n_id);
    ~UPresetServiceBase() override;

    virtual bool Initialize() = 0;
    virtual bool LoadFactory(UPresetNotifier& notifier) = 0;
    virtual bool Import(const std::string& str_folder, UPresetNotifier& notifier) = 0;
    virtual bool ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                const std::vector<UGUID>& vec_exam_modes) = 0;
    virtual bool ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                             const std::vector<int>& vec_probes) = 0;
    virtual bool ImportIP(const std::string& str_folder, UPresetNotifier& notifier,
                          const std::vector<UPresetIPTransferStruct>& vec_ips) = 0;
    virtual bool ImportScene(const std::string& str_folder, UPresetNotifier& notifier,
                             const std::vector<std::string>& vec_scenes) = 0;
    virtual bool Export(const std::string& str_folder, UPresetNotifier& notifier) = 0;
    virtual bool ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                const std::vector<UGUID>& vec_exam_modes) = 0;
    virtual bool ExportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                             const std::vector<int>& vec_probes) = 0;
    virtual bool ExportScene(const std::string& str_folder, UPresetNotifier& notifier,
                             const std::vector<std::string>& vec_scenes) = 0;
    virtual bool DeleteExamMode(const std::vector<UGUID>& vec_exam_modes) = 0;
    virtual bool DeleteIP(const std::vector<UPresetIPTransferStruct>& vec_ips) = 0;
    virtual bool DeleteProbe(const std::vector<int>& vec_probes) = 0;
    virtual bool CopyExamMode(const UGUID& from, const UGUID& to) = 0;
    virtual bool CopyIP(UPresetIPTransferStruct& ip) = 0;
    virtual bool CopyProbe(int n_from, int n_to) = 0;
    virtual bool AddScene(const std::string& str_name, int n_mask) = 0;
    virtual bool DeleteScene(const std::string& str_name) = 0;
    virtual bool SwitchScene(const std::string& str_name) = 0;
    virtual bool UpdatePresetData(UPresetDataSaver* p_saver) = 0;
    virtual bool LoadPresetData(UPresetDataReader* p_reader, UQueryExpression* p_condition) = 0;
    // How many services the object stands for.
    virtual unsigned GetServiceSize() { return 1; }
    // Called after preset data changed; a service may announce the change.
    virtual bool NotifyPresetDataChanged() { return true; }

protected:
    // Registers the handler of a message id, replacing an earlier one.
    void AddMsgHandler(int n_msg_id, UPresetMsgHandler handler);
    void InitMsgMapper();

    // Runs the handler registered for the message id with the record the
    // long parameter carries, and answers its result; a message without a
    // handler is left untouched.
    void HandleSyncMessage(UMessage* p_msg) override;

    bool OnLoadData(UPresetMsg* p_msg);
    bool OnUpdateData(UPresetMsg* p_msg);

private:
    std::map<int, UPresetMsgHandler> m_MsgMap;
};
