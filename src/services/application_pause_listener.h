#pragma once

namespace Velmor::Framework {

/// Told by its owner when the application goes to the background (true) and when it returns (false).
class IOnApplicationPauseListener {
public:
    virtual ~IOnApplicationPauseListener() = default;
    virtual void OnApplicationPause(bool pause) = 0;
};

}  // namespace Velmor::Framework
