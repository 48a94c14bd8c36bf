#include "backend/account/logic/logic_table.h"

namespace Velmor::Dravo {

void DravoTableLogicRawNodeRequire::Read(const TableReader& read) {
    read("type", type);
    read("name", name);
    read("itemID", itemID);
    read("operator", oper);
    read("value", value);
}

void DravoTableLogicRawNodeVar::Read(const TableReader& read) {
    read("type", type);
    read("name", name);
    read("operator", oper);
    read("value", value);
    read("condValue", condValue);
}

void DravoTableLogicRawNodeCheck::Read(const TableReader& read) {
    read("type", type);
    read("name", name);
    read("operator", oper);
    read("value", value);
}

void DravoTableLogicRawNodeResult::Read(const TableReader& read) {
    read("type", type);
    read("name", name);
    read("stringID", stringID);
    read("value", value);
    read("itemID", itemID);
    read("amount", amount);
    read("custom", custom);
    read("nodeID", nodeID);
    read("onFail", onFail);
}

void DravoTableLogicNode::Read(const TableReader& read) {
    read("id", id);
    read("name", name);
    read("stringID", stringID);
    read("note", note);
    read("hasConfirm", hasConfirm);
    read("canClientFail", canClientFail);
    read("sendProgress", sendProgress);
    read("requires", requirements);
    read("vars", vars);
    read("checks", checks);
    read("results", results);
}

void DravoTableLogicItem::Read(const TableReader& read) {
    read("name", name);
    read("stringID", stringID);
    read("tags", tags);
    read("entryNodeID", entryNodeID);
    read("parentID", parentID);
    read("nodes", nodes);
    std::erase(tags, "");
}

}  // namespace Velmor::Dravo
