#include "backend/account/logic/calendar_manager.h"

#include <algorithm>

#include "base/wall_clock.h"

namespace Velmor::Dravo {
namespace {

using namespace std::chrono;
using Event = CalendarManager::Event;
using Stage = CalendarManager::Stage;

/// A moment as the server's clock and calendar show it.
struct ServerTime {
    ServerTime(WallTime time, minutes zone) : Day(floor<days>(time + zone)), TimeOfDay(time + zone - Day) {}

    int WeekDay() const { return static_cast<int>(weekday(Day).iso_encoding()); }
    int MonthDay() const { return static_cast<int>(unsigned(year_month_day(Day).day())); }
    int Month() const { return static_cast<int>(unsigned(year_month_day(Day).month())); }

    sys_days Day;
    milliseconds TimeOfDay;
};

WallTime StartOf(const Event& event) {
    return WallTime(seconds(event.startDate));
}

seconds TimeToEndDate(const Event& event) {
    return seconds(event.endDate - WallClock::UnixSeconds());
}

/// Whether the stage is on in its `count`th day, week or month.
bool IsInTurn(const Stage& stage, std::int64_t count) {
    return stage.repeatNumber <= 1 || count % stage.repeatNumber == 1;
}

/// The number of the present day or week of the event, from 1.
template <class Period>
std::int64_t PeriodNumber(const Event& event) {
    return duration_cast<Period>(WallClock::Now() - StartOf(event)).count() + 1;
}

/// Years are not counted, and the start month is the 13th. A server may rely on this count.
int MonthNumber(int startMonth, int month) {
    return (month > startMonth ? month : month + 12) - startMonth + 1;
}

const Stage* FindStage(const Event* event, std::string_view stageID) {
    if (!event) return nullptr;
    const auto stage = std::ranges::find(event->stages, stageID, &Stage::stringID);
    return stage == event->stages.end() ? nullptr : &*stage;
}

}  // namespace

bool CalendarManager::IsEventActive(std::string_view eventID) const {
    return FindActiveEvent(eventID) != nullptr;
}

std::vector<const Event*> CalendarManager::GetActiveEvents() const {
    std::vector<const Event*> active;
    if (!_table) return active;
    for (const Event& event : *_table) {
        if (IsEventActive(event.stringID)) active.push_back(&event);
    }
    return active;
}

bool CalendarManager::IsEventStageActive(std::string_view eventID, std::string_view stageID) const {
    const Event* event = FindActiveEvent(eventID);
    const Stage* stage = FindStage(event, stageID);
    return stage && IsStageActive(*event, *stage);
}

const Stage* CalendarManager::GetActiveEventStage(std::string_view eventID) const {
    const Event* event = FindActiveEvent(eventID);
    if (!event) return nullptr;
    for (const Stage& stage : event->stages) {
        if (IsStageActive(*event, stage)) return &stage;
    }
    return nullptr;
}

CalendarManager::TimeSpan CalendarManager::GetEvetTimeLeft(std::string_view eventID) const {
    const Event* event = FindEvent(eventID);
    if (!event || event->startDate >= WallClock::UnixSeconds()) return {};
    return event->isInfinite ? TimeSpan::max() : TimeToEndDate(*event);
}

CalendarManager::TimeSpan CalendarManager::GetEvetStageTimeLeft(std::string_view eventID,
                                                                std::string_view stageID) const {
    const Event* event = FindActiveEvent(eventID);
    const Stage* stage = FindStage(event, stageID);
    if (!stage) return {};
    return stage->repeatType == "week" ? WeeklyTimeLeft(*event, *stage) : TimeToEndDate(*event);
}

const Event* CalendarManager::FindEvent(std::string_view eventID) const {
    if (!_table) return nullptr;
    const auto event = std::ranges::find(*_table, eventID, &Event::stringID);
    return event == _table->end() ? nullptr : &*event;
}

const Event* CalendarManager::FindActiveEvent(std::string_view eventID) const {
    const Event* event = FindEvent(eventID);
    const std::int64_t now = WallClock::UnixSeconds();
    return event && event->startDate < now && (event->isInfinite || now < event->endDate) ? event : nullptr;
}

bool CalendarManager::IsStageActive(const Event& event, const Stage& stage) const {
    const ServerTime now(WallClock::Now(), _serverTimeZone);
    const auto hour = floor<hours>(now.TimeOfDay).count();
    if (hour < stage.minHour || (stage.maxHour > 0 && hour >= stage.maxHour)) return false;

    if (stage.repeatType == "day") return IsInTurn(stage, PeriodNumber<days>(event));
    if (stage.repeatType == "week") return WeeklyTimeLeft(event, stage) > TimeSpan::zero();
    if (stage.repeatType == "month") {
        const ServerTime start(StartOf(event), _serverTimeZone);
        return IsInTurn(stage, MonthNumber(start.Month(), now.Month())) && now.MonthDay() == stage.repeatMonthDay;
    }
    return true;
}

CalendarManager::TimeSpan CalendarManager::WeeklyTimeLeft(const Event& event, const Stage& stage) const {
    const ServerTime now(WallClock::Now(), _serverTimeZone);
    const auto& weekDays = stage.repeatWeekDays;
    auto day = std::ranges::find(weekDays, now.WeekDay());
    if (day == weekDays.end() || !IsInTurn(stage, PeriodNumber<weeks>(event))) return {};

    // The run follows the list as it is written, and does not go on from Sunday to Monday.
    int run = 1;
    while (++day != weekDays.end() && *day == now.WeekDay() + run) ++run;
    return days(run) - now.TimeOfDay;
}

}  // namespace Velmor::Dravo
