#pragma once

#include "base/clock.h"
#include "base/signal.h"
#include "platform/codec/plain_value.h"

namespace Velmor::Framework::ConfigProvider {

/// Where `Config` gets fresh values.
class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;

    virtual bool Fetched() const = 0;
    virtual void Fetch(const Callback<>& onConfigUpdated, std::chrono::milliseconds timeout) = 0;
    virtual void BypassFetching() = 0;
    virtual PlainMap GetConfig() const = 0;
};

/// Decides when initialisation is over, once: at the first delivery, at the time-out, at a bypass, or when the service
/// proves unavailable. It lives on the main thread; a subclass brings the service's answers there, and calls
/// `InitService` in its constructor.
class AbstractConfigProvider : public Object, public IConfigProvider {
public:
    void Fetch(const Callback<>& onConfigUpdated, std::chrono::milliseconds timeout) override;
    void BypassFetching() override;

protected:
    explicit AbstractConfigProvider(Callback<> initializationCallback);

    bool Initialized() const { return _initialized; }

    void OnConfigFetched();
    Task OnServiceInitialized();

    virtual void FinishInitialization();
    virtual void InitService() = 0;
    virtual void StartFetching() = 0;
    virtual bool GetServiceInitialized() const = 0;
    virtual bool GetServiceAvailable() const = 0;

private:
    Task FinishAfter(std::chrono::milliseconds timeout);

    Callback<> _initializationCallback;
    Signal<> _configUpdatedCallback;
    bool _initialized = false;
    bool _bypassFetching = false;
};

}  // namespace Velmor::Framework::ConfigProvider
