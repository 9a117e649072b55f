#pragma once
// Two arrays whose entries belong together by index, as the render interface
// keeps them while the renderer is created (a value and the record that goes
// with it).
#include <cstddef>
#include <vector>

// Appends `first` to the first array and stores `second` at the same index of
// the second one, growing the second array when it is shorter (an existing
// entry at that index is overwritten). Returns the index.
template <class First, class Second>
std::size_t AppendPair(std::vector<First>& firstArray, std::vector<Second>& secondArray, const First& first,
                       const Second& second) {
    const std::size_t index = firstArray.size();
    firstArray.push_back(first);
    if (index >= secondArray.size()) secondArray.resize(index + 1);
    secondArray[index] = second;
    return index;
}
