#include "backend/account/logic/calendar_table.h"

#include "backend/client/serialization/dravo_object.h"

namespace Velmor::Dravo {

void DravoTableCalendarItemStage::Read(const TableReader& read) {
    // The hours are left out on purpose: a stage from a table lasts the whole day, whatever its file says.
    read("id", id);
    read("name", name);
    read("stringID", stringID);
    read("repeatType", repeatType);
    read("repeatNumber", repeatNumber);
    read("repeatWeekDays", repeatWeekDays);
    read("repeatMonthDay", repeatMonthDay);
    read("data", data);
}

void DravoTableCalendarItem::Read(const TableReader& read) {
    read("name", name);
    read("stringID", stringID);
    read("startDate", startDate);
    read("endDate", endDate);
    read("isInfinite", isInfinite);
    read("data", data);
    read("stages", stages);
}

CalendarItem::CalendarItem(const DravoObject& data) : id(data.SafeGetValue<int>("id")) {}

}  // namespace Velmor::Dravo
