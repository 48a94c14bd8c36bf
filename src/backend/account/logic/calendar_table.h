#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo {

/// A part of a calendar event that recurs by day, week or month in the server's time zone.
struct DravoTableCalendarItemStage {
    int id = 0;
    std::string name;
    std::string stringID;
    /// The first active hour and the first inactive one, where 0 or less means 24.
    int minHour = 0;
    int maxHour = 0;
    /// "day", "week" or "month"; with anything else the stage is always on.
    std::string repeatType;
    /// The period in those units.
    int repeatNumber = 0;
    /// Monday is 1 and Sunday 7.
    std::vector<int> repeatWeekDays;
    int repeatMonthDay = 0;
    std::shared_ptr<const DravoObject> data;

    void Read(const TableReader& read);
};

/// A timed event.
struct DravoTableCalendarItem : DravoTableItem {
    static constexpr TableReader::Mode READING = TableReader::Mode::Tolerant;

    std::string name;
    std::string stringID;
    /// In Unix seconds.
    int startDate = 0;
    int endDate = 0;
    bool isInfinite = false;
    std::shared_ptr<const DravoObject> data;
    std::vector<DravoTableCalendarItemStage> stages;

    void Read(const TableReader& read);
};

using DravoTableCalendarItemsWrapper = DravoTableItemsListWrapper<DravoTableCalendarItem>;

/// An event as the server reports it for a player. It starts with its id alone.
struct CalendarItem {
    explicit CalendarItem(const DravoObject& data);

    std::string Name() const { return node ? node->name : ""; }
    std::string StringID() const { return node ? node->stringID : ""; }
    const std::vector<DravoTableCalendarItemStage>* Stages() const { return node ? &node->stages : nullptr; }

    int id = 0;
    const DravoTableCalendarItem* node = nullptr;
    int timeleft = -1;
    bool isTimeout = false;
};

}  // namespace Velmor::Dravo
