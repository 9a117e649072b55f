#include "render/render_record.h"

void RenderRecord::Reset() {
    m_spObject = nullptr;
    RenderRecordData* owned = m_pkOwned;
    m_pkOwned = nullptr;
    delete owned;
}
