/*
 * Keeps the list of table server addresses and hands out the current one or the next.
 */
#include "backend/account/tables/tables_config.h"

#include "backend/client/dravo_config.h"
#include "backend/client/serialization/type_converter.h"
#include "base/text.h"

namespace Velmor::Dravo {

void TablesConfig::Init(const DravoObject& data) {
    TablesUrls.clear();
    for (const DravoValue& entry : OrEmpty(data["tables_path"].AsList())) {
        const std::string* path = entry.As<std::string>();
        if (!path) throw ConversionError(entry, typeid(std::string));
        std::string& url = TablesUrls.emplace_back(Trim(*path));
        // File names are appended directly, so "host/t" must become "host/t/".
        if (!url.ends_with('/')) url += '/';
    }
    // No address is chosen yet; GetValidIndex settles the index at the first request.
    _tablesUrlIndex = -1;
}

std::optional<std::string> TablesConfig::GetTablesPath(bool next) {
    _tablesUrlIndex = DravoConfig::GetValidIndex(TablesUrls.size(), _tablesUrlIndex, next);
    // A negative index means that there is no address to give.
    if (_tablesUrlIndex < 0) return std::nullopt;
    return TablesUrls[_tablesUrlIndex];
}

}  // namespace Velmor::Dravo
