/*
 * Declares four families of views on a logic node: requirements, checks, results and variables.
 * Each family has a base with the type constants, a static `From` that picks the class, and
 * derived classes that add the members their kind uses. A caller gets a pointer to the base, reads
 * `type` to learn the kind and casts to the class that goes with it. Some kinds derive from others
 * only to share members, so a successful cast does not prove the kind.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/account/logic/logic_table.h"

namespace Velmor::Dravo {

// The entries of a logic node as a class for each kind. Every `From` answers none for a type that it does not know.

/// What a player must have to enter a node.
struct DravoTableLogicNodeRequire {
    // These constants are matched letter for letter with the type of the raw entry. Changing one
    // makes `From` answer null for entries that still carry the old word.
    static constexpr std::string_view TYPE_ATTR = "attr";
    static constexpr std::string_view TYPE_ITEM = "item";

    static std::unique_ptr<DravoTableLogicNodeRequire> From(const DravoTableLogicRawNodeRequire& raw);

    // `From` hands out derived objects through a pointer to the base, so deleting them needs a
    // virtual destructor. It also makes the base polymorphic, which `dynamic_cast` requires.
    virtual ~DravoTableLogicNodeRequire() = default;

    std::string type;
    std::string oper;
    int value = 0;
};

struct DravoTableLogicNodeRequireAttr : DravoTableLogicNodeRequire {
    std::string name;
};

struct DravoTableLogicNodeRequireItem : DravoTableLogicNodeRequire {
    int itemID = 0;
};

/// A condition for leaving a node.
struct DravoTableLogicNodeCheck {
    static constexpr std::string_view TYPE_ATTR = "attr";
    static constexpr std::string_view TYPE_CLIENT = "client";
    static constexpr std::string_view TYPE_RELATIVE = "relative";
    static constexpr std::string_view TYPE_COUNTER = "counter";
    static constexpr std::string_view TYPE_COND_COUNTER = "condCounter";
    static constexpr std::string_view TYPE_TIMER = "timer";
    static constexpr std::string_view TYPE_TIMEOUT = "timeout";

    static std::unique_ptr<DravoTableLogicNodeCheck> From(const DravoTableLogicRawNodeCheck& raw);

    virtual ~DravoTableLogicNodeCheck() = default;

    std::string type;
};

// Holds what five kinds of check share. A cast to this class also succeeds for a "condCounter",
// "relative", "client" or "attr" check, so look at `type` first or try the most derived classes
// before this one.
struct DravoTableLogicNodeCheckCounter : DravoTableLogicNodeCheck {
    std::string name;
    int value = 0;
};

struct DravoTableLogicNodeCheckCondCounter : DravoTableLogicNodeCheckCounter {};

// Adds the operator to the inherited name and value. The client and attribute checks have the same
// three members, and so derive from it.
struct DravoTableLogicNodeCheckRelative : DravoTableLogicNodeCheckCounter {
    std::string oper;
};

struct DravoTableLogicNodeCheckClient : DravoTableLogicNodeCheckRelative {};
struct DravoTableLogicNodeCheckAttr : DravoTableLogicNodeCheckRelative {};

struct DravoTableLogicNodeCheckTimer : DravoTableLogicNodeCheck {
    /// In seconds.
    int value = 0;
};

// A timeout passes a cast to the timer class as well, and only `type` or a cast to this class
// tells the two apart.
struct DravoTableLogicNodeCheckTimeout : DravoTableLogicNodeCheckTimer {};

/// What leaving a node brings about.
struct DravoTableLogicNodeResult {
    static constexpr std::string_view TYPE_ATTR = "attr";
    static constexpr std::string_view TYPE_ATTR_SET = "attrSet";
    static constexpr std::string_view TYPE_BADGE = "badge";
    static constexpr std::string_view TYPE_ITEM = "item";
    static constexpr std::string_view TYPE_ACTION = "action";
    static constexpr std::string_view TYPE_NODE = "node";
    static constexpr std::string_view TYPE_EXIT_TREE = "exitTree";

    static std::unique_ptr<DravoTableLogicNodeResult> From(const DravoTableLogicRawNodeResult& raw);

    virtual ~DravoTableLogicNodeResult() = default;

    std::string type;
};

struct DravoTableLogicNodeResultAttr : DravoTableLogicNodeResult {
    std::string name;
    int value = 0;
};

// Has the same members as its base, so code that handles "attr" results by a cast alone would take
// in "attrSet" too.
struct DravoTableLogicNodeResultAttrSet : DravoTableLogicNodeResultAttr {};

struct DravoTableLogicNodeResultBadge : DravoTableLogicNodeResult {
    int itemID = 0;
    int value = 0;
};

struct DravoTableLogicNodeResultItem : DravoTableLogicNodeResult {
    int itemID = 0;
    int amount = 0;
};

struct DravoTableLogicNodeResultAction : DravoTableLogicNodeResult {
    std::string stringID;
    std::string custom;
};

struct DravoTableLogicNodeResultExitTree : DravoTableLogicNodeResult {
    bool onFail = false;
};

// Derives from the exit result to share `onFail`. Code that casts a result to
// `DravoTableLogicNodeResultExitTree` must therefore rule out "node" first.
struct DravoTableLogicNodeResultNode : DravoTableLogicNodeResultExitTree {
    int nodeID = 0;
};

/// Something of a node whose live value the server reports.
struct DravoTableLogicNodeVar {
    static constexpr std::string_view TYPE_ATTR = "attr";
    static constexpr std::string_view TYPE_CLIENT = "client";
    static constexpr std::string_view TYPE_COUNTER = "counter";
    static constexpr std::string_view TYPE_COND_COUNTER = "condCounter";
    static constexpr std::string_view TYPE_RELATIVE = "relative";
    static constexpr std::string_view TYPE_TIMER = "timer";
    static constexpr std::string_view TYPE_TIMEOUT = "timeout";

    /// The first four types are declared as variables, and the last three come with a check.
    static std::unique_ptr<DravoTableLogicNodeVar> From(const DravoTableLogicRawNodeVar& raw);
    static std::unique_ptr<DravoTableLogicNodeVar> From(const DravoTableLogicRawNodeCheck& raw);

    virtual ~DravoTableLogicNodeVar() = default;

    std::string type;
    // Lies in the base, so timers have it too, but theirs stays empty.
    std::string name;
};

struct DravoTableLogicNodeVarAttr : DravoTableLogicNodeVar {};

struct DravoTableLogicNodeVarClient : DravoTableLogicNodeVar {
    int value = 0;
};

struct DravoTableLogicNodeVarCounter : DravoTableLogicNodeVar {};

struct DravoTableLogicNodeVarCondCounter : DravoTableLogicNodeVar {
    std::string oper;
    float condValue = 0;
};

// Belongs to the variables and not to the checks, despite its source. It holds copies of the
// check's name, operator and value, so a cast to a check class fails.
struct DravoTableLogicNodeVarCheckRelative : DravoTableLogicNodeVar {
    std::string oper;
    int value = 0;
};

struct DravoTableLogicNodeVarTimer : DravoTableLogicNodeVar {
    /// In seconds.
    int value = 0;
};

struct DravoTableLogicNodeVarTimeout : DravoTableLogicNodeVarTimer {};

}  // namespace Velmor::Dravo
