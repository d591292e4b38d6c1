#pragma once

// Recording stand-ins for the thumbnail lists' extension points: players
// that log their calls and load a small picture into the played row,
// builders that make them, a judger over a fixed list of cine files, and a
// scope that installs them in the process-wide registries and empties the
// registries again at its end. A preparing view makes the calls a list view
// makes for the rows it shows.

#include "UAbstractThumbListFileJudger.h"
#include "UAbstractThumbListPlayer.h"
#include "UAbstractThumbListPlayerBuilder.h"
#include "UImage.h"
#include "UModelIndex.h"
#include "UThumbImage.h"
#include "UThumbListFileJudgerManager.h"
#include "UThumbListModel.h"
#include "UThumbListPlayerFactoryMng.h"
#include "UVariant.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// Reaches the factory's private clean-up, so every test ends with an empty
// registry.
class UThumbListPlayerFactoryMngTestAccess
{
public:
    static void Clean() { UThumbListPlayerFactoryMng::GetInstance()->CleanMap(); }
};

// What the players and builders did, in order, as short texts such as
// "single:play 3", "cin:reset", "single:built", "single:builder gone".
struct ThumbListCallLog
{
    std::vector<std::string> calls;
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
};

class RecordingThumbListPlayer : public UAbstractThumbListPlayer
{
public:
    RecordingThumbListPlayer(UObject* parent, std::string name, std::shared_ptr<ThumbListCallLog> log)
        : UAbstractThumbListPlayer(parent), m_Name(std::move(name)), m_Log(std::move(log))
    {
    }
    void Reset() override { Note("reset"); }
    void Release() override { Note("release"); }
    void AttachModel(UThumbListModel* model) override
    {
        m_pModel = model;
        Note("attach");
    }
    void SetThumbListCinPlayStart() override { Note("start"); }
    void SetThumbListCinPlayStop() override { Note("stop"); }
    // Loads a 2 x 2 picture into the row's thumbnail.
    void PlayElement(const UModelIndex& index, bool) override
    {
        Note("play " + std::to_string(index.Row()));
        if (m_pModel == nullptr)
            return;
        UVariant value;
        m_pModel->Data(index, value, ThumbRole);
        if (value.GetType() != ThumbRole)
            return;
        const unsigned int px[4] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu};
        value.SetThumbImage(new UImage(2, 2, px, 2), true);
        m_pModel->SetData(index, value, ThumbRole, false);
    }

private:
    void Note(const std::string& what) { m_Log->calls.push_back(m_Name + ":" + what); }

    std::string m_Name;
    std::shared_ptr<ThumbListCallLog> m_Log;
    UThumbListModel* m_pModel = nullptr;
};

class RecordingThumbListPlayerBuilder : public UAbstractThumbListPlayerBuilder
{
public:
    RecordingThumbListPlayerBuilder(std::string name, std::shared_ptr<ThumbListCallLog> log)
        : m_Name(std::move(name)), m_Log(std::move(log))
    {
    }
    ~RecordingThumbListPlayerBuilder() override { m_Log->calls.push_back(m_Name + ":builder gone"); }
    UAbstractThumbListPlayer* CreatePlayer(UObject* parent) override
    {
        m_Log->calls.push_back(m_Name + ":built");
        return new RecordingThumbListPlayer(parent, m_Name, m_Log);
    }

private:
    std::string m_Name;
    std::shared_ptr<ThumbListCallLog> m_Log;
};

// Calls the files whose names end in one of the given texts cine files.
class ListedCinFileJudger : public UAbstractThumbListFileJudger
{
public:
    explicit ListedCinFileJudger(std::set<std::string> endings) : m_Endings(std::move(endings)) {}
    bool IsCinFile(const char* file) override
    {
        const std::string name(file);
        for (const std::string& end : m_Endings)
            if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
                return true;
        return false;
    }

private:
    std::set<std::string> m_Endings;
};

// Installs recording builders ("single", "cin") and, when given, a judger;
// takes them all out again at its end.
class ScopedThumbListPlayers
{
public:
    explicit ScopedThumbListPlayers(bool single = true, bool cin = true,
                                    UAbstractThumbListFileJudger* judger = nullptr)
        : m_Log(std::make_shared<ThumbListCallLog>()), m_pJudger(judger)
    {
        if (single)
            UThumbListPlayerFactoryMng::GetInstance()->AddPlayerBuilderItem(
                ThumbListPlayerType_SINGLE_FRAME, new RecordingThumbListPlayerBuilder("single", m_Log));
        if (cin)
            UThumbListPlayerFactoryMng::GetInstance()->AddPlayerBuilderItem(
                ThumbListPlayerType_CIN, new RecordingThumbListPlayerBuilder("cin", m_Log));
        UThumbListFileJudgerManager::Instance()->SetJudger(judger);
    }
    ~ScopedThumbListPlayers()
    {
        UThumbListPlayerFactoryMngTestAccess::Clean();
        UThumbListFileJudgerManager::Instance()->SetJudger(nullptr);
        delete m_pJudger;
    }
    ScopedThumbListPlayers(const ScopedThumbListPlayers&) = delete;
    ScopedThumbListPlayers& operator=(const ScopedThumbListPlayers&) = delete;

    ThumbListCallLog& Log() { return *m_Log; }
    const std::shared_ptr<ThumbListCallLog>& SharedLog() const { return m_Log; }

private:
    std::shared_ptr<ThumbListCallLog> m_Log;
    UAbstractThumbListFileJudger* m_pJudger;
};

// Makes the calls of a list view that shows the given rows of column 0.
inline void PrepareShownRows(UThumbListModel& model, const std::vector<int>& rows)
{
    model.StartPrepareData();
    for (int row : rows)
        model.PrepareData(model.Index(row, 0, model.GetRootIndex()));
    model.EndPrepareData();
}

// Whether the row's thumbnail holds a loaded picture.
inline bool ThumbLoaded(UThumbListModel& model, int row)
{
    UVariant value;
    model.Data(model.Index(row, 0, model.GetRootIndex()), value, ThumbRole);
    return value.GetType() == ThumbRole && value.AsThumb() != nullptr && value.AsThumb()->GetImage() != nullptr;
}

// Reaches the model's context preparation, which nothing in the model calls,
// and its count of long-idle messages.
class UThumbListModelTestAccess
{
public:
    static void PrePareContextData(UThumbListModel& model) { model.PrePareContextData(); }
    static void SetLongIdleCount(UThumbListModel& model, int count) { model.m_nLongIdleCount = count; }
    static int LongIdleCount(const UThumbListModel& model) { return model.m_nLongIdleCount; }
};
