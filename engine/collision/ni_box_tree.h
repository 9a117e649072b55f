// Oriented-box trees over triangle meshes, for exact collision tests between
// meshes. Every node's box encloses a set of the mesh's triangles, the two
// children of an inner node split that set, and a leaf holds one triangle.
// Each node keeps its box in model space and in world space (an NiBox
// pair); a walk moves a node's world box only when the stamp it is given
// for the node's tree differs from the one it stored, so unmoved trees keep
// their world boxes. One tree is walked by one thread at a time.
//
// NiBoxTree owns the root (a lone leaf for a one-triangle mesh), copies of
// the mesh's positions, the mesh's velocity over the test interval and the
// stamp; it starts the walks. Contacts found by FindIntersections go to the
// intersection callbacks of the scene objects' collision data
// (NiCollisionData::SetCollideCallback) in an NiCollisionRecord.
#pragma once

#include "engine/collision/ni_box.h"
#include "engine/main/ni_point3.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiAVObject;
class NiBoxTree;
namespace ni_box_tree_build {
struct Builder;
}

// What an intersection callback receives. Object 0 is the callback's own
// side: a callback of side 1 sees the record with objects and normals
// swapped.
struct NiCollisionRecord {
    NiAVObject* m_pkObj0 = nullptr;
    NiAVObject* m_pkObj1 = nullptr;
    NiAVObject* m_pkGeom0 = nullptr;
    NiAVObject* m_pkGeom1 = nullptr;
    float m_fTime = 0.0f;
    NiPoint3 m_kPoint = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 m_kNormal0 = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 m_kNormal1 = NiPoint3(0.0f, 0.0f, 0.0f);
    void* m_pvReserved0 = nullptr;
    void* m_pvReserved1 = nullptr;
};

// Answers of the walks and of the callbacks: go on, stop this test, stop
// everything. Any other callback answer counts as stop-this-test.
enum NiCollisionAnswer : int {
    NI_CONTINUE_COLLISIONS = 0,
    NI_TERMINATE_COLLISIONS = 1,
    NI_BREAK_COLLISIONS = 2,
};

// Where a ray search stopped: the triangle, the ray parameter and the point.
struct NiBoxTreeRayHit {
    std::uint16_t m_usTriangle = 0;
    float m_fT = 0.0f;
    NiPoint3 m_kPoint = NiPoint3(0.0f, 0.0f, 0.0f);
};

// An inner node (the base of the leaf too).
class NiBoxTreeNode : public NiMemObject {
public:
    explicit NiBoxTreeNode(NiBoxTree* pkTree) : m_pkTree(pkTree) {}
    virtual ~NiBoxTreeNode();
    NiBoxTreeNode(const NiBoxTreeNode&) = delete;
    NiBoxTreeNode& operator=(const NiBoxTreeNode&) = delete;

    virtual bool IsLeaf() const { return false; }
    // Whether the two trees touch (objects A and B place them): false for
    // a null other node or boxes apart; true when a depth reaches 0 or this
    // node has no children; else the children against the other's children
    // (the other's node itself when it is a leaf).
    virtual bool TestIntersect(NiBoxTreeNode* pkOther, NiAVObject* pkA, NiAVObject* pkB, int iDepthA,
                               int iDepthB, std::uint32_t uiStampA, std::uint32_t uiStampB);
    // Reports contacts to the callbacks (geometries 0 and 1 place the
    // trees); 0 to go on, 1 or 2 when a callback stopped the test or
    // everything. bFound becomes true when a contact was reported.
    virtual int FindIntersections(NiBoxTreeNode* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1,
                                  NiAVObject* pkGeom0, NiAVObject* pkGeom1, int iDepthA, int iDepthB,
                                  std::uint32_t uiStampA, std::uint32_t uiStampB, bool& bFound);
    // A ray (world space) against the tree: the first leaf it hits fills the
    // hit record and answers 1; bCull skips triangles seen from behind.
    virtual int FindRayIntersections(const NiPoint3& kOrigin, const NiPoint3& kDir, NiBoxTreeRayHit* pkHit,
                                     bool bCull, NiAVObject* pkObject, std::uint32_t uiStamp);

    const NiBox& GetModelBox() const { return m_akBox[0]; }
    const NiBox& GetWorldBox() const { return m_akBox[1]; }
    NiBoxTree* GetTree() const { return m_pkTree; }
    NiBoxTreeNode* GetChild(int i) const { return m_apkChild[i]; }
    std::uint32_t GetStamp() const { return m_uiStamp; }

    // Moves the world box with the object's world transform (identity
    // without an object) when the stamp differs from the stored one.
    void UpdateWorldBox(const NiAVObject* pkObject, std::uint32_t uiStamp);
    // Whether the two world boxes overlap (touching counts).
    bool WorldBoxesOverlap(const NiBoxTreeNode* pkOther) const;
    // The contact of this node's box and the other's: at rest time 0 and
    // the point between the centres, else the moving-box search with the
    // trees' velocities over the unit interval; then the record goes to
    // the callbacks. 0 when the moving boxes miss.
    int ReportBoxPair(NiBoxTreeNode* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1, NiAVObject* pkGeom0,
                      NiAVObject* pkGeom1, bool& bFound);
    // Hands the record to side 0's callback, then (objects and normals
    // swapped) to side 1's; 2 when either answered 2, 1 when either answered
    // anything else but 0, else 0.
    static int DispatchRecord(NiCollisionRecord& kRecord);

protected:
    friend struct ni_box_tree_build::Builder;

    NiBox m_akBox[2];  // model box, world box
    NiBoxTree* m_pkTree;
    NiBoxTreeNode* m_apkChild[2] = {nullptr, nullptr};
    std::uint32_t m_uiStamp = 0;
};

// A leaf: one triangle and its three model positions (in the tree's test
// positions).
class NiBoxTreeLeaf : public NiBoxTreeNode {
public:
    NiBoxTreeLeaf(NiBoxTree* pkTree, std::uint16_t usTriangle, const NiPoint3* pkP0, const NiPoint3* pkP1,
                  const NiPoint3* pkP2);

    bool IsLeaf() const override { return true; }
    // A leaf against a leaf tests the two triangles where they are now;
    // against an inner node it descends the other tree.
    bool TestIntersect(NiBoxTreeNode* pkOther, NiAVObject* pkA, NiAVObject* pkB, int iDepthA, int iDepthB,
                       std::uint32_t uiStampA, std::uint32_t uiStampB) override;
    // A leaf against a leaf reports the first contact of the two moving
    // triangles over the unit interval (the point midway between their
    // nearest points then, each normal the triangle's face normal turned
    // towards the other triangle).
    int FindIntersections(NiBoxTreeNode* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1, NiAVObject* pkGeom0,
                          NiAVObject* pkGeom1, int iDepthA, int iDepthB, std::uint32_t uiStampA,
                          std::uint32_t uiStampB, bool& bFound) override;
    int FindRayIntersections(const NiPoint3& kOrigin, const NiPoint3& kDir, NiBoxTreeRayHit* pkHit,
                             bool bCull, NiAVObject* pkObject, std::uint32_t uiStamp) override;

    std::uint16_t GetTriangle() const { return m_usTriangle; }
    // The triangle's corners under the object's world transform.
    void GetWorldTriangle(const NiAVObject* pkObject, NiPoint3 akWorld[3]) const;

private:
    std::uint16_t m_usTriangle;
    const NiPoint3* m_apkVertex[3];
};

class NiBoxTree : public NiMemObject {
public:
    NiBoxTree() = default;
    ~NiBoxTree();
    NiBoxTree(const NiBoxTree&) = delete;
    NiBoxTree& operator=(const NiBoxTree&) = delete;

    // Builds the tree over the triangles (three indices each) of the mesh,
    // fitting boxes to pkFitPositions; the leaves test pkTestPositions (the
    // fit positions when null). Both arrays are copied. False, with no tree
    // and one log line, for no triangles or an index at or above the
    // vertex count.
    bool Build(std::uint16_t usTriangles, const std::uint16_t* pusTriList, std::uint16_t usVertices,
               const NiPoint3* pkFitPositions, const NiPoint3* pkTestPositions = nullptr);

    NiBoxTreeNode* GetRoot() const { return m_pkRoot; }
    // The mesh's motion over the test interval (zero after construction).
    const NiPoint3& GetVelocity() const { return m_kVelocity; }
    void SetVelocity(const NiPoint3& kVelocity) { m_kVelocity = kVelocity; }
    // Callers change the stamp when the mesh's object has moved.
    std::uint32_t GetStamp() const { return m_uiStamp; }
    void MarkMoved();

    // The walks on the two roots with the trees' stamps; a tree is never
    // tested against itself (false, 0).
    bool TestIntersect(NiBoxTree* pkOther, NiAVObject* pkA, NiAVObject* pkB, int iDepthA = NO_DEPTH_LIMIT,
                       int iDepthB = NO_DEPTH_LIMIT);
    int FindIntersections(NiBoxTree* pkOther, NiAVObject* pkObj0, NiAVObject* pkObj1, NiAVObject* pkGeom0,
                          NiAVObject* pkGeom1, bool& bFound, int iDepthA = NO_DEPTH_LIMIT,
                          int iDepthB = NO_DEPTH_LIMIT);
    int FindRayIntersections(const NiPoint3& kOrigin, const NiPoint3& kDir, NiBoxTreeRayHit* pkHit,
                             bool bCull, NiAVObject* pkObject);

    static constexpr int NO_DEPTH_LIMIT = 0x7FFFFFFF;
    // From this depth on every range is split at its middle, so no mesh
    // (however unevenly its triangles lie) builds a tree deeper than about
    // this plus the logarithm of its triangle count.
    static constexpr int UNEVEN_SPLIT_LEVELS = 64;

    // Drops the tree and the copied mesh.
    void Clear();

private:
    NiBoxTreeNode* m_pkRoot = nullptr;
    NiPoint3* m_pkFitPositions = nullptr;
    NiPoint3* m_pkTestPositions = nullptr;
    std::uint16_t* m_pusTriList = nullptr;
    NiPoint3 m_kVelocity = NiPoint3(0.0f, 0.0f, 0.0f);
    std::uint32_t m_uiStamp = 1;
};
