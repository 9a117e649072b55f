#include "BKR/Source/Foundation/containers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BKR/Source/Foundation/object.h"

namespace Orvo {
namespace {

template <class T>
std::vector<T> Items(const BasicArray<T>& array) {
    return std::vector<T>(array.begin(), array.end());
}

TEST(BasicArrayTest, PushGrowsByHalfAndAtLeastFour) {
    BasicArray<int> array;
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 135; ++i) {
        if (array.Size() == array.Capacity()) {
            array.PushBack(i);
            capacities.push_back(array.Capacity());
        } else {
            array.PushBack(i);
        }
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{4, 8, 12, 18, 27, 40, 60, 90, 135}));
    for (int i = 0; i < 135; ++i) EXPECT_EQ(array[i], i);
}

TEST(BasicArrayTest, InsertingManyGrowsToTheNeededSize) {
    BasicArray<int> array;
    for (int i = 0; i < 4; ++i) array.PushBack(i);
    ASSERT_EQ(array.Capacity(), 4u);
    array.Insert(array.begin() + 2, 10, 7);
    EXPECT_EQ(array.Capacity(), 14u);
    EXPECT_EQ(Items(array), (std::vector<int>{0, 1, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 2, 3}));
}

TEST(BasicArrayTest, InsertInPlaceShortAndLongTail) {
    BasicArray<std::string> array;
    for (const char* s : {"a", "b", "c", "d"}) array.PushBack(s);
    array.Insert(array.begin() + 1, 1, "x");  // capacity 4 -> 6, grows
    array.Insert(array.begin() + 4, 1, "y");  // tail of 2 moves by 1 in place
    EXPECT_EQ(Items(array), (std::vector<std::string>{"a", "x", "b", "c", "y", "d"}));
    array.Resize(8, "z");
    array.Insert(array.begin() + 7, 0, "q");
    EXPECT_EQ(array.Size(), 8u);
    BasicArray<std::string> copy;
    for (const char* s : {"1", "2", "3"}) copy.PushBack(s);
    copy.Resize(3);
    copy.Insert(copy.begin() + 3, 1, "4");      // at the end
    copy.Insert(copy.begin() + 2, 3, copy[0]);  // more copies than the tail, from the array itself
    EXPECT_EQ(Items(copy), (std::vector<std::string>{"1", "2", "1", "1", "1", "3", "4"}));
}

TEST(BasicArrayTest, PushingAnElementOfTheArrayItselfIsSafe) {
    BasicArray<std::string> array;
    for (int i = 0; i < 4; ++i) array.PushBack(std::string(40, static_cast<char>('a' + i)));
    array.PushBack(array[0]);  // reallocates while reading the element
    EXPECT_EQ(array[4], std::string(40, 'a'));
}

TEST(BasicArrayTest, CopyHasExactlyTheSourceSize) {
    BasicArray<int> array;
    for (int i = 0; i < 5; ++i) array.PushBack(i);
    ASSERT_EQ(array.Capacity(), 8u);
    BasicArray<int> copy(array);
    EXPECT_EQ(copy.Capacity(), 5u);
    EXPECT_EQ(Items(copy), Items(array));
    BasicArray<int> empty;
    BasicArray<int> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.Data(), nullptr);
}

TEST(BasicArrayTest, EraseKeepsOrderAndEraseUnorderedMovesTheLast) {
    struct Case {
        int position;
        std::vector<std::string> unordered;
    };
    for (const Case& c : {Case{0, {"c", "b"}}, Case{2, {"a", "b"}}, Case{1, {"a", "c"}}}) {
        BasicArray<std::string> array;
        for (const char* s : {"a", "b", "c"}) array.PushBack(s);
        std::string* at = array.EraseUnordered(array.begin() + c.position);
        EXPECT_EQ(at, array.begin() + c.position);
        EXPECT_EQ(Items(array), c.unordered) << c.position;
    }
    BasicArray<std::string> array;
    for (const char* s : {"a", "b", "c"}) array.PushBack(s);
    std::string* next = array.Erase(array.begin() + 1, array.begin() + 2);
    EXPECT_EQ(*next, "c");
    EXPECT_EQ(Items(array), (std::vector<std::string>{"a", "c"}));
    const std::size_t capacity = array.Capacity();
    array.Clear();
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.Capacity(), capacity);
}

TEST(BasicArrayTest, AssignReusesCapacityOrAllocatesExactly) {
    BasicArray<int> array;
    for (int i = 0; i < 6; ++i) array.PushBack(i);
    const int small[] = {9, 8};
    array.Assign(small, small + 2);
    EXPECT_EQ(Items(array), (std::vector<int>{9, 8}));
    EXPECT_EQ(array.Capacity(), 8u);
    const int more[] = {1, 2, 3, 4, 5, 6, 7};
    array.Assign(more, more + 7);
    EXPECT_EQ(array.Capacity(), 8u);
    EXPECT_EQ(array.Size(), 7u);
    std::vector<int> big(20, 3);
    array.Assign(big.begin(), big.end());
    EXPECT_EQ(array.Capacity(), 20u);
}

class Counted : public virtual Object {};

TEST(BasicArrayTest, CountedPointerElementsCountEveryCopy) {
    RefPointer<Counted> object(new Counted());
    {
        BasicArray<RefPointer<Counted>> array;
        for (int i = 0; i < 5; ++i) array.PushBack(object);  // grows twice
        EXPECT_EQ(object->RefCount(), 6);
        BasicArray<RefPointer<Counted>> copy(array);
        EXPECT_EQ(object->RefCount(), 11);
        array.EraseUnordered(array.begin());
        EXPECT_EQ(object->RefCount(), 10);
        array.Resize(1);
        EXPECT_EQ(object->RefCount(), 7);
    }
    EXPECT_EQ(object->RefCount(), 1);
}

TEST(BasicContainersTest, WrappersBehaveAsTheStandardOnes) {
    BasicMap<std::uint32_t, int> map;
    map[3] = 1;
    map[1] = 2;
    EXPECT_EQ(map.begin()->first, 1u);
    BasicMultimap<int, int> multimap;
    multimap.insert({1, 1});
    multimap.insert({1, 2});
    EXPECT_EQ(multimap.count(1), 2u);
    BasicSet<int> set{3, 1, 3};
    EXPECT_EQ(set.size(), 2u);
    BasicMultiset<int> multiset{3, 1, 3};
    EXPECT_EQ(multiset.size(), 3u);
    BasicList<int> list{1, 2};
    list.push_front(0);
    EXPECT_EQ(list.front(), 0);
    BasicDeque<int> deque{1};
    deque.push_front(0);
    EXPECT_EQ(deque.size(), 2u);
    Pair<int, int> a{1, 2}, b{1, 3};
    EXPECT_TRUE(a < b);
    Triple<int, int, int> t{1, 2, 3};
    EXPECT_EQ(t.third, 3);
}

}  // namespace
}  // namespace Orvo
