/*
 * Holds string keys and numeric limits as compile-time constants that can be used without an
 * instance. The strings are plain character pointers, so == on them compares addresses; compare
 * their text instead.
 */
#pragma once

namespace Vessaro {

/// Keys and numbers that several parts of the game share.
struct CustomDatas {
  static constexpr const char* ENVIRONMENT_INIT_WOOD_SUM = "environment_init_wood_sum";
  static constexpr const char* ENVIRONMENT_INIT_WATER_SUM = "environment_init_water_sum";
  static constexpr const char* ENVIRONMENT_VALUE = "environment_value";
  static constexpr const char* HAPPY_CIRCLE_OPEN = "happy_circle_open";
  // Same text as HAPPY_CIRCLE_OPEN, so as keys the two names address one entry.
  static constexpr const char* GAME_OPEN = "happy_circle_open";
  static constexpr int ENVIRONMENT_DISASTER_THRESHOLD = 20;
  static constexpr int TECH_MATHEMATICAL_STATISTIC_COMPLETED_GOLD_NUM = 900;
  static constexpr int TECH_RANDOM_NUM = 7;
  static constexpr const char* TECH_FOLK_LITERATURE = "tech_folk_literature";
  static constexpr const char* TECH_MATHEMATICAL_STATISTIC = "tech_mathematical_statistic";
  static constexpr const char* ITEM_GOLD = "gold";
  static constexpr const char* EVENT_EFFECT_SAVE = "event_custom_effect_save";
};

}  // namespace Vessaro
