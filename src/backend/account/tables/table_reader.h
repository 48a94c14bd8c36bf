#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmor {
class DravoObject;
}

namespace Velmor::Dravo {

/// Fills a record's members from one object of a table file: `read("gameTime", gameTime)`. A missing key leaves the
/// member as it is, and a value that does not convert throws.
class TableReader {
public:
    enum class Mode {
        Strict,    ///< Null throws, and so does anything else in place of a list.
        Tolerant,  ///< Null reads as zero or empty text, and anything else in place of a list as an empty one.
    };

    TableReader(const DravoObject& object, Mode mode) : _object(object), _mode(mode) {}

    void operator()(std::string_view key, int& member) const;
    void operator()(std::string_view key, float& member) const;
    void operator()(std::string_view key, bool& member) const;
    void operator()(std::string_view key, std::string& member) const;
    void operator()(std::string_view key, std::vector<int>& member) const;
    void operator()(std::string_view key, std::vector<std::string>& member) const;

    /// Free data: none unless the value is an object.
    void operator()(std::string_view key, std::shared_ptr<const DravoObject>& member) const;

    template <class Record>
    void operator()(std::string_view key, Record& member) const {
        WithObject(key, [&](const TableReader& reader) { member.Read(reader); });
    }

    template <class Record>
    void operator()(std::string_view key, std::vector<Record>& member) const {
        ForEachObject(key, [&](const TableReader& reader) { member.emplace_back().Read(reader); });
    }

    using Visitor = std::function<void(const TableReader&)>;

    void WithObject(std::string_view key, const Visitor& visit) const;
    void ForEachObject(std::string_view key, const Visitor& visit) const;

private:
    const DravoObject& _object;
    Mode _mode;
};

}  // namespace Velmor::Dravo
