#pragma once

#include "base/signal.h"

namespace Velmor::Dravo {

/// All that requests need of the authentication: word of each login, to which any thread may listen.
class LoginSource : public Object {
public:
    SharedSignal<> LoginSucceeded;
};

}  // namespace Velmor::Dravo
