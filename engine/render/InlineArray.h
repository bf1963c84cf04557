#pragma once
// A growable array that keeps up to N elements inside its owner and moves them to the heap beyond
// that. A window's single quad, its indices and its first texture name then lie in the window
// itself, next to each other, where the renderer reads them without chasing pointers. Once on the
// heap an array stays there, so clearing and refilling it never allocates again.
#include <cstddef>
#include <initializer_list>
#include <vector>

template <class T, std::size_t N>
class InlineArray {
 public:
  InlineArray() = default;
  InlineArray(std::initializer_list<T> values) { append(values); }
  InlineArray(const InlineArray& other) { append(other); }
  InlineArray& operator=(const InlineArray& other) {
    if (this != &other) {
      clear();
      append(other);
    }
    return *this;
  }

  T* data() { return spilled_ ? heap_.data() : inline_; }
  const T* data() const { return spilled_ ? heap_.data() : inline_; }
  std::size_t size() const { return spilled_ ? heap_.size() : size_; }
  bool empty() const { return size() == 0; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + size(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }

  void clear() {
    size_ = 0;
    heap_.clear();
  }
  void push_back(const T& value) {
    if (!spilled_ && size_ < N) {
      inline_[size_++] = value;
      return;
    }
    if (!spilled_) {
      heap_.assign(inline_, inline_ + size_);
      spilled_ = true;
    }
    heap_.push_back(value);
  }
  template <class Range>
  void append(const Range& values) {
    for (const T& value : values) push_back(value);
  }

 private:
  T inline_[N] = {};
  std::size_t size_ = 0;
  bool spilled_ = false;
  std::vector<T> heap_;
};
