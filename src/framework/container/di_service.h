#pragma once

#include "framework/container/registration.h"

namespace VelmorContainer {

class DIContainer;

/// The collector as a scene container sees it.
class IBaseDIService {
public:
    virtual ~IBaseDIService() = default;
    virtual Registration Register(Registration registration) = 0;
};

/// The collector as a root container sees it.
class IDIService : public IBaseDIService {
public:
    /// `type` is dropped from the service types of every registration that the container has not yet taken.
    virtual void IgnoreType(TypeKey type) = 0;
    virtual std::unique_ptr<DIContainer> GenerateContainer() = 0;
};

/// The lists that a collector shares with its container.
struct PendingRegistrations {
    std::vector<IRegistration> Registrations;
    std::vector<TypeKey> IgnoreTypeList;
};

/// Collects registrations, which its container takes the next time it is used.
class DIService : public IDIService {
public:
    DIService();

    Registration Register(Registration registration) override;
    void IgnoreType(TypeKey type) override;
    std::unique_ptr<DIContainer> GenerateContainer() override;

private:
    std::shared_ptr<PendingRegistrations> _pending = std::make_shared<PendingRegistrations>();
};

}  // namespace VelmorContainer
