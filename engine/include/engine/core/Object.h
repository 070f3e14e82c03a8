// Object: the base of everything the scene owns (game objects and components), and Ref<T>,
// the handle everyone else holds. A Ref turns empty when its object is destroyed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code reaches through a handle whose object is gone. The frame loop catches it,
// logs it with the hook that raised it, and goes on with the next component.
class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
// Shared between an object and every handle to it. Not atomic: the runtime is single-threaded.
struct LifeToken {
  std::uint32_t refs = 1;  // the object itself holds one
  bool alive = true;
};
inline void Retain(LifeToken* t) {
  if (t) ++t->refs;
}
inline void Release(LifeToken* t) {
  if (t && --t->refs == 0) delete t;
}
}  // namespace detail

class Object {
 public:
  Object() = default;
  virtual ~Object() {
    if (!mToken) return;  // no handle was ever made
    mToken->alive = false;
    detail::Release(mToken);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& GetName() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }

  // Made with the first handle: most objects of a loaded scene never get one.
  detail::LifeToken* Token() const {
    if (!mToken) mToken = new detail::LifeToken;
    return mToken;
  }

 private:
  std::string mName;
  mutable detail::LifeToken* mToken = nullptr;
};

// A handle to an object owned by the scene. Test it like a pointer: it is false once the
// object is destroyed (at the end of the frame that asked for it). Reaching through an
// empty handle throws MissingObjectError instead of touching freed memory.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : mPtr(p), mToken(p ? static_cast<const Object*>(p)->Token() : nullptr) { detail::Retain(mToken); }
  Ref(const Ref& o) : mPtr(o.mPtr), mToken(o.mToken) { detail::Retain(mToken); }
  Ref(Ref&& o) noexcept : mPtr(o.mPtr), mToken(o.mToken) { o.mPtr = nullptr, o.mToken = nullptr; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : mPtr(o.mPtr), mToken(o.mToken) {
    detail::Retain(mToken);
  }
  ~Ref() { detail::Release(mToken); }

  Ref& operator=(const Ref& o) {
    if (this != &o) {
      detail::Retain(o.mToken);
      detail::Release(mToken);
      mPtr = o.mPtr, mToken = o.mToken;
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      detail::Release(mToken);
      mPtr = o.mPtr, mToken = o.mToken;
      o.mPtr = nullptr, o.mToken = nullptr;
    }
    return *this;
  }

  // The object, or nullptr when there is none or it is gone.
  T* Get() const { return (mToken && mToken->alive) ? mPtr : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

 private:
  template <class U>
  friend class Ref;

  T* Checked() const {
    T* p = Get();
    if (!p)
      throw MissingObjectError(mToken ? "reached through a handle to a destroyed object"
                                      : "reached through an empty handle");
    return p;
  }

  T* mPtr = nullptr;
  detail::LifeToken* mToken = nullptr;
};

}  // namespace engine
