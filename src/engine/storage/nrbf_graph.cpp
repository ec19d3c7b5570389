/*
 * Holds the parts of the graph model that both reading and writing can rely on: number and date
 * conversions, typed access to values, member lookup and the graph's storage. The graph hands out
 * plain pointers and views, and its containers are chosen so that these stay valid as it grows.
 * Nothing is freed singly; everything goes with the graph.
 */
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/storage/nrbf.h"

namespace Engine::Nrbf {
namespace {

// Ticks between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;
// The low 62 bits, leaving the top two for the kind.
constexpr std::uint64_t kTickMask = (std::uint64_t{1} << 62) - 1;

}  // namespace

std::int64_t RealToInteger(double real) {
  if (std::isnan(real)) return 0;
  // 2^63 is the first double past the range.
  if (real >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  // -2^63 itself is representable, so it goes on to the cast, which drops the fraction: 2.9 gives
  // 2 and -2.9 gives -2.
  if (real < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(real);
}

float RealToSingle(double real) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (real > kMax) return std::numeric_limits<float>::infinity();
  if (real < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(real);
}

std::int64_t DateTime::Raw() const {
  // Ticks must lie within 0 to 2^62-1, as higher bits are cut off. Local is 2, which sets the top
  // bit, so a local time is negative as a raw value; one tick, Local, is 0x8000000000000001.
  auto bits =
      (static_cast<std::uint64_t>(ticks) & kTickMask) | (static_cast<std::uint64_t>(kind) << 62);
  return static_cast<std::int64_t>(bits);
}

DateTime DateTime::FromRaw(std::int64_t raw) {
  auto bits = static_cast<std::uint64_t>(raw);
  return {static_cast<std::int64_t>(bits & kTickMask), static_cast<Kind>((bits >> 62) & 3)};
}

DateTime DateTime::LocalNow() {
  auto now = std::chrono::system_clock::now();
  auto since_epoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch());
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // A microsecond is ten ticks. The zone offset is in seconds, so one hour east adds 3600 *
  // 10000000 ticks.
  std::int64_t utc_ticks = kUnixEpochTicks + since_epoch.count() * 10;
  return {utc_ticks + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond, Kind::Local};
}

Object* Value::AsObject() const {
  const auto* object = std::get_if<Object*>(&data);
  return object ? *object : nullptr;
}

Array* Value::AsArray() const {
  const auto* array = std::get_if<Array*>(&data);
  return array ? *array : nullptr;
}

const Member* Object::Find(std::string_view name) const {
  for (const Member& member : members) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

const Member* Object::Find(std::string_view name, std::size_t hint) const {
  // A wrong or out-of-range hint costs only the full scan.
  if (hint < members.size() && members[hint].name == name) return &members[hint];
  return Find(name);
}

// The returned reference holds until the next `Add`, which may move the members.
Member& Object::Add(std::string_view name, TypeSpec type, Value value) {
  return members.emplace_back(Member{name, type, value});
}

Object* Graph::NewObject(std::string_view class_name, std::string_view library) {
  // A deque never moves its elements when it grows at the end, so earlier object pointers stay
  // good.
  Object& made = objects_.emplace_back(&memory_);
  made.class_name = class_name;
  made.library = library;
  return &made;
}

// Short strings keep their text inside the string object, so the view depends on the deque leaving
// it in place.
std::string_view Graph::Intern(std::string_view text) { return texts_.emplace_back(text); }

std::span<const std::uint8_t> Graph::Keep(std::span<const std::uint8_t> bytes) {
  // Replaces any stream kept before, which ends the views into it.
  stream_.assign(bytes.begin(), bytes.end());
  return stream_;
}

Array* Graph::NewArray(TypeSpec element) {
  Array& made = arrays_.emplace_back(&memory_);
  made.element = element;
  return &made;
}

}  // namespace Engine::Nrbf
