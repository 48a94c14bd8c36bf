#pragma once

#include "backend/api/dravo_api_module.h"
#include "backend/api/modules/records.h"

namespace Velmor::Dravo::Api {

/// The messages of the logic trees as they come; `LogicManager` joins them with the trees' definitions.
class DravoApiModuleLogic : public DravoApiModule {
public:
    using GetCallback = Reply<List<UserLogicTree>>;
    /// The variable's name and then the error code: the one callback in that order.
    using IncVarCallback = Callback<Text, Text>;

    explicit DravoApiModuleLogic(AbstractDravoApiService& service);

    bool Get(bool noDump, GetCallback callback = {});
    bool IncVar(Text name, int treeID = 0, int amount = 0, IncVarCallback callback = {});
    bool Fail(int treeID, Reply<> callback = {});
    bool Confirm(int treeID, Reply<> callback = {});

    /// id, treeID, name, results
    PushEvent<int, int, Text, List<DravoObjectPtr>> ExitNode;
    /// id, name, treeID, oldValue, value, maxValue
    PushEvent<int, Text, int, int, int, int> Progress;
    /// id, treeID
    PushEvent<int, int> ExitReady;
};

}  // namespace Velmor::Dravo::Api
