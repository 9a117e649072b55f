// Starting the controllers of a whole subtree.
#include "engine/main/av_object.h"
#include "engine/main/node.h"
#include "engine/main/time_controller.h"

void NiTimeController::StartAnimations(NiObjectNET* pkObject, float fTime) {
    if (!pkObject) {
        return;
    }
    for (NiTimeController* pk = pkObject->GetControllers(); pk; pk = pk->GetNext()) {
        pk->Start(fTime);
    }
    NiAVObject* pkAVObject = NiDynamicCast<NiAVObject>(pkObject);
    if (!pkAVObject) {
        return;
    }
    const NiPropertyList& kProperties = pkAVObject->GetPropertyList();
    for (NiTListIterator kPos = kProperties.GetHeadPos(); kPos; kPos = kProperties.GetNextPos(kPos)) {
        NiProperty* pkProperty = kProperties.Get(kPos);
        if (pkProperty && pkProperty->GetControllers()) {
            StartAnimations(pkProperty, fTime);
        }
    }
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkAVObject)) {
        for (std::uint16_t i = 0; i < pkNode->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkNode->GetAt(i)) {
                StartAnimations(pkChild, fTime);
            }
        }
    }
}
