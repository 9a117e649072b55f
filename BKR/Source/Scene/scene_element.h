#pragma once
// Base of everything placed in a brick scene.
#include "BKR/Source/Foundation/object.h"

namespace Orvo {

class Scene;

class Element : public virtual Object {
public:
    // The scene the element belongs to, or null.
    virtual Scene* GetScene() const = 0;
};

}  // namespace Orvo
