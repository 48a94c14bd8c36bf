#pragma once

#include <array>
#include <string_view>

namespace App {

/// `ARMATURE` is scaffolding.
enum class CellType { EMPTY, BLOCK, ARMATURE };

/// The highlight of a cell, a figure or a booster button.
enum class BlackLightState { NEUTRAL, CORRECT, WRONG, SELECT, OVERLAY, ROTATION, DELETE };

/// What a tap on a stock figure means. A figure in `SAVE_ROTATION` turns on every tap for the rest of its life.
enum class FigureState { NONE, ROTATION, SAVE_ROTATION, SAVE_ROTATION_AND_DELETE, DELETE };

/// `REWARDED_TIME` lasts while an advertisement's reward completes the started floors. Analytics get the numbers.
enum class GameOverCause { NONE, BUILDING_COMPLETE, TIMEOUT, SPACE_OUT, GAME_EXIT, REWARDED_TIME };

enum class RewardSizeType { BLOCK, SQUARE, FLOOR };
enum class BoosterType { BLOCK, ROTATION, DELETE };
enum class SkillType { TECHNICIAN, ENGINEER, STOCKMAN, SALESMAN, DIRECTOR, MANAGER };
enum class CaseType { PLAN_ERROR, STRIKE, LOGISTICS, TAXES, MOTIVATION, TRAINING, PARTNERS, GREAT_DEAL };

inline constexpr std::array BOOSTER_TYPES{BoosterType::BLOCK, BoosterType::ROTATION, BoosterType::DELETE};
inline constexpr std::array SKILL_TYPES{SkillType::TECHNICIAN, SkillType::ENGINEER, SkillType::STOCKMAN,
                                        SkillType::SALESMAN,   SkillType::DIRECTOR, SkillType::MANAGER};
inline constexpr std::array CASE_TYPES{CaseType::PLAN_ERROR, CaseType::STRIKE,     CaseType::LOGISTICS,
                                       CaseType::TAXES,      CaseType::MOTIVATION, CaseType::TRAINING,
                                       CaseType::PARTNERS,   CaseType::GREAT_DEAL};

/// The name as it is written above. Terms are made from it, and in lower case it is the id in the tables.
constexpr std::string_view NameOf(GameOverCause cause) {
    return std::array{"NONE", "BUILDING_COMPLETE", "TIMEOUT", "SPACE_OUT", "GAME_EXIT", "REWARDED_TIME"}.at(
        static_cast<std::size_t>(cause));
}

constexpr std::string_view NameOf(BoosterType type) {
    return std::array{"BLOCK", "ROTATION", "DELETE"}.at(static_cast<std::size_t>(type));
}

constexpr std::string_view NameOf(SkillType type) {
    return std::array{"TECHNICIAN", "ENGINEER", "STOCKMAN", "SALESMAN", "DIRECTOR", "MANAGER"}.at(
        static_cast<std::size_t>(type));
}

constexpr std::string_view NameOf(CaseType type) {
    return std::array{"PLAN_ERROR", "STRIKE", "LOGISTICS", "TAXES", "MOTIVATION", "TRAINING", "PARTNERS", "GREAT_DEAL"}
        .at(static_cast<std::size_t>(type));
}

}  // namespace App
