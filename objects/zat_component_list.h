#pragma once
// A list of components that owns them: dropping the list (or an entry)
// destroys each component through its virtual destructor, which gives the
// memory back to the engine heap. Handing a component on to its object
// moves the pointer out of the list.
#include <memory>
#include <vector>

#include "objects/zat_component.h"

using ZatComponentPtr = std::unique_ptr<ZatComponent>;
using ZatComponentList = std::vector<ZatComponentPtr>;
