/*
 * Tests the rules of Signal: which callbacks count as the same, when changes take effect, what
 * keeps a listener alive and what an exception does to a delivery. The listeners append to one
 * shared string, so its text shows both the calls and their order, and Then lets a test act in the
 * middle of a delivery.
 */
#include "base/signal.h"

#include <gtest/gtest.h>

namespace Velmor {
namespace {

struct Listener : Object {
    Listener(std::string& heard, char name) : Heard(heard), Name(name) {}

    void Hear(int) {
        // Then may drop the last owner of this object, yet the next line still uses its members,
        // so the delivery has to keep the listener alive until the call returns. An empty Then
        // does nothing.
        Then();
        Heard += Name;
    }
    void Shout() { Heard += '!'; }

    std::string& Heard;
    char Name;
    Callback<> Then;
};

struct SignalTest : testing::Test {
    std::string Deliver() {
        Changed->Raise(0);
        return std::exchange(Heard, {});
    }

    std::string Heard;
    std::unique_ptr<Signal<int>> Changed = std::make_unique<Signal<int>>();
    std::shared_ptr<Listener> A = std::make_shared<Listener>(Heard, 'a');
    std::shared_ptr<Listener> B = std::make_shared<Listener>(Heard, 'b');
};

TEST_F(SignalTest, CallbacksAreEqualByObjectAndMethod) {
    Changed->Add(A.get(), &Listener::Hear);
    Changed->Add(B.get(), &Listener::Hear);
    Changed->Add(A.get(), &Listener::Hear);
    Changed->Add(A.get(), &Listener::Shout);
    // The second Add of A with Hear has no effect, but Shout on the same object counts separately.
    EXPECT_EQ(Deliver(), "ab!");

    Changed->Remove(A.get(), &Listener::Hear);
    EXPECT_EQ(Deliver(), "b!");
}

TEST_F(SignalTest, ChangesDuringADeliveryCountFromTheNext) {
    A->Then = [&] {
        Changed->Remove(B.get(), &Listener::Hear);
        Changed->Add(B.get(), &Listener::Shout);
        A->Then = nullptr;
    };
    Changed->Add(A.get(), &Listener::Hear);
    Changed->Add(B.get(), &Listener::Hear);
    // B's removed Hear still runs in this round, and its added Shout waits for the next.
    EXPECT_EQ(Deliver(), "ab");
    EXPECT_EQ(Deliver(), "a!");
}

TEST_F(SignalTest, AListenerMayDestroyItselfTheNextListenerAndTheSignal) {
    Changed->Add(A.get(), &Listener::Hear);
    Changed->Add(B.get(), &Listener::Hear);
    const Handle<Listener> first = A.get();
    A->Then = [&] {
        A.reset();
        B.reset();
        Changed.reset();
    };
    // A finishes its call, while B, destroyed before its turn, is skipped.
    EXPECT_EQ(Deliver(), "a");
    EXPECT_FALSE(first);
    EXPECT_THROW(first->Shout(), std::logic_error);
}

TEST_F(SignalTest, AStrongCallbackKeepsItsObjectUntilRemoved) {
    const Handle<Listener> listener = A.get();
    Changed->Add(Callback<int>(A.get(), &Listener::Hear).Strong());
    A.reset();
    EXPECT_EQ(Deliver(), "a");

    // A plain callback matches the strong one, and removing it releases the object's last owner.
    Changed->Remove(listener.Get(), &Listener::Hear);
    EXPECT_FALSE(listener);
}

TEST_F(SignalTest, AnExceptionEndsTheDeliveryUnlessCaught) {
    A->Then = [] { throw std::runtime_error("x"); };
    Changed->Add(A.get(), &Listener::Hear);
    Changed->Add(B.get(), &Listener::Hear);
    EXPECT_THROW(Changed->Raise(0), std::runtime_error);
    Changed->RaiseCatching([&](const std::exception& error) { Heard += error.what(); }, 0);
    // Raise stopped at A, which threw before adding its letter; RaiseCatching hands over "x" and
    // goes on to B.
    EXPECT_EQ(Heard, "xb");
}

}  // namespace
}  // namespace Velmor
