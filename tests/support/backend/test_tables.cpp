/*
 * Serves gzipped JSON tables from a test server, beside a JSON index of what has been published.
 * Each publication registers the table's own file, adds an entry to the index kept in memory and
 * serves the index afresh, so a replaced index lasts only until then.
 */
#include "support/backend/test_tables.h"

#include "base/format.h"
#include "platform/codec/compression.h"

namespace Velmor::Testing {

std::string PackTable(std::string_view json) {
    return std::string(AsText(Gzip(AsBytes(json))));
}

TestTables::TestTables(TestServer& server, std::string folder) : _server(server), _folder(std::move(folder)) {
    ServeVersions({.Body = _versions.dump()});
}

void TestTables::Publish(const std::string& table, int version, std::string_view json) {
    Publish(table, version, WebReply{.Body = PackTable(json)});
}

void TestTables::Publish(const std::string& table, int version, const WebReply& reply) {
    _server.ServeWeb(Format("{0}{1}_{2}.json.gz", _folder, version, table), reply);
    // Entries are only ever added, so a table published at versions 1 and 2 is listed twice.
    _versions["tables"].push_back({{"name", table}, {"version", version}});
    ServeVersions({.Body = _versions.dump()});
}

void TestTables::ServeVersions(const WebReply& reply) {
    _server.ServeWeb(_folder + "version.json", reply);
}

std::vector<std::string> TestTables::Requested() const {
    std::vector<std::string> names;
    for (const WebRequest& request : _server.WebRequests()) {
        if (request.Path.starts_with(_folder)) names.push_back(request.Path.substr(_folder.size()));
    }
    return names;
}

}  // namespace Velmor::Testing
