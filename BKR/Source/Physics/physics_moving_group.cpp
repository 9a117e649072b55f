#include <cstddef>
#include <vector>

#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_scene.h"

namespace Orvo {

namespace {

using MovingGroupLoop = std::vector<BaseBrickPhysicsConnectionHelper*>;

BaseBrickPhysicsSceneElement* MovingGroupOther(BaseBrickPhysicsConnectionHelper* c,
                                               BaseBrickPhysicsSceneElement* e) {
    return c->m_first == e ? c->m_second : c->m_first;
}

bool MovingGroupListed(const BasicArray<BaseBrickPhysicsConnectionHelper*>& list,
                       const BaseBrickPhysicsConnectionHelper* c) {
    for (std::size_t i = 0; i < list.Size(); ++i)
        if (list[i] == c) return true;
    return false;
}

void MovingGroupClear(BaseBrickPhysicsSceneElement* e) {
    if (!e) return;
    e->m_visited = 0;
    for (std::size_t i = 0; i < e->m_connections.Size(); ++i) e->m_connections[i]->m_visited = 0;
}

// Removes the first contiguous run of a inside b.
void MovingGroupReduce(const MovingGroupLoop& a, MovingGroupLoop& b) {
    if (a.empty() || a.size() > b.size()) return;
    for (std::size_t start = 0; start + a.size() <= b.size(); ++start) {
        bool match = true;
        for (std::size_t k = 0; k < a.size() && match; ++k) match = b[start + k] == a[k];
        if (match) {
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(start),
                    b.begin() + static_cast<std::ptrdiff_t>(start + a.size()));
            return;
        }
    }
}

}  // namespace

void BaseBrickPhysicsScene::CollectMovingGroup(BaseBrickPhysicsConnectionHelper* connection,
                                               BaseBrickPhysicsSceneElement* moving,
                                               BasicArray<BaseBrickPhysicsConnectionHelper*>& group,
                                               BasicArray<ActiveSceneElement>& records) {
    if (!connection || !moving) return;
    for (std::size_t i = 0; i < m_rigidElements.Size(); ++i)
        MovingGroupClear(m_rigidElements[i]->GetBaseSceneElement());
    for (std::size_t i = 0; i < m_environmentElements.Size(); ++i) MovingGroupClear(m_environmentElements[i]);

    // Loops, depth first.
    struct Frame {
        BaseBrickPhysicsSceneElement* element;
        std::size_t next;
    };
    std::vector<Frame> stack;
    std::vector<BaseBrickPhysicsConnectionHelper*> path;
    std::vector<MovingGroupLoop> loops;
    connection->m_visited = 1;
    path.push_back(connection);
    stack.push_back({moving, 0});
    while (!stack.empty()) {
        const std::size_t top = stack.size() - 1;
        BaseBrickPhysicsSceneElement* e = stack[top].element;
        if (!e || stack[top].next >= e->m_connections.Size()) {
            path.pop_back();
            stack.pop_back();
            continue;
        }
        BaseBrickPhysicsConnectionHelper* d = e->m_connections[stack[top].next++];
        if (d->m_visited) continue;
        BaseBrickPhysicsSceneElement* o = MovingGroupOther(d, e);
        if (o) {
            for (std::size_t k = path.size(); k-- > 0;) {
                if (!MovingGroupListed(o->m_connections, path[k])) continue;
                MovingGroupLoop loop(path.begin() + static_cast<std::ptrdiff_t>(k), path.end());
                loop.push_back(d);
                loops.push_back(std::move(loop));
                break;
            }
        }
        d->m_visited = 1;
        path.push_back(d);
        stack.push_back({o, 0});
    }

    for (std::size_t a = 0; a < loops.size(); ++a)
        for (std::size_t b = 0; b < loops.size(); ++b)
            if (a != b) MovingGroupReduce(loops[a], loops[b]);

    group.Clear();
    group.PushBack(connection);
    for (std::size_t i = 0; i < group.Size(); ++i) {
        for (auto& loop : loops) {
            if (loop.empty()) continue;
            bool contains = false;
            for (auto* c : loop) contains = contains || c == group[i];
            if (!contains) continue;
            for (auto* c : loop)
                if (!MovingGroupListed(group, c)) group.PushBack(c);
            loop.clear();
        }
    }

    records.Clear();
    for (std::size_t i = 0; i < group.Size(); ++i) {
        for (BaseBrickPhysicsSceneElement* e : {group[i]->m_first, group[i]->m_second}) {
            if (!e) continue;
            bool present = false;
            for (std::size_t r = 0; r < records.Size(); ++r) present = present || records[r].element == e;
            if (present) continue;
            ActiveSceneElement record;
            record.element = e;
            records.PushBack(record);
        }
    }
    for (std::size_t r = 0; r < records.Size(); ++r) {
        records[r].element->m_visited = 1;
        records[r].transform = records[r].element->m_transform;
    }
    for (std::size_t r = 0; r < records.Size(); ++r) {
        std::vector<Frame> walk;
        walk.push_back({records[r].element, 0});
        while (!walk.empty()) {
            const std::size_t top = walk.size() - 1;
            BaseBrickPhysicsSceneElement* e = walk[top].element;
            if (walk[top].next >= e->m_connections.Size()) {
                walk.pop_back();
                continue;
            }
            BaseBrickPhysicsSceneElement* o = MovingGroupOther(e->m_connections[walk[top].next++], e);
            if (!o || o->m_visited) continue;
            o->m_visited = 1;
            records[r].attached.PushBack(TransformedElement(o, true));
            walk.push_back({o, 0});
        }
    }
}

}  // namespace Orvo
