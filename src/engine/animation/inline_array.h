#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

/// A run of values whose number is fixed when it is made. Up to `N` of them live in the object
/// itself, beside whatever holds it, and more go to the heap: the common small case costs no
/// allocation and no pointer to follow.
template <typename T, std::size_t N>
class InlineArray {
  static_assert(std::is_trivially_copyable_v<T>, "values are copied bytewise");

 public:
  InlineArray() = default;
  InlineArray(std::size_t size, const T& value)
      : size_(size), heap_(size > N ? std::make_unique<T[]>(size) : nullptr) {
    std::fill_n(data(), size, value);
  }
  InlineArray(const InlineArray& other) : InlineArray(other.size_, T{}) {
    std::copy_n(other.data(), size_, data());
  }
  // The one moved from is left empty, as a moved-from vector is.
  InlineArray(InlineArray&& other) noexcept
      : size_(std::exchange(other.size_, 0)),
        inline_(other.inline_),
        heap_(std::move(other.heap_)) {}
  InlineArray& operator=(InlineArray other) noexcept {
    size_ = std::exchange(other.size_, 0);
    inline_ = other.inline_;
    heap_ = std::move(other.heap_);
    return *this;
  }
  ~InlineArray() = default;

  std::size_t size() const { return size_; }
  // The size alone tells where the values are: the heap pointer is read only when it is used.
  T* data() { return size_ <= N ? inline_.data() : heap_.get(); }
  const T* data() const { return size_ <= N ? inline_.data() : heap_.get(); }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }

 private:
  std::size_t size_ = 0;
  std::array<T, N> inline_{};
  std::unique_ptr<T[]> heap_;
};

}  // namespace Engine
