#pragma once

#include "base/signal.h"

namespace Velmor::Dravo {

/// All that requests need of the authentication: word of each login.
class LoginSource : public Object {
public:
    Signal<> LoginSucceeded;
};

}  // namespace Velmor::Dravo
