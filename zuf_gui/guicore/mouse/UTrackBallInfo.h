#pragma once

#include "ZufGuiExport.h"

class UTrackBallSideCaptionGenerator;

// What the track-ball panel shows while a capture holds the mouse: an icon,
// a caption, a group and the captions of the two side keys, either stored
// or supplied by a generator. Every text is the record's own copy.
class ZUF_GUI_EXPORT UTrackBallInfo
{
public:
    UTrackBallInfo() = default;
    UTrackBallInfo(const char* icon, const char* caption, const char* leftCaption, const char* rightCaption,
                   int groupId);
    // Keeps a clone of the generator; no side captions of its own.
    UTrackBallInfo(const char* icon, const char* caption, UTrackBallSideCaptionGenerator* generator, int groupId);
    UTrackBallInfo(const UTrackBallInfo& other);
    UTrackBallInfo& operator=(const UTrackBallInfo& other);
    virtual ~UTrackBallInfo();

    // Releases everything, then copies `other`; a null source leaves the
    // record empty with its group id as it was.
    void Init(const UTrackBallInfo* other);
    void ReleaseData();

    // The generator's caption when there is one, else the stored one.
    const char* GetLeftCap() const;
    const char* GetRightCap() const;
    void SetLeftCap(const char* caption);
    void SetRightCap(const char* caption);
    void SetIcon(const char* icon);
    void SetCaption(const char* caption);
    void SetGroupId(int groupId) { m_nGroupId = groupId; }

    const char* GetIcon() const { return m_pIcon; }
    const char* GetCaption() const { return m_pCaption; }
    int GetGroupId() const { return m_nGroupId; }
    UTrackBallSideCaptionGenerator* GetSideCaptionGenerator() const { return m_pGenerator; }

private:
    char* m_pIcon = nullptr;
    char* m_pCaption = nullptr;
    int m_nGroupId = -1;
    char* m_pLeftCaption = nullptr;
    char* m_pRightCaption = nullptr;
    UTrackBallSideCaptionGenerator* m_pGenerator = nullptr;
};
