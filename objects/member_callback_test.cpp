// Bound callbacks: member and free-function bindings, the adjustment to the
// member's own class, equality and copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "client/core/util/member_callback.h"

namespace {

struct FirstPart {
    virtual ~FirstPart() = default;
    std::uint64_t padding = 0;
};

struct Listener {
    virtual ~Listener() = default;
    void OnCall(int value) { last = value; }
    int Twice(int value) { return 2 * value; }
    int last = 0;
};

struct Window : FirstPart, Listener {};

TEST(MemberCallback, MemberBindingTargetsTheMembersOwnPart) {
    Window window;
    const MemberCallback callback = MakeMemberCallback<&Listener::OnCall>(&window);
    EXPECT_EQ(callback.GetTarget(), static_cast<void*>(static_cast<Listener*>(&window)));
    EXPECT_NE(callback.GetTarget(), static_cast<void*>(&window));
    const MemberCallback copy = callback;
    copy.Call<void, int>(42);
    EXPECT_EQ(window.last, 42);
    EXPECT_EQ((MakeMemberCallback<&Listener::Twice>(&window).Call<int, int>(21)), 42);
}

TEST(MemberCallback, EmptyFirstThenBound) {
    Window window;
    MemberCallback callback;
    EXPECT_TRUE(callback.IsEmpty());
    callback = MakeMemberCallback<&Listener::OnCall>(&window);
    EXPECT_FALSE(callback.IsEmpty());
    EXPECT_EQ(callback.GetTarget(), static_cast<void*>(static_cast<Listener*>(&window)));
    callback.Call<void, int>(7);
    EXPECT_EQ(window.last, 7);
}

TEST(MemberCallback, EqualWhenObjectAndFunctionAre) {
    Window a;
    Window b;
    EXPECT_EQ(MakeMemberCallback<&Listener::OnCall>(&a), MakeMemberCallback<&Listener::OnCall>(&a));
    EXPECT_NE(MakeMemberCallback<&Listener::OnCall>(&a), MakeMemberCallback<&Listener::OnCall>(&b));
    EXPECT_NE(MakeMemberCallback<&Listener::OnCall>(&a), MakeMemberCallback<&Listener::Twice>(&a));
    EXPECT_TRUE(MemberCallback().IsEmpty());
}

int Join(int a, int b) { return a * 10 + b; }
std::string One(std::string text) { return text + "!"; }
int Four(int a, int b, int c, int d) { return ((a * 10 + b) * 10 + c) * 10 + d; }

TEST(MemberCallback, StaticBindingsPassTheirArgumentsInOrder) {
    int owner = 0;
    const MemberCallback two = MakeStaticCallback(&owner, &Join);
    EXPECT_EQ(two.GetTarget(), reinterpret_cast<void*>(&Join));
    EXPECT_EQ((two.Call<int, int, int>(1, 2)), 12);
    EXPECT_EQ((MakeStaticCallback(&owner, &One).Call<std::string, std::string>("go")), "go!");
    EXPECT_EQ((MakeStaticCallback(&owner, &Four).Call<int, int, int, int, int>(1, 2, 3, 4)), 1234);
    int (*none)(int, int) = nullptr;
    EXPECT_TRUE(MakeStaticCallback(&owner, none).IsEmpty());
    EXPECT_EQ(MakeStaticCallback(&owner, &Join), MakeStaticCallback(nullptr, &Join));
}

}  // namespace
