#pragma once

#include "base/callback.h"
#include "base/clock.h"

namespace Velmor {

/// Base of the stand-ins that answer.
class StandIn : public Object {
protected:
    /// Calls back in the next frame, after the answers given before it.
    template <class... Args>
    Task AnswerLater(Callback<Args...> answer, std::type_identity_t<Args>... args) {
        co_await NextFrame();
        answer(std::move(args)...);
    }
};

}  // namespace Velmor
