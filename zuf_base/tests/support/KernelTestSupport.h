#pragma once

// Shared set-up of the kernel tests: the test's thread is the main task, the
// mailbox starts empty, and small recording objects.

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UMail.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

class MainTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
    }
    void TearDown() override
    {
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
    }

private:
    uint32_t m_SavedMainTask = 0;
};

// A framework object with a name that notes what reaches it.
class NamedObject : public UObject
{
public:
    NamedObject(UObject* parent, int id, std::string name, std::vector<std::string>* log = nullptr)
        : UObject(parent, id), m_Name(std::move(name)), m_pLog(log)
    {
    }
    ~NamedObject() override
    {
        if (m_pLog)
            m_pLog->push_back("~" + m_Name);
    }

    const std::string& Name() const { return m_Name; }

protected:
    void Note(const std::string& what)
    {
        if (m_pLog)
            m_pLog->push_back(what);
    }

    std::string m_Name;
    std::vector<std::string>* m_pLog;
};

// Names of the children of parent, first to last.
inline std::vector<std::string> ChildNames(UObjectData* parent)
{
    std::vector<std::string> names;
    parent->ForEach(
        [](UObjectData* child, void* data) {
            static_cast<std::vector<std::string>*>(data)->push_back(static_cast<NamedObject*>(child)->Name());
        },
        &names);
    return names;
}

inline std::vector<std::string> ChildNamesBackwards(UObjectData* parent)
{
    std::vector<std::string> names;
    parent->AntiForEach(
        [](UObjectData* child, void* data) {
            static_cast<std::vector<std::string>*>(data)->push_back(static_cast<NamedObject*>(child)->Name());
        },
        &names);
    return names;
}

inline std::string NameOf(UObjectData* obj)
{
    return obj ? static_cast<NamedObject*>(obj)->Name() : std::string("null");
}

using Names = std::vector<std::string>;

// Walks parent's children (ForEach when forward, else AntiForEach),
// deleting about every second one in the callback, and asks check after
// each child: its first non-empty answer (a mismatch), or "".
inline std::string MismatchDuringDeletingWalk(UObjectData* parent, bool forward, std::mt19937& rng,
                                              const std::function<std::string()>& check)
{
    struct Walk
    {
        std::mt19937* rng;
        const std::function<std::string()>* check;
        std::string mismatch;
    } walk{&rng, &check, ""};
    auto step = [](UObjectData* child, void* data) {
        auto& w = *static_cast<Walk*>(data);
        if (std::uniform_int_distribution<int>(0, 1)(*w.rng) == 0)
            delete child;
        if (w.mismatch.empty())
            w.mismatch = (*w.check)();
    };
    if (forward)
        parent->ForEach(step, &walk);
    else
        parent->AntiForEach(step, &walk);
    return walk.mismatch;
}

// A random tree of `count` named objects ("n0", "n1", ...) below root, each
// under a random earlier one, or under root itself for every rootEvery-th
// (0: never chosen so), which makes long sibling lists; all of them, root
// first.
inline std::vector<NamedObject*> GrowRandomTree(std::mt19937& rng, NamedObject* root, int count, int rootEvery = 0)
{
    std::vector<NamedObject*> all{root};
    for (int i = 0; i < count; ++i)
    {
        std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
        NamedObject* parent = rootEvery > 0 && i % rootEvery == 0 ? root : all[pick(rng)];
        all.push_back(new NamedObject(parent, 0, "n" + std::to_string(i)));
    }
    return all;
}
