#pragma once

#include "UGUID.h"

#include <cstdint>
#include <string>

class USinglePtn;

// A finder's drawing of one image: its bit pattern, the name that picks
// its decorator and its active state.
class UScanViewFinderBase {
public:
    explicit UScanViewFinderBase(const UGUID& image) : m_Image(image) {}
    virtual ~UScanViewFinderBase() = default;
    UScanViewFinderBase(const UScanViewFinderBase&) = delete;
    UScanViewFinderBase& operator=(const UScanViewFinderBase&) = delete;

    // Destroys the bit pattern and forgets it.
    virtual void DestroyGraphic();
    virtual void Update() = 0;
    virtual void SetName(const std::string& name) { m_strName = name; }
    virtual void SetActive(int active) { m_nActive = active; }

    const UGUID& GetImage() const { return m_Image; }
    USinglePtn* GetGraphic() const { return m_pGraphic; }
    const std::string& GetName() const { return m_strName; }
    int GetActive() const { return m_nActive; }

protected:
    UGUID m_Image;
    USinglePtn* m_pGraphic = nullptr; // a child of the image area
    std::string m_strName;
    std::int32_t m_nActive = 0;
};
