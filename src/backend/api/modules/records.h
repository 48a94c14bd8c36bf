#pragma once

#include "backend/api/api_record.h"

namespace Velmor::Dravo::Api {

/// One attribute of a player.
struct UserAttribute : ApiRecord<UserAttribute> {
    std::string key;
    DravoValue val;

    static void Fields(auto& self, auto field) {
        field("key", self.key);
        field("val", self.val);
    }
};

/// One change of an attribute; `action` is "set" for a plain write.
struct UserAttributeSetMulti : ApiRecord<UserAttributeSetMulti> {
    std::string key;
    DravoValue val;
    std::string action;

    static void Fields(auto& self, auto field) {
        field("key", self.key);
        field("val", self.val);
        field("action", self.action);
    }
};

/// One of the project's server variables.
struct GameVariable : ApiRecord<GameVariable> {
    std::string key;
    DravoValue val;

    static void Fields(auto& self, auto field) {
        field("key", self.key);
        field("val", self.val);
    }
};

/// The player's progress with one badge.
struct UserBadge : ApiRecord<UserBadge> {
    int id = 0;
    std::string stringID;
    int level = 0;
    int count = 0;
    int total = 0;
    float condValue = 0;

    static void Fields(auto& self, auto field) {
        field("id", self.id);
        field("stringID", self.stringID);
        field("level", self.level);
        field("count", self.count);
        field("total", self.total);
        field("condValue", self.condValue);
    }
};

/// A member of a clan.
struct UserInfo : ApiRecord<UserInfo> {
    int id = 0;

    static void Fields(auto& self, auto field) { field("id", self.id); }
};

/// A counter or timer of a logic node.
struct UserLogicVar : ApiRecord<UserLogicVar> {
    std::string type;
    std::string name;
    int value = 0;
    int maxValue = 0;
    float condValue = 0;

    static void Fields(auto& self, auto field) {
        field("type", self.type);
        field("name", self.name);
        field("value", self.value);
        field("maxValue", self.maxValue);
        field("condValue", self.condValue);
    }
};

/// The node that the player stands on in a logic tree.
struct UserLogicNode : ApiRecord<UserLogicNode> {
    int id = 0;
    int completion = 0;
    /// None only in a node that was made of no data.
    std::optional<std::vector<UserLogicVar>> vars;

    static void Fields(auto& self, auto field) {
        field("id", self.id);
        field("completion", self.completion);
        field("vars", self.vars);
    }
};

/// The player's state in one logic tree.
struct UserLogicTree : ApiRecord<UserLogicTree> {
    int id = 0;
    UserLogicNode node;

    static void Fields(auto& self, auto field) {
        field("id", self.id);
        field("node", self.node);
    }
};

/// One outcome of leaving a logic node.
struct UserLogicResult : ApiRecord<UserLogicResult> {
    std::string name;
    std::string type;
    std::string stringID;
    DravoValue custom;
    int nodeID = 0;
    bool onFail = false;
    int itemID = 0;
    int value = 0;

    static void Fields(auto& self, auto field) {
        field("name", self.name);
        field("type", self.type);
        field("stringID", self.stringID);
        field("custom", self.custom);
        field("nodeID", self.nodeID);
        field("onFail", self.onFail);
        field("itemID", self.itemID);
        field("value", self.value);
    }
};

/// A line of a chat channel.
struct ChatMessage : ApiRecord<ChatMessage> {
    std::string info;
    std::string line;
    int ts = 0;
    bool isSystem = false;

    static void Fields(auto& self, auto field) {
        field("info", self.info);
        field("line", self.line);
        field("ts", self.ts);
        field("isSystem", self.isSystem);
    }
};

/// A line of a clan's chat.
struct ClanChatMessage : ApiRecord<ClanChatMessage> {
    int userID = 0;
    std::string info;
    std::string line;
    int ts = 0;
    bool isSystem = false;

    static void Fields(auto& self, auto field) {
        field("userID", self.userID);
        field("info", self.info);
        field("line", self.line);
        field("ts", self.ts);
        field("isSystem", self.isSystem);
    }
};

/// What a clan's members know of it.
struct ClanData : ApiRecord<ClanData> {
    std::string name;

    static void Fields(auto& self, auto field) { field("name", self.name); }
};

/// What anyone may know of a clan.
struct ClanInfo : ApiRecord<ClanInfo> {
    int id = 0;

    static void Fields(auto& self, auto field) { field("id", self.id); }
};

/// One condition of a search for clans.
struct ClanSearchField : ApiRecord<ClanSearchField> {
    std::string name;
    std::string oper;
    DravoValue value;

    static void Fields(auto& self, auto field) {
        field("name", self.name);
        field("oper", self.oper);
        field("value", self.value);
    }
};

/// One row of a leaderboard; `info` is JSON about the player.
struct LeaderboardRecord : ApiRecord<LeaderboardRecord> {
    int id = 0;
    int place = 0;
    float score = 0;
    std::string info;
    std::string customInfo;

    static void Fields(auto& self, auto field) {
        field("id", self.id);
        field("place", self.place);
        field("score", self.score);
        field("info", self.info);
        field("customInfo", self.customInfo);
    }
};

}  // namespace Velmor::Dravo::Api
