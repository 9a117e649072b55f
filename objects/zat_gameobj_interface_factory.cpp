#include "objects/zat_gameobj_interface.h"

ZatInterface* CreateZatGameObjInterface() { return new ZatGameObjInterface(); }
