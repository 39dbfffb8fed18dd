// The arrays of the ear clipping and its spatial indexes: a std::vector that takes a vertex,
// slot, cell or node number of any integer type as it is. Those numbers are ints (a polygon
// has fewer than 2^31 vertices, and -1 says "none"), so that the code reads without a cast at
// every access; a negative number is caught in debug builds.
#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

template <class T>
class QORUtIndexVector : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  // A vector of iSize copies of iValue.
  template <std::integral I>
  explicit QORUtIndexVector(I iSize, const T& iValue = T())
      : std::vector<T>(Index(iSize), iValue) {}

  template <std::integral I>
  T& operator[](I iIndex) {
    return std::vector<T>::operator[](Index(iIndex));
  }
  template <std::integral I>
  const T& operator[](I iIndex) const {
    return std::vector<T>::operator[](Index(iIndex));
  }

  // Sizes of any integer type too.
  using std::vector<T>::assign;
  using std::vector<T>::resize;
  template <std::integral I>
  void reserve(I iSize) {
    std::vector<T>::reserve(Index(iSize));
  }
  template <std::integral I>
  void assign(I iSize, const T& iValue) {
    std::vector<T>::assign(Index(iSize), iValue);
  }
  template <std::integral I>
  void resize(I iSize) {
    std::vector<T>::resize(Index(iSize));
  }

  // The number of elements as an int, the type of the numbers that index them.
  [[nodiscard]] int Count() const noexcept { return static_cast<int>(this->size()); }

 private:
  template <std::integral I>
  static std::size_t Index(I iIndex) {
    if constexpr (std::is_signed_v<I>) assert(iIndex >= 0);
    return static_cast<std::size_t>(iIndex);
  }
};
