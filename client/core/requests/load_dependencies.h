#pragma once
// The dependency records of a load request (request 11000): the files a
// request still awaits, each with the options its child request gets, and
// what the children brought back.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/main/object.h"
#include "engine/main/ref_ptr.h"

// Slots of a load request's result array.
enum LoadResultSlot : std::uint32_t {
    kLoadResultTexturingProperty = 0,
    kLoadResultTexture = 1,
    kLoadResultObject = 2,  // the loaded scene root of an engine file
};

// One file a request waits for; the bytes become the child request's flags.
struct LoadDependency {
    std::uint8_t asTexturingProperty = 0;
    std::uint8_t fetchOnly = 0;
    std::uint8_t reportMissing = 0;
    std::vector<std::string> searchFolders;
};

// What a dependency child produced.
struct LoadedDependency {
    std::array<NiRefPtr<NiObject>, 7> results;
    NiRefPtr<NiRefObject> animationSet;
    NiRefPtr<NiRefObject> sequences;
};
