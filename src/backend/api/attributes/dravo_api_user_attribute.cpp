/*
 * Decides when two attribute values count as equal and passes changed ones to the service's write
 * batch. SetValue relies on AreEqual to tell a change, so its result also decides whether
 * listeners are told and a writable attribute is sent.
 */
#include "backend/api/attributes/dravo_api_user_attribute.h"

#include <algorithm>

#include "backend/api/abstract_dravo_api_service.h"
#include "backend/api/attributes/attribute_write_batch.h"
#include "backend/client/protocol.h"

namespace Velmor::Dravo::Api {
namespace {

bool AreEntriesEqual(const DravoObject::Entry& a, const DravoObject::Entry& b) {
    return a.first == b.first && DravoApiUserAttributeBase::AreEqual(a.second, b.second);
}

bool IsEmptyCollection(const DravoValue& value) {
    if (const auto* bytes = value.As<DravoValue::BytesPtr>()) return (*bytes)->empty();
    return (value.AsList() && value.AsList()->empty()) || (value.AsObject() && value.AsObject()->Empty());
}

}  // namespace

bool DravoApiUserAttributeBase::AreEqual(const DravoValue& a, const DravoValue& b) {
    if (a == b) return true;
    // Null matches an empty list, map or byte array, so going from null to an empty list is no
    // change, while going from null to a list of one element is.
    if (a.IsNull() || b.IsNull()) return IsEmptyCollection(a) || IsEmptyCollection(b);
    // Elements are compared by the same rules, so [[], 1] equals [null, 1]. Lists of different
    // lengths differ.
    if (a.AsList() && b.AsList()) return std::ranges::equal(*a.AsList(), *b.AsList(), AreEqual);
    // Entries are paired in iteration order, so both keys and values have to match at each
    // position.
    if (a.AsObject() && b.AsObject()) return std::ranges::equal(*a.AsObject(), *b.AsObject(), AreEntriesEqual);

    const auto* bytesA = a.As<DravoValue::BytesPtr>();
    const auto* bytesB = b.As<DravoValue::BytesPtr>();
    // Byte arrays are compared by content, not by pointer. Values of different kinds end up here
    // and are unequal.
    return bytesA && bytesB && **bytesA == **bytesB;
}

void DravoApiUserAttributeBase::Confirm(const SetCallback& callback) const {
    if (callback) callback(DravoErrorCodes::OK, _key, GetUntypedValue());
}

void DravoApiUserAttributeBase::AddSetRequest(std::type_index valueType, SetCallback callback) const {
    // The value is read now, so the attribute must already hold the new one. Attributes of the
    // same type share a batch.
    _dravoApi.WriteBatch(valueType).Add(_key, GetUntypedValue(), std::move(callback));
}

}  // namespace Velmor::Dravo::Api
