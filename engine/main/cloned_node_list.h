// Cloning of objects that keep lists of nodes they affect or leave out: the
// clone gets the cloned nodes where the node graph was cloned too.
#pragma once

#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/tpointer_list.h"

// Attaches, to the clone, the clone of each node of the list (tail to head),
// or the node itself when it has none and the copy type allows it.
template <class TAttach>
void AttachClonedNodes(const NiTPointerList<NiNode*>& kList, NiCloningProcess& kCloning, TAttach kAttach) {
    for (NiTListIterator kPos = kList.GetTailPos(); kPos; kPos = kList.GetPrevPos(kPos)) {
        NiNode* pkNode = kList.Get(kPos);
        NiObject* pkClone = nullptr;
        if (kCloning.m_pkCloneMap->GetAt(pkNode, pkClone) && NiIsKindOf<NiNode>(pkClone)) {
            kAttach(static_cast<NiNode*>(pkClone));
        } else if (kCloning.m_eCopyType != NiCloningProcess::COPY_EXACT) {
            kAttach(pkNode);
        }
    }
}
