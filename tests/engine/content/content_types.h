#pragma once

// Small described types that the content fixtures are written against.

#include <string>
#include <utility>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace ContentFixture {

/// What hooks ran, in order, across every fixture component.
std::vector<std::string>& Journal();

class ItemData;

struct ItemSet {
  ItemData* item = nullptr;
  int quantity = 0;
  static void Describe(Engine::Schema<ItemSet>& schema);
};

class ItemData : public Engine::Asset {
 public:
  std::string title;
  float price = 0;
  ItemData* next = nullptr;
  std::vector<ItemSet> costs;
  int times_loaded = 0;
  std::string next_title_when_loaded;
  static void Describe(Engine::Schema<ItemData>& schema);
  void OnLoaded() override;
};

class CityData : public Engine::Asset {
 public:
  int type = 0;  // so its files name their class with "class:"
  int defence = 0;
  std::vector<ItemData*> trade;
  static void Describe(Engine::Schema<CityData>& schema);
};

/// Notes its creation hook, and whether its object's references were already in place then.
class Recorder : public Engine::Component {
 public:
  std::string label;
  static void Describe(Engine::Schema<Recorder>& schema);

 protected:
  void OnCreate() override;
};

/// A recorder that runs before the others.
class EarlyRecorder : public Recorder {
 public:
  static void Describe(Engine::Schema<EarlyRecorder>& schema);
};

class Building : public Engine::Component {
 public:
  int hp = 0;
  Engine::SpriteRef icon;
  Engine::ModelRef model;
  Engine::TemplateRef upgrade;
  ItemData* cost = nullptr;
  static void Describe(Engine::Schema<Building>& schema);
};

class Fire : public Engine::Component {
 public:
  float heat = 1;
  static void Describe(Engine::Schema<Fire>& schema);
};

class Beacon : public Engine::Component {
 public:
  float burn_hours = 4;
  Engine::Handle<Engine::SceneObject> flame;
  Engine::Handle<Fire> fire;
  static void Describe(Engine::Schema<Beacon>& schema);
};

class Worker : public Engine::Component {
 public:
  float worker_work_speed = 1;
  Engine::Handle<Engine::SceneObject> home;
  static void Describe(Engine::Schema<Worker>& schema);
};

class Counter : public Engine::Component {
 public:
  int count = 0;
  std::string said;
  void Add(int amount) { count += amount; }
  virtual void Say(std::string text) { said = std::move(text); }
  static void Describe(Engine::Schema<Counter>& schema);
};

/// Binds its own Say, which hides the base's.
class LoudCounter : public Counter {
 public:
  void Shout(std::string text) { said = std::move(text) + "!"; }
  static void Describe(Engine::Schema<LoudCounter>& schema);
};

class Button : public Engine::Component {
 public:
  Engine::CallList onClick;
  int resets = 0;
  void Press() { onClick.Invoke(object()); }
  void Reset() { ++resets; }
  static void Describe(Engine::Schema<Button>& schema);
};

/// Something that comes before the component in memory, so that the described base does not
/// start at the derived class's address.
struct Padding {
  virtual ~Padding() = default;
  double padding[3] = {1, 2, 3};
};

class PaddedBeacon : public Padding, public Beacon {
 public:
  int extra = 0;
  static void Describe(Engine::Schema<PaddedBeacon>& schema);
};

/// Registers every fixture type once.
void RegisterFixtureTypes();

}  // namespace ContentFixture
