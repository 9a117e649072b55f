#pragma once
// Base of scene geometry computed at run time (fade-out volumes, model
// footprints, effect geometry of the render interface). Owns one node and
// shows or hides it by posting the render interface's add and remove
// requests; it never draws by itself.
#include <cstdint>

#include "engine/main/node.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

class SceneGeometryGen : public NiRefObject {
public:
    // The node starts with room for nodeChildren children.
    explicit SceneGeometryGen(std::uint16_t nodeChildren);
    ~SceneGeometryGen() override;

    SceneGeometryGen(const SceneGeometryGen&) = delete;
    SceneGeometryGen& operator=(const SceneGeometryGen&) = delete;

    NiRefPtr<NiNode> GetNode() const { return m_spNode; }
    bool IsActive() const { return m_active != 0; }
    std::int32_t GetRenderMode() const { return m_renderMode; }
    std::int32_t GetRenderFlags() const { return m_renderFlags; }

    // An active object is stopped and started again around the change.
    void SetRenderMode(std::int32_t value);
    void SetRenderFlags(std::int32_t value);
    // Updates the node's subtree and re-posts an active node.
    void Restart();

    // Hangs the node under parent (null: under nothing); no change, no work.
    virtual void AttachToParent(NiNode* parent);
    virtual void Start();
    virtual void Stop();

    // Render flags −1 select the other add request (10011, kind 2).
    static constexpr std::int32_t kOtherAddRequest = -1;

protected:
    NiRefPtr<NiNode> m_spNode;
    std::int32_t m_renderMode = 1;
    std::int32_t m_renderFlags = 5;
    std::uint8_t m_active = 0;
};

using SceneGeometryGenPtr = NiRefPtr<SceneGeometryGen>;
