#pragma once
// Writes a StorageScene2 as a KBML 5 document: the whole text first, with its
// own numbering of the records, then one file write.
#include <cstdint>

#include "BKR/Source/Bricks/kbml5_vocabulary.h"
#include "BKR/Source/Bricks/storage_scene.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"
#include "BKR/Source/Storage/directory.h"

namespace Orvo {

class ModelSaver : public virtual Object {
public:
    virtual bool Save(Path path, StorageScene2& scene) = 0;
};

class ModelSaverKBML5 : public ModelSaver {
public:
    // Builds the document and writes it beside `path`, then moves it over
    // `path`: a failed write leaves any old file whole. True when written.
    bool Save(Path path, StorageScene2& scene) override;
    // Builds the document for `scene` into `text`.
    void BuildText(StorageScene2& scene);

    String message;
    String text;
    RefPointer<StorageScene2> scene;
    BasicMap<const Object*, std::uint32_t> cameraNumbers;
    BasicMap<const Object*, std::uint32_t> brickNumbers;
    BasicMap<const Object*, std::uint32_t> partNumbers;
    BasicMap<const Object*, std::uint32_t> boneNumbers;
    BasicMap<const Object*, std::uint32_t> rigidNumbers;

private:
    void Indent(std::uint32_t depth);
    void Open(std::uint32_t depth, KBML5Word word);
    void OpenNamed(std::uint32_t depth, const char* name);
    void Attribute(KBML5Word word, const String& value);
    void AttributeNamed(const char* name, const String& value);
    void Number(KBML5Word word, std::uint32_t value);
    void Float(const char* name, float value);
    void Vector(const char* name, const Vector3& value);
    void Transformation(const Matrix3D& value);
    void NumberList(KBML5Word word, const BasicArray<std::uint32_t>& values);
    // Writes the reference attribute only when the record was written.
    void Reference(KBML5Word word, const BasicMap<const Object*, std::uint32_t>& numbers,
                   const Object* record);
    void EndEmpty();
    void EndStart();
    void Close(std::uint32_t depth, KBML5Word word);
    void Behaviors(std::uint32_t depth, const BasicArray<StorageScene2::Behavior>& behaviors);
    void Group(std::uint32_t depth, const StorageScene2::Group& group);
    void Events(std::uint32_t depth, const BasicArray<RefPointer<StorageScene2::BIEvent>>& events);
    std::uint32_t Number(BasicMap<const Object*, std::uint32_t>& numbers, const Object* record);
};

// XML text for attribute values and element text that reads back as written:
// the five entities, character references for tab, line feed and carriage
// return, and the characters XML 1.0 forbids left out.
String KBML5Escape(const String& value);

}  // namespace Orvo
