#include "backend/account/logic/logic_manager.h"

#include <algorithm>

#include "backend/client/dravo_communicator.h"
#include "backend/client/protocol.h"
#include "base/log.h"

namespace Velmor::Dravo::Api {

using NodePtr = LogicManager::NodePtr;

LogicManager::LogicManager(DravoCommunicator* communicator, RequestFactory requestFactory,
                           const DravoTable<DravoTableLogicItem>* logicTable)
    : _communicator(communicator), _requestFactory(std::move(requestFactory)), _logicTable(logicTable) {
    if (!_logicTable) return;
    _communicator->MessageReceived.Add(this, &LogicManager::OnMessageReceived);
    _communicator->PreDestroy.Add(this, &LogicManager::Dispose);
    if (!_logicTable->Loaded) WaitForTable();
}

void LogicManager::Dispose() {
    CancelTasks();
    if (const Handle<DravoCommunicator> communicator = std::exchange(_communicator, nullptr)) {
        communicator->MessageReceived.Remove(this, &LogicManager::OnMessageReceived);
        communicator->PreDestroy.Remove(this, &LogicManager::Dispose);
    }
    _logicTable = nullptr;
    _nodes.Clear();
    _taggedNodes.clear();
    _waitingMessages.clear();
}

void LogicManager::RequestLogicGet(bool force) {
    if (_logicTable) {
        if (!force && Clock::RealTime() - _lastRequest < UpdateMinTimeout) return;
        _lastRequest = Clock::RealTime();
    }
    Send(DravoMessageTypes::LOGIC_GET, {{"noDump", false}});
}

void LogicManager::IncVar(const NodePtr& node, const std::string& name) {
    IncVar(name, node && node->tree ? node->tree->id : 0);
}

void LogicManager::IncVar(const std::string& name, int treeId) {
    DravoObject data{{"name", name}};
    if (treeId != 0) data.Set("treeID", treeId);
    Send(DravoMessageTypes::LOGIC_INC_VAR, std::move(data));
    _lastRequest = _created;
}

/// The reply is heard like any other message.
void LogicManager::Send(const char* messageType, DravoObject data) const {
    if (const RequestPtr request = _requestFactory(messageType, MakeDravoObject(std::move(data)))) request->Request();
}

NodePtr LogicManager::GetNodeById(int id) const {
    const NodePtr* node = _nodes.Find(id);
    return node ? *node : nullptr;
}

NodePtr LogicManager::GetNodeByTreeId(int id) const {
    return FindNode([&](const LogicNode& node) { return node.tree->id == id; });
}

NodePtr LogicManager::GetNodeByName(std::string_view name) const {
    return FindNode([&](const LogicNode& node) { return node.node->name == name; });
}

NodePtr LogicManager::GetNodeByTreeStringID(std::string_view stringID) const {
    return FindNode([&](const LogicNode& node) { return node.tree->stringID == stringID; });
}

NodePtr LogicManager::GetNodeByTag(const std::string& tag) const {
    const auto found = _taggedNodes.find(tag);
    return found == _taggedNodes.end() ? nullptr : found->second;
}

/// Looks only at the nodes that have a definition.
NodePtr LogicManager::FindNode(const std::function<bool(const LogicNode&)>& matches) const {
    for (const auto& [id, node] : _nodes) {
        if (node->tree && matches(*node)) return node;
    }
    return nullptr;
}

void LogicManager::OnMessageReceived(const std::string& messageType, const std::string& errorCode,
                                     const DravoObjectPtr& data, int) {
    static const OrderedMap<std::string, Handler> HANDLERS{
        {DravoMessageTypes::LOGIC_GET, &LogicManager::OnState},
        {DravoMessageTypes::LOGIC_INC_VAR, &LogicManager::OnVarIncreased},
        {"logic.exitNode", &LogicManager::OnExitNode},
        {"logic.progress", &LogicManager::OnProgress},
    };

    const Handler* handler = HANDLERS.Find(messageType);
    if (!handler || !_logicTable) return;
    // Through the queue in any case, so that it cannot overtake those that came before the table.
    _waitingMessages.push_back({*handler, errorCode, data});
    if (_logicTable->Loaded) HandleWaitingMessages();
}

Task LogicManager::WaitForTable() {
    while (!_logicTable->Loaded) co_await Delay(100ms);
    HandleWaitingMessages();
}

void LogicManager::HandleWaitingMessages() {
    for (const WaitingMessage& message : std::exchange(_waitingMessages, {})) {
        if (_logicTable) LogExceptions([&] { (this->*message.Handle)(message.ErrorCode, message.Data); });
    }
}

void LogicManager::OnState(const std::string& errorCode, const DravoObjectPtr& data) {
    _lastRequest = _created;
    if (!data || errorCode != DravoErrorCodes::OK) return;

    const bool first = _nodes.Empty();
    bool ranOut = false;
    std::vector<int> reportedIds;
    _taggedNodes.clear();
    for (const DravoValue& tree : OrEmpty((*data)["logic"].AsList())) {
        const DravoObjectPtr state = OrEmpty(tree.AsObject())["node"].AsObject();
        if (!state) continue;
        const auto node = std::make_shared<LogicNode>(*state, *_logicTable);
        reportedIds.push_back(node->id);
        if (!first && node->id <= 0) continue;
        ranOut |= node->timeleft == 0;
        Hold(node);
    }

    for (const auto& [id, node] : NodeMap(_nodes)) {
        if (std::ranges::find(reportedIds, id) == reportedIds.end()) _nodes.Remove(id);
    }

    // The server is about to move on from a timer that has run out, so this state is not worth showing.
    if (ranOut && !first) return RequestLogicGet(true);

    LogicUpdated.Raise(_nodes);
    if (_logicTable && !_secondsTimer.Running()) _secondsTimer = CountSeconds();
}

/// A node that is held already stays the same object, and takes the new values.
void LogicManager::Hold(const NodePtr& reported) {
    NodePtr& held = _nodes[reported->id];
    if (held) {
        held->CopyVars(*reported);
    } else {
        held = reported;
    }
    if (!held->tree) return;
    for (const std::string& tag : held->tree->tags) _taggedNodes[tag] = held;
}

void LogicManager::OnExitNode(const std::string&, const DravoObjectPtr& data) {
    const DravoObject& push = OrEmpty(data);
    ExitNode.Raise(GetNodeById(push.SafeGetValue("id", 0)), push["results"].AsList());
    if (_logicTable) RequestLogicGet(true);
}

void LogicManager::OnProgress(const std::string&, const DravoObjectPtr& data) {
    const DravoObject& push = OrEmpty(data);
    const NodePtr node = GetNodeById(push.SafeGetValue("id", 0));
    const std::string name = push.SafeGetString("name");
    if (!node || !node->vars || name.empty()) return;

    const auto variable = std::ranges::find(*node->vars, name, &DravoLogicNodeVar::Name);
    if (variable == node->vars->end()) return;
    variable->value = push.SafeGetValue("value", 0);
    NodeProgress.Raise(node, *variable, push.SafeGetValue("oldValue", 0));
}

void LogicManager::OnVarIncreased(const std::string&, const DravoObjectPtr&) {
    RequestLogicGet(true);
}

Task LogicManager::CountSeconds() {
    // Each tick is due a second after the last was due, so that late frames do not add up.
    for (Duration due = Clock::RealTime() + 1s;; due += 1s) {
        bool ranOut = false;
        for (const auto& [id, node] : _nodes) {
            if (node->timeleft > 0 && --node->timeleft == 0) ranOut = true;
        }
        if (ranOut) RequestLogicGet(true);
        co_await Delay(due - Clock::RealTime());
    }
}

}  // namespace Velmor::Dravo::Api
