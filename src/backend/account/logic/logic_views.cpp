/*
 * Turns the raw entries of a logic node, whose kind is given as text, into objects of a class for
 * that kind. Each `From` compares the type with the constants of its own class and passes the
 * entry to `Make`, which fills in the members that the chosen class has. The caller owns the
 * result and must test it for null before use. No state is kept between calls.
 */
#include "backend/account/logic/logic_views.h"

namespace Velmor::Dravo {
namespace {

/// A view with each of its members taken from the raw entry's member of the same name.
template <class View, class Raw>
std::unique_ptr<View> Make(const Raw& raw) {
    auto view = std::make_unique<View>();
    view->type = raw.type;
    // The test is on the view alone and counts inherited members. A member the view lacks drops
    // its line at compile time, while one that only the raw entry lacks fails to compile. A member
    // added to a view under a new name keeps its default until it gets a line here.
    if constexpr (requires { view->name; }) view->name = raw.name;
    if constexpr (requires { view->oper; }) view->oper = raw.oper;
    if constexpr (requires { view->value; }) view->value = raw.value;
    if constexpr (requires { view->condValue; }) view->condValue = raw.condValue;
    if constexpr (requires { view->itemID; }) view->itemID = raw.itemID;
    if constexpr (requires { view->amount; }) view->amount = raw.amount;
    if constexpr (requires { view->stringID; }) view->stringID = raw.stringID;
    if constexpr (requires { view->custom; }) view->custom = raw.custom;
    if constexpr (requires { view->nodeID; }) view->nodeID = raw.nodeID;
    if constexpr (requires { view->onFail; }) view->onFail = raw.onFail;
    return view;
}

}  // namespace

std::unique_ptr<DravoTableLogicNodeRequire> DravoTableLogicNodeRequire::From(const DravoTableLogicRawNodeRequire& raw) {
    if (raw.type == TYPE_ATTR) return Make<DravoTableLogicNodeRequireAttr>(raw);
    if (raw.type == TYPE_ITEM) return Make<DravoTableLogicNodeRequireItem>(raw);
    return nullptr;
}

std::unique_ptr<DravoTableLogicNodeCheck> DravoTableLogicNodeCheck::From(const DravoTableLogicRawNodeCheck& raw) {
    // The comparison is exact and case counts, so "Attr" falls through to the null at the end.
    if (raw.type == TYPE_ATTR) return Make<DravoTableLogicNodeCheckAttr>(raw);
    if (raw.type == TYPE_CLIENT) return Make<DravoTableLogicNodeCheckClient>(raw);
    if (raw.type == TYPE_RELATIVE) return Make<DravoTableLogicNodeCheckRelative>(raw);
    if (raw.type == TYPE_COUNTER) return Make<DravoTableLogicNodeCheckCounter>(raw);
    if (raw.type == TYPE_COND_COUNTER) return Make<DravoTableLogicNodeCheckCondCounter>(raw);
    if (raw.type == TYPE_TIMER) return Make<DravoTableLogicNodeCheckTimer>(raw);
    if (raw.type == TYPE_TIMEOUT) return Make<DravoTableLogicNodeCheckTimeout>(raw);
    return nullptr;
}

std::unique_ptr<DravoTableLogicNodeResult> DravoTableLogicNodeResult::From(const DravoTableLogicRawNodeResult& raw) {
    if (raw.type == TYPE_ATTR) return Make<DravoTableLogicNodeResultAttr>(raw);
    if (raw.type == TYPE_ATTR_SET) return Make<DravoTableLogicNodeResultAttrSet>(raw);
    if (raw.type == TYPE_BADGE) return Make<DravoTableLogicNodeResultBadge>(raw);
    if (raw.type == TYPE_ITEM) return Make<DravoTableLogicNodeResultItem>(raw);
    if (raw.type == TYPE_ACTION) return Make<DravoTableLogicNodeResultAction>(raw);
    if (raw.type == TYPE_NODE) return Make<DravoTableLogicNodeResultNode>(raw);
    if (raw.type == TYPE_EXIT_TREE) return Make<DravoTableLogicNodeResultExitTree>(raw);
    return nullptr;
}

std::unique_ptr<DravoTableLogicNodeVar> DravoTableLogicNodeVar::From(const DravoTableLogicRawNodeVar& raw) {
    if (raw.type == TYPE_ATTR) return Make<DravoTableLogicNodeVarAttr>(raw);
    if (raw.type == TYPE_CLIENT) return Make<DravoTableLogicNodeVarClient>(raw);
    if (raw.type == TYPE_COUNTER) return Make<DravoTableLogicNodeVarCounter>(raw);
    if (raw.type == TYPE_COND_COUNTER) return Make<DravoTableLogicNodeVarCondCounter>(raw);
    return nullptr;
}

// A check of type "attr", "client", "counter" or "condCounter" gives null here, although the other
// overload knows those words.
std::unique_ptr<DravoTableLogicNodeVar> DravoTableLogicNodeVar::From(const DravoTableLogicRawNodeCheck& raw) {
    if (raw.type == TYPE_RELATIVE) return Make<DravoTableLogicNodeVarCheckRelative>(raw);

    // A timer goes by its type, and has no name even if its check has.
    const DravoTableLogicRawNodeCheck timer{.type = raw.type, .value = raw.value};
    // The copy is passed instead of `raw` because the view inherits a `name`, which `Make` would
    // fill from the check. A timer check with the value 30 keeps the 30 and loses its name.
    if (raw.type == TYPE_TIMER) return Make<DravoTableLogicNodeVarTimer>(timer);
    if (raw.type == TYPE_TIMEOUT) return Make<DravoTableLogicNodeVarTimeout>(timer);
    return nullptr;
}

}  // namespace Velmor::Dravo
