#pragma once

#include <string>
#include <string_view>

#include "backend/account/tables/tables_config.h"
#include "support/backend/test_server.h"

namespace Velmor::Testing {

/// The bytes of a table file with this JSON in it.
std::string PackTable(std::string_view json);

/// While it lives, the table loader gives a server so long that a busy machine cannot pass for a silent one.
struct PatientTableLimits {
    PatientTableLimits() {
        for (HttpLimits* limits : {&Dravo::TablesConfig::VersionsLimits, &Dravo::TablesConfig::TableLimits}) {
            limits->ResponseTimeout = limits->Deadline = std::chrono::minutes(1);
        }
    }

    ~PatientTableLimits() {
        Dravo::TablesConfig::VersionsLimits = UsualForVersions;
        Dravo::TablesConfig::TableLimits = UsualForTables;
    }

    const HttpLimits UsualForVersions = Dravo::TablesConfig::VersionsLimits;
    const HttpLimits UsualForTables = Dravo::TablesConfig::TableLimits;
};

/// Makes a `TestServer` a table server. Its versions file lists what has been published, and nothing at first.
class TestTables {
public:
    explicit TestTables(TestServer& server, std::string folder = "/tables/");

    /// For "tables_path" in the connection settings.
    std::string Url() const { return _server.HttpUrl(_folder); }

    void Publish(const std::string& table, int version, std::string_view json);
    /// For a file that is damaged, or served badly.
    void Publish(const std::string& table, int version, const WebReply& reply);
    /// In place of the true versions file, until the next `Publish`.
    void ServeVersions(const WebReply& reply);

    /// The names of the files asked for, in order.
    std::vector<std::string> Requested() const;

private:
    TestServer& _server;
    std::string _folder;
    Json _versions{{"tables", Json::array()}};
};

}  // namespace Velmor::Testing
