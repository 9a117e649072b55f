#include "client/core/records/axis_aligned_box.h"

#include <algorithm>

AxisAlignedBox& AxisAlignedBox::Extend(const NiPoint3& point) {
    m_min.x = std::min(m_min.x, point.x);
    m_min.y = std::min(m_min.y, point.y);
    m_min.z = std::min(m_min.z, point.z);
    m_max.x = std::max(m_max.x, point.x);
    m_max.y = std::max(m_max.y, point.y);
    m_max.z = std::max(m_max.z, point.z);
    return *this;
}

NiPoint3 AxisAlignedBox::GetCenter() const { return (m_min + m_max) * 0.5f; }

NiPoint3 AxisAlignedBox::GetBaseCenter() const {
    NiPoint3 base = m_hasAnchor ? m_anchor : GetCenter();
    base.y = m_min.y;
    return base;
}

bool AxisAlignedBox::FromPoints(const std::vector<NiPoint3>& points, AxisAlignedBox& box) {
    if (points.empty()) return false;
    box.m_min = points[0];
    box.m_max = points[0];
    for (std::size_t i = 1; i < points.size(); ++i) box.Extend(points[i]);
    return true;
}

void AxisAlignedBox::GetCorners(std::vector<NiPoint3>& corners) const {
    corners.push_back(m_min);
    corners.emplace_back(m_min.x, m_min.y, m_max.z);
    corners.emplace_back(m_min.x, m_max.y, m_max.z);
    corners.emplace_back(m_min.x, m_max.y, m_min.z);
    corners.emplace_back(m_max.x, m_max.y, m_min.z);
    corners.emplace_back(m_max.x, m_min.y, m_min.z);
    corners.emplace_back(m_max.x, m_min.y, m_max.z);
    corners.push_back(m_max);
}

AxisAlignedBox& AxisAlignedBox::Rotate(const NiMatrix3& rotation) {
    const NiPoint3 pivot = m_hasAnchor ? m_anchor : GetCenter();
    std::vector<NiPoint3> corners;
    GetCorners(corners);
    for (NiPoint3& corner : corners) corner = pivot + rotation * (corner - pivot);
    m_min = corners[0];
    m_max = corners[0];
    for (std::size_t i = 1; i < corners.size(); ++i) Extend(corners[i]);
    return *this;
}
