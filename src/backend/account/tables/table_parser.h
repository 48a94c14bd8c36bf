#pragma once

#include <string_view>

#include "backend/account/tables/dravo_table.h"
#include "base/bytes.h"

namespace Velmor {
class DravoValue;
}

namespace Velmor::Dravo::Tables {

/// Turns the text of a table file into records. A document fails as a whole, by an exception.
class DravoTableParser {
public:
    static constexpr int MAX_DEPTH = 64;

    static DravoTableBase::Records Parse(DravoTableBase::RecordsFactory factory, std::string_view json);

    /// Standard JSON, nested at most `MAX_DEPTH` deep. The tables read at the same time build no more than one
    /// `ValueBudget` between them.
    static DravoValue ParseJson(std::string_view json);
};

/// Turns a table file into records: gzip around UTF-8 text, or around the encoding that a byte-order mark names.
class DravoTableGZipReader {
public:
    static constexpr std::size_t MAX_UNPACKED_BYTES = 8 << 20;

    static DravoTableBase::Records Read(DravoTableBase::RecordsFactory factory, ByteSpan file);
};

}  // namespace Velmor::Dravo::Tables
