#pragma once
// The brick and part interfaces that the scene's bricks and the kit's public
// bricks share; the model-data services see bricks only through them.
#include <cstdint>

#include "BKR/Source/Foundation/object.h"

namespace Orvo {

class AbstractPart;

class AbstractBrick : public virtual Object {
public:
    virtual std::uint32_t GetDesignID() const = 0;
    virtual std::uint32_t GetPartCount() const = 0;
    // `index` is below GetPartCount.
    virtual const AbstractPart* GetPart(std::uint32_t index) const = 0;
};

class AbstractPart : public virtual Object {
public:
    virtual std::uint32_t GetDesignID() const = 0;
    // Number of material slots (surfaces).
    virtual std::uint32_t GetMaterialCount() const = 0;
    // The material of slot `index` (below the count); a slot holding 0 takes
    // slot 0's material.
    virtual std::uint32_t GetMaterial(std::uint32_t index) const = 0;
    // The decoration of a surface; 0 at or past the end of the decoration list.
    virtual std::uint32_t GetDecoration(std::uint32_t index) const = 0;
    // Whether the part is built of several primitive elements (bones).
    virtual bool IsFlexible() const = 0;
};

}  // namespace Orvo
