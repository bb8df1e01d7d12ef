// The base of everything that lives in the object table: objects and their components. Each
// carries a handle (slot and a serial that is never reused), so weak references can tell when
// the thing they point at has been destroyed, even after its slot went to something new.
#pragma once

#include <cstdint>

namespace zorrel::engine {

class ObjectWorld;

struct ObjectHandle {
  std::uint32_t slot = 0;
  // Unique for the whole process; 0 means "no object".
  std::uint64_t serial = 0;

  explicit operator bool() const { return serial != 0; }
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  ObjectHandle Handle() const { return handle_; }
  // Unique among every object and component of the process; creation order.
  std::uint64_t GetInstanceID() const { return handle_.serial; }
  // True once a destroy has been asked for; the object stays usable until the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Destroys an object (with its children) or a component at the end of the frame, or after
  // `delay` seconds of scaled time.
  static void Destroy(Object* object, float delay = 0);
  // Destroys at once. Meant for tear-down and tools; game code uses Destroy.
  static void DestroyImmediate(Object* object);
  // Moves an object's root to the keep-alive scene, so loading a scene in single mode keeps it.
  static void DontDestroyOnLoad(Object* object);

 private:
  friend class ObjectWorld;
  ObjectHandle handle_;
  bool destroying_ = false;
};

}  // namespace zorrel::engine
