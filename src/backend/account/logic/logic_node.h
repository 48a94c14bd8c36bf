#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/account/logic/logic_views.h"

namespace Velmor::Dravo::Api {

/// One live variable of a node.
struct DravoLogicNodeVar {
    /// Empty without a definition.
    std::string Name() const { return var ? var->name : ""; }
    float CondValue() const;

    /// None when the definition is of an unknown type.
    std::shared_ptr<const DravoTableLogicNodeVar> var;
    int value = 0;
    int maxValue = 0;
};

/// The node that the player stands on in one tree: what the server reports, joined with the table's definition.
class LogicNode {
public:
    LogicNode(const DravoObject& data, const DravoTable<DravoTableLogicItem>& logicTable);

    std::string Name() const { return node ? node->name : ""; }
    std::string StringID() const { return node ? node->stringID : ""; }
    const std::vector<DravoTableLogicRawNodeResult>* Results() const { return node ? &node->results : nullptr; }

    bool HasCheckType(std::string_view type) const;
    bool HasCheckName(std::string_view name) const;

    /// Sets the countdown if `type` is that of a timer or a time-out, and says whether it is.
    bool RefreshTimerVar(std::string_view type, int value);
    void CopyVars(const LogicNode& source);

    int id = 0;
    /// None when the table does not know the id. They are a copy, so the node outlasts a reload of the table.
    std::shared_ptr<const DravoTableLogicItem> tree;
    const DravoTableLogicNode* node = nullptr;
    /// None when the server reported no list.
    std::optional<std::vector<DravoLogicNodeVar>> vars;
    /// In seconds; -1 without a timer.
    int timeleft = -1;
    bool isTimeout = false;

private:
    void AddVar(const DravoObject& reported);
};

}  // namespace Velmor::Dravo::Api
