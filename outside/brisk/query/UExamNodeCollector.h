#pragma once

#include "BriskExport.h"

class UExamNodeData;

// Receives the exams a patient query finds, one call per exam, in the order
// the collector asks for.
class BRISK_EXPORT UExamNodeCollector {
public:
    virtual ~UExamNodeCollector();

    // True: exams by descending series index (newest first); false (the
    // default): ascending.
    virtual bool WantsDescendingOrder() const;
    // The node lives only during the call.
    virtual void AddExamNode(const UExamNodeData& node) = 0;
};
