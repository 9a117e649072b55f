#pragma once
// A record of the render interface that holds a counted engine object and one
// object of its own (the data the render code made for it).
#include "engine/main/object.h"

// Base of what a render record owns: deleted through this base.
class RenderRecordData {
public:
    virtual ~RenderRecordData() = default;
};

struct RenderRecord {
    RenderRecord() = default;
    RenderRecord(const RenderRecord&) = delete;
    RenderRecord& operator=(const RenderRecord&) = delete;
    ~RenderRecord() { Reset(); }

    // Drops the counted reference and deletes the owned object, when there is
    // one; the record is empty afterwards, so a second reset does nothing.
    void Reset();

    NiRefPtr<NiObject> m_spObject;
    RenderRecordData* m_pkOwned = nullptr;
};
