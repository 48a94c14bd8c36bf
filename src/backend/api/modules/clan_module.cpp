#include "backend/api/modules/clan_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"clan.login"},
    {"clan.last", MERGEABLE},
    {"clan.say"},
    {"clan.get", MERGEABLE},
    {"clan.info", MERGEABLE},
    {"clan.search", MERGEABLE},
});

}  // namespace

DravoApiModuleClan::DravoApiModuleClan(AbstractDravoApiService& service) : DravoApiModule(service, MESSAGES.All()) {
    OnPush("clan.msg", Msg, "isSystem", "info", "line", "ts");
}

bool DravoApiModuleClan::Login(Reply<> callback) {
    return Send(MESSAGES["clan.login"], {}, callback);
}

bool DravoApiModuleClan::Last(LastCallback callback) {
    return Send(MESSAGES["clan.last"], {}, callback, "list");
}

bool DravoApiModuleClan::Say(Text line, Reply<> callback) {
    return Send(MESSAGES["clan.say"], {{"line", line}}, callback);
}

bool DravoApiModuleClan::Get(GetCallback callback) {
    return Send(MESSAGES["clan.get"], {}, callback, "data", JsonText{"info"});
}

bool DravoApiModuleClan::Info(int id, InfoCallback callback) {
    return Send(MESSAGES["clan.info"], {{"id", id}}, callback, JsonText{"info"}, JsonText{"userInfos"});
}

bool DravoApiModuleClan::Search(List<ClanSearchField> fields, SearchCallback callback) {
    return Send(MESSAGES["clan.search"], {{"fields", fields}}, callback, JsonText{"results"});
}

}  // namespace Velmor::Dravo::Api
