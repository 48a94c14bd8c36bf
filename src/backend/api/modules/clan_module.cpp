#include "backend/api/modules/clan_module.h"

namespace Velmor::Dravo::Api {

DravoApiModuleClan::DravoApiModuleClan(AbstractDravoApiService& service) : DravoApiModule(service) {
    OnPush("clan.msg", Msg, "isSystem", "info", "line", "ts");
}

bool DravoApiModuleClan::Login(Reply<> callback) {
    return Send("clan.login", {}, callback);
}

bool DravoApiModuleClan::Last(LastCallback callback) {
    return Send("clan.last", {}, callback, "list");
}

bool DravoApiModuleClan::Say(Text line, Reply<> callback) {
    return Send("clan.say", {{"line", line}}, callback);
}

bool DravoApiModuleClan::Get(GetCallback callback) {
    return Send("clan.get", {}, callback, "data", JsonText{"info"});
}

bool DravoApiModuleClan::Info(int id, InfoCallback callback) {
    return Send("clan.info", {{"id", id}}, callback, JsonText{"info"}, JsonText{"userInfos"});
}

bool DravoApiModuleClan::Search(List<ClanSearchField> fields, SearchCallback callback) {
    return Send("clan.search", {{"fields", fields}}, callback, JsonText{"results"});
}

}  // namespace Velmor::Dravo::Api
