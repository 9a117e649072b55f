#pragma once
// The library's container family. BasicArray has growth and removal rules of
// its own; the ordered containers, lists and deques are the standard ones with
// a virtual destructor, so any of them can be deleted through a base pointer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <utility>

namespace Orvo {

// The element type's own less-than.
template <class T>
struct Less {
    bool operator()(const T& a, const T& b) const { return a < b; }
};

template <class A, class B>
struct Pair {
    A first{};
    B second{};
    friend bool operator==(const Pair& a, const Pair& b) {
        return a.first == b.first && a.second == b.second;
    }
    friend bool operator<(const Pair& a, const Pair& b) {
        if (a.first < b.first) return true;
        if (b.first < a.first) return false;
        return a.second < b.second;
    }
};

template <class A, class B, class C>
struct Triple {
    A first{};
    B second{};
    C third{};
    friend bool operator==(const Triple& a, const Triple& b) {
        return a.first == b.first && a.second == b.second && a.third == b.third;
    }
};

// A contiguous dynamic array. Pushing grows the capacity to
// max(capacity + capacity / 2, size + 4); inserting n elements to
// max(capacity + capacity / 2, size + n). Old storage is kept until the new
// one is filled, so pushing or inserting an element of the array itself is safe.
template <class T>
class BasicArray {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    BasicArray() = default;
    BasicArray(const BasicArray& other) {
        const std::size_t n = other.Size();
        if (n == 0) return;
        begin_ = Allocate(n);
        end_ = std::uninitialized_copy(other.begin_, other.end_, begin_);
        capEnd_ = begin_ + n;
    }
    BasicArray(BasicArray&& other) noexcept
        : begin_(std::exchange(other.begin_, nullptr)),
          end_(std::exchange(other.end_, nullptr)),
          capEnd_(std::exchange(other.capEnd_, nullptr)) {}
    BasicArray& operator=(const BasicArray& other) {
        if (this != &other) Assign(other.begin_, other.end_);
        return *this;
    }
    BasicArray& operator=(BasicArray&& other) noexcept {
        if (this != &other) {
            Free();
            begin_ = std::exchange(other.begin_, nullptr);
            end_ = std::exchange(other.end_, nullptr);
            capEnd_ = std::exchange(other.capEnd_, nullptr);
        }
        return *this;
    }
    virtual ~BasicArray() { Free(); }

    std::size_t Size() const { return static_cast<std::size_t>(end_ - begin_); }
    std::size_t Capacity() const { return static_cast<std::size_t>(capEnd_ - begin_); }
    bool IsEmpty() const { return begin_ == end_; }

    T& operator[](std::size_t i) { return begin_[i]; }
    const T& operator[](std::size_t i) const { return begin_[i]; }
    T& Front() { return *begin_; }
    const T& Front() const { return *begin_; }
    T& Back() { return end_[-1]; }
    const T& Back() const { return end_[-1]; }
    T* Data() { return begin_; }
    const T* Data() const { return begin_; }

    T* begin() { return begin_; }
    T* end() { return end_; }
    const T* begin() const { return begin_; }
    const T* end() const { return end_; }

    void PushBack(const T& value) {
        if (end_ < capEnd_) {
            ::new (static_cast<void*>(end_)) T(value);
            ++end_;
            return;
        }
        const std::size_t size = Size();
        const std::size_t capacity = std::max(Capacity() + Capacity() / 2, size + 4);
        T* fresh = Allocate(capacity);
        T* out = fresh;
        try {
            out = std::uninitialized_copy(begin_, end_, fresh);
            ::new (static_cast<void*>(out)) T(value);
            ++out;
        } catch (...) {
            std::destroy(fresh, out);
            ::operator delete(fresh);
            throw;
        }
        Replace(fresh, out, fresh + capacity);
    }

    // Inserts `count` copies of `value` before `position`; returns the
    // position of the first copy.
    T* Insert(T* position, std::size_t count, const T& value) {
        const std::size_t index = static_cast<std::size_t>(position - begin_);
        if (count == 0) return begin_ + index;
        const std::size_t size = Size();
        if (static_cast<std::size_t>(capEnd_ - end_) < count) {
            const std::size_t capacity = std::max(Capacity() + Capacity() / 2, size + count);
            T* fresh = Allocate(capacity);
            T* out = fresh;
            try {
                out = std::uninitialized_copy(begin_, begin_ + index, fresh);
                out = std::uninitialized_fill_n(out, count, value);
                out = std::uninitialized_copy(begin_ + index, end_, out);
            } catch (...) {
                std::destroy(fresh, out);
                ::operator delete(fresh);
                throw;
            }
            Replace(fresh, out, fresh + capacity);
            return begin_ + index;
        }
        // The value may live in this array: take a copy before moving the tail.
        const T copy(value);
        const std::size_t tail = size - index;
        if (tail > count) {
            std::uninitialized_copy(end_ - count, end_, end_);
            std::copy_backward(begin_ + index, end_ - count, end_);
            std::fill_n(begin_ + index, count, copy);
        } else {
            std::uninitialized_fill_n(end_, count - tail, copy);
            std::uninitialized_copy(begin_ + index, end_, begin_ + index + count);
            std::fill_n(begin_ + index, tail, copy);
        }
        end_ += count;
        return begin_ + index;
    }

    void Resize(std::size_t count, const T& value = T()) {
        const std::size_t size = Size();
        if (count > size) {
            Insert(end_, count - size, value);
        } else if (count < size) {
            std::destroy(begin_ + count, end_);
            end_ = begin_ + count;
        }
    }

    template <class It>
    void Assign(It first, It last) {
        const std::size_t n = static_cast<std::size_t>(std::distance(first, last));
        if (n <= Capacity()) {
            const std::size_t size = Size();
            if (n <= size) {
                T* out = std::copy(first, last, begin_);
                std::destroy(out, end_);
                end_ = out;
            } else {
                It mid = first;
                std::advance(mid, size);
                std::copy(first, mid, begin_);
                end_ = std::uninitialized_copy(mid, last, end_);
            }
            return;
        }
        T* fresh = Allocate(n);
        T* out = fresh;
        try {
            out = std::uninitialized_copy(first, last, fresh);
        } catch (...) {
            std::destroy(fresh, out);
            ::operator delete(fresh);
            throw;
        }
        Replace(fresh, out, fresh + n);
    }

    // Removes [first, last) keeping the order; returns the position after the
    // removed range.
    T* Erase(T* first, T* last) {
        if (first == last) return first;
        T* out = std::copy(last, end_, first);
        std::destroy(out, end_);
        end_ = out;
        return first;
    }
    T* Erase(T* position) { return Erase(position, position + 1); }

    // Removes one element by moving the last one into its place.
    T* EraseUnordered(T* position) {
        if (position != end_ - 1) *position = end_[-1];
        --end_;
        std::destroy_at(end_);
        return position;
    }

    void Clear() { Erase(begin_, end_); }

private:
    static T* Allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void Free() {
        std::destroy(begin_, end_);
        ::operator delete(begin_);
        begin_ = end_ = capEnd_ = nullptr;
    }
    void Replace(T* fresh, T* freshEnd, T* freshCapEnd) {
        Free();
        begin_ = fresh;
        end_ = freshEnd;
        capEnd_ = freshCapEnd;
    }

    T* begin_ = nullptr;
    T* end_ = nullptr;
    T* capEnd_ = nullptr;
};

template <class K, class V, class C = Less<K>>
class BasicMap : public std::map<K, V, C> {
public:
    using std::map<K, V, C>::map;
    virtual ~BasicMap() = default;
};

template <class K, class V, class C = Less<K>>
class BasicMultimap : public std::multimap<K, V, C> {
public:
    using std::multimap<K, V, C>::multimap;
    virtual ~BasicMultimap() = default;
};

template <class K, class C = Less<K>>
class BasicSet : public std::set<K, C> {
public:
    using std::set<K, C>::set;
    virtual ~BasicSet() = default;
};

template <class K, class C = Less<K>>
class BasicMultiset : public std::multiset<K, C> {
public:
    using std::multiset<K, C>::multiset;
    virtual ~BasicMultiset() = default;
};

template <class T>
class BasicList : public std::list<T> {
public:
    using std::list<T>::list;
    virtual ~BasicList() = default;
};

template <class T>
class BasicDeque : public std::deque<T> {
public:
    using std::deque<T>::deque;
    virtual ~BasicDeque() = default;
};

}  // namespace Orvo
