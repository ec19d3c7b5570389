#include "narrative/check/narrative_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/database.h"
#include "engine/content/node.h"
#include "engine/storage/temp_folder.h"

namespace Vessaro::Events {
namespace {

/// A colony scene with one region, and a story of one event with one choice in two languages.
constexpr const char* kScene = R"(- name: Data
  components:
    TheData: {}
- name: Square
  components:
    BoxCollider: {size: [4, 4, 4], is_trigger: true}
    Region: {region_id: square}
)";

constexpr const char* kStory = R"(name: Events
components:
  EventManager: {}
children:
  Ask:
    components:
      EventTrigger: {id: ask, trigger_type: 5}
    children:
      Line1:
        components:
          DialogueMessage: {title: Steward, text: "Where to?"}
          DialogueChoice: {text: "The square", go_to: ../../Go}
  Go:
    components:
      EventTrigger: {id: go, trigger_type: 0}
    children:
      Line1:
        components:
          DialogueMessage: {text: "Off we go."}
          EventEffect: {type: 42, value_target: {type: 10, target_id: square}, value_target2: {type: 10, target_id: square}}
)";

constexpr const char* kChinese = R"(extends: Events/Events_en
children:
  Ask:
    children:
      Line1:
        components:
          DialogueMessage: {title: 管家, text: "去哪儿？"}
          DialogueChoice: {text: "广场"}
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class NarrativeCheckTest : public testing::Test {
 protected:
  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(folder.Path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  /// The first mistake the check finds, or "" when the story is sound.
  std::string Check(const std::string& english, const std::string& chinese) {
    Write("scenes/Colony.yaml", kScene);
    Write("templates/Events/Events_en.yaml", english);
    Write("templates/Events/Events_zh.yaml", chinese);
    Engine::ContentDatabase content(folder.Path());
    try {
      CheckNarrative(content);
    } catch (const Engine::ContentError& error) {
      return error.what();
    }
    return "";
  }

  TempFolder folder;
};

TEST_F(NarrativeCheckTest, ASoundStoryPassesAndEachKindOfMistakeIsNamed) {
  EXPECT_EQ(Check(kStory, kChinese), "");

  struct Case {
    std::string english, chinese, says;
  };
  const Case cases[] = {
      {Replaced(kStory, ", go_to: ../../Go", ""), kChinese, "leads nowhere"},
      {Replaced(kStory, "target_id: square}, value_target2", "target_id: well}, value_target2"),
       kChinese, "the region \"well\""},
      {Replaced(kStory, "type: 42,", "type: 20,"), kChinese, "names no known item"},
      {kStory, Replaced(kChinese, "text: \"广场\"}", "text: \"广场\", go_to: ../../Ask}"),
       "where a choice leads differs"},
      {kStory, Replaced(kChinese, "text: \"去哪儿？\"}", "text: \"去哪儿？\", pause: 2}"),
       "a message differs"},
      {kStory, "extends: Events/Events_en\nchildren:\n  Extra: {}\n", "its list of children"},
  };
  for (const Case& c : cases) {
    const std::string found = Check(c.english, c.chinese);
    EXPECT_NE(found.find(c.says), std::string::npos) << c.says << "\n got: " << found;
  }
}

TEST_F(NarrativeCheckTest, AQuestMayDifferOnlyAsItsTwinInTheLanguage) {
  Write("data/Data_en/quests/roads.yaml",
        "type: QuestData\nquest_id: roads\ndesc: \"Mend the roads.\"\n");
  Write("data/Data_en/quests/zh/roads.yaml",
        "type: QuestData\nquest_id: roads_zh\ndesc: \"修路。\"\n");
  Write("data/Data_en/quests/wells.yaml",
        "type: QuestData\nquest_id: wells\ndesc: \"Dig wells.\"\n");
  const std::string english =
      Replaced(kStory, "DialogueMessage: {text: \"Off we go.\"}",
               "DialogueMessage: {text: \"Off we go.\"}\n"
               "          EventEffect#2: {type: 60, value_data: Data_en/quests/roads}");
  const auto chinese = [](const std::string& quest) {
    return std::string(kChinese) +
           "  Go:\n    children:\n      Line1:\n        components:\n"
           "          EventEffect#2: {value_data: Data_en/quests/" +
           quest + "}\n";
  };
  EXPECT_EQ(Check(english, chinese("zh/roads")), "");
  EXPECT_NE(Check(english, chinese("wells")).find("an effect differs"), std::string::npos);
}

TEST(ShippedStory, HoldsTogetherInEveryLanguage) {
  Engine::ContentDatabase content(VESSARO_SOURCE_DIR "/content");
  EXPECT_NO_THROW(CheckNarrative(content));
}

}  // namespace
}  // namespace Vessaro::Events
