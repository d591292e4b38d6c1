#pragma once

// The built plug-in loaded by path with dlopen and its four C functions taken
// by name, as the program does. Each test holds its own handle; the library
// stays loaded while any handle is open.

#include "MotionLockApi.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace motionlock_test
{
class MotionLockPlugin
{
public:
    MotionLockPlugin() : m_handle(dlopen(MOTIONLOCK_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle == nullptr)
        {
            ADD_FAILURE() << "dlopen " << MOTIONLOCK_PLUGIN_PATH << ": " << dlerror();
            return;
        }
        GetInstance = reinterpret_cast<PFN_dllGetInstance>(dlsym(m_handle, "dllGetInstance"));
        DestroyInstance = reinterpret_cast<PFN_dllDestroyInstance>(dlsym(m_handle, "dllDestroyInstance"));
        Track = reinterpret_cast<PFN_DynamicTracking>(dlsym(m_handle, "DynamicTracking"));
        Reset = reinterpret_cast<PFN_ResetDynamicTrackParam>(dlsym(m_handle, "ResetDynamicTrackParam"));
    }
    ~MotionLockPlugin()
    {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }
    MotionLockPlugin(const MotionLockPlugin&) = delete;
    MotionLockPlugin& operator=(const MotionLockPlugin&) = delete;

    bool Loaded() const
    {
        return m_handle != nullptr && GetInstance != nullptr && DestroyInstance != nullptr && Track != nullptr &&
               Reset != nullptr;
    }
    void* Handle() const { return m_handle; }

    PFN_dllGetInstance GetInstance = nullptr;
    PFN_dllDestroyInstance DestroyInstance = nullptr;
    PFN_DynamicTracking Track = nullptr;
    PFN_ResetDynamicTrackParam Reset = nullptr;

private:
    void* m_handle;
};

// An instance of the loaded plug-in, destroyed with the scope.
class ScopedInstance
{
public:
    explicit ScopedInstance(const MotionLockPlugin& plugin) : m_plugin(plugin), m_instance(plugin.GetInstance()) {}
    ~ScopedInstance() { m_plugin.DestroyInstance(m_instance); }
    ScopedInstance(const ScopedInstance&) = delete;
    ScopedInstance& operator=(const ScopedInstance&) = delete;

    MotionLockAlgm* Get() const { return m_instance; }

private:
    const MotionLockPlugin& m_plugin;
    MotionLockAlgm* m_instance;
};
}  // namespace motionlock_test
