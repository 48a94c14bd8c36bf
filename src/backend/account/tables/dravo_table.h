#pragma once

#include <list>
#include <memory>
#include <vector>

#include "backend/account/tables/table_reader.h"
#include "base/ordered_map.h"

namespace Velmor::Dravo {

/// Base of every table record. A record names its other members, which are spelled like the keys of the table file,
/// in `void Read(const TableReader&)`.
struct DravoTableItem {
    static constexpr TableReader::Mode READING = TableReader::Mode::Strict;

    int id = 0;
};

/// The records of one table file, whatever their type.
struct IDravoTableItemsListWrapper {
    virtual ~IDravoTableItemsListWrapper() = default;
};

/// The root of a table file: {"list": [records]}.
template <class TItem>
struct DravoTableItemsListWrapper : IDravoTableItemsListWrapper {
    /// Throws if any value does not fit its member.
    static DravoTableItemsListWrapper FromTableData(const DravoObject& data) {
        DravoTableItemsListWrapper wrapper;
        TableReader(data, TItem::READING).ForEachObject("list", [&](const TableReader& reader) {
            TItem& item = wrapper.list.emplace_back();
            reader("id", item.id);
            item.Read(reader);
        });
        return wrapper;
    }

    std::vector<TItem> list;
};

/// What the loader sees of a table.
class DravoTableBase {
public:
    enum class LoadingLocation { Network, Cache, BuiltIn };

    using Records = std::unique_ptr<IDravoTableItemsListWrapper>;
    /// Makes the records of a parsed file. It touches no table, so any thread may call it.
    using RecordsFactory = Records (*)(const DravoObject& data);

    DravoTableBase() = default;
    DravoTableBase(const DravoTableBase&) = delete;
    DravoTableBase& operator=(const DravoTableBase&) = delete;
    virtual ~DravoTableBase() = default;

    virtual RecordsFactory Factory() const = 0;

    /// Takes in what `Factory` made. A record replaces the one with its id, and no record is ever removed.
    virtual void Merge(Records records) = 0;

    bool Loaded = false;
    bool LoadingFailed = false;
    LoadingLocation LoadedFrom = LoadingLocation::Network;
};

/// Records by id, in the order of their file. They never move: a reload overwrites them where they are.
///
/// A list, unlike a deque, may be declared before its record is complete, so that the set of tables does not make
/// every one of its users depend on every record.
template <class TItem>
class TableItems {
public:
    TableItems() = default;
    // The index points into the list, so that a copy would point into the original.
    TableItems(const TableItems&) = delete;
    TableItems& operator=(const TableItems&) = delete;

    int Count() const { return static_cast<int>(_records.size()); }

    const TItem* Find(int id) const {
        TItem* const* record = _indexes.Find(id);
        return record ? *record : nullptr;
    }

    /// Throws `std::out_of_range` for an id that is not there.
    const TItem& At(int id) const { return *_indexes.At(id); }

    void Put(TItem record) {
        if (TItem* const* earlier = _indexes.Find(record.id)) {
            **earlier = std::move(record);
        } else {
            const int id = record.id;
            _indexes.Set(id, &_records.emplace_back(std::move(record)));
        }
    }

    auto begin() const { return _records.cbegin(); }
    auto end() const { return _records.cend(); }

private:
    std::list<TItem> _records;
    OrderedMap<int, TItem*> _indexes;
};

/// One data table. `table[id]` answers only once it is loaded; `Items`, `Count` and iterating show whatever it holds.
template <class TItem>
class DravoTable final : public DravoTableBase {
public:
    const TItem* operator[](int id) const { return Loaded ? _items.Find(id) : nullptr; }

    const TableItems<TItem>& Items() const { return _items; }
    int Count() const { return _items.Count(); }
    bool ContainsKey(int id) const { return _items.Find(id) != nullptr; }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    /// For tests that need other values than the files hold.
    TableItems<TItem>& GetItems() { return _items; }

    RecordsFactory Factory() const override {
        return
            [](const DravoObject& data) -> Records { return std::make_unique<Wrapper>(Wrapper::FromTableData(data)); };
    }

    void Merge(Records records) override {
        for (TItem& item : dynamic_cast<Wrapper&>(*records).list) _items.Put(std::move(item));
    }

private:
    using Wrapper = DravoTableItemsListWrapper<TItem>;

    TableItems<TItem> _items;
};

}  // namespace Velmor::Dravo
