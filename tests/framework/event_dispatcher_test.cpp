/*
 * Rings one static dispatcher and reads from a shared string who heard it. The fixture subscribes
 * three hearers in the order a, b, c, and each appends its own letter. Ring dispatches and then
 * takes the string away, so an expectation sees only its own delivery.
 */
#include "framework/events/event_dispatcher.h"

#include <gmock/gmock.h>

namespace Velmor::Framework {
namespace {

struct Bell {
    int Rings = 0;
};

struct Horn {};

class Hearer : public Object {
public:
    Hearer(char name, std::string& heard) : _name(name), _heard(heard) { Listen(); }

    void Listen() { EventDispatcher::AddListener<Bell>(this, &Hearer::OnBell); }
    void Leave() { EventDispatcher::RemoveListener<Bell>(this, &Hearer::OnBell); }

    std::function<void()> Reaction;

private:
    void OnBell(const Bell& bell) {
        _heard.append(bell.Rings, _name);
        if (Reaction) std::exchange(Reaction, {})();
    }

    char _name;
    std::string& _heard;
};

class EventDispatcherTest : public testing::Test {
protected:
    std::string Ring(int rings = 1) {
        EventDispatcher::Dispatch(Bell{rings});
        return std::exchange(Heard, {});
    }

    // Stands before the hearers, which keep a reference to it.
    std::string Heard;
    Hearer A{'a', Heard};
    std::optional<Hearer> B{std::in_place, 'b', Heard};
    Hearer C{'c', Heard};
};

TEST_F(EventDispatcherTest, DeliversInTheOrderOfSubscriptionAndOnlyItsOwnType) {
    // A second subscription of the same handler adds nothing: 2 rings still give "aa", not "aaaa".
    A.Listen();
    EventDispatcher::Dispatch(Horn{});
    EXPECT_EQ(Ring(2), "aabbcc");

    A.Leave();
    A.Listen();
    EXPECT_EQ(Ring(), "bca");
}

TEST_F(EventDispatcherTest, ChangesDuringADeliveryCountFromTheNextUnlessTheListenerIsGone) {
    std::optional<Hearer> late;
    // Runs amid the delivery, once 'a' is written: the destroyed b is skipped, c still hears this
    // ring though it has left, and d hears from the next one on.
    A.Reaction = [&] {
        B.reset();
        C.Leave();
        late.emplace('d', Heard);
    };
    EXPECT_EQ(Ring(), "ac");
    EXPECT_EQ(Ring(), "ad");
}

TEST_F(EventDispatcherTest, AFailingListenerEndsThatDeliveryOnly) {
    B->Reaction = [] { throw std::runtime_error("deaf"); };
    EXPECT_THROW(Ring(), std::runtime_error);
    EXPECT_EQ(std::exchange(Heard, {}), "ab");
    EXPECT_EQ(Ring(), "abc");
}

}  // namespace
}  // namespace Velmor::Framework
