/*
 * Loads the packaged tables through the game's own loader and checks that their contents fit
 * together, then checks the packaged config defaults. The raw compressed files are read first for
 * faults that can be seen row by row, and the typed tables are then compared with one another,
 * with figures.json and with the defaults. The fixture waits for loading to end before a test body
 * runs, so the bodies read the tables without waiting. A failure here usually points to edited
 * data, not to code.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "backend/api/dravo_api.h"
#include "backend/api/dravo_api_context.h"
#include "backend/api/tables/dravo_tables.h"
#include "backend/api/tables/table_items.h"
#include "base/text.h"
#include "platform/codec/compression.h"
#include "platform/storage/packaged_files.h"
#include "support/sandbox.h"

namespace Velmor::Dravo::Api {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// A null under a key that no member reads yet would load, and break the file once a member does.
bool HoldsNull(const nlohmann::json& value) {
    // Objects and arrays are searched to any depth, and an empty one holds no null. Iterating a
    // json object yields its values, so one function serves both.
    if (!value.is_structured()) return value.is_null();
    return std::ranges::any_of(value.begin(), value.end(), HoldsNull);
}

class PackagedTablesTest : public testing::Test {
protected:
    // Loading ends only while the main loop is pumped. A fatal failure here makes gtest skip the
    // test body, so no test reads half-loaded tables.
    void SetUp() override {
        Tables.Load();
        // The clock stands still: a game without a back end waits for nothing but its own files.
        ASSERT_TRUE(Testing::PumpUntil([this] { return Tables.Loaded(); }));
    }

    void TearDown() override { ContextTerminator::OnApplicationQuit(); }

    template <class TItem>
    static void ExpectRisingLevels(const DravoTable<TItem>& table, int TItem::*points) {
        // Fatal for this helper only: the calling test goes on. Rows are looked up by level, so
        // levels must run from 1 to Count without a gap, and equal points on neighbouring levels
        // fail.
        ASSERT_GE(table.Count(), 3);
        for (int level = 2; level <= table.Count(); ++level) {
            EXPECT_GT(table.Items().At(level).*points, table.Items().At(level - 1).*points) << level;
        }
    }

    DravoTables& Tables = *DravoApi::Context().Tables();
    const nlohmann::json Defaults = nlohmann::json::parse(PackagedFiles::Require("remote_config_defaults.json"));
};

TEST_F(PackagedTablesTest, HoldWhatTheGameReliesOn) {
    for (const auto& file : std::filesystem::directory_iterator(PackagedFiles::Folder())) {
        if (file.path().extension() != ".jsongz") continue;
        const auto table = nlohmann::json::parse(Gunzip(AsBytes(ReadFile(file).value()), 1 << 20));
        std::set<int> ids;
        for (const auto& row : table.at("list")) {
            // insert gives false for an id that is already in the set, so a repeated id is
            // reported with its file and row.
            EXPECT_TRUE(ids.insert(row.at("id").get<int>()).second) << file << row;
            EXPECT_FALSE(HoldsNull(row)) << file << row;
        }
    }

    ExpectRisingLevels(Tables.Experience, &DravoTableExperienceItem::exp);
    ExpectRisingLevels(Tables.Fame, &DravoTableFameItem::famePoints);
    EXPECT_TRUE(std::ranges::any_of(Tables.Fame, &DravoTableFameItem::rewardGoldKey));

    // Unlocking stops one row short of the end, of cities and of fame levels alike.
    ASSERT_EQ(Tables.Cities.Count(), 3);
    // City 2 must open at a level from 2 to Count - 1. With 10 fame levels that allows 2 to 9.
    EXPECT_GE(Tables.Cities.Items().At(2).unlockLevelFame, 2);
    EXPECT_LT(Tables.Cities.Items().At(2).unlockLevelFame, Tables.Fame.Count());

    const std::size_t figures = nlohmann::json::parse(PackagedFiles::Require("figures.json")).at("stock").size();
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        const DravoTableCitiesItem& city = Tables.Cities.Items().At(id);
        EXPECT_LE(city.energyPrice, Defaults.at("energyMax"));
        EXPECT_GE(city.gameMaxFloors, 3);

        // A set, because several rewards may share a height.
        std::set<int> heights;
        for (const auto& reward : Tables.BuildRewards) {
            if (reward.cityID != id) continue;
            heights.insert(reward.height);
            const bool paysTheTutorial = id == 1 && reward.height == 3;
            // Written as an implication: it binds just the rows of city 1 at height 3, whose fame
            // must stay below what level 2 asks for.
            EXPECT_TRUE(!paysTheTutorial || reward.rewardFamePoints < Tables.Fame[2]->famePoints);
        }
        ASSERT_GE(std::ssize(heights), city.gameMaxFloors);
        // Lowest 1 and highest equal to the count means no gap. Heights 1, 2, 4 give a highest of
        // 4 but a count of 3, and fail.
        EXPECT_EQ(std::pair(*heights.begin(), *heights.rbegin()), std::pair(1, static_cast<int>(heights.size())));

        std::set<std::size_t> blocks;
        int weights = 0;
        for (const auto& row : Tables.BlocksWeights) {
            if (row.cityID != id) continue;
            EXPECT_TRUE(blocks.insert(row.blockID).second) << row.id;
            weights += row.weight;
        }
        // A single weight may be zero, but not the sum. A positive sum also proves that there is a
        // row, so the set may be dereferenced below.
        ASSERT_GT(weights, 0);
        // The block ids must be exactly 1 to the number of figures in stock, with none left out.
        EXPECT_EQ(std::tuple(*blocks.begin(), *blocks.rbegin(), blocks.size()), std::tuple(1u, figures, figures));
    }

    for (const char* box : {"metal_box", "gold_box"}) {
        EXPECT_GE(std::ranges::count(Tables.Chests, box, &DravoTableChestsItem::groupID), 3) << box;
    }

    const std::vector<std::string> prices = Split(Defaults.at("eventLevelupPrice").get<std::string>(), ',');
    std::map<std::string, std::vector<int>> levels;
    for (const auto& row : Tables.SkillsParams) {
        levels[row.stringID].push_back(row.level);
        // Level 1 takes the first price in the list. A level outside the list makes at() throw,
        // which fails the test.
        EXPECT_EQ(row.levelupPrice, std::stoi(prices.at(row.level - 1))) << row.id;
        EXPECT_TRUE(row.stringID != "stockman" || row.param > 2) << row.id;
    }
    for (const char* skill : {"technician", "engineer", "stockman", "salesman", "director", "manager"}) {
        // Rows must stand in rising order of level. A skill without rows gets an empty list from
        // the map and fails here.
        EXPECT_THAT(levels[skill], ElementsAre(1, 2, 3, 4, 5, 6)) << skill;
    }

    std::vector<std::string> events;
    for (const auto& row : Tables.EventsParams) events.push_back(row.stringID);
    EXPECT_THAT(events, UnorderedElementsAre("plan_error", "strike", "logistics", "taxes", "motivation", "training",
                                             "partners", "great_deal"));
}

TEST_F(PackagedTablesTest, ComeWithDefaultsThatPlayOffline) {
    EXPECT_EQ(Defaults.at("debug"), false);
    EXPECT_EQ(Defaults.at("dravo_project"), "");
    EXPECT_EQ(Defaults.at("dravo_service"), "");
    EXPECT_GT(Defaults.at("eventTimeoutMin"), 0);
    // Equal bounds are allowed; a maximum below the minimum would leave no timeout to choose.
    EXPECT_GE(Defaults.at("eventTimeoutMax"), Defaults.at("eventTimeoutMin"));
    EXPECT_LT(Defaults.at("keyMetalDuration"), 24 * 3600);
    EXPECT_LT(Defaults.at("keyMetalAdTimeout"), 3600);
}

}  // namespace
}  // namespace Velmor::Dravo::Api
