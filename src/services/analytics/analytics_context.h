#pragma once

#include "base/wall_clock.h"
#include "platform/codec/plain_value.h"

namespace Velmor::Framework {

/// A named bag of properties that every event carries.
class AnalyticsContext {
public:
    explicit AnalyticsContext(std::string_view location) {
        if (!location.empty()) Set("Location", location);
    }

    void Set(std::string name, PlainValue value) { _properties.Set(std::move(name), std::move(value)); }
    PlainMap Flatten() const { return _properties; }

private:
    PlainMap _properties;
};

/// A time span as events carry it; 0 when it has not begun.
inline double SecondsSince(std::optional<WallTime> start) {
    return start ? std::chrono::duration<double>(WallClock::Now() - *start).count() : 0;
}

}  // namespace Velmor::Framework
