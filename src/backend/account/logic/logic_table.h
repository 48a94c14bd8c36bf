#pragma once

#include <string>
#include <vector>

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo {

// A node's entries as the file holds them; logic_views.h sorts them by kind. Members are named like their keys, but
// for "operator" and "requires", which C++ has taken.

struct DravoTableLogicRawNodeRequire {
    std::string type;
    std::string name;
    int itemID = 0;
    std::string oper;
    int value = 0;

    void Read(const TableReader& read);
};

struct DravoTableLogicRawNodeVar {
    std::string type;
    std::string name;
    std::string oper;
    int value = 0;
    float condValue = 0;

    void Read(const TableReader& read);
};

struct DravoTableLogicRawNodeCheck {
    std::string type;
    std::string name;
    std::string oper;
    int value = 0;

    void Read(const TableReader& read);
};

struct DravoTableLogicRawNodeResult {
    std::string type;
    std::string name;
    std::string stringID;
    int value = 0;
    int itemID = 0;
    int amount = 0;
    std::string custom;
    int nodeID = 0;
    bool onFail = false;

    void Read(const TableReader& read);
};

/// One step of a logic tree: what it needs, counts, checks and pays.
struct DravoTableLogicNode {
    /// Unique over all trees.
    int id = 0;
    std::string name;
    std::string stringID;
    std::string note;
    bool hasConfirm = false;
    bool canClientFail = false;
    bool sendProgress = false;
    std::vector<DravoTableLogicRawNodeRequire> requirements;
    std::vector<DravoTableLogicRawNodeVar> vars;
    std::vector<DravoTableLogicRawNodeCheck> checks;
    std::vector<DravoTableLogicRawNodeResult> results;

    void Read(const TableReader& read);
};

/// The definition of one logic tree that the server runs for a player.
struct DravoTableLogicItem : DravoTableItem {
    static constexpr TableReader::Mode READING = TableReader::Mode::Tolerant;

    std::string name;
    std::string stringID;
    /// None of them is empty.
    std::vector<std::string> tags;
    int entryNodeID = 0;
    int parentID = 0;
    std::vector<DravoTableLogicNode> nodes;

    void Read(const TableReader& read);
};

using DravoTableLogicItemsWrapper = DravoTableItemsListWrapper<DravoTableLogicItem>;

}  // namespace Velmor::Dravo
