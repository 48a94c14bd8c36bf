#pragma once

#include "framework/container/icontainer.h"

namespace VelmorContainer {

/// A service that is built only when it is first asked for.
template <class T>
class ILazyService : public IDisposable {
public:
    virtual std::shared_ptr<T> GetService() = 0;
};

template <class T>
class LazyService final : public Velmor::Object, public ILazyService<T> {
public:
    explicit LazyService(IContainer& container) : _container(container) {}

    std::shared_ptr<T> GetService() override { return _container.Resolve<T>(); }
    void Dispose() override {}

private:
    IContainer& _container;
};

/// Resolves any member of the family `T` by its type.
template <class T>
class IFactoryService : public IDisposable {
public:
    virtual std::shared_ptr<T> GetService(TypeKey type) = 0;
};

template <class T>
class AbstractFactoryService : public Velmor::Object, public IFactoryService<T> {
public:
    std::shared_ptr<T> GetService(TypeKey type) override { return InstanceAs<T>(_container.Resolve(type)); }
    void Dispose() override {}

protected:
    explicit AbstractFactoryService(IContainer& container) : _container(container) {}

private:
    IContainer& _container;
};

}  // namespace VelmorContainer
