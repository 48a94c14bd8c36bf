/*
 * Keeps one process-wide table from run-time type to `ClassInfo`, filled through `Remember` and
 * searched by exact class in `Find`, and checks arguments that are taken by reference.
 */
#include "framework/container/class_info.h"

#include <unordered_map>

#include "base/format.h"

namespace VelmorContainer {
namespace {

std::unordered_map<std::type_index, ClassInfo>& KnownClasses() {
    static std::unordered_map<std::type_index, ClassInfo> classes;
    return classes;
}

}  // namespace

const ClassInfo* ClassInfo::Find(const Velmor::Object& object) {
    const auto found = KnownClasses().find(typeid(object));
    return found == KnownClasses().end() ? nullptr : &found->second;
}

// Callers may keep the returned reference: map elements stay in place through a rehash, and a
// repeated type leaves the first entry untouched.
const ClassInfo& ClassInfo::Remember(ClassInfo info) {
    const std::type_index type = info.Type.Index();
    return KnownClasses().try_emplace(type, std::move(info)).first->second;
}

void Detail::CheckReferable(const Instance& instance, TypeKey type) {
    // A sole share means a transient, which would be gone before the reference is used.
    if (instance && instance.use_count() != 1) return;
    throw ContainerError(
        Velmor::Format("{0} is not kept by the container and cannot be taken by reference", type.Name()));
}

}  // namespace VelmorContainer
