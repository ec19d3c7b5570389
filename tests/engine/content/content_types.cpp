/*
 * Tells the schema of each fixture type which members content files may set and under what key,
 * then puts the types in the global registry under the names those files use. Members not given to
 * Field or Operation, such as times_loaded, resets and said, are written by code alone. The
 * recorders' creation hook appends to one shared journal, which tests read to learn what woke and
 * in what order.
 */
#include "content_types.h"

#include "engine/content/engine_types.h"

namespace ContentFixture {

// The list is built on first use, so it exists whenever the first hook appends to it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void ItemSet::Describe(Engine::Schema<ItemSet>& schema) {
  schema.Field("item", &ItemSet::item).Field("quantity", &ItemSet::quantity);
}

void ItemData::Describe(Engine::Schema<ItemData>& schema) {
  schema.Field("title", &ItemData::title)
      .Field("price", &ItemData::price)
      .Field("next", &ItemData::next)
      .Field("costs", &ItemData::costs);
}

void ItemData::OnLoaded() {
  // The title is copied at this moment, which later shows whether the neighbour's own fields had
  // been read by then.
  ++times_loaded;
  if (next) next_title_when_loaded = next->title;
}

void CityData::Describe(Engine::Schema<CityData>& schema) {
  schema.Field("type", &CityData::type)
      .Field("defence", &CityData::defence)
      .Field("trade", &CityData::trade);
}

void Recorder::Describe(Engine::Schema<Recorder>& schema) {
  schema.Field("label", &Recorder::label);
}

void Recorder::OnCreate() {
  std::string entry = label + ".create";
  // The suffix appears only if a Beacon sits on the same object and its flame handle already
  // resolves.
  if (auto* beacon = object().GetComponent<Beacon>(); beacon && beacon->flame)
    entry += " flame=" + beacon->flame->name();
  Journal().push_back(entry);
}

void EarlyRecorder::Describe(Engine::Schema<EarlyRecorder>& schema) {
  schema.Base<Recorder>().Priority(-10);
}

void Building::Describe(Engine::Schema<Building>& schema) {
  schema.Field("hp", &Building::hp)
      .Field("icon", &Building::icon)
      .Field("model", &Building::model)
      .Field("upgrade", &Building::upgrade)
      .Field("cost", &Building::cost);
}

void Fire::Describe(Engine::Schema<Fire>& schema) { schema.Field("heat", &Fire::heat); }

void Beacon::Describe(Engine::Schema<Beacon>& schema) {
  schema.Field("burn_hours", &Beacon::burn_hours)
      .Field("flame", &Beacon::flame)
      .Field("fire", &Beacon::fire);
}

void Worker::Describe(Engine::Schema<Worker>& schema) {
  schema.Field("worker_work_speed", &Worker::worker_work_speed).Field("home", &Worker::home);
}

void Counter::Describe(Engine::Schema<Counter>& schema) {
  schema.Field("count", &Counter::count)
      .Operation("Add", &Counter::Add)
      .Operation("Say", &Counter::Say);
}

void LoudCounter::Describe(Engine::Schema<LoudCounter>& schema) {
  // Shout does not override Say in C++; binding it under the same key is what makes a call by name
  // reach it.
  schema.Base<Counter>().Operation("Say", &LoudCounter::Shout);
}

void Button::Describe(Engine::Schema<Button>& schema) {
  schema.Field("onClick", &Button::onClick).Operation("Reset", &Button::Reset);
}

void PaddedBeacon::Describe(Engine::Schema<PaddedBeacon>& schema) {
  schema.Base<Beacon>().Field("extra", &PaddedBeacon::extra);
}

void RegisterFixtureTypes() {
  // Several tests call this in one process, so the same names are registered again.
  Engine::RegisterEngineTypes();
  auto& registry = Engine::TypeRegistry::Global();
  registry.Register<ItemData>("ItemData");
  registry.Register<CityData>("CityData");
  registry.Register<Recorder>("Recorder");
  registry.Register<EarlyRecorder>("EarlyRecorder");
  registry.Register<Building>("Building");
  registry.Register<Fire>("Fire");
  registry.Register<Beacon>("Beacon");
  registry.Register<Worker>("Worker");
  registry.Register<Counter>("Counter");
  registry.Register<LoudCounter>("LoudCounter");
  registry.Register<Button>("Button");
  registry.Register<PaddedBeacon>("PaddedBeacon");
}

}  // namespace ContentFixture
