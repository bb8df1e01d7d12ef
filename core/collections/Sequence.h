// The lazy sequences of the collection helpers. A `Sequence<T>` only remembers how to start a
// walk; every traversal starts over, reads its sources again, and lets go of what it holds (its
// cursors on other sequences) when it ends, is abandoned, or a source or selector throws.
// `Generator<T>` is one such walk: a coroutine that hands out elements one at a time.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>

namespace zorrel::core {

// One traversal: a coroutine that suspends at every `co_yield`. Move-only; destroying it
// destroys the coroutine's locals, which releases every cursor the traversal opened.
template <class T>
class Generator {
 public:
  struct promise_type {
    const T* current = nullptr;
    std::exception_ptr error;

    Generator get_return_object() {
      return Generator(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    // A yielded temporary lives until the coroutine resumes, so pointing at it is safe.
    std::suspend_always yield_value(const T& value) noexcept {
      current = std::addressof(value);
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Sequences yield values; awaiting anything else inside one is a mistake.
    template <class U>
    std::suspend_never await_transform(U&&) = delete;
  };

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    const T& operator*() const { return *handle_.promise().current; }
    const T* operator->() const { return handle_.promise().current; }
    iterator& operator++() {
      Advance(handle_);
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) {
      return !it.handle_ || it.handle_.done();
    }

   private:
    friend class Generator;
    explicit iterator(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
  };

  Generator() = default;
  Generator(Generator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Generator& operator=(Generator&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Generator() { Reset(); }

  // Runs to the first element. Call once per generator.
  iterator begin() {
    Advance(handle_);
    return iterator(handle_);
  }
  std::default_sentinel_t end() const noexcept { return {}; }

 private:
  explicit Generator(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  static void Advance(std::coroutine_handle<promise_type> handle) {
    handle.resume();
    if (handle.done() && handle.promise().error) {
      std::rethrow_exception(std::exchange(handle.promise().error, nullptr));
    }
  }
  void Reset() {
    if (handle_)
      handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// A lazy, re-traversable sequence: a shared recipe that opens a new `Generator` per traversal.
// Copies are cheap and share the recipe. A default-constructed sequence is empty.
template <class T>
class Sequence {
 public:
  using value_type = T;

  // The traversal's cursor; it owns its generator, so it is move-only.
  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    iterator(iterator&&) = default;
    iterator& operator=(iterator&&) = default;
    const T& operator*() const { return *inner_; }
    const T* operator->() const { return inner_.operator->(); }
    iterator& operator++() {
      ++inner_;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t s) { return it.inner_ == s; }

   private:
    friend class Sequence;
    explicit iterator(Generator<T> generator)
        : generator_(std::make_unique<Generator<T>>(std::move(generator))),
          inner_(generator_->begin()) {}
    std::unique_ptr<Generator<T>> generator_;
    typename Generator<T>::iterator inner_;
  };

  Sequence() = default;
  // `open` is called with no arguments once per traversal and returns a `Generator<T>`.
  template <class Open>
  requires std::is_invocable_r_v<Generator<T>, Open&> explicit Sequence(Open open)
      : open_(std::make_shared<std::function<Generator<T>()>>(std::move(open))) {}

  iterator begin() const { return open_ ? iterator((*open_)()) : iterator(Empty()); }
  std::default_sentinel_t end() const noexcept { return {}; }

 private:
  static Generator<T> Empty() { co_return; }
  std::shared_ptr<const std::function<Generator<T>()>> open_;
};

template <class T>
inline constexpr bool kIsSequence = false;
template <class T>
inline constexpr bool kIsSequence<Sequence<T>> = true;

namespace detail {

// How a lazy helper keeps its source between traversals: a container passed as an lvalue is
// referred to (each traversal reads it as it is then), one passed as a temporary is kept alive
// by the sequence, and a `Sequence` is copied (it is a cheap handle).
template <class R>
using Held = std::shared_ptr<const std::remove_cvref_t<R>>;

template <class R>
Held<R> Hold(R&& source) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (std::is_lvalue_reference_v<R> && !kIsSequence<Plain>) {
    return Held<R>(std::shared_ptr<void>(), std::addressof(source));
  } else {
    return std::make_shared<const Plain>(std::forward<R>(source));
  }
}

// A lazy sequence from a walk: a capture-less coroutine that takes the held source and the extra
// arguments by value, so each traversal owns everything it reads.
template <class T, class Source, class Walk, class... Args>
Sequence<T> MakeLazy(Source&& source, Walk walk, Args... args) {
  static_assert(std::is_empty_v<Walk>, "a walk keeps its state in its parameters");
  return Sequence<T>(
      [held = Hold(std::forward<Source>(source)), walk, args...] { return walk(held, args...); });
}

}  // namespace detail

// The element type of a container or sequence.
template <class R>
using ElementOf =
    std::remove_cvref_t<std::ranges::range_reference_t<const std::remove_cvref_t<R>&>>;

}  // namespace zorrel::core
