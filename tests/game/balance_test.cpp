/*
 * Lets a careful automatic player play whole rounds and measures how hard and how long they are.
 * The first test runs once for each of three cities, prints the averages and checks the rounds
 * that were won. Its limits on the averages apply only from 300 rounds on. The second test takes a
 * new player through the tutorial and then plays until the energy or the number of rounds runs
 * out.
 */
#include <gtest/gtest.h>

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "base/random.h"
#include "support/game/careful_player.h"
#include "support/game/pupil.h"

// These print the figures by which the tables are tuned. For that, set STOREYS_ROUNDS to 300 or so, and vary
// STOREYS_SEED.

namespace App::Testing {
namespace {

using Round = CarefulPlayer::Round;

// Takes a member or a function as the figure, as std::invoke accepts both. Needs at least one
// round, because it divides by their number.
double Mean(const std::vector<Round>& rounds, auto figure) {
    double sum = 0;
    for (const Round& round : rounds) sum += std::invoke(figure, round);
    return sum / rounds.size();
}

double Percent(const std::vector<Round>& rounds, GameOverCause cause) {
    // Each round counts as 1 or 0, so 3 wins in 4 rounds give 75.
    return 100 * Mean(rounds, [cause](const Round& round) { return round.Ending == cause; });
}

double Seconds(const Round& round) {
    return ToSeconds(round.Length);
}

double Minutes(const Round& round) {
    return ToSeconds(round.Length) / 60;
}

/// One line for each city, which `bench/run` shows.
void Print(int city, const std::vector<Round>& rounds) {
    using enum GameOverCause;
    const auto [shortest, longest] = std::ranges::minmax(rounds, {}, &Round::Length);
    double moving = 0;
    std::vector<float> spare;
    for (const Round& round : rounds) {
        // Summed over the rounds and divided below by the number of their moves, which gives the
        // seconds for one move.
        moving += ToSeconds(round.Moving);
        if (round.Ending == BUILDING_COMPLETE) spare.push_back(round.TimeLeft);
    }
    std::ranges::sort(spare);
    // Picks by rank from the sorted times, the closest win first: of 11 wins, 0.1 gives index 1
    // and 0.5 gives index 5. Without a win it gives 0.
    const auto share = [&spare](double part) { return spare.empty() ? 0 : spare[part * (spare.size() - 1)]; };
    std::printf(
        "city %d: won %.0f%%, %.0f%% out of space, %.0f%% out of time, over %zu rounds; a round %.2f real "
        "minutes (%.1f to %.1f), %.0f moves of %.2f s, %.1f floors, %.1f level-ups, %.1f events, %.2f "
        "advertisements; the won kept %.0f s of the round's clock (%.0f s for the tenth closest)\n",
        city, Percent(rounds, BUILDING_COMPLETE), Percent(rounds, SPACE_OUT), Percent(rounds, TIMEOUT), rounds.size(),
        Mean(rounds, Minutes), Minutes(shortest), Minutes(longest), Mean(rounds, &Round::Moves),
        moving / (Mean(rounds, &Round::Moves) * rounds.size()), Mean(rounds, &Round::Floors),
        Mean(rounds, &Round::LevelUps), Mean(rounds, &Round::Events), Mean(rounds, &Round::Advertisements), share(0.5),
        share(0.1));
}

class CityBalance : public testing::TestWithParam<int> {};

TEST_P(CityBalance, ACarefulPlayerGetsARoundOfAFewMinutes) {
    Game game;
    // The same seed repeats the same rounds.
    Random::Seed(Repetitions("STOREYS_SEED", 1));
    game.Service<CityService>().SetCitiesUnlocked(GetParam());
    std::vector<Round> rounds;
    for (int left = Repetitions("STOREYS_ROUNDS", 1); left > 0; --left) {
        // Refilled before each round, so that the price of the rounds cannot end the series.
        game.Service<CurrencyService>().Set(CurrencyType::ENERGY, 30);
        // Chosen anew each time, so that each round is played in the city under test.
        game.Service<CityService>().SetCurrentCity(GetParam());
        rounds.push_back(CarefulPlayer(game).PlayRound());
    }
    Print(GetParam(), rounds);

    for (const Round& round : rounds) {
        // A lost round may well be short, so only the won ones are held to these limits.
        if (round.Ending != GameOverCause::BUILDING_COMPLETE) continue;
        EXPECT_GT(round.Length, 2min);
        EXPECT_GE(round.LevelUps, 3);
    }
    // Shares from a few rounds say little: a single one gives either 0 or 100 percent.
    if (rounds.size() < 300) return;
    // Compares two truths, so it binds both ways: the first city must be won in more than half of
    // the rounds, the others in at most half.
    EXPECT_EQ(Percent(rounds, GameOverCause::BUILDING_COMPLETE) > 50, GetParam() == 1);
    // Likewise, the mean round is under 4 minutes in the first city and no shorter than that in
    // the others.
    EXPECT_EQ(Mean(rounds, Seconds) < 240, GetParam() == 1);
}

INSTANTIATE_TEST_SUITE_P(Balance, CityBalance, testing::Values(1, 2, 3), testing::PrintToStringParamName());

TEST(Balance, ANewPlayerReachesTheSecondCityAndHasEnergyForHalfAnHour) {
    Game game(Game::Player::New);
    game.AcceptPolicy();
    game.WaitUntilLoaded(Repetitions("STOREYS_SEED", 1));
    Pupil(game).FollowTheHandToTheLobby();

    auto& cities = game.Service<CityService>();
    const auto canPlay = [&] { return game.Energy() >= cities.GetCityInfo().energyPrice; };
    const Duration start = Clock::RealTime();
    int rounds = 0;
    int inFirstCity = 0;
    for (; rounds < Repetitions("STOREYS_ROUNDS", 1) && canPlay(); ++rounds) {
        // Counted before the round is played, so the round that opens the second city is included.
        inFirstCity += cities.CitiesUnlocked() == 1;
        CarefulPlayer(game).PlayRound();
    }
    const Duration played = Clock::RealTime() - start;
    std::printf("%d rounds before the second city; %d energy left after %d rounds and %.0f minutes\n", inFirstCity,
                game.Energy(), rounds, ToSeconds(played) / 60);
    EXPECT_LE(inFirstCity, 12);
    // Passes when the rounds ran out before the energy did, or when the energy lasted for more
    // than half an hour.
    EXPECT_TRUE(canPlay() || played > 30min);
}

}  // namespace
}  // namespace App::Testing
