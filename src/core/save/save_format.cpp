/*
 * Converts a save record to a graph of class objects and back, while Engine::Nrbf turns the graph
 * into bytes or parses it. Both directions are driven by the Fields function of each record:
 * GraphWriter picks a ToValue overload by field type, and GraphReader picks an Assign overload for
 * the same field. A new kind of field therefore needs a SpecOf branch, a ToValue and an Assign,
 * and a QualifiedName branch if maps hold it. On reading, a missing or mismatched member resets
 * its field, but a record referenced twice or too much text ends the whole load through
 * FormatError.
 */
#include "core/save/save_format.h"

#include <fmt/format.h>

#include <concepts>
#include <type_traits>

#include "core/save/save_data.h"
#include "engine/storage/nrbf.h"

namespace Vessaro {
namespace {

using Engine::Nrbf::Array;
using Engine::Nrbf::Graph;
using Engine::Nrbf::Member;
using Engine::Nrbf::Object;
using Engine::Nrbf::Primitive;
using Engine::Nrbf::PrimitiveType;
using Engine::Nrbf::TypeSpec;
using Engine::Nrbf::Value;

constexpr std::string_view kAttributeType = "Vessaro.AttributeType";
constexpr std::string_view kGeneric = "System.Collections.Generic.";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2";

template <typename T>
concept ValueRecord = std::same_as<T, Vector3Data> || std::same_as<T, QuaternionData>;
// Leaving out the value records keeps the two concepts apart, so one type never fits both of the
// ToValue or Assign overloads that they constrain.
template <typename T>
concept RefRecord = requires {
  T::kTypeName;
}
&&!ValueRecord<T>;

// SpecOf uses this and IsSlots to recognise whole families of types, which same_as cannot do
// because it compares against one complete type.
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V>
struct IsMap<OrderedMap<K, V>> : std::true_type {};

template <typename T>
struct IsSlots : std::false_type {};
template <typename R>
struct IsSlots<std::vector<std::optional<R>>> : std::true_type {};

// Names of types as the runtime spells them inside generic type names. The graph keeps views of
// names, so each is made once and kept.

template <typename T>
const std::string& QualifiedName() {
  // A type that matches no branch leaves the lambda without a return value, so an unsupported key
  // or value type stops the build instead of producing a wrong name.
  static const std::string name = [] {
    auto core = [](std::string_view type) {
      return fmt::format("{}, {}", type, Engine::Nrbf::kCoreLibrary);
    };
    if constexpr (std::same_as<T, std::string>) return core("System.String");
    if constexpr (std::same_as<T, std::int32_t>) return core("System.Int32");
    if constexpr (std::same_as<T, float>) return core("System.Single");
    if constexpr (std::same_as<T, bool>) return core("System.Boolean");
    if constexpr (std::same_as<T, AttributeType>)
      return fmt::format("{}, {}", kAttributeType, kSaveLibrary);
    if constexpr (RefRecord<T>) return fmt::format("{}, {}", T::kTypeName, kSaveLibrary);
  }();
  return name;
}

template <typename K, typename V>
const std::string& PairName() {
  // Each argument is a qualified name in its own brackets, because the name itself contains a
  // comma. A string to int32 map gives KeyValuePair`2[[System.String, ...],[System.Int32, ...]]
  // after the namespace.
  static const std::string name =
      fmt::format("{}KeyValuePair`2[[{}],[{}]]", kGeneric, QualifiedName<K>(), QualifiedName<V>());
  return name;
}

template <typename K, typename V>
const std::string& PairArrayName() {
  static const std::string name = PairName<K, V>() + "[]";
  return name;
}

template <typename K, typename V>
const std::string& DictionaryName() {
  static const std::string name =
      fmt::format("{}Dictionary`2[[{}],[{}]]", kGeneric, QualifiedName<K>(), QualifiedName<V>());
  return name;
}

template <typename K>
const std::string& ComparerName() {
  // Enumerations are compared by the object comparer, the others by the generic one.
  static const std::string name =
      fmt::format("{}{}[[{}]]", kGeneric,
                  std::is_enum_v<K> ? "ObjectEqualityComparer`1" : "GenericEqualityComparer`1",
                  QualifiedName<K>());
  return name;
}

const std::string& StringListName() {
  static const std::string name =
      fmt::format("{}List`1[[{}]]", kGeneric, QualifiedName<std::string>());
  return name;
}

template <typename R>
const std::string& RecordArrayName() {
  static const std::string name = fmt::format("{}[]", R::kTypeName);
  return name;
}

/// The smallest prime not below `count`, as the runtime sizes a map's buckets.
std::int32_t BucketCount(std::size_t count) {
  auto is_prime = [](std::size_t n) {
    if (n < 2) return false;
    // Divisors up to the square root are enough, as a composite number has a factor no larger than
    // that. For 9 the loop still tries 3, since 3 * 3 <= 9.
    for (std::size_t d = 2; d * d <= n; ++d) {
      if (n % d == 0) return false;
    }
    return true;
  };
  // Starting from at least 3 gives one or two entries 3 buckets. For 10 entries the search rejects
  // 10, which 2 divides, and stops at 11.
  std::size_t n = std::max<std::size_t>(count, 3);
  while (!is_prime(n)) ++n;
  return static_cast<std::int32_t>(n);
}

// Gives the declared type of a member, which is written beside its value. It depends on the C++
// type alone, so an absent text is still declared as a string and an empty map still carries its
// full dictionary name.
template <typename T>
const TypeSpec& SpecOf() {
  static const TypeSpec spec = [] {
    if constexpr (std::same_as<T, NullableText> || std::same_as<T, std::string>)
      return TypeSpec::String();
    if constexpr (std::same_as<T, std::int32_t>) return TypeSpec::Primitive(PrimitiveType::Int32);
    if constexpr (std::same_as<T, float>) return TypeSpec::Primitive(PrimitiveType::Single);
    if constexpr (std::same_as<T, bool>) return TypeSpec::Primitive(PrimitiveType::Boolean);
    if constexpr (std::same_as<T, Engine::Nrbf::DateTime>)
      return TypeSpec::Primitive(PrimitiveType::DateTime);
    if constexpr (std::same_as<T, AttributeType>)
      return TypeSpec::Class(kAttributeType, kSaveLibrary);
    if constexpr (ValueRecord<T> || RefRecord<T>)
      return TypeSpec::Class(T::kTypeName, kSaveLibrary);
    if constexpr (std::same_as<T, std::vector<std::string>>)
      return TypeSpec::SystemClass(StringListName());
    if constexpr (IsMap<T>::value) {
      using K = typename T::Entry::first_type;
      using V = typename T::Entry::second_type;
      // The key type of a map entry may be const, and QualifiedName compares types exactly, so the
      // const has to go first.
      return TypeSpec::SystemClass(DictionaryName<std::remove_const_t<K>, V>());
    }
    if constexpr (IsSlots<T>::value) {
      using R = typename T::value_type::value_type;
      return TypeSpec::Class(RecordArrayName<R>(), kSaveLibrary);
    }
  }();
  return spec;
}

// Counts by running Fields on a default record with a visitor that ignores the values. The count
// is computed once per record type and only sizes the member list ahead of filling it.
template <typename R>
std::size_t FieldCount() {
  static const std::size_t count = [] {
    std::size_t fields = 0;
    R record;
    auto visit = [&](std::string_view, const auto&) { ++fields; };
    R::Fields(std::as_const(record), visit);
    return fields;
  }();
  return count;
}

/// Turns records into a graph of class objects.
class GraphWriter {
 public:
  // The writer keeps a reference to the graph, so the graph must outlive it. New objects and
  // arrays are all requested from that graph.
  explicit GraphWriter(Graph& graph) : graph_(graph) {}

  // Adds one member per field in the order Fields visits them, which is the order ReadRecord
  // expects first. Nested records come back here through ToValue, so one call on the root builds
  // the whole graph.
  template <typename R>
  Object* RecordObject(const R& record, bool by_value) {
    Object* object = graph_.NewObject(R::kTypeName, kSaveLibrary);
    object->by_value = by_value;
    object->members.reserve(FieldCount<R>());
    auto visit = [&](std::string_view name, const auto& field) {
      using Field = std::decay_t<decltype(field)>;
      // The visitor receives a const reference; decay strips that off so SpecOf sees the plain
      // field type.
      object->Add(name, SpecOf<Field>(), ToValue(field));
    };
    R::Fields(record, visit);
    return object;
  }

 private:
  // Strings are views of the record, which outlives the graph.
  Value ToValue(const NullableText& text) { return text ? Value(*text) : Value(); }
  Value ToValue(const std::string& text) { return Value(text); }
  Value ToValue(std::int32_t number) { return Primitive::Int32(number); }
  Value ToValue(float number) { return Primitive::Single(number); }
  Value ToValue(bool flag) { return Primitive::Boolean(flag); }
  Value ToValue(const Engine::Nrbf::DateTime& time) { return Primitive::DateTime(time.Raw()); }

  Value ToValue(AttributeType type) {
    // An enumeration boxed where an object is expected is a structure with one member.
    Object* boxed = graph_.NewObject(kAttributeType, kSaveLibrary);
    // Assign for AttributeType looks for this same class name and member name, so the two must
    // change together.
    boxed->by_value = true;
    boxed->Add("value__", SpecOf<std::int32_t>(),
               Primitive::Int32(static_cast<std::int32_t>(type)));
    return boxed;
  }

  // The by_value flag is the only difference between this overload and the next: it marks the
  // object as a structure held in place instead of a separate class object.
  template <ValueRecord R>
  Value ToValue(const R& record) {
    return RecordObject(record, true);
  }
  template <RefRecord R>
  Value ToValue(const R& record) {
    return RecordObject(record, false);
  }

  // Mirrors the private fields of the runtime's list. The array is made exactly as long as the
  // list, so three strings give three items with _size 3 and _version 3. The matching Assign
  // relies on _items and _size.
  Value ToValue(const std::vector<std::string>& list) {
    Object* object = graph_.NewObject(StringListName());
    Array* items = graph_.NewArray(TypeSpec::String());
    items->elements.reserve(list.size());
    for (const std::string& each : list) items->elements.emplace_back(each);
    auto size = static_cast<std::int32_t>(list.size());
    object->Add("_items", TypeSpec::StringArray(), items);
    object->Add("_size", SpecOf<std::int32_t>(), Primitive::Int32(size));
    object->Add("_version", SpecOf<std::int32_t>(), Primitive::Int32(size));
    return object;
  }

  // Writes the map as the runtime's dictionary with its pairs in iteration order. Four entries
  // give Version 4, HashSize 5 and an array of four pairs.
  template <typename K, typename V>
  Value ToValue(const OrderedMap<K, V>& map) {
    const std::string& pair_name = PairName<K, V>();
    static const TypeSpec pairs_spec = TypeSpec::SystemClass(PairArrayName<K, V>());
    static const TypeSpec comparer_spec = TypeSpec::SystemClass(ComparerName<K>());
    auto count = static_cast<std::int32_t>(map.size());
    Object* object = graph_.NewObject(SpecOf<OrderedMap<K, V>>().class_name);
    object->Add("Version", SpecOf<std::int32_t>(), Primitive::Int32(count));
    object->Add("Comparer", comparer_spec, graph_.NewObject(comparer_spec.class_name));
    // A map that never held anything has no buckets and no pairs.
    object->Add("HashSize", SpecOf<std::int32_t>(),
                Primitive::Int32(map.empty() ? 0 : BucketCount(map.size())));
    // Stopping here leaves KeyValuePairs out altogether. The reader takes a dictionary without
    // that member as an empty map, so the round trip holds.
    if (map.empty()) return object;
    Array* pairs = graph_.NewArray(TypeSpec::SystemClass(pair_name));
    pairs->elements.reserve(map.size());
    for (const auto& [key, value] : map) {
      Object* pair = graph_.NewObject(pair_name);
      // A pair is a structure in the runtime, hence by value, and the reader finds its two parts
      // by the names "key" and "value".
      pair->by_value = true;
      pair->members.reserve(2);
      pair->Add("key", SpecOf<K>(), ToValue(key));
      pair->Add("value", SpecOf<V>(), ToValue(value));
      pairs->elements.emplace_back(pair);
    }
    object->Add("KeyValuePairs", pairs_spec, pairs);
    return object;
  }

  template <typename R>
  Value ToValue(const std::vector<std::optional<R>>& slots) {
    Array* array = graph_.NewArray(TypeSpec::Class(R::kTypeName, kSaveLibrary));
    for (const auto& slot : slots) {
      // An empty slot is written as a null element instead of being skipped, so every record keeps
      // its index.
      array->elements.push_back(slot ? Value(RecordObject(*slot, false)) : Value());
    }
    return array;
  }

  Graph& graph_;
};

// Thrown by Claim and Charge from any depth of nested reading and caught in ReadSave, which passes
// the reason on as its error text.
struct FormatError {
  std::string reason;
};

/// Fills records from a graph read from a file, trusting nothing in it.
class GraphReader {
 public:
  // The allowance grows with the file: a stream of 1,000,000 bytes may yield 16,000,000 +
  // 16,777,216 = 32,777,216 bytes of copied text. The fixed part leaves small files ample room.
  explicit GraphReader(std::size_t stream_size) : text_budget_(16 * stream_size + (16u << 20)) {}

  template <typename R>
  void ReadRecord(const Object& object, R& record) {
    // Files written by this version list the members in field order, so each is looked for
    // first where the previous one was found.
    std::size_t next = 0;
    auto visit = [&](std::string_view name, auto& field) {
      const Member* member = object.Find(name, next);
      // The next search starts just after the member found. When a member is missing, the position
      // stays put, so one gap does not disturb the fields that follow.
      if (member) next = static_cast<std::size_t>(member - object.members.data()) + 1;
      // A failed Assign may leave the field untouched, so it is reset here. This is what lets the
      // Assign overloads simply return false.
      if (!member || !Assign(member->value, field)) field = std::decay_t<decltype(field)>{};
    };
    R::Fields(record, visit);
  }

  /// Takes a record, collection or array once. The format allows one object to be referenced
  /// from many places; a save never does that, and allowing it would let a small file expand
  /// into an enormous record.
  template <typename Target>
  void Claim(const Target* target) {
    if (target->visited) throw FormatError{"a record is referenced twice"};
    // The mark lives in the graph itself, so a graph can be read into a record only once. Marking
    // before the contents are read also stops a record that refers back to itself, which would
    // otherwise recurse without end.
    target->visited = true;
  }

 private:
  // Accepts any integer width and booleans, so a member whose stored type differs from the field's
  // still reads. Reals and dates give null.
  static const Primitive* Integral(const Value& value) {
    const Primitive* primitive = value.AsPrimitive();
    if (!primitive) return nullptr;
    switch (primitive->type) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64: return primitive;
      default: return nullptr;
    }
  }

  template <typename R>
  static bool IsClass(const Object* object) {
    // Tolerates null, so callers can pass the result of AsObject directly. The name must match
    // exactly, unlike the prefix test used for lists and dictionaries.
    return object && object->class_name == R::kTypeName;
  }

  // Each Assign returns false when the value is not of the field's kind; the field then reads
  // as zero, false, absent or empty.

  bool Assign(const Value& value, NullableText& field) {
    const std::string_view* text = value.AsString();
    if (!text) return false;
    // The charge comes before the copy, so text beyond the allowance is refused before memory is
    // spent on it.
    Charge(text->size());
    field.emplace(*text);
    return true;
  }
  bool Assign(const Value& value, std::string& field) {
    const std::string_view* text = value.AsString();
    if (!text) return false;
    Charge(text->size());
    field = *text;
    return true;
  }

  /// The format lets one string be referenced from many places; bound what that can copy.
  void Charge(std::size_t bytes) {
    // Comparing before subtracting keeps the unsigned budget from wrapping below zero. Text that
    // uses up the budget exactly is still accepted.
    if (bytes > text_budget_) throw FormatError{"the strings would take too much memory"};
    text_budget_ -= bytes;
  }
  bool Assign(const Value& value, std::int32_t& field) {
    const Primitive* primitive = Integral(value);
    if (!primitive) return false;
    field = static_cast<std::int32_t>(primitive->integer);
    return true;
  }
  // Takes single and double reals first and falls back to integers, so a stored Int32 of 7 reads
  // as 7.0.
  bool Assign(const Value& value, float& field) {
    const Primitive* primitive = value.AsPrimitive();
    if (primitive &&
        (primitive->type == PrimitiveType::Single || primitive->type == PrimitiveType::Double)) {
      field = Engine::Nrbf::RealToSingle(primitive->real);
      return true;
    }
    if (!Integral(value)) return false;
    field = static_cast<float>(primitive->integer);
    return true;
  }
  bool Assign(const Value& value, bool& field) {
    const Primitive* primitive = Integral(value);
    if (!primitive) return false;
    field = primitive->integer != 0;
    return true;
  }
  // Only a true date value is accepted, not a plain integer. The raw number goes through
  // unchanged, matching the Raw call in the writer.
  bool Assign(const Value& value, Engine::Nrbf::DateTime& field) {
    const Primitive* primitive = value.AsPrimitive();
    if (!primitive || primitive->type != PrimitiveType::DateTime) return false;
    field = Engine::Nrbf::DateTime::FromRaw(primitive->integer);
    return true;
  }
  // Accepts both the boxed form that GraphWriter produces and a bare integer. The box is not
  // claimed, because only one number is copied out of it.
  bool Assign(const Value& value, AttributeType& field) {
    std::int32_t number = 0;
    if (const Object* boxed = value.AsObject()) {
      const Member* inner = boxed->Find("value__");
      if (boxed->class_name != kAttributeType || !inner || !Assign(inner->value, number))
        return false;
    } else if (!Assign(value, number)) {
      return false;
    }
    field = static_cast<AttributeType>(number);
    return true;
  }

  // A value record is not claimed, unlike a class record. It needs no reset first, since
  // ReadRecord assigns or clears each field that Fields visits.
  template <ValueRecord R>
  bool Assign(const Value& value, R& field) {
    const Object* object = value.AsObject();
    if (!IsClass<R>(object)) return false;
    ReadRecord(*object, field);
    return true;
  }

  template <RefRecord R>
  bool Assign(const Value& value, R& field) {
    const Object* object = value.AsObject();
    if (!IsClass<R>(object)) return false;
    Claim(object);
    // Starting from a fresh record also resets anything that Fields does not visit.
    field = R{};
    ReadRecord(*object, field);
    return true;
  }

  bool Assign(const Value& value, std::vector<std::string>& field) {
    const Object* list = value.AsObject();
    // The prefix ignores the element type, so a list of something other than strings is accepted
    // here, and its elements are then skipped one by one.
    if (!list || !list->class_name.starts_with(kListPrefix)) return false;
    Claim(list);
    field.clear();
    const Member* items = list->Find("_items");
    const Array* array = items ? items->value.AsArray() : nullptr;
    if (!array) return true;
    Claim(array);
    std::int32_t size = 0;
    if (const Member* declared = list->Find("_size")) Assign(declared->value, size);
    // The runtime's array may be longer than the list, with unused places at its end, so _size
    // decides. Size 3 with 4 items reads 3, size 100 reads 4, and a negative or missing size reads
    // none.
    std::size_t count = std::min<std::size_t>(std::max(size, 0), array->elements.size());
    for (std::size_t i = 0; i < count; ++i) {
      // Elements that are not text are left out, so later strings move up and the result may be
      // shorter than count.
      if (const std::string_view* text = array->elements[i].AsString()) {
        Charge(text->size());
        field.emplace_back(*text);
      }
    }
    return true;
  }

  template <typename K, typename V>
  bool Assign(const Value& value, OrderedMap<K, V>& field) {
    const Object* map = value.AsObject();
    if (!map || !map->class_name.starts_with(kDictionaryPrefix)) return false;
    Claim(map);
    field.clear();
    const Member* pairs = map->Find("KeyValuePairs");
    const Array* array = pairs ? pairs->value.AsArray() : nullptr;
    // A dictionary without pairs is a valid empty map, so this reports success.
    if (!array) return true;
    Claim(array);
    for (const Value& element : array->elements) {
      const Object* pair = element.AsObject();
      if (!pair) continue;
      Claim(pair);
      const Member* key_member = pair->Find("key");
      const Member* value_member = pair->Find("value");
      K key{};
      // The first pair with a given key wins. Later duplicates and pairs whose key cannot be read
      // are skipped without failing the map.
      if (!key_member || !Assign(key_member->value, key) || field.Contains(key)) continue;
      V entry{};
      if (value_member && Assign(value_member->value, entry)) {
        field.TryAdd(std::move(key), std::move(entry));
      } else if constexpr (!RefRecord<V>) {
        // A number or text that cannot be read keeps its key with the zero value; a record
        // that is missing or of another kind is dropped, to be made afresh when asked for.
        field.TryAdd(std::move(key), V{});
      }
    }
    return true;
  }

  template <typename R>
  bool Assign(const Value& value, std::vector<std::optional<R>>& field) {
    const Array* array = value.AsArray();
    if (!array) return false;
    Claim(array);
    // Sizing the vector first keeps positions: if the second of three elements is null or of
    // another class, slot 1 stays empty and slot 2 still gets the third.
    field.assign(array->elements.size(), std::nullopt);
    for (std::size_t i = 0; i < array->elements.size(); ++i) {
      const Object* object = array->elements[i].AsObject();
      if (!IsClass<R>(object)) continue;
      Claim(object);
      field[i].emplace();
      ReadRecord(*object, *field[i]);
    }
    return true;
  }

  // Bytes of text that may still be copied. One reader serves a whole load, so the limit covers
  // all strings together.
  std::size_t text_budget_;
};

}  // namespace

// The graph holds views into data, so data must stay unchanged until Write has returned.
std::string WriteSave(const SaveData& data) {
  Graph graph;
  GraphWriter writer(graph);
  graph.root = writer.RecordObject(data, false);
  return Engine::Nrbf::Write(graph);
}

std::unique_ptr<SaveData> ReadSave(std::span<const std::uint8_t> bytes, std::string* error) {
  std::unique_ptr<Graph> graph = Engine::Nrbf::Read(bytes, error);
  if (!graph) return nullptr;
  // Checked before anything is filled in, because ReadRecord matches members by name only and
  // would turn an unrelated class into a record of defaults.
  if (graph->root->class_name != SaveData::kTypeName) {
    if (error) *error = fmt::format("the file holds a {}, not a save", graph->root->class_name);
    return nullptr;
  }
  auto data = std::make_unique<SaveData>();
  try {
    GraphReader reader(bytes.size());
    // The root is claimed by hand because ReadRecord does not claim its own object; the Assign
    // overloads do that for nested ones. A reference back to the root is then refused.
    reader.Claim(graph->root);
    reader.ReadRecord(*graph->root, *data);
  } catch (const FormatError& failure) {
    if (error) *error = failure.reason;
    // The partly filled record is freed on this return, so a caller gets a complete record or
    // null.
    return nullptr;
  }
  return data;
}

}  // namespace Vessaro
