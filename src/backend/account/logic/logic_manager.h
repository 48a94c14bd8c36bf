#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/account/logic/logic_node.h"
#include "backend/client/abstract_communicator_request.h"
#include "base/signal.h"

namespace Velmor::Dravo::Api {

/// Follows the player through the server's logic trees: holds the current node of each, counts their timers down and
/// asks for the state again when something has run out. Main thread only.
class LogicManager : public Object {
public:
    using NodePtr = std::shared_ptr<LogicNode>;
    using NodeMap = OrderedMap<int, NodePtr>;
    using RequestFactory = std::function<RequestPtr(const std::string& messageType, DravoObjectPtr data)>;

    /// The shortest spacing of unforced requests.
    static inline Duration UpdateMinTimeout = 30s;

    LogicManager(DravoCommunicator* communicator, RequestFactory requestFactory,
                 const DravoTable<DravoTableLogicItem>* logicTable);

    void Dispose();

    /// The spacing counts from the manager's creation too, so an unforced request in its first 30 seconds is skipped.
    void RequestLogicGet(bool force = false);

    void IncVar(const NodePtr& node, const std::string& name);
    void IncVar(const std::string& name, int treeId = 0);

    const NodeMap& Nodes() const { return _nodes; }
    NodePtr GetNodeById(int id) const;
    NodePtr GetNodeByTreeId(int id) const;
    NodePtr GetNodeByName(std::string_view name) const;
    NodePtr GetNodeByTreeStringID(std::string_view stringID) const;
    NodePtr GetNodeByTag(const std::string& tag) const;

    Signal<const NodeMap&> LogicUpdated;
    /// The node, if it is a held one, and the results, if the server sent any.
    Signal<const NodePtr&, const DravoListPtr&> ExitNode;
    /// The node, its variable with the new value, and the old value.
    Signal<const NodePtr&, const DravoLogicNodeVar&, int> NodeProgress;

private:
    using Handler = void (LogicManager::*)(const std::string& errorCode, const DravoObjectPtr& data);

    struct WaitingMessage {
        Handler Handle;
        std::string ErrorCode;
        DravoObjectPtr Data;
    };

    void OnMessageReceived(const std::string& messageType, const std::string& errorCode, const DravoObjectPtr& data,
                           int);
    Task WaitForTable();
    void HandleWaitingMessages();

    void OnState(const std::string& errorCode, const DravoObjectPtr& data);
    void OnExitNode(const std::string& errorCode, const DravoObjectPtr& data);
    void OnProgress(const std::string& errorCode, const DravoObjectPtr& data);
    void OnVarIncreased(const std::string& errorCode, const DravoObjectPtr& data);

    void Hold(const NodePtr& reported);
    Task CountSeconds();
    void Send(const char* messageType, DravoObject data) const;
    NodePtr FindNode(const std::function<bool(const LogicNode&)>& matches) const;

    Handle<DravoCommunicator> _communicator;
    RequestFactory _requestFactory;
    const DravoTable<DravoTableLogicItem>* _logicTable;

    NodeMap _nodes;
    std::map<std::string, NodePtr> _taggedNodes;
    std::vector<WaitingMessage> _waitingMessages;

    const Duration _created = Clock::RealTime();
    Duration _lastRequest = _created;
    Task _secondsTimer;
};

}  // namespace Velmor::Dravo::Api
