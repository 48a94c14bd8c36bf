#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "backend/account/logic/calendar_table.h"

namespace Velmor::Dravo {

/// Answers from the calendar table and the wall clock which events and stages are on, and for how long.
class CalendarManager {
public:
    using Event = DravoTableCalendarItem;
    using Stage = DravoTableCalendarItemStage;
    using TimeSpan = std::chrono::milliseconds;

    /// `serverTimeZone` is the server's distance from UTC.
    CalendarManager(const DravoTable<Event>* table, std::chrono::minutes serverTimeZone)
        : _table(table), _serverTimeZone(serverTimeZone) {}

    std::chrono::minutes ServerTimeZone() const { return _serverTimeZone; }

    /// Forgets the table, so that there are no events any more.
    void Dispose() { _table = nullptr; }

    bool IsEventActive(std::string_view eventID) const;
    std::vector<const Event*> GetActiveEvents() const;

    bool IsEventStageActive(std::string_view eventID, std::string_view stageID) const;
    const Stage* GetActiveEventStage(std::string_view eventID) const;

    /// Zero before the start, negative after the end, and `TimeSpan::max()` for an endless event.
    TimeSpan GetEvetTimeLeft(std::string_view eventID) const;

    /// For a weekly stage, to the end of the run of days that today is in. Any other stage answers with the time to
    /// its event's end date, even if the event is endless or the stage is off.
    TimeSpan GetEvetStageTimeLeft(std::string_view eventID, std::string_view stageID) const;

private:
    const Event* FindEvent(std::string_view eventID) const;
    const Event* FindActiveEvent(std::string_view eventID) const;
    bool IsStageActive(const Event& event, const Stage& stage) const;
    TimeSpan WeeklyTimeLeft(const Event& event, const Stage& stage) const;

    const DravoTable<Event>* _table;
    std::chrono::minutes _serverTimeZone;
};

}  // namespace Velmor::Dravo
