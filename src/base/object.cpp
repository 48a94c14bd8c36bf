#include "base/object.h"

#include <stdexcept>

#include "base/task.h"
#include "base/type_name.h"

namespace Velmor {

std::shared_ptr<Object> Life::Pin() const {
    Object* object = _object.load(std::memory_order_acquire);
    return object ? object->weak_from_this().lock() : nullptr;
}

Object::Object() : _life(std::make_shared<Life>(*this)) {}

Object::~Object() {
    EndLife();
}

void Object::CancelTasks() {
    // A coroutine's locals may hold the last share in this object, so nothing of it is touched after this line.
    const auto tasks = std::exchange(_life->_tasks, {});
    for (const auto& entry : tasks) {
        if (const auto task = entry.lock()) task->Cancel();
    }
}

void Object::EndLife() {
    _life->_object.store(nullptr, std::memory_order_release);
    CancelTasks();
}

void ThrowEmptyHandle(const std::type_info& pointerType) {
    throw std::logic_error("Empty handle used as " + TypeName(pointerType));
}

}  // namespace Velmor
