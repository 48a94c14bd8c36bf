/*
 * Turns the wall clock into an index into a fixed table and returns the name found there. The time
 * is reduced to its remainder by the table's size before it is scaled to ticks, which keeps the
 * sum small and the index in range. Nothing is stored between calls, so the same clock reading
 * gives the same name again. UserData asks for a name while loading, when neither the preferences
 * nor the account supplies one, and stores what it gets.
 */
#include "app/player/default_user_names.h"

#include <array>

#include "base/wall_clock.h"

namespace App {
namespace {

// The order matters only in that it decides which instant gives which name. The size is written
// out by hand: too many names for it do not compile, while too few leave empty entries at the end,
// which UserData::SetUserName would ignore as blank, leaving the player nameless. Check the new
// size against the scaling in GetRandomName when adding or removing names, because some sizes
// leave names that can't be reached.
constexpr std::array<std::string_view, 93> NAMES{"Shaniqua",
                                                 "Knuckles",
                                                 "Night",
                                                 "Hyperchaos",
                                                 "Anonymous Names",
                                                 "Dragon",
                                                 "Rider",
                                                 "Colt",
                                                 "Daemon",
                                                 "Dandelions",
                                                 "Riff Raff",
                                                 "Trinity",
                                                 "FifthHarmony",
                                                 "Clockwerk",
                                                 "Baddest",
                                                 "Demigod",
                                                 "BroCode",
                                                 "Solaris",
                                                 "The Jedi",
                                                 "Toxic",
                                                 "DopePope",
                                                 "Kaleidoscope",
                                                 "Bricklayer",
                                                 "T-Back",
                                                 "Cannon",
                                                 "Overlord",
                                                 "JuanWick",
                                                 "Wonder",
                                                 "Crane Driver",
                                                 "CarryPotter",
                                                 "Crazy",
                                                 "Powerdrive",
                                                 "Feta",
                                                 "Stella Starlight",
                                                 "Shooter",
                                                 "Legacy",
                                                 "Peach",
                                                 "Mannequin",
                                                 "Khan",
                                                 "Lynch",
                                                 "Monsieur",
                                                 "FastFaster",
                                                 "Game Changer",
                                                 "Grace",
                                                 "Cookie",
                                                 "Admiral Scott",
                                                 "Scab",
                                                 "Claw",
                                                 "Scrapple",
                                                 "Jones",
                                                 "Rick N Morty",
                                                 "Vanity",
                                                 "Bruiser",
                                                 "Black Belt",
                                                 "Manic",
                                                 "Grim",
                                                 "The Flash",
                                                 "Bloodlight",
                                                 "Bowler",
                                                 "Maimerino",
                                                 "Immortal",
                                                 "Beetle King",
                                                 "Sakura",
                                                 "Ewok",
                                                 "Dutch",
                                                 "Phoenix",
                                                 "Jedi",
                                                 "Knight",
                                                 "Tequila",
                                                 "SussyBaka",
                                                 "RooftopAndy",
                                                 "Blonde",
                                                 "Serpent",
                                                 "Garrote",
                                                 "Screaming Sheep",
                                                 "Dancing Madman",
                                                 "RoboCop",
                                                 "Napoleon",
                                                 "Albatross",
                                                 "The Sith",
                                                 "Keeper",
                                                 "Wardon",
                                                 "Siege",
                                                 "Dropkick",
                                                 "Cobra",
                                                 "Footslam",
                                                 "Archangel",
                                                 "Breaker",
                                                 "Sims",
                                                 "Ire",
                                                 "Scrapper",
                                                 "Rampage!",
                                                 "Wario"};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run and needs no
// copy. Calls that fall on the same clock count return the same name, so this is no source of
// distinct names for several players made at once.
std::string_view DefaultUserNames::GetRandomName() {
    using namespace std::chrono;
    // Signed on purpose: size() is unsigned, and a negative elapsed time would be converted to a
    // huge positive number before the remainder was taken, so adding COUNT would no longer be what
    // corrects it.
    constexpr std::int64_t COUNT = NAMES.size();
    // A tick here is 100 nanoseconds, so the multiplication below takes elapsed to be in
    // milliseconds. A clock of another precision would still give a valid index, but no longer the
    // one that belongs to the tick count.
    constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;

    // The ticks since the year 1, reduced early so that no clock, however wrong, overflows or goes below zero.
    const std::int64_t elapsed = (Velmor::WallClock::Now() - sys_days(year(1) / January / 1)).count();
    // The first remainder lies between -92 and 92, so adding 93 gives 1 to 185 and the product
    // stays below two million. With a remainder of 1, 94 * 10'000 % 93 is 49, "Jones"; with -1, 92
    // * 10'000 % 93 is 44, "Cookie". Neighbouring values thus land 49 places apart, and every name
    // can be reached because 93 and 10'000 share no factor. A table of 100 names would give index
    // 0 each time, and an even size would leave at least half of them out.
    return NAMES.at((elapsed % COUNT + COUNT) * TICKS_PER_MILLISECOND % COUNT);
}

}  // namespace App
