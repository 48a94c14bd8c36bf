#include "backend/account/logic/logic_node.h"

#include <algorithm>

#include "backend/client/debug_logger.h"
#include "backend/client/serialization/dravo_object.h"

namespace Velmor::Dravo::Api {
namespace {

template <class Entry, class Member, class Value>
const Entry* FindBy(const std::vector<Entry>& entries, Member Entry::*member, const Value& value) {
    const auto found = std::ranges::find(entries, value, member);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

float DravoLogicNodeVar::CondValue() const {
    const auto* counter = dynamic_cast<const DravoTableLogicNodeVarCondCounter*>(var.get());
    return counter ? counter->condValue : 0;
}

LogicNode::LogicNode(const DravoObject& data, const DravoTable<DravoTableLogicItem>& logicTable)
    : id(data.SafeGetValue("id", 0)) {
    const auto definition = [this](const DravoTableLogicItem& item) {
        return FindBy(item.nodes, &DravoTableLogicNode::id, id);
    };
    const auto item = std::ranges::find_if(logicTable, definition);
    if (item == logicTable.end()) {
        DebugLogger::LogError("[LogicNode] Table node not found. id = {0}", id);
        return;
    }
    tree = std::make_shared<DravoTableLogicItem>(*item);
    node = definition(*tree);

    // A countdown starts at its full length, until a variable says how much of it is left.
    for (const DravoTableLogicRawNodeCheck& check : node->checks) RefreshTimerVar(check.type, check.value);

    if (const DravoListPtr reported = data["vars"].AsList()) {
        vars.emplace();
        for (const DravoValue& element : *reported) AddVar(OrEmpty(element.AsObject()));
    }
}

void LogicNode::AddVar(const DravoObject& reported) {
    const std::string name = reported.SafeGetString("name");
    const std::string type = reported.SafeGetString("type");
    const int value = reported.SafeGetValue("value", 0);
    const int maxValue = reported.SafeGetValue("maxValue", 0);

    if (const auto* declared = FindBy(node->vars, &DravoTableLogicRawNodeVar::name, name); declared && !name.empty()) {
        vars->push_back({DravoTableLogicNodeVar::From(*declared), value, maxValue});
    } else if (const auto* check = FindBy(node->checks, &DravoTableLogicRawNodeCheck::type, type);
               check && !type.empty()) {
        vars->push_back({DravoTableLogicNodeVar::From(*check), value, maxValue});
        RefreshTimerVar(type, value);
    }
}

bool LogicNode::HasCheckType(std::string_view type) const {
    return node && FindBy(node->checks, &DravoTableLogicRawNodeCheck::type, type);
}

bool LogicNode::HasCheckName(std::string_view name) const {
    return node && FindBy(node->checks, &DravoTableLogicRawNodeCheck::name, name);
}

bool LogicNode::RefreshTimerVar(std::string_view type, int value) {
    if (type != DravoTableLogicNodeVar::TYPE_TIMER && type != DravoTableLogicNodeVar::TYPE_TIMEOUT) return false;
    timeleft = value;
    isTimeout = type == DravoTableLogicNodeVar::TYPE_TIMEOUT;
    return true;
}

void LogicNode::CopyVars(const LogicNode& source) {
    if (!source.vars) return;
    vars = source.vars;
    for (const DravoLogicNodeVar& variable : *vars) {
        if (variable.var) RefreshTimerVar(variable.var->type, variable.value);
    }
}

}  // namespace Velmor::Dravo::Api
